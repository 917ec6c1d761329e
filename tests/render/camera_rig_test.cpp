/*
 * Checks how a camera brain places the main camera from the rigs in the scene: following, blending
 * between rigs and damping. The fixture builds a player, a tagged camera with a brain, and a rig
 * that follows the player. Tests then advance frames and compare the camera's transform with the
 * live rig's target.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/camera_rig.h"
#include "render_fixture.h"

namespace tr {
namespace {

class CameraRigTest : public RenderFixture {
 protected:
  CameraRigTest() {
    player = engine.CreateGameObject("Player");
    camera = engine.CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    brain = camera->AddComponent<CameraBrain>();
    // Half a second is 30 frames at 60 per second, so the runs of 40 frames below outlast a blend.
    brain->blendTime = 0.5f;
    run = engine.CreateGameObject("RunRig")->AddComponent<CameraRig>();
    run->follow = Ref<GameObject>(player);
    // Without damping the camera should sit exactly on its target after each frame, which allows
    // tight tolerances.
    run->damping = 0.0f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The player moves before the frame, so the camera has to catch up within that same frame.
      player->transform().Translate({0, 0, 0.1f});
      engine.Frame(1.0f / 60);
    }
  }
  GameObject* player;
  GameObject* camera;
  CameraBrain* brain;
  CameraRig* run;
};

TEST_F(CameraRigTest, FollowRigKeepsItsOffsetAndLooksAhead) {
  Frames(10);
  glm::vec3 expected = player->transform().position() + run->followOffset;
  EXPECT_NEAR(glm::distance(camera->transform().position(), expected), 0.0f, 1e-4f);
  glm::vec3 look = player->transform().position() + run->lookOffset - camera->transform().position();
  EXPECT_NEAR(glm::dot(camera->transform().forward(), glm::normalize(look)), 1.0f, 1e-4f);
  EXPECT_EQ(Camera::main(), camera->GetComponent<Camera>());
}

TEST_F(CameraRigTest, AHigherRigTakesOverWithABlendAndGivesBackWhenOff) {
  Frames(5);
  GameObject* finishObject = engine.CreateGameObject("FinishRig");
  // Switched off while it is being set up, so the rig can't take over before its position and
  // priority are in place.
  finishObject->SetActive(false);
  finishObject->transform().SetPosition({10, 20, 0});
  auto* finish = finishObject->AddComponent<CameraRig>();
  finish->priority = 20;
  Frames(1);
  finishObject->SetActive(true);
  Frames(1);
  EXPECT_EQ(brain->liveRig(), finish);
  // Measured one frame into the blend, when the camera must still be well short of the new rig.
  float halfway = glm::distance(camera->transform().position(), glm::vec3(10, 20, 0));
  EXPECT_GT(halfway, 1.0f) << "blending, not cut";
  Frames(40);
  EXPECT_NEAR(glm::distance(camera->transform().position(), glm::vec3(10, 20, 0)), 0.0f, 1e-4f);
  finishObject->SetActive(false);
  Frames(40);
  EXPECT_EQ(brain->liveRig(), run);
  EXPECT_NEAR(glm::distance(camera->transform().position(), player->transform().position() + run->followOffset), 0.0f,
              1e-3f);
}

TEST_F(CameraRigTest, DampingEasesTowardsTheTarget) {
  run->damping = 0.2f;
  Frames(1);
  glm::vec3 before = camera->transform().position();
  // After a jump of 5, one damped frame must cover some of the distance but less than 1.
  player->transform().Translate({0, 0, 5});
  engine.Frame(1.0f / 60);
  float moved = camera->transform().position().z - before.z;
  EXPECT_GT(moved, 0.0f);
  EXPECT_LT(moved, 1.0f);
}

}  // namespace
}  // namespace tr
