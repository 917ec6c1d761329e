/*
 * Simulates the store's review flow in two steps: a request yields the review information that a
 * launch then needs. Both return operations that are already done, with the error taken from
 * outcomes set beforehand, so a caller that waits on them continues at once.
 */
#include "platform/sdk/store_review.h"

namespace tr {
namespace {

struct ReviewState {
  ReviewErrorCode requestOutcome = ReviewErrorCode::NoError;
  ReviewErrorCode launchOutcome = ReviewErrorCode::NoError;
  int requests = 0;
  int launches = 0;
  bool lastLaunchSucceeded = false;
};

ReviewState& State() {
  static ReviewState state;
  return state;
}

}  // namespace

std::shared_ptr<ReviewRequest> ReviewManager::RequestReviewFlow() {
  auto& state = State();
  ++state.requests;
  auto operation = std::make_shared<ReviewRequest>();
  operation->done = true;
  operation->error = state.requestOutcome;
  if (operation->error == ReviewErrorCode::NoError) {
    // The number counts failed requests too: if the first fails and the second succeeds, the text
    // is "review-2".
    operation->result = ReviewInfo{"review-" + std::to_string(state.requests)};
  }
  return operation;
}

std::shared_ptr<ReviewLaunch> ReviewManager::LaunchReviewFlow(const std::optional<ReviewInfo>& info) {
  auto& state = State();
  ++state.launches;
  auto operation = std::make_shared<ReviewLaunch>();
  operation->done = true;
  // Without prepared information the flow cannot be shown.
  operation->error = info ? state.launchOutcome : ReviewErrorCode::NoReviewInfo;
  // True only when information was passed and the configured outcome is NoError; a failed launch
  // still adds to the launch count.
  operation->result = operation->error == ReviewErrorCode::NoError;
  state.lastLaunchSucceeded = operation->result;
  return operation;
}

void ReviewManager::SetRequestOutcome(ReviewErrorCode error) { State().requestOutcome = error; }
void ReviewManager::SetLaunchOutcome(ReviewErrorCode error) { State().launchOutcome = error; }
int ReviewManager::RequestCount() { return State().requests; }
int ReviewManager::LaunchCount() { return State().launches; }
bool ReviewManager::LastLaunchSucceeded() { return State().lastLaunchSucceeded; }
void ReviewManager::Reset() { State() = ReviewState{}; }

}  // namespace tr
