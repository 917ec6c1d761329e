/*
 * Gives each test a fresh engine in which shipped templates can be loaded: the component types are
 * registered and the asset root is set before the test body runs.
 */
#pragma once
#include <vector>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "level_content/register_level_content_types.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/paths/path_creator.h"
#include "platform/paths/register_path_types.h"
#include "platform/physics/physics_world.h"
#include "platform/render/register_render_types.h"

namespace tr {

class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterPathTypes();
    RegisterLevelContentTypes();
    RegisterGameTypes();  // the shipped levels end in the game's finish
    AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
  }

  // Anchors are filled in after the component is added, so nothing may rely on the path until this
  // returns.
  PathCreator* AddPath(const char* name, std::vector<glm::vec3> anchors, Transform* parent = nullptr) {
    PathCreator* creator = engine.CreateGameObject(name, parent)->AddComponent<PathCreator>();
    creator->anchors = std::move(anchors);
    return creator;
  }

  Engine engine;
};

}  // namespace tr
