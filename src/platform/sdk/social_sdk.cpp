/*
 * Simulates the social SDK's start-up and keeps the hide-game callback from the latest Init, which
 * NotifyHideGame later calls. Counters record each Init and activation until Reset.
 */
#include "platform/sdk/social_sdk.h"

#include <utility>

#include "platform/core/engine_reset.h"

namespace tr {
namespace {

struct SocialState {
  bool initialized = false;
  bool initSucceeds = true;
  int initCount = 0;
  int activations = 0;
  SocialSdk::HideGameCallback onHideGame;
};

SocialState& State() {
  static SocialState state;
  return state;
}

}  // namespace

bool SocialSdk::IsInitialized() { return State().initialized; }

void SocialSdk::Init(InitCallback onInitComplete, HideGameCallback onHideGame) {
  // The hide callback belongs to this engine's game: the next engine initialises afresh.
  EngineReset::Register("SocialSdk", [] { SocialSdk::Reset(); });
  auto& state = State();
  ++state.initCount;
  state.onHideGame = std::move(onHideGame);
  // A failing Init leaves the flag as it was, so an earlier success still counts.
  if (state.initSucceeds) state.initialized = true;
  // Called on failure as well, so the callback must check IsInitialized; the flag is set first so
  // that it reads the new value.
  if (onInitComplete) onInitComplete();
}

void SocialSdk::ActivateApp() { ++State().activations; }
void SocialSdk::SetInitSucceeds(bool succeeds) { State().initSucceeds = succeeds; }

void SocialSdk::NotifyHideGame(bool isGameShown) {
  if (State().onHideGame) State().onHideGame(isGameShown);
}

int SocialSdk::InitCount() { return State().initCount; }
int SocialSdk::ActivationCount() { return State().activations; }
void SocialSdk::Reset() { State() = SocialState{}; }

}  // namespace tr
