/*
 * Checks how renderers share and copy materials, how material properties default, and what
 * RenderSystem hands to its backend. A renderer points at a shared material until material() is
 * first called, and from then on it holds a copy of its own. The last test replaces the real
 * backend with one that records the sorted draw lists, then runs one frame with a camera and
 * inspects them.
 */
#include <gtest/gtest.h>

#include "platform/core/asset_database.h"
#include "platform/core/game_object.h"
#include "platform/gfx/texture.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/shader.h"
#include "render_fixture.h"

namespace tr {
namespace {

class MaterialTest : public RenderFixture {};

TEST_F(MaterialTest, ReadingAMaterialGivesThatRendererItsOwnCopy) {
  auto shared = AssetDatabase::Load<Material>("materials/cube.json");
  ASSERT_TRUE(shared);
  auto* a = engine.CreateGameObject("A")->AddComponent<MeshRenderer>();
  auto* b = engine.CreateGameObject("B")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  // This first read makes the copy and puts it in the renderer's sharedMaterial slot. The changes
  // below must reach neither the loaded asset nor renderer b.
  Material* own = a->material();
  own->SetColor("_Color", {1, 0, 0, 1});
  own->SetTextureOffset(Shader::PropertyToID("_TextureNumbers"), {0.5f, 0.5f});

  EXPECT_EQ(a->material(), own) << "a second read keeps the same copy";
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(shared->GetColor("_Color"), glm::vec4(1.0f));
  EXPECT_EQ(shared->GetTextureOffset("_TextureNumbers"), glm::vec2(0, 1));
  EXPECT_EQ(b->sharedMaterial.Get(), shared.get());
  EXPECT_EQ(b->material()->GetColor("_Color"), glm::vec4(1.0f)) << "b's copy starts from the shared one";
  // The copy is shallow for textures: both materials refer to the same one, while offsets and
  // colours are separate.
  EXPECT_EQ(own->GetTexture("_TextureNumbers"), shared->GetTexture("_TextureNumbers"));
  EXPECT_EQ(own->GetTextureScale("_TextureNumbers"), glm::vec2(0.25f));

  // Holding the first copy keeps its memory in use. If it were freed, the next copy could be given
  // the same address and the comparison below would fail by chance.
  std::shared_ptr<Material> firstCopy = a->sharedMaterial.Shared();
  a->SetSharedMaterial(shared);
  EXPECT_NE(a->material(), firstCopy.get()) << "a new shared material is copied again on first read";
}

TEST_F(MaterialTest, AClonedRendererCopiesOnItsOwnFirstRead) {
  auto* original = engine.CreateGameObject("Cube")->AddComponent<MeshRenderer>();
  original->SetSharedMaterial(AssetDatabase::Load<Material>("materials/cube.json"));
  // The original already has its own copy when it is cloned, so the clone must not go on writing
  // into that one.
  original->material()->SetColor({0, 1, 0, 1});
  GameObject* clone = Instantiate(original->gameObject());
  auto* copy = clone->GetComponent<MeshRenderer>();
  ASSERT_TRUE(copy);
  copy->material()->SetColor({0, 0, 1, 1});
  EXPECT_EQ(original->material()->color(), glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(copy->material()->color(), glm::vec4(0, 0, 1, 1));
}

TEST_F(MaterialTest, PropertiesDefaultAndCanBeCleared) {
  Material m("standard");
  // An absent property reads as a default, white for the colour and 0 for a float, without
  // counting as present.
  EXPECT_FALSE(m.HasProperty("_Color"));
  EXPECT_EQ(m.color(), glm::vec4(1.0f));
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
  m.SetFloat("_Glossiness", 0.5f);
  auto texture = std::make_shared<Texture>(2, 2);
  m.SetMainTexture(texture);
  EXPECT_EQ(m.mainTexture(), texture);
  // Setting null empties the texture but keeps the property, so HasProperty still answers true for
  // it.
  m.SetMainTexture(nullptr);
  EXPECT_EQ(m.mainTexture(), nullptr);
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f);
}

TEST_F(MaterialTest, MaterialFileWithoutShaderIsRejected) {
  std::string error;
  EXPECT_FALSE(AssetDatabase::Load<Material>("materials/missing.json", &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos);
}

// Records what the render system hands over.
class RecordingBackend : public NullRenderBackend {
 public:
  // The base call comes first so that the views counter checked by the test goes on working. Both
  // lists are cleared on each call and so describe the last view drawn.
  void DrawView(const CameraView& view, const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent,
                const LightState& light) override {
    NullRenderBackend::DrawView(view, opaque, transparent, light);
    opaqueNames.clear();
    transparentDepths.clear();
    for (const DrawItem& item : opaque) opaqueNames.push_back(item.material->shader);
    for (const DrawItem& item : transparent) transparentDepths.push_back(item.viewDepth);
  }
  bool wantsDrawItems() const override { return true; }
  std::vector<std::string> opaqueNames;
  std::vector<float> transparentDepths;
};

TEST_F(MaterialTest, RenderSystemSortsTransparentBackToFrontAndSkipsHiddenOnes) {
  // The backend is owned by the RenderSystem and through it by the engine; this raw pointer is
  // only for looking at the results and is valid while they live.
  auto* backend = new RecordingBackend();
  engine.AddSystem(std::make_unique<RenderSystem>(std::unique_ptr<RenderBackend>(backend)));
  engine.CreateGameObject("Camera")->AddComponent<Camera>();
  auto cube = AssetDatabase::Load<Mesh>("meshes/cube");
  auto glass = AssetDatabase::Load<Material>("materials/glass.json");
  // The order 3, 9, 5 is sorted neither forwards nor backwards, so creation order cannot pass for
  // the expected 9, 5, 3.
  for (float z : {3.0f, 9.0f, 5.0f}) {
    auto* r = engine.CreateGameObject("Glass")->AddComponent<MeshRenderer>();
    r->mesh = AssetRef<Mesh>(cube);
    r->SetSharedMaterial(glass);
    r->transform().SetPosition({0, 0, z});
  }
  auto* solid = engine.CreateGameObject("Solid")->AddComponent<MeshRenderer>();
  solid->mesh = AssetRef<Mesh>(cube);
  solid->SetSharedMaterial(AssetDatabase::Load<Material>("materials/cube.json"));
  auto* hidden = engine.CreateGameObject("Hidden")->AddComponent<MeshRenderer>();
  hidden->mesh = AssetRef<Mesh>(cube);
  hidden->SetSharedMaterial(AssetDatabase::Load<Material>("materials/standard.json"));
  // The renderer has a mesh and a material and differs only in being disabled, so its absence from
  // the lists is due to that alone.
  hidden->SetEnabled(false);

  engine.Frame(1.0f / 60);
  EXPECT_EQ(backend->views, 1);
  EXPECT_EQ(backend->opaqueNames, std::vector<std::string>{"cube"});
  // The camera is left at the origin, so the view depths equal the z positions given above.
  EXPECT_EQ(backend->transparentDepths, (std::vector<float>{9.0f, 5.0f, 3.0f}));
}

}  // namespace
}  // namespace tr
