#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/rect_transform.h"

namespace tr {

// The boot scene's loader: loads the game scene in the background with its activation held
// back, and lets it take over once loadingTime seconds of game time have passed.
class GameLoader : public Component {
  TR_COMPONENT(GameLoader)

 public:
  static constexpr int GAME_SCENE = 1;

  float loadingTime = 1.0f;
  Ref<RectTransform> bar;  // optional: the loading bar's fill, widened as the wait runs

  std::shared_ptr<AsyncOperation> scene;

  void Describe(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  Routine AllowActivation();
  float startedAt_ = 0.0f;
};

}  // namespace tr
