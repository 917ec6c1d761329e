/*
 * Drives the shop screen through its root, tabs and cells, and checks the balance, the record, the
 * messages and the logged events. An unlock has two stages: GetRandomSkin takes the diamonds and
 * stores the item at once, but the item becomes the current one only when the highlight ends.
 * Tests that look at the choice therefore run frames first, except where a single locked item is
 * left and no highlight runs.
 */
#include <algorithm>

#include "persistence/currency.h"
#include "platform/core/log.h"
#include "platform/sdk/ads_sdk.h"
#include "platform/sdk/scripted_ads.h"
#include "platform/ui/text.h"
#include "shop/shop_adapter.h"
#include "shop_fixture.h"
#include "ui/window_controller.h"

namespace tr::test {
namespace {

using ShopScreenTest = ShopFixture;

TEST_F(ShopScreenTest, OpeningBuildsTheGridWithItemZeroOwnedAndChosen) {
  OpenOn("Colors");
  EXPECT_TRUE(WindowController::instance()->IsOpen(*root)) << "the shop pauses the game";
  ShopWindow& shop = Shop("Colors");
  ASSERT_EQ(shop.Cells().size(), shop.content->Items().size());
  EXPECT_TRUE(shop.Cells()[0]->IsSelected());
  EXPECT_FALSE(shop.Cells()[0]->_lock->activeSelf());
  for (std::size_t i = 1; i < shop.Cells().size(); ++i) EXPECT_TRUE(shop.Cells()[i]->_lock->activeSelf()) << i;
  EXPECT_EQ(root->priceText->text, "100");
  EXPECT_TRUE(Tab("Colors").isActiveTab);

  // Switching tabs closes the shown shop; the same tab again is refused with its line.
  Tab("Shapes").SelectTab();
  EXPECT_EQ(root->CurrentShop(), &Shop("Shapes"));
  EXPECT_FALSE(Shop("Colors").gameObject().activeSelf());
  EXPECT_FALSE(Tab("Colors").isActiveTab);
  // SelectTab has just made Shapes the shown tab, so this call must change nothing but the log.
  Tab("Shapes").ForceSelectTab();
  EXPECT_TRUE(Logged("Tab already open"));
  EXPECT_TRUE(Tab("Shapes").isActiveTab);

  root->Close();
  EXPECT_FALSE(WindowController::instance()->IsOpen(*root));
  root->Open();
  EXPECT_EQ(root->CurrentShop(), &Shop("Shapes")) << "the screen reopens on the last tab used";
}

TEST_F(ShopScreenTest, UnlockDrawsALockedItemChargesItsPriceAndChoosesItAfterTheHighlight) {
  Diamonds().SetValue(250);
  OpenOn("Sparks");
  ShopWindow& shop = Shop("Sparks");
  root->GetRandomSkin();
  EXPECT_EQ(Diamonds().Value(), 150);
  EXPECT_EQ(root->priceText->text, "110") << "one more item owned raises the price at once";
  ASSERT_EQ(Record("Sparks").purchases.size(), 2u);
  // The set is sorted and holds 0 and the new id, so the element after the first is the item won.
  int won = *std::next(Record("Sparks").purchases.begin());
  EXPECT_NE(won, 0);
  EXPECT_EQ(Record("Sparks").current, 0) << "chosen only when the highlight ends";
  EXPECT_TRUE(shop.IsOpening());

  // A second press while it runs shows a message and charges nothing.
  root->GetRandomSkin();
  EXPECT_EQ(Diamonds().Value(), 150);
  EXPECT_EQ(Messages(), std::vector<std::string>{"OPENING..."});

  // Collects the lit ids in order. A cell stays lit for several frames, so an id is added only
  // when it differs from the last one.
  std::vector<int> lit;
  for (int i = 0; i < 600 && shop.IsOpening(); ++i) {
    Frames(1);
    for (int id = 0; id < static_cast<int>(shop.Cells().size()); ++id)
      if (shop.Cells()[static_cast<std::size_t>(id)]->IsRandomSelected() && (lit.empty() || lit.back() != id)) lit.push_back(id);
  }
  EXPECT_FALSE(shop.IsOpening());
  ASSERT_FALSE(lit.empty());
  EXPECT_EQ(lit.back(), won) << "the highlight ends on the drawn item";
  for (int id : lit) EXPECT_FALSE(id == 0) << "only locked cells light up";
  EXPECT_EQ(Record("Sparks").current, won);
  EXPECT_TRUE(shop.Cells()[static_cast<std::size_t>(won)]->IsSelected());
  EXPECT_FALSE(shop.Cells()[static_cast<std::size_t>(won)]->_lock->activeSelf());

  auto buys = Events("soft_currency");
  // Exactly one purchase is logged although the button was pressed twice.
  ASSERT_EQ(buys.size(), 1u);
  EXPECT_EQ(Param(buys[0], "category"), "buy");
  EXPECT_EQ(Param(buys[0], "value"), "-100");
  EXPECT_EQ(Param(buys[0], "item_id"), shop.content->GetItemName(won));
  auto items = Events("item_action");
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(Param(items[0], "action"), "get");
  EXPECT_EQ(Param(items[0], "item_type"), "sparks");
  EXPECT_EQ(Param(items[0], "source"), "soft_random");
}

TEST_F(ShopScreenTest, HighlightWalksBackwardsThroughTheLockedIdsFromTheTarget) {
  // From 5 the walk goes down to 3, wraps round to 9 and repeats until there are seven stops. With
  // eight locked ids the seven stops end before the list is used up: 2, 1, then 10 down to 6. The
  // target comes first in the path although it is the last cell to light up.
  EXPECT_EQ(ShopWindow::HighlightPath(5, {3, 5, 9}), (std::vector<int>{5, 3, 9, 5, 3, 9, 5}));
  EXPECT_EQ(ShopWindow::HighlightPath(2, {1, 2, 4, 6, 7, 8, 9, 10}), (std::vector<int>{2, 1, 10, 9, 8, 7, 6}));
}

TEST_F(ShopScreenTest, UnlockRefusalsChargeNothing) {
  struct Case {
    const char* name;
    int diamonds;
    bool allOwned;
    const char* message;
  };
  // 99 is one short of the first price of 100. The second case meets both reasons for refusal at
  // once and so fixes which message wins.
  for (Case c : {Case{"too few diamonds", 99, false, "NOT ENOUGTH GEMS"},
                 Case{"all owned, too few diamonds: the balance comes first", 0, true, "NOT ENOUGTH GEMS"},
                 Case{"all owned", 10000, true, "NOTHING TO OPEN"}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh game, or the messages and purchases of the one before would be
    // counted again. The test's own SetUp is undone first, and its own TearDown ends the last
    // case.
    TearDown();
    SetUp();
    // Fills the record of the Skies tab before the screen opens on it; inserting 0 again changes
    // nothing, as purchases is a set.
    if (c.allOwned)
      for (int id = 0; id < 9; ++id) Context().GetShop("Backgrounds").Data().purchases.insert(id);
    Diamonds().SetValue(c.diamonds);
    OpenOn("Skies");
    root->GetRandomSkin();
    EXPECT_EQ(Diamonds().Value(), c.diamonds);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_TRUE(Events("soft_currency").empty());
  }
}

TEST_F(ShopScreenTest, FlyingMessagesTravelFadeAndGo) {
  OpenOn("Colors");
  root->ShowMessage("NOT ENOUGTH GEMS");
  root->ShowMessage("NOT ENOUGTH GEMS");
  EXPECT_EQ(Messages().size(), 2u) << "several messages may fly at once";
  Frames(150);  // real time goes on while the shop pauses the game
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ShopScreenTest, TheLastLockedItemOpensAtOnce) {
  // Owns ids 0 to 7 of nine, which leaves only 8 to draw and makes the result certain.
  for (int id = 0; id < 8; ++id) Context().GetShop("SparkColors").Data().purchases.insert(id);
  Diamonds().SetValue(1000);
  OpenOn("Sparks");
  // The price starts at 100 with one item owned and rises by 10 for each further one: eight owned
  // give 100 + 7 * 10 = 170, and 1000 - 170 leaves the 830 below.
  EXPECT_EQ(root->priceText->text, "170");
  root->GetRandomSkin();
  EXPECT_FALSE(Shop("Sparks").IsOpening());
  EXPECT_EQ(Record("Sparks").current, 8);
  EXPECT_EQ(Diamonds().Value(), 830);
}

TEST_F(ShopScreenTest, TheFirstUnlockOfTheFinishCubesIsItemEight) {
  Diamonds().SetValue(100);
  OpenOn("Shapes");
  root->GetRandomSkin();
  // Looks at ownership and not at the current item, because no frame has run and the highlight is
  // still to come.
  EXPECT_TRUE(Record("Shapes").IsAvalible(8));
}

TEST_F(ShopScreenTest, ClosingDuringTheHighlightStillChoosesTheWonItem) {
  Diamonds().SetValue(100);
  OpenOn("Colors");
  root->GetRandomSkin();
  int won = *std::next(Record("Colors").purchases.begin());
  // Closes before a single frame of the highlight has run, so the choice must not depend on the
  // window staying open.
  root->Close();
  Frames(300);
  EXPECT_EQ(Record("Colors").current, won);
  // The same record under its shop name, read from the context without going through the tab.
  EXPECT_EQ(Context().GetShop("CubeColors").Data().current, won);
}

TEST_F(ShopScreenTest, AnEquipClickChoosesAnOwnedItemAndALockedCellDoesNothing) {
  Context().GetShop("Backgrounds").Data().purchases.insert(3);
  OpenOn("Skies");
  ShopWindow& shop = Shop("Skies");
  // Only 0 and 3 are owned, so cell 4 is locked and the click must leave the choice at 0.
  shop.Cells()[4]->OnClick().Invoke();
  EXPECT_EQ(Record("Skies").current, 0);
  shop.Cells()[3]->OnClick().Invoke();
  EXPECT_EQ(Record("Skies").current, 3);
  EXPECT_TRUE(shop.Cells()[3]->IsSelected());
  EXPECT_FALSE(shop.Cells()[0]->IsSelected());
  auto items = Events("item_action");
  // One event for two clicks: the click on the locked cell logs nothing. Id 3 is named
  // background_04, as names count from 1.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(Param(items[0], "action"), "equip");
  EXPECT_EQ(Param(items[0], "item_id"), "background_04");
  EXPECT_TRUE(Logged("[Item action] "));
}

TEST_F(ShopScreenTest, AWatchedAdvertPaysOnceAndAnUnfinishedOneNothing) {
  StartLoaded();
  OpenOn("Colors");
  // The outcome is queued before the advert is requested, so that this advert is the one that uses
  // it.
  ScriptedAds::PushOutcome(AdOutcome::Watched);
  root->MoreDiamonds();
  ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing() == nullptr; }));
  Frames(5);
  EXPECT_EQ(Diamonds().Value(), 50);
  auto paid = Events("soft_currency");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(Param(paid[0], "category"), "ad_watch");
  EXPECT_EQ(Param(paid[0], "item_id"), "colors");
  EXPECT_EQ(Param(paid[0], "value"), "50");
  // The second request has to wait until another advert is ready; otherwise the balance could stay
  // at 50 merely because nothing was shown.
  ASSERT_TRUE(RunUntil([&] { return manager->IsRewardingReady(); }));
  ScriptedAds::PushOutcome(AdOutcome::ClosedEarly);
  root->MoreDiamonds();
  ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing() == nullptr; }));
  Frames(5);
  EXPECT_EQ(Diamonds().Value(), 50);
}

TEST_F(ShopScreenTest, TheWinPromptOpensTheShopOnlyWhenAnUnlockIsAffordable) {
  Diamonds().SetValue(99);
  root->TriggerWin();
  EXPECT_FALSE(root->gameObject().activeSelf());
  // The first price is 100, so one more diamond is all that separates the two calls.
  Diamonds().SetValue(100);
  root->TriggerWin();
  EXPECT_TRUE(root->gameObject().activeSelf());
}

}  // namespace
}  // namespace tr::test
