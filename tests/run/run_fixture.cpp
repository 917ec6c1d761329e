/*
 * Builds and clears the world the run tests share, and offers helpers that put a floor, a road,
 * cubes and a player into it. Types are registered and the asset root is set before anything is
 * loaded. StartPlayer joins the other helpers into a player that is already moving, and Frames
 * then steps the engine.
 */
#include "run_fixture.h"

#include "app/game_app.h"
#include "app/platform_systems.h"
#include "level_content/register_level_content_types.h"
#include "platform/core/asset_database.h"
#include "platform/core/log.h"
#include "platform/core/template.h"
#include "platform/input/input.h"
#include "platform/paths/register_path_types.h"
#include "platform/physics/box_collider.h"
#include "platform/sdk/haptics.h"
#include "run/register_run_types.h"

namespace tr::test {

RunFixture::RunFixture() {
  RegisterGameTypes();
  RegisterPathTypes();
  RegisterLevelContentTypes();
  RegisterRunTypes();
  AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
  InstallPlatformSystems(engine);
  Input::Reset();
  Haptics::ClearPlayed();
  std::string error;
  scheme = AssetDatabase::Load<ColorScheme>("schemes/cube_scheme.json", &error);
  // A constructor cannot use the fatal ASSERT macros, so a failed load leaves the scheme null and
  // the destructor tests for it.
  EXPECT_TRUE(scheme) << error;
}

RunFixture::~RunFixture() {
  // The objects go first, while the scheme they were dressed with is still held and unchanged.
  engine.DestroySceneObjects();
  if (scheme) scheme->SetTemplate(nullptr);
  Input::Reset();
}

GameObject* RunFixture::Spawn(const std::string& templatePath, glm::vec3 position, Transform* parent) {
  std::string error;
  auto tmpl = AssetDatabase::LoadTemplate(templatePath, &error);
  EXPECT_TRUE(tmpl) << error;
  // ASSERT needs a void function, so a failed load is recorded above and the caller gets null.
  if (!tmpl) return nullptr;
  GameObject* go = engine.Instantiate(*tmpl->root(), parent);
  // The position is local under a parent and a world position without one.
  if (parent) {
    go->transform().SetLocalPosition(position);
  } else {
    go->transform().SetPosition(position);
  }
  return go;
}

Box* RunFixture::RoadCube(int level, glm::vec3 position, const std::string& kind) {
  Box* box = Spawn("templates/run/" + kind + ".json", position)->GetComponent<Box>();
  box->SetLevel(level);
  return box;
}

GameObject* RunFixture::Floor(float length, float x, float width) {
  GameObject* floor = engine.CreateGameObject("Floor");
  // With length 200 the centre is at z = 95 and the size 210, which spans -10 to 200.
  floor->transform().SetPosition({x, -0.5f, length * 0.5f - 5.0f});
  floor->AddComponent<BoxCollider>()->size = {width, 1.0f, length + 10.0f};
  return floor;
}

PathCreator* RunFixture::StraightPath(float z0, float z1, const std::string& name) {
  auto* path = engine.CreateGameObject(name)->AddComponent<PathCreator>();
  path->anchors = {{0, 0, z0}, {0, 0, z1}};
  // The anchors are written directly, so the path has to be told that they changed.
  path->NotifyPathChanged();
  return path;
}

Player* RunFixture::StartPlayer(int startLevel, float roadLength, float floorWidth) {
  Floor(roadLength, 0.0f, floorWidth);
  PathCreator* path = StraightPath(0.0f, roadLength);
  Player* player = Spawn("templates/run/player.json")->GetComponent<Player>();
  player->road = {path};
  player->SetBoxes([startLevel](Box& cube) {
    cube.level = startLevel;
    cube.UpdateLevel();
  });
  // Road and levels are in place before the start point is set, and the run begins last.
  player->SetStartPoint(glm::vec3(0.0f), glm::vec3(0.0f));
  player->StartMove();
  return player;
}

void RunFixture::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) {
    // Clears the previous frame's input first, so a press is not seen as new twice.
    Input::BeginFrame();
    engine.Frame(dt);
  }
}

}  // namespace tr::test
