#pragma once
#include "platform/core/engine_system.h"
#include "platform/core/object.h"

namespace tr {

class Engine;
class GameObject;
class Image;
class Text;
class Button;
class RectTransform;

// Draws the local ads network on a canvas of its own above the game: the banner strip at the
// bottom, and a shown interstitial or rewarded advert as a full-screen card with a countdown,
// a close button and a clickable area; the store review's "review requested" notice; and the
// network's mediation debugger.
// Ticks the network at the end of every frame.
class AdsOverlay final : public EngineSystem {
 public:
  explicit AdsOverlay(Engine& engine);

  void PollInput() override;
  void EndFrame() override;

  static constexpr const char* kRootName = "AdsOverlay";

 private:
  void Sync();
  void SyncReview();
  void SyncDebugger();
  void Build();
  void BuildDebugger(GameObject& root);

  Engine& engine_;
  Ref<GameObject> root_;
  Ref<RectTransform> banner_;
  Ref<GameObject> advert_;
  Ref<Image> card_;
  Ref<Text> title_;
  Ref<Text> countdown_;
  Ref<Button> close_;
  Ref<Text> closeLabel_;
  Ref<GameObject> review_;
  Ref<GameObject> debugger_;
  Ref<Text> debuggerReport_;
  int reviewsSeen_ = 0;
  float reviewShownFor_ = 0.0f;
};

}  // namespace tr
