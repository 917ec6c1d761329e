/*
 * Tests the ways a road gets its mesh and the placing of objects along it. Roads are built from a
 * path and a profile on the first engine frame, either afresh or from arrays and files kept by a
 * MeshSaver, and the log line of a build shows whether one took place. The later tests cover
 * SingleObjectSaver in separate engines, a shipped level whose objects are checked against their
 * road coordinates, and the pose calculation alone.
 */
#include <filesystem>

#include "level_content/level.h"
#include "level_content/level_changer.h"
#include "level_content/mesh_file.h"
#include "level_content/mesh_saver.h"
#include "level_content/pattern_mesh_creator.h"
#include "level_content/path_combiner.h"
#include "level_content/road_placement.h"
#include "level_content/saved_mesh_creator.h"
#include "level_content/single_object_saver.h"
#include "level_fixture.h"
#include "platform/core/log.h"
#include "platform/core/template.h"
#include "platform/math/rotation.h"
#include "platform/physics/mesh_collider.h"

namespace tr {
namespace {

class RoadBuildersTest : public LevelFixture {
 protected:
  // Only sets the builder up. The mesh and its saver appear when the caller runs a frame, so
  // meshSaver must not be used before that.
  SavedMeshCreator* SavedBuilder() {
    PathCreator* path = AddPath("Piece", {{0, 0, 0}, {0, 0, 10}});
    auto* builder = path->gameObject().AddComponent<SavedMeshCreator>();
    builder->roadPath = path;
    builder->profile = "road_profiles/kerb_road.json";
    builder->roadMaterial = AssetDatabase::Load<Material>("materials/road.json");
    return builder;
  }
};

TEST_F(RoadBuildersTest, PatternBuilderMakesOneDrawnAndSolidMeshAtStart) {
  PathCreator* path = AddPath("Road", {{0, 0, 0}, {0, 0, 20}});
  auto* builder = path->gameObject().AddComponent<PatternMeshCreator>();
  builder->profile = "road_profiles/kerb_road.json";
  builder->roadMaterial = builder->undersideMaterial = AssetDatabase::Load<Material>("materials/road.json");
  engine.Frame(1.0f / 60);

  ASSERT_TRUE(builder->meshHolder);
  EXPECT_EQ(builder->meshHolder->name(), "MeshHolder [Road]");
  EXPECT_EQ(builder->meshHolder->tag(), "AutoMesh");
  auto* collider = builder->meshHolder->GetComponent<MeshCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(collider->sharedMesh.Get(), builder->mesh().get());
  EXPECT_EQ(builder->meshRenderer->mesh.Get(), builder->mesh().get());
  EXPECT_FALSE(builder->meshRenderer->castShadows);
  // A reference into the mesh, not a copy. The check after the path has moved reads the new
  // vertices through it, which works only because the rebuild keeps the same mesh object.
  const MeshData& data = builder->mesh()->data;
  const std::size_t n = builder->pattern.size(), N = static_cast<std::size_t>(path->path().NumPoints());
  // Both counts are read from the built objects, so the formula does not depend on the profile
  // chosen. For example, 4 pattern points and 3 path points would give 2 * 4 * 4 = 32 vertices.
  EXPECT_EQ(data.vertices.size(), 2 * n * (N + 1));
  EXPECT_EQ(data.colors.size(), data.vertices.size());

  // Moving the path rebuilds into the same mesh.
  auto* kept = builder->mesh().get();
  path->bezierPath().MoveAnchor(1, {0, 0, 30});
  // The notification triggers the rebuild within the call; no frame is run before the vertices are
  // checked.
  path->NotifyPathChanged();
  EXPECT_EQ(builder->mesh().get(), kept);
  float farthest = 0;
  for (const glm::vec3& v : data.vertices) farthest = std::max(farthest, v.z);
  EXPECT_NEAR(farthest, 30, 1e-3f);
}

TEST_F(RoadBuildersTest, StoredRoadIsRestoredWithoutRebuildingAndForceInstRebuilds) {
  SavedMeshCreator* builder = SavedBuilder();
  std::size_t mark = Log::Mark();
  engine.Frame(1.0f / 60);
  ASSERT_TRUE(builder->meshSaver);
  EXPECT_TRUE(Log::Contains("CALL Create mesh", mark));
  EXPECT_TRUE(builder->meshSaver->isInit);
  // A copy, so that the later comparisons are against the first build whatever happens to the
  // saver.
  const std::vector<glm::vec3> saved = builder->meshSaver->verts;

  // The built object as a template: its copy restores the stored arrays at once.
  mark = Log::Mark();
  GameObject* copy = engine.Instantiate(builder->gameObject());
  auto* copyBuilder = copy->GetComponent<SavedMeshCreator>();
  MeshSaver* restored = copyBuilder->meshSaver.Get();
  // The copied builder must refer to its own saver. If it still pointed at the original, the
  // checks below would pass without anything having been restored.
  ASSERT_NE(restored, builder->meshSaver.Get());
  ASSERT_TRUE(restored->mesh());
  EXPECT_EQ(restored->mesh()->path(), "Saved");
  EXPECT_EQ(restored->mesh()->data.vertices, saved);
  EXPECT_EQ(restored->meshCollider->sharedMesh.Get(), restored->mesh().get());
  engine.Frame(1.0f / 60);
  // The mark was set before the copy was made, so this covers both the instantiation and the first
  // frame.
  EXPECT_FALSE(Log::Contains("CALL Create mesh", mark));

  // forceInst: rebuilt from the (moved) path, and the stored arrays follow.
  copyBuilder->forceInst = true;
  // The flag and the move are applied to the copy, which then serves as the source for a third
  // object. That one starts up with both in place and so has to build anew.
  copyBuilder->roadPath->transform().SetPosition({50, 0, 0});
  GameObject* forced = engine.Instantiate(*copy);
  engine.Frame(1.0f / 60);
  // The old mark is still good, since the check above found no build after it.
  EXPECT_TRUE(Log::Contains("CALL Create mesh", mark));
  // Restored arrays would keep the old x; a shift of 50 shows that the vertices come from the
  // moved path and were stored again.
  EXPECT_NEAR(forced->GetComponent<SavedMeshCreator>()->meshSaver->verts[0].x, saved[0].x + 50, 1e-3f);
}

TEST_F(RoadBuildersTest, MeshFileRoundTripsAndRejectsDamage) {
  SavedMeshCreator* builder = SavedBuilder();
  engine.Frame(1.0f / 60);
  std::filesystem::path file = std::filesystem::temp_directory_path() / "twinroad_levels_mesh.trmesh";
  builder->meshSaver->meshFile = file.string();
  std::string error;
  ASSERT_TRUE(builder->meshSaver->WriteMeshFile(error)) << error;

  std::optional<MeshData> read = ReadMeshFile(file, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->vertices, builder->meshSaver->mesh()->data.vertices);
  EXPECT_EQ(read->triangles, builder->meshSaver->mesh()->data.triangles);

  // A saver that keeps only the file restores from it.
  GameObject* holder = engine.CreateGameObject("Holder");
  MeshSaver* fromFile = holder->AddComponent<MeshSaver>();
  fromFile->meshFile = file.string();
  // A build leaves this flag set. This saver was never built and holds only a file name, so the
  // flag is set by hand.
  fromFile->isInit = true;
  fromFile->RestoreMesh();
  ASSERT_TRUE(fromFile->mesh());
  EXPECT_EQ(fromFile->mesh()->data.triangles, read->triangles);

  // Cutting four bytes off the end makes the length disagree with the content, and the error has
  // to mention the size. A file that is gone must also give an empty result.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 4);
  EXPECT_FALSE(ReadMeshFile(file, error));
  EXPECT_NE(error.find("size"), std::string::npos);
  std::filesystem::remove(file);
  EXPECT_FALSE(ReadMeshFile(file, error));
}

// Each game (engine) keeps its own first saver: the flag goes with the engine.
TEST(SingleObjectSaverTest, OnlyTheFirstSurvivesInEachEngine) {
  // The second round would lose both keepers if the flag outlived the first engine. A Ref turns
  // false once its object is destroyed, which lets the test ask about the removed one.
  for (int game = 0; game < 2; ++game) {
    Engine engine;
    Ref<GameObject> first = engine.CreateGameObject("Keeper");
    first->AddComponent<SingleObjectSaver>();
    Ref<GameObject> second = engine.CreateGameObject("Keeper");
    second->AddComponent<SingleObjectSaver>();
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(first) << "game " << game;
    EXPECT_FALSE(second) << "game " << game;
  }
}

TEST_F(RoadBuildersTest, ShippedLevelPlacesItsObjectsInRoadCoordinates) {
  std::string error;
  auto layout = AssetDatabase::LoadTemplate("levels/level_01.json", &error);
  ASSERT_TRUE(layout) << error;
  GameObject* root = engine.Instantiate(*layout->root());
  engine.Frame(1.0f / 60);
  Level* level = root->GetComponent<Level>();
  ASSERT_EQ(level->path.size(), 5u);  // four pieces and the finish's end path
  std::vector<const VertexPath*> paths;
  for (auto& p : level->path) {
    paths.push_back(&p->path());
    EXPECT_TRUE(p->GetComponent<PatternMeshCreator>()->mesh()) << p->name();
  }
  // Joins the pieces into one road, so a placement's distance is counted from the level's start
  // and not from the start of its own piece.
  PathCombiner road(paths);
  int changers = 0;
  for (LevelChanger* changer : root->GetComponentsInChildren<LevelChanger>()) {
    ++changers;
    auto* placed = changer->GetComponent<RoadPlacement>();
    // The expected pose is worked out again from the stored distance, side and height, so the
    // level file can change without new numbers here.
    PathPoint expected = RoadPose(road.GetPoint(placed->distance), placed->side, placed->height, 0);
    EXPECT_LT(glm::distance(changer->transform().position(), expected.position), 1e-3f) << changer->name();
  }
  EXPECT_EQ(changers, 3);
  ASSERT_EQ(level->spikes.size(), 2u);
  level->SetSpikes(false);
  EXPECT_FALSE(level->spikes[0]->activeSelf());
}

TEST(RoadPoseTest, SideAndHeightFollowTheRoadFrame) {
  // The second direction of the rotation is the road's side here, not its height. It points to -z,
  // so side 2 takes z from 5 to 3, while height 1 lifts y from 0 to 1.
  PathPoint onRoad{{0, 0, 5}, LookRotation({1, 0, 0}, {0, 0, -1})};  // a road heading +x
  PathPoint pose = RoadPose(onRoad, 2, 1, 0);
  EXPECT_LT(glm::distance(pose.position, glm::vec3(0, 1, 3)), 1e-4f) << "right of +x is -z";
}

}  // namespace
}  // namespace tr
