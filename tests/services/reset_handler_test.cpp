/*
 * Tests the restart button's balance of free restarts and the adverts that refill it, and a second
 * component that ties a button to advert readiness. A press spends a stored restart while there
 * are any; at zero it requests a rewarded advert, and the restart comes only once that was
 * watched. The tests script the advert outcome beforehand, press, then run frames until the ads
 * network has played its part. The balance lives in Prefs, so a newly made button picks up what
 * the last one left.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/sdk/scripted_ads.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/reset_handler.h"
#include "services/rewarded_blocker.h"
#include "services_fixture.h"

namespace tr::test {
namespace {

class ResetHandlerTest : public ServicesFixture {
 protected:
  // The restart button as the lose screen carries it.
  ResetHandler* MakeButton() {
    // Each call builds another button and points the button, count and more fields at it, while
    // earlier ones stay in the scene. The restarts counter is shared by them and goes on counting.
    // The handler's fields are filled before the frame that starts it.
    Engine& engine = app->engine();
    GameObject* object = engine.CreateGameObject("RestartButton");
    auto* image = object->AddComponent<Image>();
    button = object->AddComponent<Button>();
    button->targetGraphic = image;
    count = engine.CreateGameObject("Count", &object->transform())->AddComponent<Text>();
    more = engine.CreateGameObject("MoreAttempts", &object->transform());
    auto* handler = object->AddComponent<ResetHandler>();
    handler->button = button;
    handler->count = count;
    handler->moreAttempts = more;
    handler->placement = "restart_button";
    handler->onRestart.AddListener([this](const EventArg&) { ++restarts; });
    Frames(1);
    return handler;
  }
  // Counts advert requests through the analytics event each one sends, narrowed to this button's
  // placement so that adverts asked for elsewhere do not count.
  int RewardedRequests() const {
    int n = 0;
    for (auto& e : Events("video_ads_available"))
      if (Param(e, "placement") == "restart_button") ++n;
    return n;
  }

  Button* button = nullptr;
  Text* count = nullptr;
  GameObject* more = nullptr;
  int restarts = 0;
};

TEST_F(ResetHandlerTest, FreeRestartsRunOutThenAnAdvertRefillsToTwo) {
  StartLoaded();
  ResetHandler* handler = MakeButton();
  EXPECT_EQ(count->text, "3") << "a fresh install holds three";
  std::vector<int> stored;
  for (int i = 0; i < 3; ++i) {
    handler->OnPress();
    // The default of -1 tells a balance that was not written from one that reached 0.
    stored.push_back(Prefs::GetInt(ResetHandler::RETRY_COUNT, -1));
  }
  EXPECT_EQ(stored, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(restarts, 3);
  EXPECT_EQ(RewardedRequests(), 0);

  // The next start of the component shows "more attempts" instead of the count.
  ResetHandler* next = MakeButton();
  EXPECT_FALSE(count->gameObject().activeSelf());
  EXPECT_TRUE(more->activeSelf());

  // The outcome is queued before the press, since the advert takes it when it is shown. The press
  // itself leaves restarts at 3; the fourth comes with the reward.
  ScriptedAds::PushOutcome(AdOutcome::Watched);
  next->OnPress();
  EXPECT_EQ(RewardedRequests(), 1) << "the empty balance asks for an advert";
  EXPECT_EQ(restarts, 3);
  ASSERT_TRUE(RunUntil([&] { return restarts == 4; }));
  EXPECT_EQ(Prefs::GetInt(ResetHandler::RETRY_COUNT), 2) << "refilled to three, one spent at once";
}

TEST_F(ResetHandlerTest, EmptyBalanceIgnoresPressesWithin1Point5SecondsAndEarlyCloses) {
  StartLoaded();
  Prefs::SetInt(ResetHandler::RETRY_COUNT, 0);
  ResetHandler* handler = MakeButton();
  ScriptedAds::PushOutcome(AdOutcome::ClosedEarly);
  handler->OnPress();
  ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing() == nullptr; }));
  ASSERT_TRUE(RunUntil([&] { return manager->IsRewardingReady(); }));
  Frames(1);
  EXPECT_EQ(restarts, 0) << "an advert closed early refills nothing";
  EXPECT_EQ(Prefs::GetInt(ResetHandler::RETRY_COUNT), 0);

  // Ready again, but the last request was under 1.5 s of real time ago.
  SetRealtime(handler->lastPress + 1.4);
  // Setting the flag by hand leaves the time since the last request as the only obstacle: 1.4 s is
  // refused and 1.6 s passes. The flag is not set again in between, so the refused press must not
  // use it up.
  handler->pressAvalible = true;
  handler->OnPress();
  EXPECT_EQ(RewardedRequests(), 1);
  SetRealtime(handler->lastPress + 1.6);
  handler->OnPress();
  EXPECT_EQ(RewardedRequests(), 2);
}

TEST_F(ResetHandlerTest, ReadinessDisablesOnlyAnEmptyButtonAndHonoursAFailedShow) {
  StartLoaded();
  ResetHandler* handler = MakeButton();
  handler->OnRewardedStateChanged(false);
  EXPECT_TRUE(button->interactable) << "free restarts left: no advert needed";

  // The balance is emptied before a new button is made, so that the button starts without free
  // restarts and now depends on an advert being ready.
  Prefs::SetInt(ResetHandler::RETRY_COUNT, 0);
  handler = MakeButton();
  // A face colour other than white shows that disabling works through the tint alone and leaves
  // the image's colour as it was.
  button->targetGraphic->SetColor({0.98f, 0.62f, 0.2f, 1.0f});
  const glm::vec4 face = button->targetGraphic->color;
  handler->OnRewardedStateChanged(false);
  EXPECT_FALSE(button->interactable);
  button->UpdateVisuals();
  EXPECT_EQ(button->targetGraphic->tint(), button->colors.disabledColor);
  handler->OnRewardedStateChanged(true);
  EXPECT_TRUE(button->interactable);
  button->UpdateVisuals();
  EXPECT_EQ(button->targetGraphic->tint(), button->colors.normalColor);
  EXPECT_EQ(button->targetGraphic->color, face) << "the button keeps its own colour";

  // A request that found nothing: the next load's announcement still sees the failed show.
  AdsSdk::Configure([] { auto s = Quick(); s.fill = 0.0f; return s; }());
  manager->ShowRewarded([] {}, "revive");  // shows the loaded one; its reload finds nothing
  ASSERT_TRUE(RunUntil([] { return AdsSdk::Showing() != nullptr; }));
  // Closing the advert starts the reload, which fails with a fill of 0. One counted attempt proves
  // that, and only then is the fill restored, so the press below finds nothing ready and a later
  // retry can still succeed.
  AdsSdk::CloseShownAdvert();
  ASSERT_TRUE(RunUntil([&] { return manager->rewardedLoadAttempt == 1; }));
  AdsSdk::Configure(Quick());
  handler->pressAvalible = true;
  handler->OnPress();  // nothing ready
  ASSERT_TRUE(manager->rewardedShowFailed);
  ASSERT_TRUE(RunUntil([&] { return manager->IsRewardingReady(); }, 60 * 10));
  Frames(1);
  EXPECT_FALSE(button->interactable) << "the load was announced while the failed show was still set";
  handler->OnRewardedStateChanged(manager->IsRewardingReady());
  EXPECT_TRUE(button->interactable) << "the next announcement finds the flag cleared";
}

TEST_F(ResetHandlerTest, RewardedBlockerFollowsReadiness) {
  StartManager();
  GameObject* object = app->engine().CreateGameObject("HardLevelButton");
  auto* target = object->AddComponent<Button>();
  object->AddComponent<RewardedBlocker>();
  Frames(1);
  EXPECT_FALSE(target->interactable) << "nothing loaded yet";
  ASSERT_TRUE(RunUntil([&] { return target->interactable; }));
  EXPECT_TRUE(manager->IsRewardingReady());
  // Showing uses up the loaded advert, and the button is disabled within the call, with no frame
  // run in between.
  manager->ShowRewarded([] {}, "hard_level");
  EXPECT_FALSE(target->interactable);
}

}  // namespace
}  // namespace tr::test
