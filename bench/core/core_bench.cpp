// Costs of the engine core: instantiating templates, a frame of updating components, scene loads,
// and what tying handlers and tweens to their owners adds to raising events and moving tweens.
#include <vector>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/field_visitor.h"
#include "platform/core/hierarchy_loader.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween_manager.h"

namespace tr {
namespace {

class Mover : public Component {
  TR_COMPONENT(Mover)
 public:
  float speed = 1.0f;
  int level = 1;
  Ref<GameObject> buddy;
  void Describe(FieldVisitor& v) override {
    Field(v, "speed", speed);
    Field(v, "level", level);
    Field(v, "buddy", buddy);
  }
  void Update() override { total += speed; }
  void Gain(int amount) { total += static_cast<float>(amount); }
  float total = 0.0f;
};

// Each benchmark calls this first, so one picked out by a filter still has Mover registered; it
// therefore runs several times in one process.
void Register() {
  RegisterCoreTypes();
  TypeRegistry::Instance().RegisterComponent<Mover>();
}

// A root with `count - 1` children, each with a mover pointing at its neighbour.
GameObject* MakeTree(Engine& engine, int count) {
  GameObject* root = engine.CreateGameObject("Root");
  // Child1 points at the root and Child2 at Child1. The children themselves all hang directly from
  // the root, so the links run between siblings.
  GameObject* previous = root;
  for (int i = 1; i < count; ++i) {
    GameObject* child = engine.CreateGameObject("Child" + std::to_string(i), &root->transform());
    auto* mover = child->AddComponent<Mover>();
    mover->buddy = previous;
    previous = child;
  }
  return root;
}

void BM_Instantiate100ObjectTemplate(benchmark::State& state) {
  Register();
  Engine engine;
  GameObject* original = MakeTree(engine, 100);
  for (auto _ : state) {
    GameObject* copy = engine.Instantiate(*original);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine.Destroy(copy);
    engine.Frame(1.0f / 60);  // the destroy, and the start list drained as in a game
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate100ObjectTemplate)->Unit(benchmark::kMicrosecond);

// `range(0)` copies of a two-object template with movers instantiated and destroyed within one
// frame (spawned and removed in bursts, as the finish's shards and a level's cubes are): the
// cost per object should not grow with the burst.
void BM_InstantiateAndDestroyInOneFrame(benchmark::State& state) {
  Register();
  Engine engine;
  GameObject* original = MakeTree(engine, 2);
  const int count = static_cast<int>(state.range(0));
  std::vector<GameObject*> copies;
  copies.reserve(static_cast<std::size_t>(count));
  for (auto _ : state) {
    copies.clear();
    for (int i = 0; i < count; ++i) copies.push_back(engine.Instantiate(*original));
    for (GameObject* copy : copies) engine.Destroy(copy);
    engine.Frame(1.0f / 60);
  }
  state.counters["objects"] = count;
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateAndDestroyInOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FrameOf1000UpdatingComponents(benchmark::State& state) {
  Register();
  Engine engine;
  for (int i = 0; i < 1000; ++i) engine.CreateGameObject("M")->AddComponent<Mover>();
  // One untimed frame keeps work done only on a component's first frame out of the result.
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameOf1000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_Load500ObjectScene(benchmark::State& state) {
  Register();
  nlohmann::json objects = nlohmann::json::array();
  // Each buddy names the id before it. Object 1 has none before it and names itself, so the
  // references stay within ids 1 to 500.
  for (int i = 1; i <= 500; ++i)
    objects.push_back({{"id", i},
                       {"name", "Cube " + std::to_string(i)},
                       {"position", {i * 0.5, 0, i * 2.0}},
                       {"components", {{{"type", "Mover"}, {"speed", 2.0}, {"level", i % 30}, {"buddy", i == 1 ? 1 : i - 1}}}}});
  nlohmann::json scene = {{"objects", objects}};
  std::string text = scene.dump();
  for (auto _ : state) {
    // A fresh engine per iteration keeps scenes from piling up; building and destroying it is part
    // of the measured time.
    Engine engine;
    auto doc = nlohmann::json::parse(text);
    auto result = HierarchyLoader::Load(doc, "bench.json");
    engine.AdoptAll(std::move(result.objects));
    benchmark::DoNotOptimize(engine.objects().size());
  }
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

// An event with 100 handlers of movers: their own member handlers, tied to them as game code adds
// them, or (the floor) plain lambdas with no owner.
void RaiseEvent(benchmark::State& state, bool owned) {
  Register();
  Engine engine;
  Event<int> event;
  std::vector<Mover*> movers;
  for (int i = 0; i < 100; ++i) movers.push_back(engine.CreateGameObject("M")->AddComponent<Mover>());
  for (Mover* m : movers) {
    if (owned)
      event.Add(m, &Mover::Gain);
    else
      event.Add([m](int v) { m->total += static_cast<float>(v); });
  }
  for (auto _ : state) event.Invoke(1);
}
void BM_RaiseEventTo100OwnedHandlers(benchmark::State& state) { RaiseEvent(state, true); }
void BM_RaiseEventTo100PlainHandlers(benchmark::State& state) { RaiseEvent(state, false); }
BENCHMARK(BM_RaiseEventTo100OwnedHandlers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaiseEventTo100PlainHandlers)->Unit(benchmark::kMicrosecond);

// One tween step of 500 running float tweens, with owners or (the floor) without.
void StepTweens(benchmark::State& state, bool owned) {
  Register();
  Engine engine;
  TweenManager tweens;
  std::vector<float> values(500, 0.0f);
  GameObject* owner = engine.CreateGameObject("Owner");
  for (float& value : values) {
    auto tween = tweens.ToFloat([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 2.0f);
    tween->SetLoops(Tween::kForever, LoopType::Yoyo);
    if (owned) tween->SetOwner(*owner);
  }
  for (auto _ : state) tweens.Update(1.0f / 60, 1.0f / 60);
  benchmark::DoNotOptimize(values.data());
}
void BM_StepOf500OwnedTweens(benchmark::State& state) { StepTweens(state, true); }
void BM_StepOf500UnownedTweens(benchmark::State& state) { StepTweens(state, false); }
BENCHMARK(BM_StepOf500OwnedTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepOf500UnownedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tr
