/*
 * Tests how a level is laid out from a seed and a target level. Chunks are drawn at random, their
 * cubes are merged in a simulation that tracks the level reached, and road pieces are joined until
 * the target is met; the finish then closes the road. Tests set a chunk list on the generator made
 * in SetUp, call GenerateLevel and read the returned path, which runs from the start piece to the
 * finish's road. Cube spawning and the helper window are tested apart, through direct calls to
 * Spawn and CheckHelper.
 */
#include "level_content/level_generator.h"

#include <cmath>
#include <vector>

#include "generator_fixture.h"
#include "level_content/box_prototype.h"
#include "level_content/knuth_random.h"
#include "level_content/level.h"
#include "level_content/level_chunk.h"
#include "level_content/level_helper.h"
#include "platform/core/log.h"
#include "run/box.h"

namespace tr {
namespace {

using nlohmann::json;

class LevelGeneratorTest : public GeneratorFixture {
 protected:
  void SetUp() override {
    GeneratorFixture::SetUp();
    generator = engine.CreateGameObject("Generator")->AddComponent<LevelGenerator>();
    generator->levelPrefab = BareLevel();
    generator->boxPrefab = Cube();
    generator->finishPrefab = Finish();
  }

  // Straight, right turn, left turn; each raises the simulated level by one.
  void ThreeRaisingChunks() {
    // Offset 0 gives the cube the level the chunk starts at, so it matches the simulated level and
    // merges. One such cube is what makes a chunk worth exactly one level.
    const json raiseByOne = json::array({{{"offset", 0}}});
    generator->chunks = {Chunk("Straight", Straight(20), raiseByOne), Chunk("Right", Turn(1), raiseByOne),
                         Chunk("Left", Turn(-1), raiseByOne)};
  }

  std::vector<int> Draws(int seed, int count) {
    KnuthRandom random(seed);
    // With no previous index the first draw cannot count as a repeat, so every call begins from
    // the same state and depends on the seed alone.
    generator->lastChunkIndex = -1;
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) {
      const Template& chunk = generator->GetChunk(random);
      // The index is recovered by comparing template addresses. Each slot must therefore hold its
      // own template: one shared by two slots would be recorded twice for a single draw.
      for (std::size_t k = 0; k < generator->chunks.size(); ++k)
        if (generator->chunks[k].Get() == &chunk) drawn.push_back(static_cast<int>(k));
    }
    return drawn;
  }

  std::vector<Box*> CubesUnder(GameObject& object) { return object.GetComponentsInChildren<Box>(true); }

  LevelGenerator* generator = nullptr;
};

TEST_F(LevelGeneratorTest, GetChunkRedrawsARepeatAndNeverTheOneBefore) {
  // Expected draws worked out by hand from the known sequence of seed 0: with 5 chunks the
  // third integer repeats the second index and is redrawn from the double that follows.
  for (int i = 0; i < 5; ++i) generator->chunks.push_back(BareLevel());
  EXPECT_EQ(Draws(0, 12), (std::vector<int>{1, 4, 1, 2, 0, 2, 4, 2, 3, 2, 3, 1}));

  for (int n : {2, 3, 4}) {
    // The sizes go 5 to 2, then 3, then 4, so a resize adds at most one slot and each new slot
    // gets its own template. A jump of two would copy one template into both slots and break the
    // index lookup in Draws.
    generator->chunks.resize(static_cast<std::size_t>(n), BareLevel());
    std::vector<int> drawn = Draws(17, 300);
    for (std::size_t i = 1; i < drawn.size(); ++i) {
      ASSERT_NE(drawn[i], drawn[i - 1]) << n << " chunks, draw " << i;
      if (n == 2) {
        // With two chunks, the only draw that is not a repeat is the other index, so the sequence
        // must alternate: 1 - 0 = 1 and 1 - 1 = 0.
        ASSERT_EQ(drawn[i], 1 - drawn[i - 1]);
      }
    }
  }
}

TEST_F(LevelGeneratorTest, SimulatesMergesAndSpawnsOnlyWhileWithinTheTarget) {
  // At chunk level 2: a match (-> 3), a 2 that no longer matches, a 3 that matches (-> 4), a
  // custom +5 (-> 9, past the target of 6) and a 2 left out with it.
  generator->chunks = {Chunk("Mixed", Straight(20),
                             json::array({{{"offset", 0}}, {{"offset", 0}}, {{"offset", 1}},
                                          {{"customCount", true}, {"customCountOffset", 5}}, {{"offset", 0}}}))};
  Level* level = generator->GenerateLevel(5, 6);
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->path.size(), 3u) << "start, one chunk, the finish's road";
  std::vector<int> levels;
  // Chunks are placed under the generator, not under the returned level, so that is where the
  // spawned cubes are searched for. They are expected in the order of the chunk's list: 2, 2, then
  // 2 + 1 = 3.
  for (Box* cube : CubesUnder(generator->gameObject())) levels.push_back(cube->level);
  EXPECT_EQ(levels, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(level->transform().position(), glm::vec3(0));
}

TEST_F(LevelGeneratorTest, ChunksJoinEndToEndAndTheFinishStandsAtTheLastEnd) {
  ThreeRaisingChunks();
  // Finish places and headings worked out from independent draws: every chunk raises the
  // level by one, so a target of 8 lays six chunks after the 10 m start.
  struct Case {
    int seed;
    glm::vec3 finish;
    glm::vec3 heading;
  };
  for (const Case& c : {Case{0, {60, 0, 50}, {0, 0, -1}}, Case{1, {-70, 0, 20}, {-1, 0, 0}},
                        Case{42, {-80, 0, 30}, {0, 0, -1}}, Case{777, {-70, 0, 60}, {-1, 0, 0}}}) {
    // The previous seed's chunks still hang under the generator. They are cleared here, while the
    // level and the finish are separate objects that are destroyed at the end of each case.
    for (Transform* child : generator->transform().children()) Destroy(&child->gameObject());
    Level* level = generator->GenerateLevel(c.seed, 8);
    // The start, six chunks taking the level from 2 to 8, and the finish's road make eight paths.
    ASSERT_EQ(level->path.size(), 8u);
    for (std::size_t i = 1; i < level->path.size(); ++i) {
      const VertexPath& before = level->path[i - 1]->path();
      const VertexPath& after = level->path[i]->path();
      EXPECT_LT(glm::distance(before.GetPointAtTime(1, EndOfPathInstruction::Stop), after.GetPoint(0)), 1e-3f)
          << "seed " << c.seed << " join " << i;
      // Touching ends are not enough, as the road could still have a kink. A dot product above
      // 0.9999 keeps the two headings within about 0.8 degrees of each other.
      EXPECT_GT(glm::dot(before.GetDirectionAtTime(1, EndOfPathInstruction::Stop), after.GetTangent(0)), 0.9999f)
          << "seed " << c.seed << " join " << i;
    }
    // The last path belongs to a child of the finish, so its parent is the object whose place and
    // heading are checked.
    Transform& finish = level->path.back()->transform().parent()->gameObject().transform();
    EXPECT_LT(glm::distance(finish.position(), c.finish), 1e-3f) << "seed " << c.seed;
    EXPECT_LT(glm::distance(finish.forward(), c.heading), 1e-3f) << "seed " << c.seed;
    EXPECT_LT(glm::distance(finish.up(), glm::vec3(0, 1, 0)), 1e-3f) << "seed " << c.seed;
    Destroy(&level->gameObject());
    Destroy(&finish.gameObject());
    // A frame of zero length lets the engine process the destroyed objects without moving game
    // time before the next seed.
    engine.Frame(0.0f);
  }
}

TEST_F(LevelGeneratorTest, SameSeedSameRoad) {
  ThreeRaisingChunks();
  auto road = [&](int seed) {
    std::vector<glm::vec3> ends;
    // The roads of earlier calls are left standing, so this also shows that a build does not
    // depend on what the generator made before. End points are compared exactly, without a
    // tolerance.
    for (const Ref<PathCreator>& path : generator->GenerateLevel(seed, 12)->path)
      ends.push_back(path->path().GetPointAtTime(1, EndOfPathInstruction::Stop));
    return ends;
  };
  EXPECT_EQ(road(9), road(9));
  EXPECT_NE(road(9), road(10));
}

TEST_F(LevelGeneratorTest, SmallTargetPlacesNoChunk) {
  ThreeRaisingChunks();
  // The simulated level starts at 2, so a target of 2 is met before the first draw. The finish
  // then stands right at the end of the 10 m start, unturned.
  Level* level = generator->GenerateLevel(3, 2);
  ASSERT_EQ(level->path.size(), 2u);
  Transform& finish = *level->path.back()->transform().parent();
  EXPECT_EQ(finish.position(), glm::vec3(0, 0, 10));
  EXPECT_EQ(finish.rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(generator->transform().children().empty());
}

TEST_F(LevelGeneratorTest, StopsAtThePathCapWhenTheLevelNeverRises) {
  // Without cubes the simulated level stays where it began and the target of 30 is out of reach,
  // so only the path cap can end the loop.
  generator->chunks = {Chunk("Flat", Straight(4), json::array()), Chunk("Flat2", Straight(4), json::array())};
  Level* level = generator->GenerateLevel(1, 30);
  EXPECT_EQ(level->path.size(), static_cast<std::size_t>(LevelGenerator::MAX_PATHS) + 1) << "the cap, then the finish";
}

TEST_F(LevelGeneratorTest, UnusableChunkListIsOneErrorAndALevelWithoutChunks) {
  std::shared_ptr<Template> notAChunk = BareLevel();
  for (auto [chunks, message] : std::vector<std::pair<std::vector<TemplateRef<LevelChunk>>, const char*>>{
           {{}, "the chunk list is empty"}, {{notAChunk}, "has no LevelChunk on its root"}}) {
    generator->chunks = chunks;
    std::size_t mark = Log::Mark();
    // Awake is called by hand because the list was replaced after the component was added. The
    // mark is taken just before, so a message from the other case cannot satisfy the check.
    generator->Awake();
    EXPECT_TRUE(Log::Contains(message, mark)) << message;
    Level* level = generator->GenerateLevel(4, 20);
    ASSERT_NE(level, nullptr);
    // Only the start and the finish's road remain, so a bad list still yields a level that can be
    // used.
    EXPECT_EQ(level->path.size(), 2u);
  }
}

// One row of input and expected result for Spawn. A split above 0.5 gives a pair at plus and minus
// that distance, anything else a single cube in the middle. The level is base + offset, or offset
// alone when absolute; each cube of a pair is one lower, since two equal cubes merge into the next
// level. Results are kept between 1 and 30.
struct SpawnCase {
  float split;
  bool absolute;
  int offset;
  int base;
  std::vector<int> levels;
  float across;  // side offset of the first cube
};

class BoxPrototypeSpawnTest : public GeneratorFixture, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(BoxPrototypeSpawnTest, SpawnsOneOrAPairWithinTheLevelRange) {
  const SpawnCase& c = GetParam();
  GameObject* marker = engine.CreateGameObject("Marker");
  marker->transform().SetPosition({1, 0, 5});
  BoxPrototype* prototype = marker->AddComponent<BoxPrototype>();
  prototype->split = c.split;
  prototype->absoluteDegree = c.absolute;
  prototype->offset = c.offset;
  std::vector<Box*> cubes = prototype->Spawn(*Cube(), c.base);
  std::vector<int> levels;
  for (Box* cube : cubes) {
    levels.push_back(cube->level);
    EXPECT_EQ(cube->transform().parent(), &marker->transform());
  }
  EXPECT_EQ(levels, c.levels);
  ASSERT_FALSE(cubes.empty());
  // The marker stands at x = 1 so that offsets from the marker and from the world origin differ. A
  // split of 0.6 puts the first cube at 0.4 and the second at 1.6.
  EXPECT_NEAR(cubes.front()->transform().position().x, 1 + c.across, 1e-4f);
  if (cubes.size() == 2) {
    EXPECT_NEAR(cubes.back()->transform().position().x, 1 - c.across, 1e-4f);
  }
}

// In the second row 3 + 2 = 5 is split into two cubes of 4. In the fifth the base of 20 is ignored
// and the level is 5, and in the last 2 - 4 = -2 is raised to 1.
INSTANTIATE_TEST_SUITE_P(Cases, BoxPrototypeSpawnTest,
                         ::testing::Values(SpawnCase{0.6f, false, 0, 1, {1, 1}, -0.6f},  // 2 - 1 = 1, kept at 1
                                           SpawnCase{1.0f, false, 2, 3, {4, 4}, -1.0f},
                                           SpawnCase{1.0f, true, 1, 9, {1, 1}, -1.0f},   // absolute 1 - 1 = 0 -> 1
                                           SpawnCase{0.5f, false, 3, 29, {30}, 0.0f},    // 32 kept at 30; 0.5 is single
                                           SpawnCase{0.0f, true, 5, 20, {5}, 0.0f},
                                           SpawnCase{0.0f, false, -4, 2, {1}, 0.0f}));

TEST_F(LevelGeneratorTest, HelperSwitchesOnOnlyInsideItsWindow) {
  struct Case {
    int spawned;
    int current;
    bool on;
  };
  std::shared_ptr<Template> chunkTemplate = Chunk("Helped", Straight(20), json::array(), true);
  // The window moves up by ten levels with each helper already spawned: 6 to 9 for the first, 16
  // to 19 for the second, and from 26 for the third. The cases sit on both sides of the edges,
  // such as 5 and 6 or 9 and 10.
  for (const Case& c : {Case{0, 5, false}, Case{0, 6, true}, Case{0, 9, true}, Case{0, 10, false},
                        Case{1, 9, false}, Case{1, 15, false}, Case{1, 16, true}, Case{1, 19, true},
                        Case{2, 26, true}, Case{2, 30, false}}) {
    // Every case takes a new copy, because a helper switched on by one case would spoil the next.
    LevelChunk* chunk = Instantiate(*chunkTemplate->root())->GetComponent<LevelChunk>();
    generator->helpersSpawned = c.spawned;
    generator->CheckHelper(*chunk, c.current);
    EXPECT_EQ(chunk->helper->gameObject().activeSelf(), c.on) << c.spawned << " spawned, level " << c.current;
    EXPECT_EQ(generator->helpersSpawned, c.spawned + (c.on ? 1 : 0));
    if (c.on) {
      EXPECT_EQ(chunk->helper->targetLevel, c.current);
    }
  }
  LevelChunk* plain = Instantiate(*Chunk("Plain", Straight(20), json::array())->root())->GetComponent<LevelChunk>();
  generator->helpersSpawned = 0;
  // Level 7 lies inside the first window, so the missing helper is the only reason for the count
  // to stay at 0.
  generator->CheckHelper(*plain, 7);
  EXPECT_EQ(generator->helpersSpawned, 0);
}

}  // namespace
}  // namespace tr
