/*
 * Takes the finish from launch to recorded win. The first test launches a cube at a freshly
 * spawned finish and checks how the ring stack, the flyer's target and the ring colours follow
 * from the cube's level. The second plays braking segments by hand and steps frames to see which
 * stop time applies. The third lets a player run down a road into the finish, then reads the win
 * from the level manager's progress. That progress is why each test gets a data folder of its own,
 * set before the test body runs.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "level_flow/finish.h"
#include "level_flow/level_manager.h"
#include "platform/audio/audio_clip_asset.h"
#include "platform/audio/sound_synth.h"
#include "platform/core/asset_database.h"
#include "platform/core/log.h"
#include "platform/storage/file_system.h"
#include "run/loose_input.h"
#include "run_fixture.h"

namespace tr::test {
namespace {

class FinishTest : public RunFixture {
 protected:
  // The test's name is part of the folder name because the seed is the same for all tests of one
  // process. A later run can arrive at the same name, so leftovers are deleted first; a record
  // saved earlier would otherwise end the third test's loop before its first frame.
  FinishTest() {
    dataFolder = std::filesystem::temp_directory_path() /
                 ("twinroad_finish_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataFolder);
    std::filesystem::create_directories(dataFolder);
    FileSystem::SetDataFolder(dataFolder);
  }
  ~FinishTest() override { std::filesystem::remove_all(dataFolder); }

  Finish* SpawnFinish(glm::vec3 at = glm::vec3(0.0f)) {
    return Spawn("templates/finish/finish.json", at)->GetComponent<Finish>();
  }
  std::filesystem::path dataFolder;
};

// Expected stack size for a launched cube: the template's 12 rings, or the cube's level where that
// is higher.
struct GrowthCase {
  int level;
  std::size_t rings;
};

TEST_F(FinishTest, LaunchGrowsTheStackDownToTheCubesLevelAndAimsAtItsRing) {
  // Levels 1 and 12 leave the stack as it is; 15 adds three rings and 30 adds eighteen.
  for (GrowthCase c : {GrowthCase{1, 12}, GrowthCase{12, 12}, GrowthCase{15, 15}, GrowthCase{30, 30}}) {
    SCOPED_TRACE(c.level);
    Finish* finish = SpawnFinish();
    Frames(1);
    const std::vector<Ref<FinishRing>> before = finish->rings;
    ASSERT_EQ(before.size(), 12u) << "the template's stack";
    // Measured from the template's first two rings rather than written down. It is positive
    // because ring 0 is the top one, so ring i is expected spacing * i below it.
    const float spacing = before[0]->transform().position().y - before[1]->transform().position().y;
    Box* cube = Spawn("templates/run/center_cube.json")->GetComponent<Box>();
    cube->SetLevel(c.level);
    // Taken before the launch, so that a WIN line logged by an earlier case cannot satisfy the
    // check.
    std::size_t mark = Log::Mark();
    finish->Launch(*cube);

    EXPECT_TRUE(Log::Contains("WIN", mark));
    ASSERT_EQ(finish->rings.size(), c.rings);
    // Compares references, not values: the old rings must be the same objects at the same indices,
    // with new ones appended after them.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(finish->rings[i], before[i]) << "kept in place";
    for (std::size_t i = 0; i < c.rings; ++i) {
      FinishRing& ring = *finish->rings[i];
      EXPECT_EQ(ring.selfLevel, static_cast<int>(i) + 1);
      EXPECT_NEAR(ring.transform().position().y, before[0]->transform().position().y - spacing * static_cast<float>(i), 1e-4f);
      // Colours are indexed by ring level, not by ring index: ring 0 has level 1 and takes
      // templates[1]. The largest case reads templates[30], so the scheme needs at least 31
      // entries.
      EXPECT_EQ(glm::vec3(ring.glass->material()->color()), glm::vec3(scheme->templates[i + 1].color));
    }
    // Level n is at index n - 1: a level 15 cube aims at rings[14].
    EXPECT_EQ(finish->money->target, finish->rings[static_cast<std::size_t>(c.level) - 1]->transform().position());
    EXPECT_EQ(finish->money->score, c.level);
    EXPECT_TRUE(finish->vCamera->activeSelf());
    Frames(1);
    EXPECT_TRUE(finish->board->IsInState("Launch")) << "the board jumps";

    // A copy of the current colours with one entry changed to red, the one the bottom ring uses.
    // In the cases 15 and 30 that ring was added by the launch, so this also shows that added
    // rings follow a theme change.
    auto theme = std::make_shared<ColorTheme>();
    theme->colors = scheme->templates;
    const std::size_t last = c.rings;
    theme->colors[last].color = {1, 0, 0, 1};
    scheme->SetTemplate(theme);
    EXPECT_EQ(glm::vec3(finish->rings[last - 1]->glass->material()->color()), glm::vec3(1, 0, 0)) << "a new theme";
    // The scheme outlives the loop pass. Without this reset and the clearing of the scene, the
    // next case would start with the red theme and this case's finish and cube.
    scheme->SetTemplate(nullptr);
    engine.DestroySceneObjects();
  }
}

TEST_F(FinishTest, BrakingPlaysOneSegmentPerRingAndANewHitCutsToItsOwn) {
  Finish* finish = SpawnFinish();
  FinishMove& flyer = *finish->money;
  const BrakingSound synth = SoundSynth::Braking(FinishMove::BRAKING_RINGS);
  // The checks below use timings[i] as the start of segment i, so they mean something only if the
  // template and the synthesiser agree.
  ASSERT_EQ(flyer.timings, synth.timings) << "the template's timings are the synthesiser's";
  AudioSource& source = flyer.finishSound->source();
  Frames(1);

  flyer.PlayBrake(2);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), flyer.timings[2], 1e-3f);
  Frames(6);  // 0.1 s into a 0.25 s segment: a new ring cuts in
  flyer.PlayBrake(5);
  EXPECT_NEAR(source.Time(), flyer.timings[5], 1e-3f);
  // 0.3 s after the first hit, past that segment's 0.25 s, but 0.2 s into the second. A stop left
  // over from the first hit would have silenced the source by now.
  Frames(12);
  EXPECT_TRUE(source.IsPlaying()) << "the first segment's stop no longer applies";
  // Brings the second segment to 0.3 s, beyond its own end.
  Frames(6);
  EXPECT_FALSE(source.IsPlaying()) << "stopped at the end of segment 5";

  const std::size_t played = source.Played().size();
  // A segment ends where the next timing begins, so the last timing has no segment of its own. It
  // and a negative ring must start nothing, which the unchanged count of played sounds shows.
  flyer.PlayBrake(static_cast<int>(flyer.timings.size()) - 1);  // ring + 1 = the number of timings
  flyer.PlayBrake(-1);
  EXPECT_EQ(source.Played().size(), played);
}

TEST_F(FinishTest, ARunIntoTheFinishClosesUpLaunchesShattersTheRingsAboveAndWins) {
  auto* manager = engine.CreateGameObject("LevelManager")->AddComponent<LevelManager>();
  const int level = 4;
  Floor(44.0f);
  Player* player = StartPlayer(level, 30.0f);
  Finish* finish = SpawnFinish({0, 0, 30});
  // The finish stands at z = 30 and its path is appended to the player's road, so the run carries
  // on from the road into the finish.
  player->road.push_back(finish->endPath);
  player->input = std::make_shared<LooseInput>(1.0f);  // held wide apart all the way
  std::size_t mark = Log::Mark();

  int frames = 0;
  bool splitBefore = false;
  // A record for level 0 is the sign of a win. The cap of 1200 frames, 20 s of game time, turns a
  // run that never wins into a failure instead of a hang.
  while (!manager->Progress().Data().records.count(0) && frames < 1200) {
    Frames(1);
    ++frames;
    // Counts just the frames before the finish is announced, to prove that the cubes were apart at
    // first. Otherwise a player that never split would also pass the closing-up checks below.
    if (!player->AnnouncedFinish()) splitBefore = splitBefore || player->CurrentOffset() > 2.0f;
  }
  EXPECT_TRUE(splitBefore);
  EXPECT_EQ(player->maxOffset, 0.0f);
  EXPECT_TRUE(player->center->IsVisible()) << "closed up into the centre cube";
  EXPECT_EQ(player->AnnouncedFinish(), finish);
  ASSERT_TRUE(manager->Progress().Data().records.count(0)) << "no win after " << frames << " frames";
  EXPECT_EQ(manager->Progress().Data().records.at(0).highscore, level);
  EXPECT_TRUE(Log::Contains("WIN", mark));
  EXPECT_FALSE(Log::Contains("has no receiver", mark));
  EXPECT_TRUE(player->center->FinishMode());
  EXPECT_FALSE(player->speedParticles->gameObject().activeSelf());

  const glm::vec3 rest = finish->money->transform().position();
  EXPECT_NEAR(rest.y, finish->rings[level - 1]->transform().position().y, 1e-4f);
  for (int ring = 0; ring < 12; ++ring) {
    SCOPED_TRACE(ring + 1);
    FinishRing& r = *finish->rings[static_cast<std::size_t>(ring)];
    // Level 4 lands on rings[3], so indices 0 to 2 above it break and the rest stay whole. A
    // broken ring hides its glass and unparents its shards; an intact one keeps both.
    const bool broken = ring < level - 1;
    EXPECT_EQ(r.glass->gameObject().activeSelf(), !broken);
    for (const Ref<Rigidbody>& shard : r.shards) {
      EXPECT_EQ(shard->transform().parent() == nullptr, broken);
      if (broken) {
        // Sideways, out past the pillars: the blast, not just the fall.
        glm::vec3 away = shard->transform().position() - r.transform().position();
        EXPECT_GT(glm::length(glm::vec2(away.x, away.z)), 3.0f) << "flew";
      }
    }
  }
}

}  // namespace
}  // namespace tr::test
