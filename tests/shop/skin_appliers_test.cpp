/*
 * Checks the components that carry a chosen shop item into the game: cube colours, particles,
 * background, cube shape and the picture rig. Each test builds the objects by hand, assigns the
 * fields and then runs a frame, in which the component applies the item already in the record.
 * Later changes reach it through ApplyCurrentSkin on the record or SetTemplate on the scheme,
 * without another frame. Schemes and lists are shared assets, so tests compare against the same
 * objects the components use.
 */
#include "platform/anim/animator.h"
#include "platform/anim/animator_override_controller.h"
#include "platform/core/asset_database.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "shop/particle_color_skin.h"
#include "shop/skin_picker.h"
#include "shop/skins_applyer.h"
#include "shop/sprite_capture.h"
#include "platform/render/material.h"
#include "shop/theme_manager.h"
#include "shop_fixture.h"

namespace tr::test {
namespace {

class SkinAppliersTest : public ShopFixture {
 protected:
  template <class T> T* Make(const std::string& name, Transform* parent = nullptr) {
    return app->engine().CreateGameObject(name, parent)->AddComponent<T>();
  }
  // Chooses `id` in the record and raises the change, as leaving the shop's tab does.
  void Choose(const std::string& shopName, int id) {
    SkinShop& record = Context().GetShop(shopName).Data();
    record.purchases.insert(id);
    // Set before ApplyCurrentSkin, because that call hands on whichever id is current.
    record.current = id;
    record.ApplyCurrentSkin();
  }
};

TEST_F(SkinAppliersTest, AColourThemeRedressesTheCubesThroughTheScheme) {
  auto scheme = AssetDatabase::Load<ColorScheme>("schemes/cube_scheme.json");
  auto colors = AssetDatabase::Load<ColorItems>("shops/cube_colors.json");
  ASSERT_TRUE(scheme && colors);
  // Written without raising a change, so the first frame must pick up item 2 by itself.
  Context().GetShop(colors->ShopName).Data().current = 2;
  auto* applier = Make<SkinsApplyer>("Colors");
  applier->scheme = AssetRef<ColorScheme>(scheme);
  applier->colors = AssetRef<ColorItems>(colors);
  int changes = 0;
  scheme->onThemeChange.Add([&] { ++changes; });
  Frames(1);
  EXPECT_EQ(scheme->theme, colors->Items[2].Skin.Shared());
  // The scheme answers from the theme in force: template 5 is now colour 5 of the chosen theme.
  EXPECT_EQ(scheme->GetTemplate(5).color, colors->Items[2].Skin->colors[5].color);
  Choose(colors->ShopName, 0);
  EXPECT_EQ(scheme->theme, nullptr) << "item 0 is the scheme's own colours";
  // One change from the first frame and one from choosing item 0.
  EXPECT_EQ(changes, 2);
}

TEST_F(SkinAppliersTest, TwoParticleAppliersOfOneShopChangeTogether) {
  auto items = AssetDatabase::Load<ColorItemList>("shops/spark_colors.json");
  ASSERT_TRUE(items);
  std::vector<ParticleSystem*> systems;
  for (const char* name : {"Merge", "Hit"}) {
    auto* particles = Make<ParticleSystem>(name);
    auto* applier = particles->gameObject().AddComponent<ParticleColorSkin>();
    applier->items = AssetRef<ColorItemList>(items);
    applier->particles = particles;
    systems.push_back(particles);
  }
  Frames(1);
  Choose(items->ShopName, 3);
  for (ParticleSystem* p : systems) EXPECT_EQ(p->startColor, items->Items[3].Skin);
  // Switched off between two choices, so the second system must keep the colour of item 3 while
  // the first moves on to item 4.
  systems[1]->gameObject().SetActive(false);
  Choose(items->ShopName, 4);
  EXPECT_EQ(systems[0]->startColor, items->Items[4].Skin);
  EXPECT_EQ(systems[1]->startColor, items->Items[3].Skin) << "a disabled applier does not listen";
}

TEST_F(SkinAppliersTest, ABackgroundSetsTheSkyOrThePlainColourButNotInAHardLevel) {
  auto* camera = Make<Camera>("Main Camera");
  auto* applier = Make<ThemeManager>("Themes");
  applier->themes = AssetRef<ThemesList>(AssetDatabase::Load<ThemesList>("shops/backgrounds.json"));
  // A colour of the test's own, so that the check below can tell that the camera took it from this
  // field.
  applier->standartColor = {0.2f, 0.3f, 0.4f, 1.0f};
  Frames(1);
  const auto& items = applier->themes->Items;
  // Through the screen: choosing a sky and leaving the tab applies it.
  Context().GetShop("Backgrounds").Data().purchases.insert(1);
  OpenOn("Skies");
  Shop("Skies").Cells()[1]->OnClick().Invoke();
  // The click has already changed the record, but the change is raised only when the tab is left,
  // here by closing the screen.
  EXPECT_NE(RenderSettings::skybox(), items[1].Skin.skybox.Shared()) << "not before the tab is left";
  root->Close();
  EXPECT_EQ(RenderSettings::skybox(), items[1].Skin.skybox.Shared());
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);

  // The last item of the list is the one without a skybox.
  int plain = static_cast<int>(items.size()) - 1;
  Choose("Backgrounds", plain);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(camera->backgroundColor, applier->standartColor);

  // Item 2 has a sky and would switch the camera to Skybox, so a camera still on SolidColor shows
  // that the choice was ignored.
  Context().SetHardLevel(0);
  Choose("Backgrounds", 2);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor) << "hard levels keep their own sky";
  // The hard level is left first; otherwise it, and not the id, could be what stops the update.
  Context().ExitHardLevel();
  applier->UpdateSkin(100);
  EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor) << "an id past the list changes nothing";
}

TEST_F(SkinAppliersTest, AShapeSwapsTheCubesMeshAndItsSpin) {
  auto* visual = Make<Animator>("Visual");
  visual->controller = AssetRef<RuntimeAnimatorController>(AssetDatabase::Load<RuntimeAnimatorController>("animation/cube.json"));
  auto* body = Make<MeshRenderer>("Body", &visual->transform());
  body->mesh = AssetRef<Mesh>(AssetDatabase::Load<Mesh>("meshes/rounded_cube"));
  auto* picker = visual->gameObject().AddComponent<SkinPicker>();
  picker->items = AssetRef<MeshItemList>(AssetDatabase::Load<MeshItemList>("shops/cube_shapes.json"));
  picker->animations = AssetRef<AnimationItemList>(AssetDatabase::Load<AnimationItemList>("shops/cube_spins.json"));
  picker->meshFilter = body;
  picker->standart = &body->gameObject();
  picker->animator = visual;
  Frames(1);
  // Names the clip that plays in place of "Spin". The result is empty when the animator has no
  // override controller or the controller has no clip for "Spin".
  auto spinOf = [&]() -> std::string {
    auto* skin = dynamic_cast<AnimatorOverrideController*>(visual->runtimeAnimatorController().get());
    if (!skin) return "";
    for (auto& [original, clip] : skin->GetOverrides())
      if (original->name() == "Spin" && clip) return clip->name();
    return "";
  };
  // Item 0 was current from the start, so the first frame leaves the mesh the body was given.
  EXPECT_EQ(body->mesh->path(), "meshes/rounded_cube");
  EXPECT_EQ(spinOf(), "Spin") << "item 0 overrides the spin with the list's item 0 too";

  Choose("CubesFinish", 5);
  EXPECT_EQ(body->mesh->path(), "meshes/shop/gem");
  EXPECT_TRUE(body->gameObject().activeSelf());
  // Shapes and spins are matched by id, so shape 5 brings spin 5 with it.
  EXPECT_EQ(spinOf(), picker->animations->Items[5].Skin->name());

  // Going back to item 0 must restore the first mesh, so the picker cannot rely on the one the
  // body wears now.
  Choose("CubesFinish", 0);
  EXPECT_EQ(body->mesh->path(), "meshes/rounded_cube");
  EXPECT_EQ(spinOf(), "Spin");
}

}  // namespace
}  // namespace tr::test

namespace tr::test {
namespace {

// The rig has two ways to take a picture: CaptureItem uses the theme it is given, while CaptureBox
// uses the scheme's and is repeated when that changes. The cube's material colour shows which
// theme was used, so no pixels are read.
TEST_F(SkinAppliersTest, ASnapshotRigPicturesItemsAndFollowsTheThemeInForce) {
  auto scheme = AssetDatabase::Load<ColorScheme>("schemes/cube_scheme.json");
  auto colors = AssetDatabase::Load<ColorItems>("shops/cube_colors.json");
  ASSERT_TRUE(scheme && colors);
  auto* rig = Make<SpriteCapture>("Rig");
  auto* cube = Make<MeshRenderer>("Body", &rig->transform());
  cube->sharedMaterial = AssetDatabase::Load<Material>("materials/cube.json");
  rig->scheme = AssetRef<ColorScheme>(scheme);
  rig->box = cube;
  Frames(1);
  auto colorOf = [&] { return cube->material()->GetColor(scheme->COLOR); };

  // A shop picture dresses the cube in the item's theme and leaves the theme in force alone.
  rig->CaptureItem(6, SpriteCapture::MakeTarget(), colors->Items[3].Skin.Shared(), {});
  // The first argument picks the colour: 6 gives colour 6 of the theme passed in.
  EXPECT_EQ(colorOf(), colors->Items[3].Skin->colors[6].color);
  EXPECT_EQ(scheme->theme, nullptr);
  Frames(2);

  // A screen's picture is taken again in the new theme when the theme changes.
  rig->CaptureBox(6, SpriteCapture::MakeTarget());
  // No frame runs before the check, so the cube must be recoloured within this call.
  scheme->SetTemplate(colors->Items[2].Skin.Shared());
  EXPECT_EQ(colorOf(), colors->Items[2].Skin->colors[6].color);
  // With no theme set the scheme falls back on its own templates, and the picture follows it there
  // too.
  scheme->SetTemplate(nullptr);
  EXPECT_EQ(colorOf(), scheme->templates[6].color);
}

}  // namespace
}  // namespace tr::test
