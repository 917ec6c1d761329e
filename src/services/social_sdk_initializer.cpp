/*
 * Brings up the social SDK from the first instance to wake and keeps that object across scene
 * loads, because the SDK's callbacks lead back to it. Activation is reported either at once, if
 * the SDK is already running, or from InitCallback when it finishes starting.
 */
#include "services/social_sdk_initializer.h"

#include "platform/core/engine.h"
#include "platform/core/engine_reset.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/sdk/social_sdk.h"

namespace tr {

void SocialSdkInitializer::Awake() {
  // A later copy, such as one from a reloaded scene, removes its whole game object.
  if (isInitialized) {
    Destroy(&gameObject());
    return;
  }
  if (SocialSdk::IsInitialized()) {
    SocialSdk::ActivateApp();
  } else {
    // The SDK keeps its callbacks for the process; they find this object through its life.
    auto life = Life();
    SocialSdk::Init([this, life] { if (life->alive) InitCallback(); },
                    [this, life](bool shown) { if (life->alive) OnHideGame(shown); });
  }
  DontDestroyOnLoad(gameObject());
  Log::Info("[Social] Social SDK started");
  isInitialized = true;
  // The flag is static and outlives the object, so an engine reset has to clear it before a new
  // instance can start.
  EngineReset::Register("SocialSdkInitializer", [] { isInitialized = false; });
}

void SocialSdkInitializer::InitCallback() {
  if (SocialSdk::IsInitialized())
    SocialSdk::ActivateApp();
  else
    Log::Info("[Social] Failed to initialize the social SDK");
}

// Time stops while the SDK hides the game; showing it again sets the scale to 1, not to an earlier
// value.
void SocialSdkInitializer::OnHideGame(bool isGameShown) { Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

}  // namespace tr
