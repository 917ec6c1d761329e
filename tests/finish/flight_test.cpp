/*
 * Flies a bare finish flyer with no finish, rings or level manager around it. Flyer() builds it
 * disabled, Finish() releases it, and the tests then step frames until it disables itself on
 * arrival. The fixture counts calls to the stopSpin callback, and the log shows when the win is
 * reported.
 */
#include <gtest/gtest.h>

#include "level_flow/finish_move.h"
#include "platform/core/log.h"
#include "run_fixture.h"

namespace tr::test {
namespace {

class FlightTest : public RunFixture {
 protected:
  // Disabled at first, so no frame moves it before Finish(). The callback captures the fixture and
  // must not outlive it.
  FinishMove* Flyer(glm::vec3 from, glm::vec3 target) {
    GameObject* go = engine.CreateGameObject("Flyer");
    go->transform().SetPosition(from);
    auto* flyer = go->AddComponent<FinishMove>();
    flyer->SetEnabled(false);
    flyer->target = target;
    flyer->stopSpin = [this] { ++spins; };
    return flyer;
  }
  int spins = 0;
};

TEST_F(FlightTest, TheFlyerRisesThenFallsAtMostNineAndApproachesWithoutOvershoot) {
  const float dt = 1.0f / 60.0f;
  // The target is 6 below and 2 ahead with the same x, so any sideways movement is an error.
  FinishMove* flyer = Flyer({0, 0, 0}, {0, -6, 2});
  flyer->Finish();
  std::size_t mark = Log::Mark();
  glm::vec3 last = flyer->transform().position();
  float highest = last.y;
  int frames = 0;
  while (flyer->enabled() && frames < 600) {
    Frames(1, dt);
    ++frames;
    glm::vec3 now = flyer->transform().position();
    highest = std::max(highest, now.y);
    // Limits per frame at 60 frames a second: a fall of at most 0.15 and an approach in z of at
    // most 0.05, with a little room for float rounding.
    EXPECT_GE(now.y - last.y, -9.0f * dt - 1e-4f) << "frame " << frames;
    EXPECT_LE(now.z - last.z, 3.0f * dt + 1e-5f);
    EXPECT_LE(now.z, 2.0f) << "never past the target";
    EXPECT_EQ(now.x, 0.0f);
    if (now.y - flyer->target.y >= FinishMove::STOP_SPIN_HEIGHT) {
      EXPECT_EQ(spins, 0);
    }
    last = now;
  }
  // Speed squared over twice gravity gives 25 / 19.62, about 1.27. The peak is thus about 7.3
  // above the target, within the 10 at which spinning stops, so the callback runs once per frame
  // from the start.
  EXPECT_NEAR(highest, 25.0f / (2.0f * 9.81f), 0.1f) << "rose at 5 against gravity";
  EXPECT_EQ(flyer->transform().position(), glm::vec3(0, -6, 2));
  EXPECT_TRUE(Log::Contains("Win check point", mark));
  EXPECT_EQ(spins, frames) << "every frame of the fall is within 10 of the target";
  EXPECT_FALSE(flyer->enabled());
}

TEST_F(FlightTest, AFlyerReleasedBelowItsTargetArrivesOnItsFirstFrame) {
  // Already 3 below the target, so the height check is met at once. Height snaps to the target's
  // while z has had one frame to approach.
  FinishMove* flyer = Flyer({1, -3, 0}, {0, 0, 4});
  flyer->Finish();
  Frames(1);
  EXPECT_FALSE(flyer->enabled());
  EXPECT_EQ(flyer->transform().position().y, 0.0f);
  EXPECT_LT(flyer->transform().position().z, 4.0f) << "x and z only approach";
}

TEST_F(FlightTest, TheWinWaitsTheDelayOfGameTimeAndWithoutAManagerIsALoggedFailure) {
  FinishMove* flyer = Flyer({0, -1, 0}, {0, 0, 0});  // arrives on its first frame
  flyer->delay = 0.5f;
  flyer->Finish();
  std::size_t mark = Log::Mark();
  // 25 frames are about 0.42 s, short of the 0.5 s delay; ten more make about 0.58 s. With no
  // manager in the scene, the report shows up as a log line.
  Frames(25);
  EXPECT_FALSE(Log::Contains("No level manager to report the win to", mark));
  Frames(10);
  EXPECT_TRUE(Log::Contains("No level manager to report the win to", mark));
}

}  // namespace
}  // namespace tr::test
