#pragma once
#include <functional>

namespace tr {

// Our own stand-in for the social SDK: initialisation with its two callbacks and app
// activations. Callbacks are delivered on the main thread, inside the call that causes them.
class SocialSdk {
 public:
  using InitCallback = std::function<void()>;
  using HideGameCallback = std::function<void(bool isGameShown)>;

  static bool IsInitialized();
  static void Init(InitCallback onInitComplete, HideGameCallback onHideGame);
  static void ActivateApp();

  // Whether the next Init succeeds (tests and the launcher).
  static void SetInitSucceeds(bool succeeds);
  // The SDK's overlay hides or shows the game (tests and the automation driver).
  static void NotifyHideGame(bool isGameShown);
  static int InitCount();
  static int ActivationCount();
  static void Reset();
};

}  // namespace tr
