/*
 * Anchors a panel to the device's safe area and lifts its bottom edge by the height of the ad
 * banner. Awake turns the safe rectangle from pixels into anchor fractions once; after that only
 * the bottom offset changes, through UpdateBanner, which runs on enabling and on each banner
 * event. The component listens only between OnEnable and OnDisable.
 */
#include "services/safe_zone.h"

#include "platform/core/field_visitor.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/ad_manager.h"

namespace tr {

void SafeZone::Describe(FieldVisitor& v) {
  Field(v, "pointAnchors", pointAnchors);
  Field(v, "useBanner", useBanner);
}

void SafeZone::Awake() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const glm::vec4 safe = Input::safeArea();  // x, y, width, height; y up
  const glm::vec2 screen(static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
  if (screen.x <= 0.0f || screen.y <= 0.0f) return;
  // Anchors are fractions of the screen: with a height of 2000, a safe area starting at 100 and
  // 1800 high gives a top of 0.95 and a bottom of 0.05.
  const float top = (safe.y + safe.w) / screen.y;
  if (pointAnchors) {
    // Equal anchors pin the panel to one point, the safe area's top left corner, instead of
    // stretching it.
    rect->anchorMin = rect->anchorMax = {safe.x / screen.x, top};
  } else {
    rect->anchorMin = {0.0f, safe.y / screen.y};
    rect->anchorMax = {1.0f, top};
  }
  if (useBanner) UpdateBanner();
}

void SafeZone::OnEnable() {
  if (!useBanner || !AdManager::Instance) return;
  AdManager::Instance->OnBannerChange.Add(this, &SafeZone::UpdateBanner);
  // Remembers that the listener was really added, since a missing manager skips it; OnDisable
  // removes it only then.
  subscribed_ = true;
  // The banner may have changed while this panel was hidden.
  UpdateBanner();
}

void SafeZone::OnDisable() {
  if (subscribed_ && AdManager::Instance) AdManager::Instance->OnBannerChange.Remove(this, &SafeZone::UpdateBanner);
  subscribed_ = false;
}

void SafeZone::UpdateBanner() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect || !AdManager::Instance) return;
  // The banner's height is in screen pixels; the panel's offsets are in its canvas's units.
  float scale = 1.0f;
  if (Canvas* canvas = rect->rootCanvas()) {
    const glm::vec2 screen(static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
    scale = canvas->ScaleFactorFor(screen);
  }
  // A 150 pixel banner at scale 1.5 becomes 100 canvas units. A scale of zero or less is taken as
  // 1 to avoid dividing by it.
  rect->SetOffsetMin({0.0f, AdManager::Instance->BannerHeigth() / (scale > 0.0f ? scale : 1.0f)});
}

}  // namespace tr
