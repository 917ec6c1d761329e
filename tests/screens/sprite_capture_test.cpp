/*
 * Checks how the capture rig prepares a cube for its picture and how long its camera stays on. No
 * pixels are read: the tests look at the cube's material, the camera's target and the active flags
 * after CaptureBox, using the game's real colour scheme and cube material.
 */
#include "platform/core/asset_database.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_render_types.h"
#include "run/color_scheme.h"
#include "run/register_run_types.h"
#include "screens_fixture.h"
#include "shop/register_shop_types.h"
#include "shop/sprite_capture.h"

namespace tr::test {
namespace {

// The rig as the HUD template builds it: the game's colour scheme, a cube and a camera.
class SpriteCaptureTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    RegisterRenderTypes();
    RegisterRunTypes();
    RegisterShopTypes();
    AssetDatabase::SetRoot(TWINROAD_ASSET_DIR);
    std::string error;
    scheme = AssetDatabase::Load<ColorScheme>("schemes/cube_scheme.json", &error);
    ASSERT_TRUE(scheme) << error;
    rig = Make<SpriteCapture>("CubeCapture");
    cube = Make<MeshRenderer>("Body", &rig->transform());
    cube->sharedMaterial = AssetDatabase::Load<Material>("materials/cube.json", &error);
    ASSERT_TRUE(cube->sharedMaterial) << error;
    camera = Make<Camera>("Camera", &rig->transform());
    // The camera and the rig both start inactive, so finding them active later shows that
    // CaptureBox switched them on.
    camera->gameObject().SetActive(false);
    rig->scheme = scheme;
    rig->box = cube;
    rig->camera = camera;
    rig->gameObject().SetActive(false);
  }
  // Reads the texture from the renderer's material(), where the capture's changes are expected,
  // under the property name that the scheme supplies.
  std::shared_ptr<Texture> Numbers() const { return cube->material()->GetTexture(scheme->NUMBERS); }

  std::shared_ptr<ColorScheme> scheme;
  SpriteCapture* rig = nullptr;
  MeshRenderer* cube = nullptr;
  Camera* camera = nullptr;
};

// One rig takes levels 3, 16 and 3 again, because the last capture must undo what the large number
// changed, both the flag and the texture.
TEST_F(SpriteCaptureTest, TheCubeTakesTheLargeNumbersPastLevel15AndBack) {
  auto target = SpriteCapture::MakeTarget();
  rig->CaptureBox(3, target);
  EXPECT_FALSE(rig->BigNumber());
  rig->CaptureBox(16, target);
  EXPECT_TRUE(rig->BigNumber());
  EXPECT_EQ(Numbers(), scheme->bigNumbers.Shared());
  rig->CaptureBox(3, target);
  EXPECT_FALSE(rig->BigNumber());
  EXPECT_EQ(Numbers(), scheme->baseNumbers.Shared());
}

// The camera renders exactly one frame into the target, then stays off.
TEST_F(SpriteCaptureTest, TheCameraIsOnForOneFrame) {
  auto target = SpriteCapture::MakeTarget(128);
  rig->CaptureBox(5, target);
  EXPECT_TRUE(rig->gameObject().activeSelf());
  EXPECT_TRUE(camera->gameObject().activeSelf());
  EXPECT_EQ(camera->targetTexture.Shared(), target);
  // The level indexes the templates directly, with no offset: level 5 takes templates[5].
  EXPECT_EQ(cube->material()->color(), scheme->templates[5].color);
  // The first frame uses up the capture. The three after it show that the camera does not come
  // back on by itself.
  Frames();
  EXPECT_FALSE(camera->gameObject().activeSelf());
  Frames(3);
  EXPECT_FALSE(camera->gameObject().activeSelf());
}

}  // namespace
}  // namespace tr::test
