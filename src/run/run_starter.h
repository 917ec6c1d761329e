#pragma once
#include "level_content/level.h"
#include "platform/core/component.h"
#include "run/player.h"

namespace tr {

// Starts a run on a level without the level flow (the sandbox road): hands the level's road to
// the player, gives the cubes the start level, places and starts the player. After a loss or
// at the end of the road a press (or the key "r") plays the scene again.
class RunStarter : public Component {
  TR_COMPONENT(RunStarter)

 public:
  Ref<Player> player;
  Ref<Level> level;
  bool isFast = false;
  float restartDelay = 1.0f;

  void Describe(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  float endedFor_ = 0.0f;
};

}  // namespace tr
