/*
 * Gives each test its own engine and an empty asset folder, and removes both afterwards. SetUp
 * points AssetDatabase at the folder before the engine is created, and TearDown undoes the steps
 * with the engine first.
 */
#include "engine_fixture.h"

#include <fstream>

#include "platform/core/asset_database.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween_manager.h"

namespace tr::test {
namespace {
class TweenStep final : public EngineSystem {
 public:
  // Both deltas are passed because tweens set to real time must advance even when the time scale
  // is 0.
  void UpdateTweens() override { TweenManager::Main().Update(Time::deltaTime(), Time::unscaledDeltaTime()); }
};
}  // namespace

void InstallTweenStep(Engine& e) { e.AddSystem(std::make_unique<TweenStep>()); }

void EngineTest::SetUp() {
  RegisterCoreTypes();
  assets = std::filesystem::temp_directory_path() /
           ("twinroad-engine-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Clears leftovers of an earlier run that ended before TearDown.
  std::filesystem::remove_all(assets);
  std::filesystem::create_directories(assets);
  AssetDatabase::SetRoot(assets);
  AssetDatabase::Clear();
  engine = std::make_unique<Engine>();
  InstallTweenStep(*engine);
}

void EngineTest::TearDown() {
  // Tests may already have reset the engine themselves; resetting an empty pointer does nothing.
  engine.reset();
  AssetDatabase::Clear();
  std::filesystem::remove_all(assets);
}

void EngineTest::WriteAsset(const std::string& path, const std::string& text) {
  std::filesystem::path file = assets / path;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // caller loads it.
  std::ofstream(file) << text;
}

void EngineTest::LoadNow(int buildIndex) {
  std::string error;
  ASSERT_TRUE(engine->scenes().LoadSceneNow(buildIndex, &error)) << error;
}

}  // namespace tr::test
