/*
 * Gives each core test a clean start: registered types, an empty journal and an empty asset folder
 * named after the test.
 */
#include "core_fixture.h"

#include <fstream>

#include "platform/core/asset_database.h"
#include "platform/core/type_registry.h"

namespace tr::test {

std::vector<std::string>& Probe::Journal() {
  // Created on first use and shared by all probes, so entries pile up until SetUp clears them.
  static std::vector<std::string> journal;
  return journal;
}

void CoreTest::SetUp() {
  RegisterCoreTypes();
  TypeRegistry::Instance().RegisterComponent<Probe>().Method("Bump", &Probe::Bump);
  Probe::Journal().clear();
  assets = std::filesystem::temp_directory_path() /
           ("twinroad-core-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // An interrupted run may have left files under the same name.
  std::filesystem::remove_all(assets);
  std::filesystem::create_directories(assets);
  AssetDatabase::SetRoot(assets);
  AssetDatabase::Clear();
}

void CoreTest::TearDown() {
  AssetDatabase::Clear();
  std::filesystem::remove_all(assets);
}

void CoreTest::WriteAsset(const std::string& path, const std::string& text) {
  std::filesystem::path file = assets / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace tr::test
