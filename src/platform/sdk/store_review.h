#pragma once
#include <memory>
#include <optional>
#include <string>

namespace tr {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, NoReviewInfo, Unknown };

// What a successful request hands back; the launch needs it.
struct ReviewInfo {
  std::string token;
};

// An operation to wait for: done, then an error code and, for a request, its result.
template <typename Result>
struct ReviewOperation {
  bool done = false;
  ReviewErrorCode error = ReviewErrorCode::NoError;
  Result result{};
  bool IsDone() const { return done; }
  bool Succeeded() const { return done && error == ReviewErrorCode::NoError; }
};

using ReviewRequest = ReviewOperation<std::optional<ReviewInfo>>;
using ReviewLaunch = ReviewOperation<bool>;

// The store's in-app review. A desktop has no store: a launch shows a small "review
// requested" notice (drawn by the ads overlay) and succeeds, or fails when the launcher or a
// test says so, so that the game's fallback to the store page can be reached. Every call is
// counted.
class ReviewManager {
 public:
  std::shared_ptr<ReviewRequest> RequestReviewFlow();
  std::shared_ptr<ReviewLaunch> LaunchReviewFlow(const std::optional<ReviewInfo>& info);

  static void SetRequestOutcome(ReviewErrorCode error);
  static void SetLaunchOutcome(ReviewErrorCode error);
  static int RequestCount();
  static int LaunchCount();
  // Whether the last launch showed the review (the desktop draws a small notice for it).
  static bool LastLaunchSucceeded();
  static void Reset();
};

}  // namespace tr
