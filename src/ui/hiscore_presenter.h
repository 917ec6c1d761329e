#pragma once
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/gfx/texture.h"

namespace tr {

class RawImage;
class Slider;
class SpriteCapture;
class Toggle;

// The HUD's best result, shown as a picture of the cube that reached it, and optionally the
// run's progress as a slider with up to three stars.
class HiscorePresenter : public Component {
  TR_COMPONENT(HiscorePresenter)
 public:
  Ref<SpriteCapture> capture;
  AssetRef<Texture> target;
  // Shows `target`; when no texture is authored the presenter makes one for it.
  Ref<RawImage> picture;
  bool useSlider = false;
  Ref<Slider> progress;
  std::vector<Ref<Toggle>> stars;
  int maxLevel = 0;

  void Describe(FieldVisitor& v) override;
  void Awake() override;

  void Init(int current, int maxLevel);
  void UpdateHighscore(int score);
  void UpdateCurrentScore(int score);

 private:
  void Capture(int level);
};

}  // namespace tr
