#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "run/box.h"
#include "run/color_scheme.h"
#include "run/player.h"

namespace tr::test {

// An engine with every platform system, the game's types and the real assets: cubes and the
// player come from their templates, dressed by the shipped colour scheme.
class RunFixture : public ::testing::Test {
 protected:
  RunFixture();
  ~RunFixture() override;

  GameObject* Spawn(const std::string& templatePath, glm::vec3 position = glm::vec3(0.0f), Transform* parent = nullptr);
  Box* RoadCube(int level, glm::vec3 position, const std::string& kind = "road_cube");
  // A static floor 20 wide along z from -10 to `length`, top at y = 0.
  GameObject* Floor(float length = 200.0f, float x = 0.0f, float width = 20.0f);
  // A straight road path along +z from z0 to z1.
  PathCreator* StraightPath(float z0, float z1, const std::string& name = "Path");
  // The player from its template on a straight road with a floor, started like the level does.
  Player* StartPlayer(int startLevel, float roadLength = 200.0f, float floorWidth = 20.0f);
  void Frames(int n, float dt = 1.0f / 60.0f);
  // Runs one fixed step of physics, without a frame of updates.
  std::shared_ptr<ColorScheme> scheme;
  Engine engine;
};

}  // namespace tr::test
