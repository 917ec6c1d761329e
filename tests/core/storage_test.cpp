/*
 * Tests the key-value store and the file helpers on real files. Each test gets its own temporary
 * folder, emptied before and removed after. Persistence is checked by opening a second store on
 * the same file, which sees only what the first one wrote to disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/storage/file_system.h"
#include "platform/storage/key_value_store.h"

namespace tr {
namespace {

class Storage : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("twinroad-storage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what a run that was cut short may have left, since the folder name is the same each
    // time.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(Storage, TheStoreSurvivesARestart) {
  {
    KeyValueStore store(folder / "prefs.json");
    EXPECT_EQ(store.GetInt("gems_count", 7), 7);
    store.SetInt("gems_count", 120);
    store.SetString("settings", "{\"sound\":true}");
    store.SetInt("level", -3);
  }
  KeyValueStore again(folder / "prefs.json");
  EXPECT_EQ(again.GetInt("gems_count"), 120);
  EXPECT_EQ(again.GetInt("level"), -3);
  EXPECT_EQ(again.GetString("settings"), "{\"sound\":true}");
  EXPECT_EQ(again.GetString("missing", "fallback"), "fallback");
  again.DeleteKey("level");
  // The store named again is still open, so the new one can miss the key only if DeleteKey wrote
  // the file at once.
  EXPECT_FALSE(KeyValueStore(folder / "prefs.json").HasKey("level"));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
}

TEST_F(Storage, AnUnreadableFileGivesDefaultsOneErrorAndIsKeptAsBad) {
  // The four texts fail at different depths: broken JSON, JSON that is not an object, a value of
  // the wrong type, and a number beyond the 32-bit range.
  for (const char* junk : {"{not json", "[1, 2]", R"({"int": {"a": "text"}})", R"({"int": {"a": 99999999999}})"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store opens the file.
    std::ofstream(folder / "prefs.json") << junk;
    std::size_t mark = Log::Mark();
    KeyValueStore store(folder / "prefs.json");
    EXPECT_EQ(store.GetInt("a", 4), 4) << junk;
    auto lines = Log::Since(mark);
    ASSERT_EQ(lines.size(), 1u) << junk;
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.bad")) << junk;
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
    store.SetInt("a", 1);
    EXPECT_EQ(KeyValueStore(folder / "prefs.json").GetInt("a"), 1);
    // Removed so that the check in the next round cannot pass on this round's copy.
    std::filesystem::remove(folder / "prefs.json.bad");
  }
}

TEST_F(Storage, FileHelpers) {
  auto nested = folder / "Data" / "deep";
  ASSERT_TRUE(FileSystem::CreateDirectories(nested));
  std::vector<std::uint8_t> bytes{1, 2, 3, 4};
  ASSERT_TRUE(FileSystem::WriteBytes(nested / "f.dat", bytes));
  // open-or-create writes from the start without truncating
  ASSERT_TRUE(FileSystem::WriteBytes(nested / "f.dat", std::vector<std::uint8_t>{9}));
  // Writing the single byte 9 over 1,2,3,4 replaces the first byte and leaves the other three.
  EXPECT_EQ(*FileSystem::ReadBytes(nested / "f.dat"), (std::vector<std::uint8_t>{9, 2, 3, 4}));
  // An atomic write replaces the whole content, so none of the four old bytes remain.
  ASSERT_TRUE(FileSystem::WriteAtomic(nested / "f.dat", std::string("xy")));
  EXPECT_EQ(*FileSystem::ReadText(nested / "f.dat"), "xy");
  std::string error;
  // WriteAtomic does not create missing parent folders; it fails and fills in the error.
  EXPECT_FALSE(FileSystem::WriteAtomic(folder / "no" / "such" / "f.dat", std::string("z"), &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
  EXPECT_TRUE(FileSystem::DeleteRecursive(folder / "Data"));
  EXPECT_FALSE(FileSystem::DirectoryExists(folder / "Data"));
  EXPECT_FALSE(FileSystem::ReadBytes(folder / "gone").has_value());
}

}  // namespace
}  // namespace tr
