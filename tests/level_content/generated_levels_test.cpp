#include <cmath>

#include <gtest/gtest.h>

#include "level_content/level.h"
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
  LevelPlay play;
};

TEST_F(GeneratedLevelsTest, RoadsJoinWithoutSeamsAndEverythingStandsOnThem) {
  for (int raw : {22, 23, 24, 25, 37, 58, 99, 100, 250, 777, 1000, 4321, 10000}) {
    std::size_t mark = Log::Mark();
    LevelReport report = play.probe().Build(raw, false);
    for (const LogLine& line : Log::Since(mark))
      EXPECT_NE(line.level, LogLevel::Error) << "level " << raw << ": " << line.text;
    Level* level = play.app().engine().FindObjectOfType<Level>();
    ASSERT_NE(level, nullptr);
    ASSERT_GT(level->path.size(), 2u) << "level " << raw;
    for (std::size_t i = 1; i < level->path.size(); ++i) {
      const VertexPath& before = level->path[i - 1]->path();
      const VertexPath& after = level->path[i]->path();
      EXPECT_LT(glm::distance(before.GetPointAtTime(1, EndOfPathInstruction::Stop), after.GetPoint(0)), 0.01f)
          << "level " << raw << ", join " << i;
      EXPECT_GT(glm::dot(before.GetDirectionAtTime(1, EndOfPathInstruction::Stop), after.GetTangent(0)), 0.99995f)
          << "level " << raw << ", join " << i;
      EXPECT_LT(glm::distance(before.GetNormalAtTime(1, EndOfPathInstruction::Stop), after.GetNormal(0)), 0.01f)
          << "level " << raw << ", join " << i << ": the road rolls at the join";
    }
    for (const RoadThing& thing : report.things) {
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
  for (int raw = 0; raw <= 10000; raw += 37) {
    Level* level = generator->GenerateLevel(raw, LevelProbe::GeneratedTarget(raw));
    ASSERT_NE(level, nullptr) << "level " << raw;
    ASSERT_LT(level->path.size(), static_cast<std::size_t>(LevelGenerator::MAX_PATHS)) << "level " << raw;
    EXPECT_EQ(level->path.back()->gameObject().name(), "EndPath") << "level " << raw;
    Destroy(&level->gameObject());
    Destroy(&level->path.back()->transform().parent()->gameObject());
    for (Transform* chunk : generator->transform().children()) Destroy(&chunk->gameObject());
    engine.Frame(0.0f);
  }
  for (const LogLine& line : Log::Since(mark)) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(GeneratedLevelsTest, AMissingChunkTemplateFailsTheLoadInOneLine) {
  nlohmann::json generator = {{"objects", {{{"id", 1}, {"name", "Generator"},
                                            {"components", {{{"type", "LevelGenerator"}, {"chunks", {"chunks/no_such_chunk.json"}}}}}}}}};
  HierarchyLoader::Result loaded = HierarchyLoader::Load(generator, "generator.json");
  EXPECT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error.find("chunks"), std::string::npos) << loaded.error;
  EXPECT_NE(loaded.error.find("no_such_chunk"), std::string::npos) << loaded.error;
  EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
}

TEST_F(GeneratedLevelsTest, SameLevelSameDescription) {
  for (int raw : {22, 333}) {
    const std::string first = DescribeLevel(play.probe().Build(raw, false)).dump();
    const std::string second = DescribeLevel(play.probe().Build(raw, false)).dump();
    EXPECT_EQ(first, second);
  }
  EXPECT_NE(DescribeLevel(play.probe().Build(22, false)).dump(), DescribeLevel(play.probe().Build(23, false)).dump());
}

TEST_F(GeneratedLevelsTest, ScriptedFingerPlaysGeneratedLevelsToTheirEnd) {
  for (int raw : {22, 41, 100}) {
    LevelPlay::Result result = play.Play(raw);
    EXPECT_TRUE(result.reachedEnd) << "level " << raw << " stopped at " << result.distance << " m";
    EXPECT_FALSE(result.lost) << "level " << raw << " lost at " << result.distance << " m";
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
