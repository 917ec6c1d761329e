/*
 * Checks what must stop when an owner, a scene or an engine goes away: event handlers, tweens and
 * process-wide state. Callbacks count into static or local variables, which can still be read
 * after the component that registered them is freed. Time moves through Frames(), at 1/60 second a
 * frame by default, so frame counts decide how far a tween or delayed call gets. Destroying an
 * object and freeing its memory are separate moments, and the tests look at both sides of that
 * gap.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/core/asset_database.h"
#include "platform/core/engine_reset.h"
#include "platform/core/event.h"
#include "platform/core/event_list.h"
#include "platform/core/template.h"
#include "platform/core/type_registry.h"
#include "platform/format/clock.h"
#include "platform/format/culture_info.h"
#include "platform/math/random.h"
#include "platform/render/render_settings.h"
#include "platform/sdk/social_sdk.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_manager.h"

namespace tr::test {
namespace {

// A long-lived publisher, as the currency or a shop record is.
struct Publisher {
  Event<int> changed;
  Action pinged;
  EventList clicked;
};

class Subscriber : public Component {
  TR_COMPONENT(Subscriber)
 public:
  static inline int calls = 0;
  Publisher* publisher = nullptr;
  // Ties one subscriber to three kinds of event, by member function and by lambda with an explicit
  // owner. The lambdas capture this, so only the owner passed along lets the event know when they
  // may no longer run. One invoke of each event adds 3 to calls.
  void Subscribe() {
    publisher->changed.Add(this, &Subscriber::OnChanged);
    publisher->pinged.Add(*this, [this] { Count(); });
    publisher->clicked.AddListener(*this, [this](const EventArg&) { Count(); });
  }
  void OnChanged(int) { Count(); }

 private:
  void Count() {
    ++calls;
    ++own_;  // touches the subscriber: a call after it is freed is caught by the sanitizer
  }
  int own_ = 0;
};

class Lifetimes : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Subscriber::calls = 0;
  }
};

TEST_F(Lifetimes, ADestroyedSubscriberIsNeverCalledAndItsHandlersAreDropped) {
  Publisher publisher;
  GameObject* go = engine->CreateGameObject("Listener");
  auto* subscriber = go->AddComponent<Subscriber>();
  subscriber->publisher = &publisher;
  subscriber->Subscribe();
  int plain = 0;
  // This handler has no owner, so it runs on each of the three changed.Invoke calls, before and
  // after the destroy, and ends at 3.
  publisher.changed.Add([&](int) { ++plain; });

  publisher.changed.Invoke(1);
  publisher.pinged.Invoke();
  publisher.clicked.Invoke();
  EXPECT_EQ(Subscriber::calls, 3);

  Destroy(go);
  publisher.changed.Invoke(2);  // still in this frame: destroyed counts as gone at once
  Frames(1);                    // the object's memory is freed
  publisher.changed.Invoke(3);
  publisher.pinged.Invoke();
  publisher.clicked.Invoke();
  EXPECT_EQ(Subscriber::calls, 3);
  EXPECT_EQ(plain, 3) << "handlers without an owner stay";
  // Only pinged and clicked are expected to be empty, since changed still holds the ownerless
  // handler.
  EXPECT_FALSE(publisher.pinged.HasListeners());
  EXPECT_TRUE(publisher.clicked.Empty());
}

// An owner whose memory is reused for a new one, as the allocator may do after a destroy.
struct ReusedOwner {
  // The token, not the address, tells one owner from the next. Replacing it while the struct stays
  // in place stands for a new object built in the old one's memory.
  std::shared_ptr<ObjectLife> life = std::make_shared<ObjectLife>();
  const std::shared_ptr<ObjectLife>& Life() const { return life; }
  void OnValue(int) {}
};

TEST(OwnerTiedEvents, RemovingAMethodTakesTheLiveSubscriberNotADeadOneAtTheSameAddress) {
  Event<int> event;
  ReusedOwner owner;
  event.Add(&owner, &ReusedOwner::OnValue);
  owner.life->alive = false;  // destroyed without unsubscribing
  owner.life = std::make_shared<ObjectLife>();
  event.Add(&owner, &ReusedOwner::OnValue);
  // Two entries now match this address and method, one dead and one live. Taking the dead one
  // would leave the live handler in place, and HasListeners() would stay true.
  event.Remove(&owner, &ReusedOwner::OnValue);
  EXPECT_FALSE(event.HasListeners());
}

// Starts a real-time tween with callbacks on itself, the way the win screen's diamonds fly.
class Flyer : public Component {
  TR_COMPONENT(Flyer)
 public:
  static inline int completed = 0;
  static inline int updates = 0;
  float value = 0.0f;
  // Runs value from 0 to 1 over half a second, about 30 frames. SetUpdate(true) selects real time,
  // so it moves at time scale 0, and both the setter and the completion write to this component,
  // which must therefore be alive.
  void Start() override {
    TweenManager::Main()
        .ToFloat([this] { return value; }, [this](float v) { value = v, ++updates; }, 1.0f, 0.5f)
        ->SetUpdate(true)
        .SetOwner(*this)
        .OnComplete([this] { ++completed, value = 2.0f; });
  }
};

TEST_F(Lifetimes, TweensDieWithTheirOwnerAndWithTheSceneThatMadeThem) {
  TypeRegistry::Instance().RegisterComponent<Flyer>();
  Flyer::completed = 0;
  WriteAsset("scenes/win.json", R"({"objects": [{"name": "Diamond", "components": [{"type": "Flyer"}]}]})");
  engine->scenes().SetBuildScenes({"scenes/win.json"});
  LoadNow(0);
  Time::SetTimeScale(0.0f);  // a window is open: only real time runs
  // Ten frames are about 0.17 of the 0.5 seconds, so the tween is still running when the scene is
  // reloaded.
  Frames(10);
  ASSERT_GT(Flyer::updates, 0);
  engine->scenes().LoadScene(0);  // "next" pressed mid-flight
  Frames(1);
  int updatesAfterReload = Flyer::updates;
  // Sixty frames are a full second, twice the length of the tween. A count of 2 afterwards would
  // mean the first scene's flyer had also finished.
  Frames(60);
  // The reloaded scene's own flyer completes; the first one never does.
  EXPECT_EQ(Flyer::completed, 1);
  EXPECT_EQ(TweenManager::Main().ActiveCount(), 0u);
  EXPECT_GT(Flyer::updates, updatesAfterReload);

  GameObject* box = engine->CreateGameObject("Box");
  auto scale = TweenScale(box->transform(), glm::vec3(2.0f), 1.0f);
  bool done = false;
  scale->OnComplete([&] { done = true; });
  Frames(2);
  Destroy(box);
  Frames(120);
  EXPECT_FALSE(done);
  EXPECT_FALSE(scale->IsActive());
  // Passing true asks the tween to complete as it is killed, a second way by which the callback
  // could be reached after its owner is gone.
  scale->Kill(true);
  EXPECT_FALSE(done) << "completing a dead owner's tween calls nothing";
}

TEST_F(Lifetimes, TwoEnginesInOneProcessEachStartClean) {
  // Static storage lets the reset function use the flag without capturing it.
  static int flag = 0;
  flag = 7;
  EngineReset::Register("test flag", [] { flag = 0; });
  bool called = false;
  TweenManager::Main().DelayedCall(5.0f, [&] { called = true; });
  CultureInfo::SetCurrent(CultureInfo::EnUs());
  Clock::Set({2030, 1, 2, 3, 4, 5});
  Random::Seed(99);
  RenderSettings::skybox() = std::make_shared<Material>("sky");
  WriteAsset("templates/cube.json", R"({"objects": [{"name": "Cube"}]})");
  auto cube = AssetDatabase::LoadTemplate("templates/cube.json");
  ASSERT_TRUE(cube);
  // Changes only the template held in memory, not the file. Reading "Cube" again later proves that
  // the cached one was dropped.
  cube->root()->SetName("Changed at run time");
  int hidden = 0;
  SocialSdk::Init(nullptr, [&](bool) { ++hidden; });
  {
    Engine inner;  // a nested engine leaves the process state to the outer one
  }
  EXPECT_EQ(flag, 7);
  EXPECT_EQ(TweenManager::Main().ActiveCount(), 1u);

  // No other engine is left now, so this is the point where the process state set above has to
  // return to its defaults.
  engine.reset();
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(TweenManager::Main().ActiveCount(), 0u);
  EXPECT_EQ(CultureInfo::Current().Name(), "");
  EXPECT_FALSE(Clock::IsSet());
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_EQ(AssetDatabase::LoadTemplate("templates/cube.json")->root()->name(), "Cube")
      << "the next engine reads assets afresh";
  EXPECT_FALSE(SocialSdk::IsInitialized()) << "the next game initialises the social stand-in again";
  SocialSdk::NotifyHideGame(false);
  EXPECT_EQ(hidden, 0) << "the last game's hide callback is gone";
  // Draws once from the freshly reset generator. If the engine made and destroyed below did not
  // reset it again, the next draw would continue the sequence instead of repeating this value.
  float first = Random::Value();
  {
    Engine another;
  }
  EXPECT_EQ(Random::Value(), first) << "each engine starts from the same random state";
  // The registration is process-wide, so it is taken out before later tests reset their engines.
  EngineReset::Unregister("test flag");

  engine = std::make_unique<Engine>();
  InstallTweenStep(*engine);
  // At 1/60 second each, 400 frames are about 6.7 seconds, past the 5 second delay, so a call that
  // survived the reset would have fired.
  Frames(400);
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tr::test
