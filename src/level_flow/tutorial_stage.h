#pragma once
#include <string>

#include "ui/window.h"

namespace tr {

class Player;
class TutorialLevel;

// A trigger on the tutorial's road: when the player's cubes reach it, the run pauses and the
// level shows this stage's hint until the stage is finished. Each stage fires once.
class TutorialStage : public Window {
  TR_COMPONENT(TutorialStage)

 public:
  Ref<TutorialLevel> level;
  std::string trigger;  // animator trigger of the gesture; empty for none
  std::string hint;
  bool allowControl = false;  // kept with the stage, never read
  bool stopPlayer = false;
  bool showButton = false;
  float targetValue = 0.0f;   // kept with the stage, never read
  Ref<Player> player;

  TutorialStage() { closeOnEscape = false; }
  void Describe(FieldVisitor& v) override;
  void OnTriggerEnter(Collider& other) override;
  // The stage hides its trigger when it opens but stays open until finished.
  void OnDisable() override {}
  void OnDestroy() override;

  void OnComlete();
};

}  // namespace tr
