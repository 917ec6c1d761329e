/*
 * Fills and runs the win screen. InitView draws the captured cube and percentage, pays the whole
 * reward into the balance at once, then starts StarRoutine. That lights the stars one by one, and
 * each sends out diamonds whose landings raise the displayed count. The animation changes only the
 * display: startDiamonds holds the balance before the reward, and processDiamonds the diamonds yet
 * to land.
 */
#include "ui/win_menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level_flow/game_context.h"
#include "level_flow/level_manager.h"
#include "platform/core/engine.h"
#include "platform/core/field_visitor.h"
#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/sdk/haptics.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "services/rate_us_window.h"
#include "shop/sprite_capture.h"
#include "ui/resource_presenter.h"

namespace tr {

namespace {
constexpr int kShopFromLevel = 10;
constexpr int kShopPromptLevel = 13;
constexpr float kStarInterval = 0.4f;
constexpr float kDiamondFlight = 0.7f;
constexpr float kDiamondSpacing = 0.2f;
}  // namespace

void WinMenu::Describe(FieldVisitor& v) {
  Field(v, "capture", capture);
  Field(v, "target", target);
  Field(v, "box", box);
  Field(v, "unactiveObject", unactiveObject);
  Field(v, "levelCompletedText", levelCompletedText);
  Field(v, "percent", percent);
  Field(v, "activeStar", activeStar);
  Field(v, "stars", stars);
  Field(v, "blockedButtons", blockedButtons);
  Field(v, "rateUs", rateUs);
  Field(v, "diamonds", diamonds);
  Field(v, "diamondSample", diamondSample);
  Field(v, "shopButton", shopButton);
  Field(v, "shopWinPrompt", shopWinPrompt);
}

// With a reference of 10, a score of 10 or more gives 3 stars, 7 to 9 give 2, and 6 or less gives
// 1.
int WinMenu::CalculateStars(int score, int maxScore) {
  if (score >= maxScore) return 3;
  if (maxScore - score <= 3) return 2;
  return 1;
}

float WinMenu::GetPercent(float progress) {
  // The jitter is at most 0.035 either way for a random value from 0 to 1. At progress 0.5 a draw
  // of 0.5 adds nothing and gives 72.5, cut to 72; draws of 0 and 1 give 70 and 74.
  float t = (Random::Value() - 0.5f) * 0.07f + progress;
  float p = 50.0f + (95.0f - 50.0f) * std::clamp(t, 0.0f, 1.0f);
  return std::trunc(p);
}

int WinMenu::Balance() const {
  GameContext* context = GameContext::instance();
  return context && context->Diamonds ? context->Diamonds->Value() : 0;
}

void WinMenu::InitView(int score, int highscore, int currentLevel) {
  if (unactiveObject) unactiveObject->SetActive(false);

  // The texture is made once and reused by later calls, and an authored one is kept.
  if (!target) target = AssetRef<Texture>(SpriteCapture::MakeTarget());
  if (box && !box->texture) box->SetTexture(target.Shared());
  if (capture) capture->CaptureBox(score, target.Shared());

  if (percent) {
    // The division runs only when the score is below the reference, so for scores of zero or more
    // the divisor is positive. A score that reaches the reference hides the whole panel instead.
    if (score < highscore) {
      float shown = GetPercent(static_cast<float>(score) / static_cast<float>(highscore));
      percent->SetText(std::to_string(static_cast<int>(shown)) + " %");
    } else if (Transform* panel = percent->transform().parent()) {
      panel->gameObject().SetActive(false);
    }
  }

  gameObject().SetActive(true);

  const int starCount = CalculateStars(score, highscore);
  const int reward = starCount * DIAMONDS_PER_STARS;
  // Must be read before the reward is added below, because the counter starts from this old value.
  startDiamonds = Balance();
  if (GameContext* context = GameContext::instance(); context && context->Diamonds) {
    context->Diamonds->SetValue(startDiamonds + reward);
    context->Diamonds->SendCurrencyEvent("win_menu", "level_complete", reward);
  }
  processDiamonds = reward;
  StartRoutine(StarRoutine(starCount));

  if (rateUs) rateUs->NotifyShowAvalible(currentLevel);

  if (LevelManager::instance) {
    const Progression& progress = LevelManager::instance->Progress().Data();
    // The button depends on the furthest level opened alone. The prompt also needs the current
    // level to be that same level 13, so replaying an earlier level does not raise it.
    if (progress.lastOpenLevel >= kShopFromLevel) {
      if (shopButton) shopButton->SetActive(true);
      if (progress.currentLevel == kShopPromptLevel && progress.lastOpenLevel == kShopPromptLevel)
        shopWinPrompt.Invoke();
    }
  }
}

Routine WinMenu::StarRoutine(int count) {
  co_await NextFrame{};
  // The balance already holds the reward; the counter starts from the old balance.
  if (diamonds) diamonds->ForceSetText(std::to_string(startDiamonds));
  // Capped by the star images present, which keeps the index below in range.
  const int lit = std::min(count, static_cast<int>(stars.size()));
  for (int i = 0; i < lit; ++i) {
    co_await WaitForSecondsRealtime{kStarInterval};
    Image* star = stars[static_cast<std::size_t>(i)].Get();
    // An empty slot still uses up its 0.4 seconds but lights nothing and sends no diamonds.
    if (!star) continue;
    star->sprite = activeStar;
    SpawnDiamonds(star->transform());
  }
}

void WinMenu::SpawnDiamonds(Transform& star) {
  if (!diamondSample) return;
  const glm::vec3 destination = diamondSample->transform().position();
  Ref<WinMenu> menu = this;
  for (int k = 1; k <= DIAMONDS_PER_STARS; ++k) {
    GameObject* diamond =
        Instantiate(diamondSample->gameObject(), star.position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    // Hidden until OnStart, so that waiting copies do not pile up on the star.
    diamond->SetActive(false);
    Ref<GameObject> flying = diamond;
    // Real time: a window opening over the screen must not freeze the count.
    TweenMove(diamond->transform(), destination, kDiamondFlight)
        ->SetEase(Ease::InCubic)
        .SetDelay(kDiamondSpacing * static_cast<float>(k))
        .SetUpdate(true)
        .OnStart([flying] {
          if (flying) flying->SetActive(true);
        })
        .OnComplete([menu, flying] {
          // The diamond or the menu may be gone when the flight ends, so each reference is tested
          // before use.
          if (flying) Destroy(flying);
          if (menu) menu->DiamondArrived();
        });
  }
}

void WinMenu::DiamondArrived() {
  processDiamonds -= 1;
  // Shows the balance less what is still in the air. If 21 diamonds raised it from 100 to 121, the
  // first landing leaves 20 and shows 101, and the last shows 121. It does not matter which star a
  // diamond came from.
  if (diamonds) diamonds->ForceSetText(std::to_string(std::max(0, Balance() - processDiamonds)));
  Haptics::Play(HapticType::Light);
}

void WinMenu::SetButtonsInteraction(bool interactable) {
  for (const Ref<Button>& button : blockedButtons)
    if (button) button->SetInteractable(interactable);
}

}  // namespace tr
