/*
 * Decides when to ask for a rating, collects the stars and passes a top rating on to the store.
 * The stored stars, attempt count and last opening time drive the schedule, so it carries over
 * between sessions. Opening the window also starts the store's review request in the background,
 * so its result can be ready by the time the player submits. Every close goes through one method
 * that logs the outcome, with 0 meaning no rating.
 */
#include "services/rate_us_window.h"

#include <algorithm>

#include "platform/core/field_visitor.h"
#include "platform/core/log.h"
#include "platform/format/culture_info.h"
#include "platform/format/date_time.h"
#include "platform/format/date_time_format.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/sdk/app_info.h"
#include "platform/sdk/url_opener.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"

namespace tr {
namespace {

// Prefers the button's target graphic and falls back to an image on the button's own object. The
// result is null for an empty reference, so callers test it.
Image* ImageOf(const Ref<Button>& button) {
  if (!button) return nullptr;
  if (auto* image = dynamic_cast<Image*>(button->targetGraphic.Get())) return image;
  return button->GetComponent<Image>();
}

}  // namespace

void RateUsWindow::Describe(FieldVisitor& v) {
  Window::Describe(v);
  Field(v, "startLevel", startLevel);
  Field(v, "hoursPeriod", hoursPeriod);
  Field(v, "activeStar", activeStar);
  Field(v, "unactiveStar", unactiveStar);
  Field(v, "stars", stars);
  Field(v, "submitButton", submitButton);
  Field(v, "warning", warning);
  Field(v, "showReason", showReason);
}

void RateUsWindow::NotifyShowAvalible(int currentLevel) {
  const int stored = Prefs::GetInt(RATE_STARS, 0);
  const int attempts = Prefs::GetInt(RATE_ATTEMPT, 0);
  // This comes before the early return, so the current culture is switched even when no dialog
  // will open.
  CultureInfo::SetCurrent(CultureInfo::EnUs());
  if (stored > 0 || attempts >= MAX_ATTEMPTS) return;

  std::optional<DateTime> shownAt;
  try {
    shownAt = DateTimeFormat::TryParse(Prefs::GetString(RATE_TIME));
  } catch (const std::exception&) {
    // An unreadable time counts as no time, which sends the decision to the level rule below.
    shownAt.reset();
  }
  // After a first scheduled showing only the elapsed time counts. With hoursPeriod at 24, a window
  // opened 20 hours ago stays closed and one opened 24 hours ago opens again. The return applies
  // in both cases, otherwise the level rule would reopen the window after every won level.
  if (attempts >= 1 && shownAt) {
    if (shownAt->HoursUntil(DateTime::Now()) >= hoursPeriod) {
      showReason = "next_day";
      SheduledShow();
    }
    return;
  }
  if (currentLevel >= startLevel) {
    showReason = "level_" + std::to_string(startLevel);
    SheduledShow();
  }
}

void RateUsWindow::SheduledShow() {
  // The attempt is counted on opening, so closing without a rating still uses up one of the three.
  Prefs::SetInt(RATE_ATTEMPT, Prefs::GetInt(RATE_ATTEMPT, 0) + 1);
  OpenRateUs();
}

void RateUsWindow::OpenRateUs() {
  // Opening from elsewhere also stamps the time without counting an attempt, so it postpones the
  // next timed showing.
  Prefs::SetString(RATE_TIME, DateTimeFormat::Format(DateTime::Now()));
  // Listeners are added once per window; running this on every opening would stack them up.
  if (!isInited) Init();
  Window::Open();
  reviewManager = std::make_unique<ReviewManager>();
  StartRoutine(PrepareReview());
}

void RateUsWindow::Init() {
  rating = 0;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    if (Image* image = ImageOf(stars[i])) image->SetSprite(unactiveStar.Shared());
    // Ratings start at 1 while indexes start at 0: the third star has index 2 and passes 3. The
    // listener captures its own copy.
    const int position = static_cast<int>(i) + 1;
    stars[i]->onClick.AddListener([this, position](const EventArg&) { SetRating(position); });
  }
  if (submitButton) {
    submitButton->onClick.AddListener([this](const EventArg&) { Submit(); });
    // The face shows the normal and disabled colours itself; the button's tint stays neutral,
    // or it would lay the normal colour over the face a second time.
    submitNormal_ = submitButton->colors.normalColor;
    submitButton->colors.normalColor = glm::vec4(1.0f);
    if (Image* image = ImageOf(submitButton)) image->SetColor(submitButton->colors.disabledColor);
  }
  if (warning) warning->gameObject().SetActive(false);
  isInited = true;
}

void RateUsWindow::ShowStars(int count) {
  // A count of 3 lights indexes 0 to 2 and dims the rest.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (Image* image = ImageOf(stars[i])) image->SetSprite((static_cast<int>(i) < count ? activeStar : unactiveStar).Shared());
}

void RateUsWindow::SetRating(int newRating) {
  ShowStars(newRating);
  rating = newRating;
  if (warning) warning->gameObject().SetActive(false);
  if (Image* image = ImageOf(submitButton)) image->SetColor(submitNormal_);
}

void RateUsWindow::Submit() {
  // Zero means no star was chosen; the window stays open with the warning until SetRating hides
  // it.
  if (rating == 0) {
    if (warning) warning->gameObject().SetActive(true);
    return;
  }
  Prefs::SetInt(RATE_STARS, std::clamp(rating, 1, 5));
  const int given = rating;
  CloseWindow(given);
  if (given > 4) {
    if (!AdManager::Instance) {
      Log::Error("[Rate us] No ad manager to host the store review");
      // The rating is already stored and the window closed by now; only the store step is dropped.
      return;
    }
    // The manager outlives this window; the routine keeps its own copies.
    AdManager::Instance->StartRoutine(LaunchReview(std::move(reviewManager), std::exchange(reviewInfo, std::nullopt)));
  }
}

void RateUsWindow::CloseWindow(int result) {
  // The qualified call is needed: this class's own Close calls CloseWindow, so an unqualified one
  // would recurse endlessly.
  Window::Close();
  AnalyticsParams params;
  params.emplace_back("show_reason", showReason);
  params.emplace_back("rate_result", result);
  AnalyticsSdk::LogEvent("rate_us", params);
  Log::Info("[Rate us] " + AnalyticsSdk::Render(params));
}

Routine RateUsWindow::PrepareReview() {
  if (!reviewManager) co_return;
  std::shared_ptr<ReviewRequest> request = reviewManager->RequestReviewFlow();
  while (!request->IsDone()) co_await NextFrame{};
  // A failed request leaves reviewInfo untouched, so the launch may receive no info.
  if (request->error == ReviewErrorCode::NoError) reviewInfo = request->result;
}

Routine RateUsWindow::LaunchReview(std::unique_ptr<ReviewManager> manager, std::optional<ReviewInfo> info) {
  if (!manager) manager = std::make_unique<ReviewManager>();
  std::shared_ptr<ReviewLaunch> launch = manager->LaunchReviewFlow(info);
  while (!launch->IsDone()) co_await NextFrame{};
  const std::string& identifier = AppInfo::Identifier();
  // If the in-app review reports an error, the player is sent to the game's store page instead.
  if (launch->error != ReviewErrorCode::NoError) {
    UrlOpener::Open(UrlOpener::StorePage(identifier));
    Log::Info("[REDIRECT] To market " + identifier);
  } else {
    Log::Info("[REDIRECT] To Rating manager " + identifier);
  }
}

}  // namespace tr
