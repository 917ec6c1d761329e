/*
 * Draws small scenes with the GL renderer in an offscreen window and judges the resulting pixels:
 * cube numbers, transparency, sky, broken assets, render textures and the saved file. A test
 * builds its camera and objects through the fixture, then takes a shot, which runs a frame, saves
 * a PNG and reads the screen back. Samples are found by projecting world points to the screen, so
 * the checks follow the camera instead of relying on fixed pixel positions. Nothing can be sampled
 * before the first shot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/backends/desktop/desktop_window.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/number_atlas.h"
#include "platform/render/png.h"
#include "platform/render/render_system.h"
#include "render_fixture.h"

namespace tr {
namespace {

constexpr glm::ivec2 kSize{540, 960};

// What a player sees: the scene drawn by the GL renderer in an offscreen context.
class ScreenshotTest : public RenderFixture {
 protected:
  void SetUp() override {
    std::string error;
    window_ = DesktopWindow::OpenOffscreen(kSize, &error);
    if (!window_) GTEST_SKIP() << "no display or GL context: " << error;
    render_ = window_->InstallInto(engine, false);
  }
  // window_ belongs to the derived fixture and is destroyed before the inherited engine. Clearing
  // the scene here lets its objects go while the GL context still exists.
  void TearDown() override { engine.DestroySceneObjects(); }

  Camera* MakeCamera(glm::vec3 position, CameraClearFlags clear = CameraClearFlags::SolidColor) {
    auto* camera = engine.CreateGameObject("Camera")->AddComponent<Camera>();
    camera->transform().SetPosition(position);
    camera->clearFlags = clear;
    // This dark grey is the reference for empty screen: samples expected to miss an object are
    // compared with 0.1.
    camera->backgroundColor = {0.1f, 0.1f, 0.1f, 1.0f};
    return camera;
  }
  void MakeLight() {
    auto* light = engine.CreateGameObject("Sun")->AddComponent<Light>();
    // The direction is mostly +z and slightly down, the way the cameras look, so the faces they
    // see are lit.
    light->transform().SetRotation(LookRotation(glm::normalize(glm::vec3(0, -0.3f, 1)), glm::vec3(0, 1, 0)));
  }
  MeshRenderer* MakeRenderer(const char* mesh, const char* material, glm::vec3 position, float scale = 1.0f) {
    auto* r = engine.CreateGameObject(material)->AddComponent<MeshRenderer>();
    r->mesh = AssetRef<Mesh>(AssetDatabase::Load<Mesh>(mesh));
    // The loaded material is set as shared. Tests change colours through material(), which gives
    // the renderer its own copy and leaves the loaded asset as it was.
    r->SetSharedMaterial(AssetDatabase::Load<Material>(material));
    r->transform().SetPosition(position);
    r->transform().SetLocalScale(glm::vec3(scale));
    return r;
  }
  // Renders a frame, keeps it as a PNG beside the test and returns its pixels (rows from top).
  void Shoot(const std::string& name) {
    engine.Frame(1.0f / 60);
    std::string error;
    // A failed assertion in a helper leaves just the helper, so the test goes on with whatever
    // pixels_ held before.
    ASSERT_TRUE(window_->SaveScreenshot("screenshot_" + name + ".png", &error)) << error;
    pixels_ = window_->renderer().ReadScreen();
  }
  // Colour at x right, y up from the bottom, in pixels.
  glm::vec4 At(int x, int y) const {
    // Rows are stored from the top while y counts from the bottom, so y = 0 reads row 959. A pixel
    // takes four bytes.
    std::size_t i = (static_cast<std::size_t>(kSize.y - 1 - y) * kSize.x + static_cast<std::size_t>(x)) * 4;
    return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
  }

  std::unique_ptr<DesktopWindow> window_;
  RenderSystem* render_ = nullptr;
  std::vector<std::uint8_t> pixels_;
};

// Returns the atlas alpha, 0 to 1, at the point (u, v) of number s's cell, with v going up. It
// repeats on the CPU the scale and offset that the cube's material applies, giving the test
// something to compare the screen with.
float AtlasInk(const Texture& atlas, int s, float u, float v) {
  glm::vec2 offset = NumberAtlas::CellOffset(s);
  float su = u * 0.25f + offset.x, sv = v * 0.25f + offset.y;
  // Offsets can push a coordinate past 1, and this wraps it as a repeating texture would: 1.1
  // becomes 0.1.
  su -= std::floor(su);
  sv -= std::floor(sv);
  int x = std::min(atlas.width - 1, static_cast<int>(su * static_cast<float>(atlas.width)));
  // v goes up but rows are stored from the top, so the row is flipped. The clamp keeps rounding
  // from stepping outside the image.
  int y = atlas.height - 1 - std::min(atlas.height - 1, static_cast<int>(sv * static_cast<float>(atlas.height)));
  return atlas.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.width) + static_cast<std::size_t>(x)) * 4 + 3] / 255.0f;
}

TEST_F(ScreenshotTest, LevelFiveCubeShowsItsColourAndItsNumber) {
  Camera* camera = MakeCamera({0, 0, -4});
  MakeLight();
  MeshRenderer* cube = MakeRenderer("meshes/cube", "materials/cube.json", {0, 0, 0}, 1.5f);
  const glm::vec4 tint(0.9f, 0.35f, 0.2f, 1.0f);
  cube->material()->SetColor("_Color", tint);
  cube->material()->SetTextureOffset("_TextureNumbers", NumberAtlas::CellOffset(5));
  Shoot("level5_cube");

  // At scale 1.5 the cube's front face lies at z = -0.75 and spans -0.75 to 0.75. Its two
  // projected corners let faceAt turn 0..1 face coordinates into pixels.
  glm::vec3 low = camera->WorldToScreenPoint({-0.75f, -0.75f, -0.75f}, glm::vec2(kSize));
  glm::vec3 high = camera->WorldToScreenPoint({0.75f, 0.75f, -0.75f}, glm::vec2(kSize));
  auto faceAt = [&](float u, float v) {
    return At(static_cast<int>(low.x + (high.x - low.x) * u), static_cast<int>(low.y + (high.y - low.y) * v));
  };
  // A point close to the corner, clear of the number, gives the plain face colour that the ink
  // test below measures against.
  glm::vec4 body = faceAt(0.06f, 0.06f);
  EXPECT_GT(body.r, body.g + 0.2f) << "the face carries the level's tint";
  EXPECT_GT(body.g, body.b);
  glm::vec4 outside = At(static_cast<int>(low.x) - 20, kSize.y / 2);
  EXPECT_NEAR(outside.r, 0.1f, 0.02f);

  // Where the face differs from its body colour is the number; it must match cell 5 best.
  auto atlas = AssetDatabase::Load<Texture>("textures/base_numbers");
  ASSERT_TRUE(atlas);
  constexpr int kGrid = 32;
  int best = 0;
  // Starts below the lowest possible score, so the first candidate is always taken. On a tie the
  // smaller number stays.
  float bestScore = -1.0f;
  for (int s = 1; s <= 15; ++s) {
    int agree = 0;
    for (int j = 0; j < kGrid; ++j)
      for (int i = 0; i < kGrid; ++i) {
        // Samples the middle of each grid square, which keeps clear of the face's edges: the first
        // one is at 0.5 / 32, about 0.016.
        float u = (static_cast<float>(i) + 0.5f) / kGrid, v = (static_cast<float>(j) + 0.5f) / kGrid;
        // A pixel counts as ink when its colour is more than 0.25 from the body colour, so the
        // test needn't know the number's own colour.
        bool screenInk = glm::length(glm::vec3(faceAt(u, v) - body)) > 0.25f;
        bool atlasInk = AtlasInk(*atlas, s, u, v) > 0.5f;
        agree += screenInk == atlasInk;
      }
    // The share of the 1024 samples where screen and atlas agree. Blank areas count as well, so a
    // wrong number can still score fairly high, and the best match is what decides.
    float score = static_cast<float>(agree) / (kGrid * kGrid);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  EXPECT_EQ(best, 5) << "the face shows " << NumberAtlas::Label(best) << " instead of 32";
  EXPECT_GT(bestScore, 0.9f);
}

TEST_F(ScreenshotTest, GlassInFrontOfAnOpaqueObjectBlends) {
  MakeCamera({0, 0, -5});
  MakeLight();
  MeshRenderer* wall = MakeRenderer("meshes/quad", "materials/unlit.json", {0, 0, 5}, 4.0f);
  wall->material()->SetColor({1, 0, 0, 1});
  // The glass covers the middle of the wall and reaches past it on the left.
  MeshRenderer* glass = MakeRenderer("meshes/quad", "materials/glass.json", {-1.0f, 0, 0}, 1.6f);
  glass->material()->SetColor({0.2f, 0.4f, 1.0f, 0.5f});
  Shoot("glass");

  auto* camera = engine.FindObjectOfType<Camera>();
  auto screen = [&](glm::vec3 world) {
    glm::vec3 p = camera->WorldToScreenPoint(world, glm::vec2(kSize));
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  glm::vec4 wallOnly = screen({1.5f, 0, 5});
  glm::vec4 overWall = screen({-0.5f, -0.3f, 0});
  // Seen from z = -5, a point on the glass at z = 0 covers twice its x at the wall's depth of 5.
  // So -0.5 lands on -1, inside the wall's -2 to 2, while -1.5 lands on -3, beside it.
  glm::vec4 overNothing = screen({-1.5f, -0.3f, 0});
  EXPECT_GT(wallOnly.r, 0.95f);
  EXPECT_LT(wallOnly.b, 0.05f);
  // Red shows through the glass, and the glass tints it blue.
  EXPECT_GT(overWall.r, overNothing.r + 0.25f);
  // The red must be weaker than on the bare wall, so glass drawn without blending its own colour
  // in would fail.
  EXPECT_LT(overWall.r, wallOnly.r - 0.2f);
  EXPECT_GT(overWall.b, wallOnly.b + 0.2f);
}

TEST_F(ScreenshotTest, SkyRunsFromBottomToTop) {
  // Works on a copy, so the test colours don't end up in the loaded sky material.
  auto sky = std::make_shared<Material>(*AssetDatabase::Load<Material>("materials/sky.json"));
  sky->SetColor("_Top", {0, 0, 1, 1});
  sky->SetColor("_Bottom", {1, 0, 0, 1});
  RenderSettings::skybox() = sky;
  MakeCamera({0, 0, 0}, CameraClearFlags::Skybox);
  Shoot("sky");
  glm::vec4 top = At(kSize.x / 2, kSize.y - 1), middle = At(kSize.x / 2, kSize.y / 2), bottom = At(kSize.x / 2, 0);
  EXPECT_GT(top.b, 0.97f);
  EXPECT_LT(top.r, 0.03f);
  EXPECT_GT(bottom.r, 0.97f);
  EXPECT_LT(bottom.b, 0.03f);
  // Halfway up, the two colours must mix evenly, which a sky with a hard edge or a shifted horizon
  // would fail.
  EXPECT_NEAR(middle.r, 0.5f, 0.03f);
  EXPECT_NEAR(middle.b, 0.5f, 0.03f);
  EXPECT_GT(At(kSize.x / 2, kSize.y * 3 / 4).b, middle.b) << "bluer upwards";
}

TEST_F(ScreenshotTest, BrokenAssetIsOneErrorLineNamingItAndOnlyThatObjectIsSkipped) {
  // The name is the text the error line must contain, and breakIt damages one renderer in the
  // matching way.
  struct Case {
    const char* name;
    std::function<void(MeshRenderer&)> breakIt;
  };
  const Case cases[] = {
      {"no_such_shader", [](MeshRenderer& r) { r.material()->shader = "no_such_shader"; }},
      {"textures/broken.png",
       [](MeshRenderer& r) {
         auto texture = std::make_shared<Texture>(4, 4);
         // A 4 by 4 texture with four bytes per pixel needs 64 bytes, so 7 can't fill it.
         texture->pixels.resize(7);
         texture->SetPath("textures/broken.png");
         r.material()->SetMainTexture(texture);
       }},
      {"meshes/broken",
       [](MeshRenderer& r) {
         // Breaks a copy of the quad, because the intact object beside it loads the same mesh.
         auto mesh = std::make_shared<Mesh>(*r.mesh);
         // Index 999 is far outside the quad's vertices. With the two after it the list still
         // makes whole triangles, so the range is the one thing wrong.
         mesh->data.triangles.push_back(999);
         mesh->data.triangles.push_back(0);
         mesh->data.triangles.push_back(1);
         mesh->SetPath("meshes/broken");
         r.mesh = AssetRef<Mesh>(mesh);
       }},
  };
  Camera* camera = MakeCamera({0, 0, -5});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* broken = MakeRenderer("meshes/quad", "materials/unlit.json", {-1, 0, 0}, 1.5f);
    c.breakIt(*broken);
    MeshRenderer* fine = MakeRenderer("meshes/quad", "materials/unlit.json", {1, 0, 0}, 1.5f);
    fine->material()->SetColor({0, 1, 0, 1});
    // The log is marked before three frames, two here and one inside Shoot. One matching line in
    // total means the error is reported once and not again per frame.
    std::size_t mark = Log::Mark();
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    // Two of the names contain a slash, so a plain word goes into the file name instead.
    Shoot(std::string("broken_") + (c.name[0] == 'n' ? "shader" : c.name[0] == 't' ? "texture" : "mesh"));
    int lines = 0;
    for (const auto& line : Log::Since(mark)) lines += line.text.find(c.name) != std::string::npos;
    EXPECT_EQ(lines, 1);
    glm::vec3 left = camera->WorldToScreenPoint({-1, 0, 0}, glm::vec2(kSize));
    glm::vec3 right = camera->WorldToScreenPoint({1, 0, 0}, glm::vec2(kSize));
    EXPECT_NEAR(At(static_cast<int>(left.x), static_cast<int>(left.y)).g, 0.1f, 0.02f) << "the broken one is skipped";
    EXPECT_GT(At(static_cast<int>(right.x), static_cast<int>(right.y)).g, 0.95f) << "the others are drawn";
    // Removes this pair, or the next case would draw its objects in the same two places.
    Destroy(&broken->gameObject());
    Destroy(&fine->gameObject());
  }
}

TEST_F(ScreenshotTest, CameraRendersIntoATextureThatTheInterfaceShows) {
  auto target = std::make_shared<Texture>();
  target->width = 64;
  target->height = 64;
  // No pixels are supplied: the size and this flag describe a texture that the camera fills.
  target->isRenderTarget = true;
  Camera* capture = MakeCamera({0, 0, -3});
  capture->targetTexture = AssetRef<Texture>(target);
  capture->backgroundColor = {0, 0.8f, 0, 1};
  MeshRenderer* cube = MakeRenderer("meshes/cube", "materials/unlit.json", {0, 0, 0}, 0.5f);
  cube->material()->SetColor({1, 0, 1, 1});
  UiQuad quad;
  quad.min = {0, 0};
  // The quad shows the 64-pixel texture at twice its size, so the capture's centre lands 64 pixels
  // from the left and top edges.
  quad.max = {128, 128};
  quad.texture = target;
  render_->ui().quads.push_back(quad);
  Shoot("render_texture");

  std::vector<std::uint8_t> texture = window_->renderer().ReadTexture(*target);
  ASSERT_EQ(texture.size(), 64u * 64u * 4u);
  EXPECT_EQ(texture[0], 0);
  EXPECT_GT(texture[1], 190) << "the capture's background";
  // Row 32, column 32 begins at byte 8320. Red and blue are high there because the cube is
  // magenta.
  std::size_t centre = (32u * 64u + 32u) * 4u;
  EXPECT_GT(texture[centre], 240);
  EXPECT_GT(texture[centre + 2], 240) << "the cube in the middle";
  // The screen has no camera of its own: black, with the capture shown at the top left.
  EXPECT_LT(At(kSize.x / 2, kSize.y / 2).g, 0.01f);
  EXPECT_GT(At(4, kSize.y - 4).g, 0.75f);
  glm::vec4 shownCentre = At(64, kSize.y - 64);
  EXPECT_GT(shownCentre.r, 0.9f);
  EXPECT_GT(shownCentre.b, 0.9f);
}

TEST_F(ScreenshotTest, ScreenshotFileHoldsTheFrame) {
  MakeCamera({0, 0, -3})->backgroundColor = {0.2f, 0.6f, 1.0f, 1.0f};
  Shoot("file");
  auto image = Png::Read("screenshot_file.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, kSize.x);
  EXPECT_EQ(image->height, kSize.y);
  // The background's blue is 1.0, so the third byte of the first pixel must be exactly 255.
  EXPECT_EQ(image->pixels[2], 255);
  std::string error;
  // The directory doesn't exist, so saving must return false and name the path in the error
  // instead of failing silently.
  EXPECT_FALSE(window_->SaveScreenshot("/no/such/dir/x.png", &error));
  EXPECT_NE(error.find("/no/such/dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace tr
