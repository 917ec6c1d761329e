/*
 * Stands up the shop screen on a bare canvas, without the game scene, and gives the shop tests
 * short ways into it. SetUp creates the context and the window controller before it instantiates
 * the template and runs a frame. The helpers then reach tabs, windows and messages through the
 * root stored there, so they need a finished SetUp.
 */
#include "shop_fixture.h"

#include "platform/core/asset_database.h"
#include "platform/core/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "shop/shop_adapter.h"
#include "ui/window_controller.h"

namespace tr::test {

void ShopFixture::SetUp() {
  ServicesFixture::SetUp();
  // A skip in the base only leaves the base's own function, so it has to be checked again here.
  if (IsSkipped()) return;
  Engine& engine = app->engine();
  engine.CreateGameObject("GameContext")->AddComponent<GameContext>();
  engine.CreateGameObject("Windows")->AddComponent<WindowController>();
  GameObject* canvas = engine.CreateGameObject("Canvas");
  canvas->AddComponent<Canvas>();
  std::string error;
  auto screen = AssetDatabase::LoadTemplate("templates/shop/shop_screen.json", &error);
  ASSERT_TRUE(screen) << error;
  root = Instantiate(*screen->root(), &canvas->transform())->GetComponent<ShopRoot>();
  ASSERT_NE(root, nullptr);
  Frames(1);
}

WindowTab& ShopFixture::Tab(const std::string& shop) const {
  Transform* tab = root->transform().Find(shop + "Tab");
  if (!tab) throw std::runtime_error("no tab " + shop);
  return *tab->gameObject().GetComponent<WindowTab>();
}

SkinShop& ShopFixture::Record(const std::string& shop) const {
  // Translates a tab's name to its record's name through the adapter: "Sparks" leads to
  // "SparkColors".
  return Context().GetShop(Shop(shop).content->ShopName()).Data();
}

void ShopFixture::OpenOn(const std::string& shop) {
  root->currentTab = &Tab(shop);
  root->Open();
  Frames(1);
}

std::vector<std::string> ShopFixture::Messages() const {
  std::vector<std::string> texts;
  Transform* parent = root->noGems->transform().parent();
  for (Transform* child : parent->children())
    if (child != &root->noGems->transform() && child->gameObject().name() == root->noGems->gameObject().name() + "(Clone)")
      texts.push_back(child->gameObject().GetComponent<Text>()->text);
  return texts;
}

void ShopFixture::FinishAnimation() {
  ShopWindow* shop = root->CurrentShop();
  // The cap of 600 frames ends the loop even if the animation never does.
  for (int i = 0; i < 600 && shop && shop->IsOpening(); ++i) Frames(1);
}

}  // namespace tr::test
