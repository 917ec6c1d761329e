#include "ui/hiscore_presenter.h"

#include "platform/core/field_visitor.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "shop/sprite_capture.h"
#include "ui/win_menu.h"

namespace tr {

void HiscorePresenter::Describe(FieldVisitor& v) {
  Field(v, "capture", capture);
  Field(v, "target", target);
  Field(v, "picture", picture);
  Field(v, "useSlider", useSlider);
  Field(v, "progress", progress);
  Field(v, "stars", stars);
  Field(v, "maxLevel", maxLevel);  // set by Init; readable and settable from the driver
}

void HiscorePresenter::Awake() {
  if (!target) target = AssetRef<Texture>(SpriteCapture::MakeTarget());
  if (picture && !picture->texture) picture->SetTexture(target.Shared());
}

void HiscorePresenter::Init(int current, int maxLevelValue) {
  maxLevel = maxLevelValue;
  Capture(current);
}

void HiscorePresenter::UpdateHighscore(int score) { Capture(score); }

void HiscorePresenter::UpdateCurrentScore(int score) {
  // A road without a top level (Init not called yet) has no progress to show.
  if (!useSlider || maxLevel <= 0) return;
  if (progress) progress->SetValue(static_cast<float>(score) / static_cast<float>(maxLevel));
  int lit = WinMenu::CalculateStars(score, maxLevel);
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetIsOn(static_cast<int>(i) < lit);
}

// Before a first result there is no cube to show (level 0 is no cube): the picture stays hidden.
void HiscorePresenter::Capture(int level) {
  if (picture) picture->SetEnabled(level >= 1);
  if (level >= 1 && capture && target) capture->CaptureBox(level, target.Shared());
}

}  // namespace tr
