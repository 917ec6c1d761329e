/*
 * Draws the real menu templates, drives them with simulated taps and checks both the resulting
 * state and the colours of the pixels. Shot saves a software-drawn picture and returns it for the
 * pixel checks; GlToo asks for the same view from the GL renderer and merely reports when there is
 * no display. A last test boots the whole game off screen to picture the tutorial's hints over the
 * road.
 */
#include <algorithm>
#include <fstream>
#include <iostream>

#include "level_flow/tutorial_level.h"
#include "level_flow/tutorial_stage.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "app/game_app.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/sdk/ads_sdk.h"
#include "screens_fixture.h"
#include "tutorial_game.h"
#include "services/ad_manager.h"
#include "ui/hard_level_dialog.h"
#include "ui/level_view.h"
#include "ui/levels_menu.h"
#include "ui/loose_panel.h"
#include "ui/main_menu.h"
#include "ui/scroll_culling.h"
#include "ui/service_menu.h"
#include "ui/win_menu.h"

namespace tr::test {
namespace {

// Compares red, green and blue separately and ignores alpha; each must differ by less than the
// tolerance.
bool Near(glm::vec4 a, glm::vec4 b, float tolerance = 0.08f) {
  return glm::all(glm::lessThan(glm::abs(glm::vec3(a) - glm::vec3(b)), glm::vec3(tolerance)));
}

// Colours the checks look for: green on the continue and next buttons, orange on the advert badge
// and unlock button, gold on lit stars, blue on the face of a level cell.
const glm::vec4 kGreen{0.27f, 0.75f, 0.42f, 1.0f};
const glm::vec4 kOrange{1.0f, 0.62f, 0.2f, 1.0f};
const glm::vec4 kGold{1.0f, 0.78f, 0.24f, 1.0f};
const glm::vec4 kCellBlue{0.27f, 0.56f, 0.96f, 1.0f};

// Counts matching pixels in an area whose upper edges are excluded. Fractions are cut off, so x
// from 10.6 to 20.2 covers columns 10 to 19. The area is not clipped to the image here.
int CountNear(const Texture& image, const tr::Rect& area, glm::vec4 color, float tolerance = 0.12f) {
  int count = 0;
  for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y)
    for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x)
      count += Near(PixelAt(image, {x, y}), color, tolerance) ? 1 : 0;
  return count;
}

class MenuScreens : public ScreensFixture {
 protected:
  // A tap takes two engine frames, one with the press and one with the release. The pointer event
  // has to fall between BeginFrame and the engine's frame, which is why Frames, with its own
  // BeginFrame, is not used.
  void Tap(glm::vec2 at) {
    Input::BeginFrame();
    Input::PointerPress(at);
    engine.Frame(1.0f / 60.0f);
    Input::BeginFrame();
    Input::PointerRelease(at);
    engine.Frame(1.0f / 60.0f);
  }
  // Screens that scripts/screenshots shows over the game keep this picture out of the docs.
  void GlToo(const std::string& name, bool forDocs = true) {
    std::string why;
    // A picture not meant for the docs gets a "gl_" prefix, so it lies beside the software picture
    // of the same name. Without a display the reason is printed and the test goes on.
    if (!GlShot(forDocs ? name : "gl_" + name, &why, forDocs)) std::cout << "no GL picture of " << name << ": " << why << "\n";
  }
  // Throws with the path and the root's name when the child is missing, so a renamed template part
  // ends the test with a readable message instead of a null pointer.
  static GameObject& Child(GameObject& root, const std::string& path) {
    Transform* found = root.transform().Find(path);
    if (!found) throw std::runtime_error("no " + path + " under " + root.name());
    return found->gameObject();
  }
};

TEST_F(MenuScreens, LoseScreenOffersContinueThenRestart) {
  GameObject* screen = Place("templates/menus/loose_panel.json");
  ASSERT_NE(screen, nullptr);
  auto* panel = screen->GetComponent<LoosePanel>();
  panel->Open();
  Frames(1);
  EXPECT_FALSE(Child(*screen, "Panel/ContinueButton").GetComponent<Button>()->interactable)
      << "no rewarded advert is ready yet";
  // The panel is already open and has run a frame, so this arrives as a change while the player is
  // looking at it.
  AdManager::onRewardedReadyChange(true);  // as the ad manager announces a loaded one
  Texture first = Shot("lose.png");
  GameObject& restart = *panel->restart;
  EXPECT_FALSE(restart.activeSelf());
  GameObject& continueButton = Child(*screen, "Panel/ContinueButton");
  // Sampled 70 pixels from the centre, on the button's face.
  EXPECT_TRUE(Near(PixelAt(first, ScreenCentreOf(continueButton) + glm::vec2(0, 70)), kGreen));

  // 160 frames are about 2.7 seconds.
  Frames(160);  // the restart offer comes after its real-time delay
  EXPECT_TRUE(restart.activeSelf());
  Shot("lose_restart.png");
  GlToo("lose.png", false);
  Tap(ScreenCentreOf(restart));
  ASSERT_EQ(adverts.interstitials.size(), 1u);
  EXPECT_EQ(adverts.interstitials[0].place, "restart_failed_view");
}

TEST_F(MenuScreens, LevelsMenuShowsOpenedLevelsWithStarsAndLocks) {
  GameObject* screen = Place("templates/menus/levels_menu.json");
  ASSERT_NE(screen, nullptr);
  auto* menu = screen->GetComponent<LevelsMenu>();
  // Catalogue and progress are replaced before OpenMenu, because opening is what builds the cells.
  auto catalogue = std::make_shared<LevelDescription>();
  catalogue->hardLevels.push_back({3, AssetRef<Template>(std::make_shared<Template>())});
  menu->levels = AssetRef<LevelDescription>(catalogue);
  Progression& progress = manager->Progress().Data();
  progress.lastOpenLevel = 9;
  // Scores fall from 11 to 7 out of 11 and start over: key 4 gets 7, key 5 gets 11 again. Key 9,
  // the last open level, is left without a record.
  for (int key = 0; key < 9; ++key) progress.records[key] = {11 - (key % 5), 11};

  menu->OpenMenu();
  Texture image = Shot("levels_menu.png");
  GlToo("levels_menu.png", false);
  const auto& cells = menu->grid->transform().children();
  ASSERT_EQ(cells.size(), 12u);  // 1 to 10, the hard level after 4, the next one
  auto* first = cells[0]->gameObject().GetComponent<LevelView>();
  EXPECT_EQ(first->levelText->text, "1");
  EXPECT_GT(CountNear(image, first->stars[0]->rectTransform()->screenRect(), kGold), 300) << "a lit star";
  // The hard cell at index 4 shifts the later ones by one, so index 10 holds key 9.
  EXPECT_EQ(CountNear(image, cells[10]->gameObject().GetComponent<LevelView>()->stars[0]->rectTransform()->screenRect(), kGold), 0)
      << "level 10 has no result";
  auto* hard = cells[4]->gameObject().GetComponent<HardLevelView>();
  ASSERT_NE(hard, nullptr);
  EXPECT_GT(CountNear(image, hard->adLock->rectTransform()->screenRect(), kOrange), 300) << "the advert badge";

  // A locked hard level without a ready advert says so, and the warning goes with its button.
  Tap(ScreenCentreOf(hard->gameObject()));
  EXPECT_TRUE(menu->adWarning->activeSelf());
  Shot("levels_menu_no_video.png");
  GlToo("levels_menu_no_video.png");
  // The warning is dismissed first, so that the next tap is aimed at a cell with no warning over
  // it.
  Tap(ScreenCentreOf(Child(*menu->adWarning, "Card/OkButton")));
  EXPECT_FALSE(menu->adWarning->activeSelf());

  // Index 2 comes before the hard cell, so index and key are both 2.
  Tap(ScreenCentreOf(cells[2]->gameObject()));
  EXPECT_EQ(ProgressLoader<Progression>(Progression::Fresh()).Data().currentLevel, 2);
  EXPECT_TRUE(menu->isBeginLoad);
}

// With hundreds of levels only the rows near the viewport are live; the others are switched off
// and the grid keeps its height and every shown cell its place, as the grid scrolls too.
TEST_F(MenuScreens, LevelsMenuKeepsOnlyTheRowsNearTheViewport) {
  GameObject* screen = Place("templates/menus/levels_menu.json");
  ASSERT_NE(screen, nullptr);
  auto* menu = screen->GetComponent<LevelsMenu>();
  // With no hard levels in the catalogue, a cell's index equals its key, and index 501 is the
  // locked next cell.
  menu->levels = AssetRef<LevelDescription>(std::make_shared<LevelDescription>());
  manager->Progress().Data().lastOpenLevel = 500;
  menu->OpenMenu();
  auto* culling = Child(*screen, "Panel/ScrollView").GetComponent<ScrollCulling>();
  auto* scroll = Child(*screen, "Panel/ScrollView").GetComponent<ScrollRect>();
  ASSERT_NE(culling, nullptr);
  ASSERT_NE(scroll, nullptr);
  const auto& cells = menu->grid->transform().children();
  ASSERT_EQ(cells.size(), 502u);
  auto live = [&](std::size_t i) { return cells[i]->gameObject().activeSelf(); };
  // Position within the grid, which does not change when the content scrolls, so it can be
  // compared before and after scrolling.
  auto place = [&](std::size_t i) { return cells[i]->gameObject().GetComponent<RectTransform>()->anchoredPosition; };
  auto height = [&] { return menu->grid->GetComponent<RectTransform>()->localRect().size().y; };

  // Where the cells sit with every cell live.
  culling->SetEnabled(false);
  // Measured without culling, to give the reference for the exact comparisons below. Switching
  // rows off must alter neither the grid's height nor the place of a live cell.
  Frames(2);
  const float wholeHeight = height();
  const glm::vec2 first = place(0), last = place(500);

  culling->SetEnabled(true);
  Frames(3);
  EXPECT_TRUE(live(0));
  EXPECT_FALSE(live(300));
  EXPECT_FALSE(live(500));
  // Fewer than 60 of the 502 cells may stay live.
  EXPECT_LT(std::ranges::count_if(cells, [](Transform* cell) { return cell->gameObject().activeSelf(); }), 60);
  EXPECT_EQ(height(), wholeHeight);
  EXPECT_EQ(place(0), first);

  // Zero is the bottom of the list, so the live rows move from the first cells to the last.
  scroll->SetVerticalNormalizedPosition(0.0f);
  Frames(3);
  Texture image = Shot("levels_menu_500_bottom.png");
  EXPECT_TRUE(live(500));
  EXPECT_FALSE(live(0));
  EXPECT_EQ(place(500), last) << "the last cell where the whole grid puts it";
  EXPECT_EQ(height(), wholeHeight);
  auto* view = cells[500]->gameObject().GetComponent<LevelView>();
  EXPECT_EQ(view->levelText->text, "501");
  EXPECT_GT(CountNear(image, view->GetComponent<RectTransform>()->screenRect(), kCellBlue), 500) << "the cell's face is drawn";

  // Closing has to undo the culling, so that cells switched off by scrolling do not stay off.
  menu->Close();
  Frames(1);
  EXPECT_TRUE(std::ranges::all_of(cells, [](Transform* cell) { return cell->gameObject().activeSelf(); }))
      << "a closed menu leaves every cell whole";
}

TEST_F(MenuScreens, HardLevelDialogOffersUnlockOrSkip) {
  GameObject* screen = Place("templates/menus/hard_level_dialog.json");
  ASSERT_NE(screen, nullptr);
  auto* dialog = screen->GetComponent<HardLevelDialog>();
  context->SetHardLevel(3);
  dialog->Open();
  Frames(1);
  // Tells the screen that an advert is ready; it does not touch the scripted adverts, which have
  // their own flag.
  AdManager::onRewardedReadyChange(true);
  Texture image = Shot("hard_level_dialog.png");
  GlToo("hard_level_dialog.png", false);
  EXPECT_TRUE(Near(PixelAt(image, ScreenCentreOf(Child(*screen, "Panel/UnlockButton")) + glm::vec2(200, 0)), kOrange, 0.12f));
  // Without this flag the scripted adverts would drop the request and the tap would leave the list
  // empty.
  adverts.rewardedReady = true;
  Tap(ScreenCentreOf(Child(*screen, "Panel/UnlockButton")));
  ASSERT_EQ(adverts.rewarded.size(), 1u);
  // The reward is given by hand; it closes the dialog and opens hard level 3.
  adverts.rewarded[0].callback();
  EXPECT_FALSE(screen->activeSelf());
  EXPECT_TRUE(context->IsHardLevelOpen());
}

TEST_F(MenuScreens, ServiceMenuOpensAfterTenTapsInTheCorner) {
  // Creates an empty marker file in the test's data folder before the service menu is placed.
  std::ofstream(folder / "developer.txt") << "";
  GameObject* screen = Place("templates/menus/service_menu.json");
  ASSERT_NE(screen, nullptr);
  auto* menu = screen->GetComponent<ServiceMenu>();
  Frames(1);
  glm::vec2 corner = ScreenCentreOf(Child(*screen, "Safe/HiddenButton"));
  // Nine taps must leave the panel closed; the tenth, made separately, opens it.
  for (int i = 0; i < 9; ++i) Tap(corner);
  EXPECT_FALSE(menu->devPanel->activeSelf());
  Tap(corner);
  EXPECT_TRUE(menu->devPanel->activeSelf());
  Shot("service_menu.png");
  GlToo("service_menu.png");
  Tap(ScreenCentreOf(Child(*menu->devPanel, "Card/CloseButton")));
  EXPECT_FALSE(menu->devPanel->activeSelf());
  EXPECT_FALSE(controller->AnyOpen());
}

TEST_F(MenuScreens, TutorialHintsShowTheirGestureAndButton) {
  std::string error;
  auto level = AssetDatabase::LoadTemplate("levels/tutorial.json", &error);
  ASSERT_TRUE(level) << error;
  GameObject* root = engine.Instantiate(*level->root());
  auto* tutorial = root->GetComponent<TutorialLevel>();
  Frames(1);
  auto* split = Child(*root, "Stage Split").GetComponent<TutorialStage>();
  tutorial->SetStage(*split);
  // About two thirds of a second for the hint to come into view before it is drawn.
  Frames(40);
  Shot("tutorial_split.png");
  GlToo("tutorial_split.png", false);
  // The first stage is finished and given 20 frames before the next is set, so that its hint does
  // not linger in the second picture.
  tutorial->FinishStage();
  Frames(20);

  auto* absorb = Child(*root, "Stage Absorb").GetComponent<TutorialStage>();
  tutorial->SetStage(*absorb);
  Frames(40);
  Texture image = Shot("tutorial_absorb.png");
  GlToo("tutorial_absorb.png", false);
  GameObject& next = Child(*tutorial->nextButton, "Next");
  // Sampled 150 pixels to the side of the centre, on the button's face.
  EXPECT_TRUE(Near(PixelAt(image, ScreenCentreOf(next) + glm::vec2(-150, 0)), kGreen, 0.12f));
}

TEST_F(MenuScreens, WinScreenWithTwoStars) {
  // The renderer first, so that it draws the cube picture too.
  GlToo("win.png", false);
  // The picture saved above shows no win screen yet; the later call with the same name overwrites
  // it.
  context->Diamonds->SetValue(100);
  GameObject* screen = Place("templates/menus/win_menu.json");
  ASSERT_NE(screen, nullptr);
  auto* menu = screen->GetComponent<WinMenu>();
  menu->InitView(9, 11, 4);
  // Three seconds for the screen to reach its final state before it is measured.
  Frames(180);
  Texture image = Shot("win.png");
  GlToo("win.png", false);
  // Two stars means that the second is gold and the third has no gold pixel at all.
  EXPECT_GT(CountNear(image, menu->stars[1]->rectTransform()->screenRect(), kGold), 2000);
  EXPECT_EQ(CountNear(image, menu->stars[2]->rectTransform()->screenRect(), kGold), 0);
}

// The tutorial's hints over the road, as the game draws them: the shipped game in a hidden GL
// context, its catalogue's tutorial on levels/tutorial.json.
TEST(TutorialPictures, HintsOverTheRoad) {
  std::random_device rd;
  // A random suffix keeps this run's data apart from other runs.
  std::filesystem::path data = std::filesystem::temp_directory_path() / ("twinroad-tutorial-shots-" + std::to_string(rd()));
  // Consent is configured before the game boots. The parse result is dereferenced at once, so the
  // text must be one that Parse accepts.
  AdsSdk::Configure(*AdsNetworkSettings::Parse("consent=doesNotApply"));
  std::string error;
  {
    // The inner scope ends the game before the advert settings are reset and its data folder is
    // removed.
    AppOptions options;
    options.dataDir = data;
    options.display = AppOptions::Display::Offscreen;
    GameApp app(options);
    // A machine without a display skips the test instead of failing it.
    if (!app.Boot(&error)) GTEST_SKIP() << "no display or GL context: " << error;
    // Renderer and input get the same size, so the tap below at 540, 960 is the middle of the
    // picture.
    app.window()->renderer().SetScreenSize({1080, 1920});
    Input::SetScreenSize({1080.0f, 1920.0f});
    Input::State().safeArea = {0.0f, 0.0f, 1080.0f, 1920.0f};
    ASSERT_TRUE(LoadGameWithTutorial(app.engine(), &error)) << error;
    app.RunFrames(1);
    // The main menu is optional here; when there is one, Play has to be pressed for the run to
    // begin.
    if (auto* menu = app.engine().FindObjectOfType<MainMenu>()) menu->Play();
    // The cast gives null when the loaded road is not a tutorial, and the test stops there.
    auto* tutorial = dynamic_cast<TutorialLevel*>(LevelManager::instance->road.Get());
    ASSERT_NE(tutorial, nullptr);
    for (const char* picture : {"tutorial_split.png", "tutorial_absorb.png"}) {
      // Waits for the road to reach its next stage, for at most 1200 frames, and leaves as soon as
      // a stage is set.
      for (int frame = 0; frame < 60 * 20 && !tutorial->stage; ++frame) app.RunFrames(1);
      ASSERT_TRUE(tutorial->stage) << picture;
      app.RunFrames(40);
      ASSERT_TRUE(app.SaveScreenshot(OutputPath(picture), &error)) << error;
      // Finished after the picture is saved, so that the loop can wait for the following stage.
      tutorial->FinishStage();
      // The tap the hint asks for.
      Input::BeginFrame();
      Input::PointerPress({540.0f, 960.0f});
      app.RunFrames(1);
      Input::BeginFrame();
      Input::PointerRelease({540.0f, 960.0f});
      app.RunFrames(1);
      Input::BeginFrame();
    }
  }
  AdsSdk::Configure(AdsNetworkSettings{});
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  Input::Reset();
}

}  // namespace
}  // namespace tr::test
