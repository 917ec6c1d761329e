/*
 * Checks how a level turns into a cube's look: tint, number cell, atlas, trail and speed.
 * ColorScheme writes to the renderer's material, while a number holder remembers which atlas is in
 * use. A theme replaces the tint of the levels it covers and announces the change, so cubes can
 * dress again. The later cases cover the highlight, which takes over the tint but keeps the
 * number, and refusals that are logged and leave the renderer as it was.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/collision.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"
#include "platform/render/trail_renderer.h"
#include "run_fixture.h"

namespace tr::test {
namespace {

class ColorSchemeTest : public RunFixture {
 protected:
  // A holder that counts the atlas swaps its renderer sees.
  struct Holder : INumberHolder {
    // Starts on the base atlas. The scheme relies on this flag rather than on the material's
    // current texture, so a holder must stay with the renderer it describes.
    bool big = false;
    bool BigNumber() const override { return big; }
    void SetBigNumber(bool value) override { big = value; }
  };
  // The default material is needed because the scheme refuses to dress a renderer that has none.
  MeshRenderer* Body() {
    auto* renderer = engine.CreateGameObject("Body")->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(scheme->defaultMaterial.Shared());
    return renderer;
  }
  int numbers = Shader::PropertyToID("_TextureNumbers");
};

// Cells run left to right in steps of 0.25 and rows run down from v = 1. Level 11 has index 10,
// which is column 2 of row 2, so its offset is (0.5, 1 - 0.5).
TEST_F(ColorSchemeTest, NumberCellsFollowTheFourByFourGrid) {
  const std::pair<int, glm::vec2> cases[] = {
      {1, {0, 1}}, {4, {0.75f, 1}}, {5, {0, 0.75f}}, {11, {0.5f, 0.5f}}, {15, {0.5f, 0.25f}}};
  for (auto [level, offset] : cases) EXPECT_EQ(ColorScheme::NumberCell(level), offset) << level;
}

// Cell numbering restarts with the big atlas: level 15 is cell 15 of the base atlas, 16 is cell 1
// of the big one and 17 is cell 2. Coming back down to 15 must restore the base atlas.
TEST_F(ColorSchemeTest, AtlasSwapsOnlyAcrossFifteenAndSixteen) {
  MeshRenderer* body = Body();
  Holder holder;
  Material* material = body->material();
  scheme->ApplySkin(body, 15, holder);
  EXPECT_EQ(material->GetTexture(numbers), scheme->baseNumbers.Shared());
  EXPECT_EQ(material->GetTextureOffset(numbers), glm::vec2(0.5f, 0.25f));
  scheme->ApplySkin(body, 16, holder);
  EXPECT_EQ(material->GetTexture(numbers), scheme->bigNumbers.Shared());
  EXPECT_EQ(material->GetTextureOffset(numbers), glm::vec2(0, 1));
  material->SetTexture(numbers, nullptr);  // a swap at 17 would show here
  scheme->ApplySkin(body, 17, holder);
  EXPECT_EQ(material->GetTexture(numbers), nullptr);
  EXPECT_EQ(material->GetTextureOffset(numbers), glm::vec2(0.25f, 1));
  scheme->ApplySkin(body, 15, holder);
  EXPECT_EQ(material->GetTexture(numbers), scheme->baseNumbers.Shared());
  EXPECT_FALSE(holder.big);
  EXPECT_EQ(material->color(), scheme->templates[15].color);
}

// Eight entries cover levels 0 to 7, so level 5 takes the theme's colour and level 9 falls back to
// its template. Setting the same theme again is no change, but removing it is.
TEST_F(ColorSchemeTest, ThemeTintsItsLevelsAndAnnouncesAChangeOnce) {
  auto theme = std::make_shared<ColorTheme>();
  theme->colors.resize(8);
  for (auto& entry : theme->colors) entry.color = {0.1f, 0.2f, 0.3f, 1};
  int changes = 0;
  scheme->onThemeChange.Add([&changes] { ++changes; });
  scheme->SetTemplate(theme);
  scheme->SetTemplate(theme);
  EXPECT_EQ(changes, 1);
  MeshRenderer* body = Body();
  Holder holder;
  scheme->ApplySkin(body, 5, holder);
  EXPECT_EQ(body->material()->color(), glm::vec4(0.1f, 0.2f, 0.3f, 1));
  scheme->ApplySkin(body, 9, holder);
  EXPECT_EQ(body->material()->color(), scheme->templates[9].color);
  scheme->SetTemplate(nullptr);
  EXPECT_EQ(changes, 2);
}

// The test never dresses the cube after setting the theme; the cube has to react to the change by
// itself.
TEST_F(ColorSchemeTest, ACubeRedressesOnThemeChangeWhileVisible) {
  Box* cube = RoadCube(5, {0, 0, 0});
  auto theme = std::make_shared<ColorTheme>();
  theme->colors.resize(8);
  theme->colors[5].color = {0.9f, 0.1f, 0.1f, 1};
  scheme->SetTemplate(theme);
  EXPECT_EQ(cube->MeshRenderer()->material()->color(), glm::vec4(0.9f, 0.1f, 0.1f, 1));
}

// Only the first colour key is tinted. Its time, the second key and the alpha keys must survive,
// since they shape the fade along the trail. Levels 10 and 12 show that the special material
// applies to 11 alone and is taken off again.
TEST_F(ColorSchemeTest, TrailsTakeTheTintAndLevelElevenItsOwnMaterial) {
  auto* trail = engine.CreateGameObject("Trail")->AddComponent<TrailRenderer>();
  trail->colorGradient.SetKeys({{glm::vec4(1), 0.1f}, {glm::vec4(0.5f), 0.9f}}, {{0.8f, 0.0f}, {0.0f, 1.0f}});
  for (int level : {10, 11, 12}) {
    scheme->ApplyLineColor(trail, level);
    EXPECT_EQ(trail->sharedMaterial.Shared(), level == 11 ? scheme->trailColor.Shared() : scheme->trailBase.Shared());
    EXPECT_EQ(trail->colorGradient.colorKeys[0].color, scheme->templates[static_cast<std::size_t>(level)].color);
    EXPECT_FLOAT_EQ(trail->colorGradient.colorKeys[0].time, 0.1f);
    EXPECT_EQ(trail->colorGradient.colorKeys[1].color, glm::vec4(0.5f));
    EXPECT_FLOAT_EQ(trail->colorGradient.alphaKeys[0].alpha, 0.8f);
  }
}

// Levels outside the table, below or above, run at speed 1. Inside it, each level from 2 to 30
// must be faster than the one before.
TEST_F(ColorSchemeTest, SpeedAndMissingEntries) {
  EXPECT_EQ(scheme->GetSpeed(-1), 1.0f);
  EXPECT_EQ(scheme->GetSpeed(static_cast<int>(scheme->templates.size())), 1.0f);
  EXPECT_GE(scheme->templates.size(), 31u);
  for (int level = 2; level <= 30; ++level) EXPECT_GT(scheme->GetSpeed(level), scheme->GetSpeed(level - 1));
  MeshRenderer* body = Body();
  Holder holder;
  // Each of the two refused calls, an unknown level and a null renderer, must log exactly one line
  // after this mark.
  std::size_t mark = Log::Mark();
  glm::vec4 before = body->material()->color();
  scheme->ApplySkin(body, 99, holder);
  scheme->ApplySkin(nullptr, 3, holder);
  EXPECT_EQ(Log::Since(mark).size(), 2u);
  EXPECT_TRUE(Log::Contains("No renderer or color", mark));
  EXPECT_EQ(body->material()->color(), before);
}

// Level 18 shows cell 3 of the big atlas, so a redress that fell back to the base atlas would show
// a wrong number.
TEST_F(ColorSchemeTest, HighlightKeepsTheNumberAndLeavingItRedresses) {
  Box* cube = RoadCube(18, {0, 0, 0});
  glm::vec2 offset = cube->MeshRenderer()->material()->GetTextureOffset(numbers);
  cube->SetHighlight(true);
  EXPECT_TRUE(cube->gradient->enabled());
  EXPECT_EQ(cube->MeshRenderer()->material()->GetTextureOffset(numbers), offset);
  cube->SetHighlight(false);
  EXPECT_FALSE(cube->gradient->enabled());
  EXPECT_EQ(cube->MeshRenderer()->material()->GetTexture(numbers), scheme->bigNumbers.Shared());
  EXPECT_EQ(cube->MeshRenderer()->material()->GetTextureOffset(numbers), offset);
}

// Absorbing a level 2 cube raises level 5 by one, to 6, whatever the other's level. The number
// must follow while the highlight keeps its own tint.
TEST_F(ColorSchemeTest, AnyMergeOnlyRenumbers) {
  Box* cube = RoadCube(5, {0, 0, 0});
  cube->SetHighlight(true);
  cube->anyMerge = true;
  Box* other = RoadCube(2, {0, 0, 1});
  other->priority = 0;
  Collision c;
  c.gameObject = &other->gameObject();
  cube->OnCollisionStay(c);
  EXPECT_EQ(cube->level, 6);
  EXPECT_EQ(cube->MeshRenderer()->sharedMaterial.Shared().get() != nullptr, true);
  EXPECT_EQ(cube->MeshRenderer()->material()->GetTextureOffset(numbers), ColorScheme::NumberCell(6));
  EXPECT_NE(cube->MeshRenderer()->material()->color(), scheme->templates[6].color) << "tint left to the highlight";
}

TEST_F(ColorSchemeTest, ARendererWithoutMaterialIsALoggedRefusal) {
  auto* bare = engine.CreateGameObject("Bare")->AddComponent<MeshRenderer>();
  Holder holder;
  std::size_t mark = Log::Mark();
  scheme->ApplySkin(bare, 3, holder);
  scheme->ApplyTransperentColor(bare, 3);
  EXPECT_EQ(Log::Since(mark).size(), 2u);
  EXPECT_TRUE(Log::Contains("\"Bare\" has no material", mark));
}

// A missing trail is a normal state, unlike a missing renderer, so redressing must skip it
// silently.
TEST_F(ColorSchemeTest, LeavingTheHighlightWithoutATrailLogsNothing) {
  Box* cube = RoadCube(4, {0, 0, 0});
  // Guards the premise: with a trail present, the check below would prove nothing.
  ASSERT_FALSE(cube->trail);
  cube->SetHighlight(true);
  std::size_t mark = Log::Mark();
  cube->SetHighlight(false);
  EXPECT_TRUE(Log::Since(mark).empty());
}

}  // namespace
}  // namespace tr::test
