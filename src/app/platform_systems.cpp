/*
 * Connects process-wide services to the phases of an engine's frame. Small EngineSystem subclasses
 * forward one phase each to static services, and InstallPlatformSystems adds them along with the
 * interface, physics, animation and ads systems.
 */
#include "app/platform_systems.h"

#include <memory>

#include "platform/anim/animator_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/analytics_sdk.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace tr {
namespace {

class TweenStep final : public EngineSystem {
 public:
  // Passes both scaled and unscaled time, so the manager has either clock at hand.
  void UpdateTweens() override { TweenManager::Main().Update(Time::deltaTime(), Time::unscaledDeltaTime()); }
};

class ServicesStep final : public EngineSystem {
 public:
  void EndFrame() override {
    // Unscaled time keeps audio and analytics moving while the game's time scale is slowed or
    // zero.
    float unscaled = Time::unscaledDeltaTime();
    AudioSystem::Update(unscaled);
    AnalyticsSdk::Tick(unscaled);
  }
};

}  // namespace

void InstallPlatformSystems(Engine& engine) {
  engine.AddSystem(std::make_unique<UiSystem>(engine));
  InstallPhysics(engine);
  engine.AddSystem(std::make_unique<TweenStep>());
  InstallAnimation(engine);
  engine.AddSystem(std::make_unique<ServicesStep>());
  InstallAdsNetwork(engine);
}

}  // namespace tr
