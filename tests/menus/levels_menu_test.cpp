/*
 * Checks the level-choice menu in two layers. The first tests call LevelsMenuCells directly and
 * compare the list it derives from progress, hard-level progress and the catalogue. The fixture
 * tests then open a real menu built from small prefabs, press its buttons and follow the result
 * into time scale, adverts, saved progress and the requested reload. Keys count from zero while
 * the numbers on the cells count from one, so key 3 is shown as 4.
 */
#include <gtest/gtest.h>

#include <memory>

#include "level_content/level_description.h"
#include "menus_fixture.h"
#include "persistence/hard_progression.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/levels_menu.h"
#include "ui/levels_menu_cells.h"

namespace tr::test {
namespace {

using Kind = LevelsMenuCell::Kind;

// Gives each key a reference to an empty template, because an entry whose reference is unset does
// not count as a hard level.
LevelDescription CatalogueWithHard(std::initializer_list<int> keys) {
  LevelDescription catalogue;
  for (int key : keys) catalogue.hardLevels.push_back({key, AssetRef<Template>(std::make_shared<Template>())});
  return catalogue;
}

TEST(LevelsMenuCells, FreshPlayerSeesLevelOneAndTheLockedNext) {
  Progression progress;
  auto cells = LevelsMenuCells(progress, HardProgression{}, CatalogueWithHard({0}));
  // The catalogue's hard level 0 is left out because level one has not been passed yet; what
  // remains is key 0 and the locked next cell.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], (LevelsMenuCell{.kind = Kind::Normal, .key = 0}));
  EXPECT_EQ(cells[1].kind, Kind::Next);
  EXPECT_EQ(cells[1].key, 1);
}

TEST(LevelsMenuCells, GridStopsAtLevel501) {
  Progression progress;
  progress.lastOpenLevel = 800;
  auto cells = LevelsMenuCells(progress, HardProgression{}, LevelDescription{});
  // Keys 0 to 500 make 501 cells, and the locked next cell makes 502, however far beyond that the
  // player has come.
  ASSERT_EQ(cells.size(), 502u);
  EXPECT_EQ(cells[500].key, 500);
  EXPECT_EQ(cells[500].kind, Kind::Normal);
  EXPECT_EQ(cells[501].kind, Kind::Next);
}

TEST(LevelsMenuCells, HardLevelFollowsItsLevelOnceThatLevelWasPassed) {
  LevelDescription catalogue = CatalogueWithHard({4});
  catalogue.hardLevels.push_back({2, AssetRef<Template>()});  // an entry without a level is no hard level
  Progression progress;
  // Key 4 is open but not passed: its hard level appears once lastOpenLevel is greater than 4.
  progress.lastOpenLevel = 4;
  auto cells = LevelsMenuCells(progress, HardProgression{}, catalogue);
  for (const auto& cell : cells) EXPECT_NE(cell.kind, Kind::Hard) << "level 5 not passed yet";

  progress.lastOpenLevel = 5;
  cells = LevelsMenuCells(progress, HardProgression{}, catalogue);
  // Keys 0 to 5 give six cells, the hard one after key 4 and the next cell make eight. Key 5
  // therefore sits at index 6.
  ASSERT_EQ(cells.size(), 8u);
  EXPECT_EQ(cells[4].key, 4);
  EXPECT_EQ(cells[5], (LevelsMenuCell{.kind = Kind::Hard, .key = 4, .open = false}));
  EXPECT_EQ(cells[6].key, 5);
  EXPECT_EQ(cells[7].kind, Kind::Next);
}

TEST(LevelsMenuCells, CellsCarryResultsAndLocks) {
  LevelDescription catalogue = CatalogueWithHard({1, 3});
  Progression progress;
  progress.lastOpenLevel = 6;
  progress.records[0] = {7, 7};
  progress.records[3] = {4, 7};
  HardProgression hard;
  hard.records[1] = {9, 11};  // won, although the unlocked set lacks it
  hard.SetLevelUnlocked(3);
  // The order is 0, 1, hard 1, 2, 3, hard 3, 4, 5, 6, next, so indexes run ahead of keys after
  // each hard cell.
  auto cells = LevelsMenuCells(progress, hard, catalogue);

  ASSERT_EQ(cells[0].key, 0);
  EXPECT_TRUE(cells[0].hasResult);
  EXPECT_EQ(cells[0].highscore, 7);
  EXPECT_FALSE(cells[1].hasResult);
  // The open flag follows the unlocked set alone: a stored win of 9 out of 11 shows its result but
  // does not open the level.
  EXPECT_EQ(cells[2], (LevelsMenuCell{.kind = Kind::Hard, .key = 1, .hasResult = true, .highscore = 9,
                                      .maxHighscore = 11, .open = false}));
  EXPECT_EQ(cells[4], (LevelsMenuCell{.kind = Kind::Normal, .key = 3, .hasResult = true, .highscore = 4,
                                      .maxHighscore = 7}));
  EXPECT_EQ(cells[5], (LevelsMenuCell{.kind = Kind::Hard, .key = 3, .open = true}));
}


// The menu itself, with cells made from small prefabs in the scene.
class LevelsMenuTest : public MenusFixture {
 protected:
  // Builds the menu inactive, with a hard level after key 1. Progress is set in the manager's
  // memory before a test opens the menu, giving the cells 0, 1, hard 1, 2, 3 and next. Only key 0
  // has a result.
  LevelsMenuTest() {
    auto catalogue = std::make_shared<LevelDescription>(CatalogueWithHard({1}));
    GameObject* root = engine.CreateGameObject("LevelsMenu");
    menu = root->AddComponent<LevelsMenu>();
    menu->levels = AssetRef<LevelDescription>(catalogue);
    menu->grid = engine.CreateGameObject("Grid", &root->transform())->AddComponent<GridLayoutGroup>();
    menu->adWarning = engine.CreateGameObject("AdWarning", &root->transform());
    menu->adWarning->SetActive(false);
    menu->itemPrefab = Cell<LevelView>("Cell");
    menu->itemHardPrefab = Cell<HardLevelView>("HardCell");
    root->SetActive(false);

    Progression& progress = manager->Progress().Data();
    progress.lastOpenLevel = 3;
    progress.records[0] = {7, 7};
  }

  // Builds an inactive cell to serve as a prefab, wired by hand as a template would do it. Each
  // call makes its own lit-star sprite, so stars are compared with the sprite of their own view.
  template <class View> View* Cell(const std::string& name) {
    GameObject* cell = engine.CreateGameObject(name);
    auto* view = cell->AddComponent<View>();
    view->levelText = engine.CreateGameObject("Number", &cell->transform())->AddComponent<Text>();
    view->button = cell->AddComponent<Button>();
    for (int i = 0; i < 3; ++i) view->stars.push_back(engine.CreateGameObject("Star", &cell->transform())->AddComponent<Image>());
    view->activeStar = AssetRef<Sprite>(std::make_shared<Sprite>());
    view->locked = engine.CreateGameObject("Locked", &cell->transform());
    view->locked->SetActive(false);
    // adLock is a field of the hard view, so this branch must not be compiled for the plain one.
    if constexpr (std::is_same_v<View, HardLevelView>) {
      view->adLock = engine.CreateGameObject("AdLock", &cell->transform())->AddComponent<Image>();
    }
    cell->SetActive(false);
    return view;
  }
  // Lists the grid's children in sibling order. Hard cells come back through their LevelView base,
  // so a test that needs the advert lock casts down.
  std::vector<LevelView*> Cells() {
    std::vector<LevelView*> cells;
    for (Transform* child : menu->grid->transform().children()) cells.push_back(child->gameObject().GetComponent<LevelView>());
    return cells;
  }
  // Counts a star as lit when it carries the view's active sprite.
  static int LitStars(const LevelView& view) {
    int lit = 0;
    for (const auto& star : view.stars) lit += star->sprite == view.activeStar ? 1 : 0;
    return lit;
  }

  LevelsMenu* menu = nullptr;
};

TEST_F(LevelsMenuTest, OpeningBuildsTheGridOnceAndPauses) {
  menu->OpenMenu();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  auto cells = Cells();
  ASSERT_EQ(cells.size(), 6u);  // 1, 2, hard after 2, 3, 4, next
  EXPECT_EQ(cells[0]->levelText->text, "1");
  // A score of 7 out of 7 lights the three stars; key 1 has no record and lights none.
  EXPECT_EQ(LitStars(*cells[0]), 3);
  EXPECT_EQ(cells[1]->levelText->text, "2");
  EXPECT_EQ(LitStars(*cells[1]), 0);
  auto* hard = dynamic_cast<HardLevelView*>(cells[2]);
  ASSERT_NE(hard, nullptr);
  EXPECT_EQ(hard->levelText->text, "") << "hard cells carry no number";
  EXPECT_TRUE(hard->adLock->gameObject().activeSelf());
  EXPECT_EQ(cells[4]->levelText->text, "4");
  EXPECT_FALSE(cells[4]->locked->activeSelf());
  EXPECT_EQ(cells[5]->levelText->text, "");
  EXPECT_TRUE(cells[5]->locked->activeSelf());

  menu->Close();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  menu->OpenMenu();
  // Opening again must reuse the six cells; building them anew on top would give twelve.
  EXPECT_EQ(Cells().size(), 6u);
}

TEST_F(LevelsMenuTest, ChoosingALevelStoresItAndReloadsOnce) {
  menu->OpenMenu();
  // Set on purpose, so that choosing a normal level has to clear it.
  context->SetHardLevel(1);
  Cells()[1]->button->Press();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(GameContext::IsHardLevel());
  EXPECT_TRUE(ReloadRequested());
  // A new loader shows that the choice was saved and not just changed in memory.
  EXPECT_EQ(ProgressLoader<Progression>(Progression::Fresh()).Data().currentLevel, 1);

  // No frame has run since the first press, so the reload is still pending and the old cells are
  // alive. This one has key 2, which must not replace 1.
  Cells()[3]->button->Press();
  EXPECT_EQ(manager->Progress().Data().currentLevel, 1) << "a second start in the same scene is ignored";
  EXPECT_TRUE(menu->isBeginLoad);
}

TEST_F(LevelsMenuTest, LockedHardLevelNeedsARewardedAdvert) {
  menu->OpenMenu();
  LevelView* hard = Cells()[2];
  hard->button->Press();
  EXPECT_TRUE(menu->adWarning->activeSelf()) << "no advert ready";
  EXPECT_FALSE(GameContext::IsHardLevel());

  adverts.rewardedReady = true;
  // Press calls the button directly, so the open warning does not stand in its way.
  hard->button->Press();
  ASSERT_EQ(adverts.rewarded.size(), 1u);
  EXPECT_EQ(adverts.rewarded[0].place, "hard_level");
  // The request alone starts nothing; the reward callback unlocks, saves and starts the level.
  EXPECT_FALSE(GameContext::IsHardLevel());
  adverts.rewarded[0].callback();
  EXPECT_TRUE(GameContext::IsHardLevel());
  EXPECT_EQ(context->HardLevelId(), 1);
  EXPECT_TRUE(ProgressLoader<HardProgression>(HardProgression::Fresh()).Data().IsLevelOpen(1));
  EXPECT_TRUE(ReloadRequested());
}

TEST_F(LevelsMenuTest, OpenHardLevelStartsWithoutAdvert) {
  // Unlocked before the menu opens, since the cells are built from progress at that point.
  context->HardLevelProgression().Data().SetLevelUnlocked(1);
  menu->OpenMenu();
  auto* hard = dynamic_cast<HardLevelView*>(Cells()[2]);
  EXPECT_FALSE(hard->adLock->gameObject().activeSelf());
  hard->button->Press();
  EXPECT_TRUE(adverts.rewarded.empty());
  EXPECT_TRUE(GameContext::IsHardLevel());
  EXPECT_TRUE(ReloadRequested());
}

}  // namespace
}  // namespace tr::test
