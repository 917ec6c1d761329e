#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "level_content/register_level_content_types.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/paths/register_path_types.h"
#include "run/ghost_box.h"
#include "run/player.h"
#include "run/register_run_types.h"

namespace tr {
namespace {

// The sandbox road headless, steered like a finger would: the pointer's x is chosen from how
// far along the road the group is.
class SandboxScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPathTypes();
    RegisterLevelContentTypes();
    RegisterRunTypes();
    AppOptions options;
    options.assets = TWINROAD_ASSET_DIR;
    options.dataDir = std::filesystem::temp_directory_path() / ("run_scenario_" + std::to_string(::getpid()));
    app = std::make_unique<GameApp>(options);
    std::string error;
    ASSERT_TRUE(app->Boot(&error)) << error;
    Input::Reset();
    mark = Log::Mark();
    ASSERT_TRUE(app->LoadScene("sandbox", &error)) << error;
    player = app->engine().FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
  }

  // Runs until the player stops (end of road or loss) or the frame limit; records every
  // change of the merged level.
  void Run(const std::function<bool(float z)>& splitAt, int maxFrames = 60 * 40) {
    for (int frame = 0; frame < maxFrames && player->enabled(); ++frame) {
      float z = player->transform().position().z;
      Input::PointerMove({splitAt(z) ? 530.0f : 10.0f, 300.0f});
      app->RunFrames(1);
      int level = player->GetActualLevel();
      if (levels.empty() || levels.back() != level) levels.push_back(level);
    }
  }

  int LossLines() const {
    int count = 0;
    for (const LogLine& line : Log::Since(mark))
      if (line.text == "[LevelMnnager] Level lost") ++count;
    return count;
  }

  std::unique_ptr<GameApp> app;
  Player* player = nullptr;
  std::size_t mark = 0;
  std::vector<int> levels;
};

bool CleanLine(float z) { return z < 22 || (z >= 41 && z < 50) || (z >= 140 && z < 152); }

TEST_F(SandboxScenario, SwipedRunAbsorbsWhatTheRulesAllowAndReachesTheEnd) {
  Run(CleanLine);
  EXPECT_FALSE(player->enabled()) << "the run should have reached the end of the road";
  // 2 split to 1+1, two 1s absorbed, merged 3, a 3 absorbed, split 3+3 absorbing two 3s, merged
  // 5, over the ramp and the gap, a 5 and a centre-only 6 absorbed, split 6+6 absorbing two 6s
  // (one of them priority 7), merged 8, a centre-only 8, then the +1 gate.
  std::vector<int> expected{2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(levels, expected);
  EXPECT_EQ(LossLines(), 0);
  EXPECT_FALSE(Log::Contains("No renderer or color", mark));
  GhostBox* center = player->center.Get();
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->transform().parent(), nullptr) << "the centre cube is handed to the finish";
  EXPECT_TRUE(center->IsVisible());
  EXPECT_NEAR(player->GetProgress(), 1.0f, 1e-4f);
}

TEST_F(SandboxScenario, StayingSplitOnTheBridgeDropsTheSideCubesAndLosesOnce) {
  Run([](float z) { return CleanLine(z) || (z >= 100 && z < 140); });
  EXPECT_FALSE(player->enabled());
  EXPECT_EQ(LossLines(), 1);
  Box* left = player->left.Get();
  ASSERT_NE(left, nullptr);
  EXPECT_FALSE(left->IsGrounded());
  EXPECT_LT(left->transform().position().y, -4.0f);
  EXPECT_GT(left->transform().position().z, 110.0f) << "fell where the bridge begins, not before";
  EXPECT_LT(left->transform().position().z, 125.0f);
  // Keeps running frames after the loss without reporting it again.
  app->RunFrames(120);
  EXPECT_EQ(LossLines(), 1);
}

}  // namespace
}  // namespace tr
