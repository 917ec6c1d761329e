/*
 * Builds levels through the probe and generator and checks them at three depths: geometry, loading
 * errors and play. The geometry tests walk the road pieces and the things standing on them; the
 * loading tests feed broken generator descriptions to the hierarchy loader. The last tests let a
 * scripted finger play generated, hand-made and hard levels. Most loops put the level in the
 * failure message, since one test covers many levels.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "level_content/level.h"
#include "level_content/level_data.h"
#include "level_content/level_generator.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine.h"
#include "platform/core/hierarchy_loader.h"
#include "platform/core/template.h"
#include "level_json.h"
#include "level_play.h"
#include "platform/core/log.h"

namespace tr {
namespace {

class GeneratedLevelsTest : public ::testing::Test {
 protected:
  // Built anew for each test, as the test framework makes a new fixture object each time.
  LevelPlay play;
};

TEST_F(GeneratedLevelsTest, RoadsJoinWithoutSeamsAndEverythingStandsOnThem) {
  // 22 is the first index past the hand-made levels; the rest spread up to 10000.
  for (int raw : {22, 23, 24, 25, 37, 58, 99, 100, 250, 777, 1000, 4321, 10000}) {
    std::size_t mark = Log::Mark();
    LevelReport report = play.probe().Build(raw, false);
    for (const LogLine& line : Log::ErrorsSince(mark)) ADD_FAILURE() << "level " << raw << ": " << line.text;
    Level* level = play.app().engine().FindObjectOfType<Level>();
    ASSERT_NE(level, nullptr);
    // More than two pieces means that there is something between the start and the finish.
    ASSERT_GT(level->path.size(), 2u) << "level " << raw;
    // Starts at 1 because each pass compares the end of one piece with the start of the next. Stop
    // holds time 1 at the end of the piece.
    for (std::size_t i = 1; i < level->path.size(); ++i) {
      const VertexPath& before = level->path[i - 1]->path();
      const VertexPath& after = level->path[i]->path();
      EXPECT_LT(glm::distance(before.GetPointAtTime(1, EndOfPathInstruction::Stop), after.GetPoint(0)), 0.01f)
          << "level " << raw << ", join " << i;
      // A dot product of 0.99995 allows a bend of about 0.57 degrees.
      EXPECT_GT(glm::dot(before.GetDirectionAtTime(1, EndOfPathInstruction::Stop), after.GetTangent(0)), 0.99995f)
          << "level " << raw << ", join " << i;
      // Position and direction can both match while the road is twisted about its own axis; the
      // normal is what shows that.
      EXPECT_LT(glm::distance(before.GetNormalAtTime(1, EndOfPathInstruction::Stop), after.GetNormal(0)), 0.01f)
          << "level " << raw << ", join " << i << ": the road rolls at the join";
    }
    for (const RoadThing& thing : report.things) {
      // Other kinds of things are not held to the road's width and surface here.
      if (thing.kind != "cube" && thing.kind != "spike") continue;
      EXPECT_LE(std::fabs(thing.side), 2.7f) << "level " << raw << ": " << thing.name;
      EXPECT_NEAR(thing.height, 0.0f, 0.05f) << "level " << raw << ": " << thing.name;
    }
    EXPECT_EQ(report.targetLevel, LevelProbe::GeneratedTarget(raw));
  }
}

TEST_F(GeneratedLevelsTest, LevelsAcrossTheWholeRangeEndInTheFinish) {
  std::string error;
  auto generatorTemplate = AssetDatabase::LoadTemplate(LevelProbe::GENERATOR, &error);
  ASSERT_TRUE(generatorTemplate) << error;
  Engine& engine = play.app().engine();
  LevelGenerator* generator = engine.Instantiate(*generatorTemplate->root())->GetComponent<LevelGenerator>();
  std::size_t mark = Log::Mark();
  // Calls the generator directly, so low numbers that the campaign gives to hand-made levels are
  // generated too. Steps of 37 make 271 levels.
  for (int raw = 0; raw <= 10000; raw += 37) {
    Level* level = generator->GenerateLevel(raw, LevelProbe::GeneratedTarget(raw));
    ASSERT_NE(level, nullptr) << "level " << raw;
    // Staying under the limit shows that the road ended because it reached its finish, not because
    // it ran out of pieces.
    ASSERT_LT(level->path.size(), static_cast<std::size_t>(LevelGenerator::MAX_PATHS)) << "level " << raw;
    EXPECT_EQ(level->path.back()->gameObject().name(), "EndPath") << "level " << raw;
    // The next line still reads the level, so this relies on destruction waiting for the frame
    // below. The finish is reached through its EndPath child, and the chunks are children of the
    // generator.
    Destroy(&level->gameObject());
    Destroy(&level->path.back()->transform().parent()->gameObject());
    for (Transform* chunk : generator->transform().children()) Destroy(&chunk->gameObject());
    // A frame of zero length carries out the pending destruction without advancing game time.
    // Without it the objects of all 271 levels would pile up.
    engine.Frame(0.0f);
  }
  for (const LogLine& line : Log::ErrorsSince(mark)) ADD_FAILURE() << line.text;
}

TEST_F(GeneratedLevelsTest, AMissingChunkTemplateFailsTheLoadInOneLine) {
  // Has no fault but the chunk's path, so the error can have no other cause. The message must name
  // both the field and the file.
  nlohmann::json generator = {{"objects", {{{"id", 1}, {"name", "Generator"},
                                            {"components", {{{"type", "LevelGenerator"}, {"chunks", {"chunks/no_such_chunk.json"}}}}}}}}};
  HierarchyLoader::Result loaded = HierarchyLoader::Load(generator, "generator.json");
  EXPECT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error.find("chunks"), std::string::npos) << loaded.error;
  EXPECT_NE(loaded.error.find("no_such_chunk"), std::string::npos) << loaded.error;
  EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
}

TEST_F(GeneratedLevelsTest, ATemplateWithoutTheRightComponentFailsTheLoadInOneLine) {
  // One wrong template per field, with the message expected for it. In the chunks case the first
  // entry is valid, which shows that the message gives the index of the bad entry, [1].
  struct Case { const char* field; nlohmann::json value; const char* expected; };
  const Case cases[] = {
      {"levelPrefab", "templates/run/road_cube.json", "field \"LevelGenerator.levelPrefab\": templates/run/road_cube.json is a Template, not a template with Level on its root"},
      {"boxPrefab", "templates/level/bare_level.json", "field \"LevelGenerator.boxPrefab\": templates/level/bare_level.json is a Template, not a template with Box on its root"},
      {"finishPrefab", "templates/run/road_cube.json", "field \"LevelGenerator.finishPrefab\": templates/run/road_cube.json is a Template, not a template with Finish on its root"},
      {"chunks", {"chunks/hill.json", "templates/level/bare_level.json"}, "field \"LevelGenerator.chunks[1]\": templates/level/bare_level.json is a Template, not a template with LevelChunk on its root"},
  };
  for (const Case& c : cases) {
    nlohmann::json generator = {{"objects", {{{"id", 1}, {"name", "Generator"},
                                              {"components", {{{"type", "LevelGenerator"}, {c.field, c.value}}}}}}}};
    HierarchyLoader::Result loaded = HierarchyLoader::Load(generator, "generator.json");
    EXPECT_FALSE(loaded.ok()) << c.field;
    EXPECT_NE(loaded.error.find(c.expected), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
  }
}

// Analytics name a level after the copy the level manager builds: a template's copy keeps its
// root's name, which the level data lower-cases. Renaming a root renames the level in analytics.
TEST_F(GeneratedLevelsTest, EachLevelReportsItsRootsName) {
  auto reported = [&](int raw, bool hard) {
    play.probe().Build(raw, hard);
    Level* level = play.app().engine().FindObjectOfType<Level>();
    // Level data takes the number counted from one. If no level was built, the name stays at its
    // default and the comparison fails instead of crashing on null.
    LevelData data(raw + 1, hard);
    if (level) data.SetName(level->gameObject().name());
    return data.LevelName;
  };
  EXPECT_EQ(reported(0, false), "tutorial");
  // Names are padded to two digits: 7 gives level_07 and 12 gives level_12.
  for (int raw = 1; raw <= 21; ++raw)
    EXPECT_EQ(reported(raw, false), (raw < 10 ? "level_0" : "level_") + std::to_string(raw));
  // Hard levels are looked up by the number of the level they follow, not by their own position.
  const std::pair<int, const char*> hard[] = {{5, "hard_01"}, {10, "hard_02"}, {15, "hard_03"}};
  for (auto [after, name] : hard) EXPECT_EQ(reported(after, true), name);
  for (int raw : {22, 23, 500}) EXPECT_EQ(reported(raw, false), "generated");
}

TEST_F(GeneratedLevelsTest, SameLevelSameDescription) {
  for (int raw : {22, 333}) {
    // Kept as text, because the second build replaces the level the first one described.
    const std::string first = DescribeLevel(play.probe().Build(raw, false)).dump();
    const std::string second = DescribeLevel(play.probe().Build(raw, false)).dump();
    EXPECT_EQ(first, second);
  }
  // Without this, a generator that ignored the level number would pass the checks above.
  EXPECT_NE(DescribeLevel(play.probe().Build(22, false)).dump(), DescribeLevel(play.probe().Build(23, false)).dump());
}

TEST_F(GeneratedLevelsTest, ScriptedFingerPlaysGeneratedLevelsToTheirEnd) {
  for (int raw : {22, 41, 100}) {
    LevelPlay::Result result = play.Play(raw);
    EXPECT_TRUE(result.reachedEnd) << "level " << raw << " stopped at " << result.distance << " m";
    EXPECT_FALSE(result.lost) << "level " << raw << " lost at " << result.distance << " m";
    // A fixed lower bound, where the hand-made levels below must reach their exact maximum.
    EXPECT_GE(result.finalLevel, 8) << "level " << raw;
    for (const std::string& error : result.errors) ADD_FAILURE() << "level " << raw << ": " << error;
  }
}

// Every hand-made and hard level, played by the same finger: finishable, and the cubes
// placed so that the finger reaches the level's top.
TEST_F(GeneratedLevelsTest, ScriptedFingerFinishesEveryHandMadeAndHardLevel) {
  struct Case {
    int raw;
    bool hard;
  };
  std::vector<Case> cases;
  // Indices 2 to 21 and the three hard levels make 23 runs.
  for (int raw = 2; raw < 22; ++raw) cases.push_back({raw, false});
  for (int key : {5, 10, 15}) cases.push_back({key, true});
  for (const Case& c : cases) {
    LevelPlay::Result result = play.Play(c.raw, c.hard);
    const std::string which = (c.hard ? "hard level " : "level ") + std::to_string(c.raw);
    EXPECT_TRUE(result.reachedEnd) << which << " stopped at " << result.distance << " m";
    EXPECT_FALSE(result.lost) << which << " lost at " << result.distance << " m";
    EXPECT_EQ(result.finalLevel, result.maxLevel) << which;
    for (const std::string& error : result.errors) ADD_FAILURE() << which << ": " << error;
  }
}

}  // namespace
}  // namespace tr
