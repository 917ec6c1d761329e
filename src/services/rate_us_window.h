#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/store_review.h"
#include "platform/ui/sprite.h"
#include "ui/window.h"

namespace tr {

class Button;
class Text;

// The dialog in which the player rates the game with one to five stars. A schedule decides
// whether a won level opens it: first from a given level, then after a number of hours, three
// times at most, never after a rating. Five stars lead to the store's in-app review.
class RateUsWindow : public Window {
  TR_COMPONENT(RateUsWindow)

 public:
  static constexpr const char* RATE_STARS = "rate_us_stars";
  static constexpr const char* RATE_ATTEMPT = "rate_us_attempt";
  static constexpr const char* RATE_TIME = "rate_us_time";
  static constexpr int MAX_ATTEMPTS = 3;

  int startLevel = 5;
  int hoursPeriod = 24;
  AssetRef<Sprite> activeStar;
  AssetRef<Sprite> unactiveStar;
  std::vector<Ref<Button>> stars;
  Ref<Button> submitButton;
  Ref<Text> warning;

  bool isInited = false;
  int rating = 0;
  std::string showReason = "settings";
  std::unique_ptr<ReviewManager> reviewManager;
  std::optional<ReviewInfo> reviewInfo;

  void Describe(FieldVisitor& v) override;

  void NotifyShowAvalible(int currentLevel);
  void OpenRateUs();
  void CloseWindow() { CloseWindow(0); }
  // Escape and the close button: closed without a rating.
  void Close() override { CloseWindow(0); }
  void CloseWindow(int result);
  void SetRating(int newRating);
  void Submit();

 private:
  // The submit button's normal colour, shown by its face once a star is chosen.
  glm::vec4 submitNormal_{1.0f};

  void SheduledShow();
  void Init();
  void ShowStars(int count);
  Routine PrepareReview();
  static Routine LaunchReview(std::unique_ptr<ReviewManager> manager, std::optional<ReviewInfo> info);
};

}  // namespace tr
