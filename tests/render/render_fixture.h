#pragma once
#include <gtest/gtest.h>

#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/render/register_render_types.h"
#include "platform/render/render_settings.h"

namespace tr {

// A fresh engine with the render types registered and the game's assets as the root.
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    AssetDatabase::Clear();
    AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
    RegisterCoreTypes();
    RegisterRenderTypes();
    RenderSettings::Reset();
  }
  ~RenderFixture() override { RenderSettings::Reset(); }
  Engine engine;
};

}  // namespace tr
