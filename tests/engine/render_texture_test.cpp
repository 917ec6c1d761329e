/*
 * Tests render textures first as JSON assets, with their size and format checked at load, and then
 * as camera targets filled by the GL renderer in an offscreen window. The second group builds on
 * the first one's setup and is skipped where no window can be opened. Its test loads a scene, runs
 * one frame and reads the pixels back as four bytes each, so the frame must come before the reads.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/backends/desktop/desktop_window.h"
#include "platform/core/asset_database.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/register_render_types.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_texture.h"

namespace tr::test {
namespace {

class RenderTextures : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must run before any load here, as the JSON names types such as RenderTexture, Material and
    // Camera.
    RegisterRenderTypes();
  }
};

TEST_F(RenderTextures, AreAuthoredWithTheirSizeAndFormatAndCheckedAtLoad) {
  WriteAsset("textures/capture.json", R"({"type": "RenderTexture", "width": 128, "height": 64, "format": "ARGB32"})");
  std::string error;
  auto texture = AssetDatabase::Load<RenderTexture>("textures/capture.json", &error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->width, 128);
  EXPECT_EQ(texture->height, 64);
  EXPECT_TRUE(texture->isRenderTarget);

  // The sizes fall on either side of the allowed range: 0 is below 1 and 5000 is above 4096. In
  // the last case the wrong type of width is what gets reported, though height is absent too.
  struct Case {
    const char* fields;
    const char* expected;
  } cases[] = {
      {R"("width": 0, "height": 64)", "1 to 4096 pixels"},
      {R"("width": 64, "height": 5000)", "1 to 4096 pixels"},
      {R"("width": 64, "height": 64, "format": "RGB565")", "unknown render texture format \"RGB565\""},
      {R"("width": "wide")", "field \"width\": expected an integer"},
  };
  for (const Case& c : cases) {
    WriteAsset("textures/bad.json", std::string(R"({"type": "RenderTexture", )") + c.fields + "}");
    AssetDatabase::Clear();
    EXPECT_FALSE(AssetDatabase::Load("textures/bad.json", &error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Position 0 means the message starts with the asset's path.
    EXPECT_EQ(error.find("textures/bad.json"), 0u) << error;
  }
}

// The real renderer, offscreen: a scene's camera draws into the texture it names, and a
// scene's sky is what a sky-clearing camera shows.
class RenderTexturesOnScreen : public RenderTextures {
 protected:
  void SetUp() override {
    RenderTextures::SetUp();
    std::string error;
    window_ = DesktopWindow::OpenOffscreen({90, 160}, &error);
    // A skip in SetUp leaves out the test body, but TearDown still runs, then with window_ empty.
    if (!window_) GTEST_SKIP() << "no display or GL context: " << error;
    window_->InstallInto(*engine, false);
  }
  void TearDown() override {
    // The order matters: scene objects go first, then the engine, and the window last, because GL
    // resources can only be released while their context exists. The base TearDown then finds the
    // engine already empty.
    if (engine) engine->DestroySceneObjects();
    engine.reset();
    window_.reset();
    RenderTextures::TearDown();
  }
  // The index counts pixels, not bytes: index 1 reads bytes 4 to 7. The caller must keep it below
  // a quarter of the buffer's size. Bytes are scaled from 0..255 to 0..1.
  static glm::vec4 Pixel(const std::vector<std::uint8_t>& pixels, std::size_t index) {
    return glm::vec4(pixels[index * 4], pixels[index * 4 + 1], pixels[index * 4 + 2], pixels[index * 4 + 3]) / 255.0f;
  }
  std::unique_ptr<DesktopWindow> window_;
};

TEST_F(RenderTexturesOnScreen, ACameraInASceneDrawsIntoTheTextureItNames) {
  WriteAsset("textures/capture.json", R"({"type": "RenderTexture", "width": 32, "height": 16})");
  // Top and bottom are the same blue, so the expected colour does not depend on where the sky is
  // sampled.
  WriteAsset("materials/sky.json", R"({"type": "Material", "shader": "sky", "colors": [
      {"name": "_Top", "value": [0, 0, 1, 1]}, {"name": "_Bottom", "value": [0, 0, 1, 1]}]})");
  // The two cameras clear differently: Snapshot fills its texture with plain red, and Main shows
  // the sky on the screen. Red on the screen or blue in the texture would mean the targets were
  // mixed up.
  WriteAsset("scenes/rig.json", R"({"settings": {"render": {"skybox": "materials/sky.json"}}, "objects": [
      {"name": "Snapshot", "components": [{"type": "Camera", "clearFlags": 1, "backgroundColor": [1, 0, 0, 1],
                                           "targetTexture": "textures/capture.json"}]},
      {"name": "Main", "components": [{"type": "Camera", "clearFlags": 0}]}]})");
  engine->scenes().SetBuildScenes({"scenes/rig.json"});
  LoadNow(0);
  Frames(1);
  auto texture = AssetDatabase::Load<RenderTexture>("textures/capture.json");
  std::vector<std::uint8_t> drawn = window_->renderer().ReadTexture(*texture);
  ASSERT_EQ(drawn.size(), 32u * 16u * 4u);
  EXPECT_EQ(Pixel(drawn, 0), glm::vec4(1, 0, 0, 1));
  // The first and last pixels are opposite corners, so the clear has covered the full 32 by 16
  // texture and not just a part.
  EXPECT_EQ(Pixel(drawn, 32 * 16 - 1), glm::vec4(1, 0, 0, 1));

  std::vector<std::uint8_t> screen = window_->renderer().ReadScreen();
  ASSERT_FALSE(screen.empty());
  // The screen is 90 wide and 160 high, so row 80, column 45 is its centre: index 80 * 90 + 45 =
  // 7245.
  glm::vec4 middle = Pixel(screen, 80 * 90 + 45);
  EXPECT_GT(middle.b, 0.9f) << "the main camera clears to the scene's blue sky";
  EXPECT_LT(middle.r, 0.1f);
  std::string error;
  EXPECT_TRUE(window_->SaveScreenshot("screenshot_scene_sky.png", &error)) << error;
}

}  // namespace
}  // namespace tr::test
