/*
 * Shared ground for the animation tests: it registers the types, points the asset database at the
 * project's assets, installs animation into the engine and steps it at 60 frames a second by
 * default.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_system.h"
#include "platform/anim/register_anim_types.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace tr::test {

// Records the animation events it receives, with the frame's game time.
class EventProbe : public Component {
  TR_COMPONENT(EventProbe)
 public:
  void Hit(int value) { hits.push_back({value, Time::time()}); }
  void HandleEvent() { ++handled; }
  struct Call {
    int value;
    float at;
  };
  std::vector<Call> hits;
  int handled = 0;
};

class AnimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterAnimTypes();
    // Clip events name their method as text, so both methods are registered under the names the
    // clips use.
    TypeRegistry::Instance().RegisterComponent<EventProbe>().Method("Hit", &EventProbe::Hit).Method(
        "HandleEvent", &EventProbe::HandleEvent);
    AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
    InstallAnimation(engine);
  }
  void TearDown() override { AssetDatabase::Clear(); }

  void Frames(int count, float delta = 1.0f / 60) {
    for (int i = 0; i < count; ++i) engine.Frame(delta);
  }
  // Adding 0.5 rounds to the nearest frame: 0.35 s gives 21.5, cut to 21 steps.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  template <class T> static std::shared_ptr<T> Load(const std::string& path) {
    std::string error;
    // A failed load is reported but does not end the test; the caller gets null.
    auto asset = AssetDatabase::Load<T>(path, &error);
    EXPECT_TRUE(asset) << error;
    return asset;
  }

  Engine engine;
};

}  // namespace tr::test
