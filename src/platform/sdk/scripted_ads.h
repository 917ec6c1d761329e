#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace tr {

enum class AdOutcome { Watched, ClosedEarly, Clicked, DisplayFailure, NoFill };
// What the mediation SDK reports about the consent dialog.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

// Advert outcomes and the consent state set from outside (the driver, tests). The local ads
// network takes them in order: a leading "noFill" makes the next load fail, any other outcome
// decides how the next shown advert plays out by itself. With none scripted the network
// behaves as configured and a shown advert waits for the player.
class ScriptedAds {
 public:
  static void PushOutcome(AdOutcome outcome);
  static std::optional<AdOutcome> TakeNextOutcome();
  static std::optional<AdOutcome> PeekOutcome();
  static std::size_t PendingOutcomes();

  static void SetConsent(ConsentDialogState dialog, std::optional<bool> userConsent);
  // Empty when nothing was scripted.
  static std::optional<ConsentDialogState> consentDialog();
  static std::optional<bool> userConsent();

  static void Clear();

  static std::optional<AdOutcome> ParseOutcome(std::string_view name);
  static std::optional<ConsentDialogState> ParseConsentDialog(std::string_view name);
};

}  // namespace tr
