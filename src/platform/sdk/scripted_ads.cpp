/*
 * Holds advert outcomes and consent answers set in advance, and turns their text names into enum
 * values. Outcomes form a first-in, first-out queue that is consumed one at a time, while the
 * consent values stay until they are replaced or cleared.
 */
#include "platform/sdk/scripted_ads.h"

#include <deque>

namespace tr {
namespace {

struct ScriptedState {
  std::deque<AdOutcome> outcomes;
  std::optional<ConsentDialogState> dialog;
  std::optional<bool> userConsent;
};

ScriptedState& State() {
  static ScriptedState state;
  return state;
}

}  // namespace

void ScriptedAds::PushOutcome(AdOutcome outcome) { State().outcomes.push_back(outcome); }

std::optional<AdOutcome> ScriptedAds::TakeNextOutcome() {
  auto& outcomes = State().outcomes;
  if (outcomes.empty()) return std::nullopt;
  AdOutcome next = outcomes.front();
  outcomes.pop_front();
  return next;
}

std::optional<AdOutcome> ScriptedAds::PeekOutcome() {
  const auto& outcomes = State().outcomes;
  if (outcomes.empty()) return std::nullopt;
  // The outcome stays queued, so a caller can look at what comes next and take it only when it
  // applies.
  return outcomes.front();
}

std::size_t ScriptedAds::PendingOutcomes() { return State().outcomes.size(); }

// Both values are replaced together: passing no userConsent erases an answer set earlier.
void ScriptedAds::SetConsent(ConsentDialogState dialog, std::optional<bool> userConsent) {
  State().dialog = dialog;
  State().userConsent = userConsent;
}

std::optional<ConsentDialogState> ScriptedAds::consentDialog() { return State().dialog; }
std::optional<bool> ScriptedAds::userConsent() { return State().userConsent; }

void ScriptedAds::Clear() { State() = ScriptedState{}; }

// Names must match exactly, including case: "noFill" parses, "nofill" gives an empty result.
std::optional<AdOutcome> ScriptedAds::ParseOutcome(std::string_view name) {
  if (name == "watched") return AdOutcome::Watched;
  if (name == "closedEarly") return AdOutcome::ClosedEarly;
  if (name == "clicked") return AdOutcome::Clicked;
  if (name == "displayFailure") return AdOutcome::DisplayFailure;
  if (name == "noFill") return AdOutcome::NoFill;
  return std::nullopt;
}

std::optional<ConsentDialogState> ScriptedAds::ParseConsentDialog(std::string_view name) {
  // "unknown" is a real state here; text that isn't recognised gives an empty optional instead.
  if (name == "unknown") return ConsentDialogState::Unknown;
  if (name == "applies") return ConsentDialogState::Applies;
  if (name == "doesNotApply") return ConsentDialogState::DoesNotApply;
  return std::nullopt;
}

}  // namespace tr
