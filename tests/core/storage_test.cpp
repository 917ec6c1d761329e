/*
 * Exercises the key-value store and the file functions on real files, in a temporary folder that
 * is made anew for each test. Store tests write through one instance and read through another, so
 * that the values seen come from disk and not from memory. Faults are real as well: bad contents,
 * names too long, failing reads, a file size limit, a second process writing, and no free handles.
 * The common rule is that a failure is reported and leaves the data already on disk intact.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "resource_limits.h"
#include <algorithm>
#include <optional>

#include "platform/core/log.h"
#include "platform/storage/file_system.h"
#include "platform/storage/key_value_store.h"

namespace tr {
namespace {

class Storage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps the folders of different tests apart; whatever an aborted earlier run
    // left there is removed first.
    folder = std::filesystem::temp_directory_path() /
             ("twinroad-storage-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(Storage, TheStoreSurvivesARestart) {
  {
    // The inner scope ends this store before the next one opens the file, as a restart would.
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
  // `again` is still alive here, so a fresh store missing the key shows that DeleteKey had already
  // written the file.
  EXPECT_FALSE(KeyValueStore(folder / "prefs.json").HasKey("level"));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.tmp"));
}

// Each bad file is kept beside the others: a second one never overwrites the first.
TEST_F(Storage, AnUnreadableFileGivesDefaultsOneErrorAndIsKeptAsBad) {
  // In turn: not JSON, JSON but not an object, text where an integer belongs, and two integers too
  // large for 32 bits, the last also beyond signed 64 bits.
  const char* junk[] = {"{not json", "[1, 2]", R"({"int": {"a": "text"}})", R"({"int": {"a": 99999999999}})",
                        R"({"int": {"a": 18446744073709551615}})"};
  const char* kept[] = {"prefs.json.bad", "prefs.json.bad.2", "prefs.json.bad.3", "prefs.json.bad.4", "prefs.json.bad.5"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(junk[i]);
    // Replaces the good file that the previous pass saved at its end. The unnamed stream closes at
    // the end of the statement, so the text is on disk before the store opens it.
    std::ofstream(folder / "prefs.json") << junk[i];
    std::size_t mark = Log::Mark();
    KeyValueStore store(folder / "prefs.json");
    EXPECT_EQ(store.GetInt("a", 4), 4);
    auto lines = Log::Since(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("kept as " + (folder / kept[i]).string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json"));
    // With the bad file moved aside the name is free again, and the same store can save.
    store.SetInt("a", 1);
    EXPECT_EQ(KeyValueStore(folder / "prefs.json").GetInt("a"), 1);
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(*FileSystem::ReadText(folder / kept[i]), junk[i]);
}

// A name too long for ".bad" cannot be renamed: the line says so, and the file stays as it is.
TEST_F(Storage, TheLogTellsWhenABadFileCouldNotBeKept) {
  // 250 letters and ".json" make 255 bytes, the usual limit for a file name on Linux, so the file
  // can be created but ".bad" would take it to 259 and the rename fails.
  auto file = folder / (std::string(250, 'p') + ".json");
  std::ofstream(file) << "{not json";
  std::size_t mark = Log::Mark();
  KeyValueStore store(file);
  EXPECT_FALSE(Log::Contains("kept as", mark));
  EXPECT_TRUE(Log::Contains("could not be renamed to " + file.string() + ".bad and is left in place", mark));
  EXPECT_FALSE(store.SetInt("a", 1));
  EXPECT_EQ(*FileSystem::ReadText(file), "{not json");
}

// A passing failure (here: an I/O error) is not a bad file: the file stays, the store plays
// from defaults and writes nothing over it; once it reads, a write lands on its values.
TEST_F(Storage, AFileThatCannotBeReadNowIsKeptAndWrittenOnlyOnceItReads) {
  ASSERT_TRUE(test::PutFileFailingReads(folder / "prefs.json"));
  KeyValueStore store(folder / "prefs.json");
  EXPECT_EQ(store.GetInt("gems_count"), 0);
  std::string error;
  EXPECT_FALSE(store.SetInt("level", 3, &error));
  EXPECT_NE(error.find("is not written over"), std::string::npos);
  // Still the link: a save that went ahead would have put a regular file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "prefs.json"));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.json.bad"));
  // The fault passes.
  std::filesystem::remove(folder / "prefs.json");
  std::ofstream(folder / "prefs.json") << R"({"int": {"gems_count": 500}})";
  // The same store, which has had no values so far, must read the file before it saves; otherwise
  // gems_count would be lost and the 500 below would not be found.
  EXPECT_TRUE(store.SetInt("settings", -2));
  KeyValueStore again(folder / "prefs.json");
  EXPECT_EQ(again.GetInt("gems_count"), 500);
  EXPECT_EQ(again.GetInt("settings"), -2);
}

TEST_F(Storage, AFailedWriteIsReportedAndKeepsTheOldFile) {
  KeyValueStore store(folder / "prefs.json");
  ASSERT_TRUE(store.SetInt("gems_count", 5));
  std::string error;
  {
    // The limit holds for every file this process writes, so the scope ends it before the checks
    // run.
    test::FileSizeLimit full(4);
    EXPECT_FALSE(store.SetString("name", "a long value", &error));
  }
  EXPECT_NE(error.find("Cannot save preferences"), std::string::npos);
  KeyValueStore again(folder / "prefs.json");
  EXPECT_EQ(again.GetInt("gems_count"), 5);
  EXPECT_FALSE(again.HasKey("name"));
}

// Two processes replacing one file: every read sees one whole version, every save succeeds.
TEST_F(Storage, TwoWritersNeverTearAFile) {
  // Different letters and lengths make a mixture or a cut-off version equal to neither text.
  const std::string mine(4000, 'a'), theirs(6000, 'b');
  auto file = folder / "SaveProgression.dat";
  // The file exists before the fork, so a read that finds nothing counts as torn as well.
  ASSERT_TRUE(FileSystem::WriteAtomic(file, mine));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so it does not go on into TearDown, which would delete the
  // folder under the parent. Its failures reach the parent through the exit code, as a check made
  // in the child would not count in the parent's results.
  if (child == 0) {
    bool ok = true;
    // The write stands before `&& ok`, so one failure does not skip the remaining writes.
    for (int i = 0; i < 150; ++i) ok = FileSystem::WriteAtomic(file, theirs) && ok;
    ::_exit(ok ? 0 : 1);
  }
  int failed = 0, torn = 0;
  for (int i = 0; i < 150; ++i) {
    if (!FileSystem::WriteAtomic(file, mine)) ++failed;
    auto text = FileSystem::ReadText(file);
    if (!text || (*text != mine && *text != theirs)) ++torn;
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Left by writers that were killed mid-save: removed when the folder is opened, except those
// of a process that still runs.
TEST_F(Storage, StaleTemporaryFilesAreRemoved) {
  std::filesystem::create_directories(folder / "Data");
  // The number before the dash is the writer's process id. This one is the test's own and so is
  // running, while 999999999 and 999999998 are above the highest id Linux hands out.
  const std::string live = "SaveProgression.dat." + std::to_string(::getpid()) + "-1.tmp";
  for (auto name : {"prefs.json.tmp", "prefs.json.999999999-3.tmp", "Data/SaveProgression.dat.tmp",
                    "Data/Shop.dat.999999998-1.tmp", "Data/notes.txt"})
    std::ofstream(folder / name) << "x";
  std::ofstream(folder / "Data" / live) << "x";
  FileSystem::RemoveStaleTemporaries(folder);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order. Sorted by bytes, the capital S comes before the small
  // n.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{live, "notes.txt"}));
}

TEST_F(Storage, FileHelpers) {
  auto nested = folder / "Data" / "deep";
  ASSERT_TRUE(FileSystem::CreateDirectories(nested));
  std::vector<std::uint8_t> bytes{1, 2, 3, 4};
  ASSERT_TRUE(FileSystem::WriteBytes(nested / "f.dat", bytes));
  // open-or-create writes from the start without truncating
  ASSERT_TRUE(FileSystem::WriteBytes(nested / "f.dat", std::vector<std::uint8_t>{9}));
  EXPECT_EQ(*FileSystem::ReadBytes(nested / "f.dat"), (std::vector<std::uint8_t>{9, 2, 3, 4}));
  // Unlike WriteBytes, this replaces the whole content: the result is "xy", with nothing left of
  // the four bytes.
  ASSERT_TRUE(FileSystem::WriteAtomic(nested / "f.dat", std::string("xy")));
  EXPECT_EQ(*FileSystem::ReadText(nested / "f.dat"), "xy");
  std::string error;
  EXPECT_FALSE(FileSystem::WriteAtomic(folder / "no" / "such" / "f.dat", std::string("z"), &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos);
  EXPECT_TRUE(FileSystem::DeleteRecursive(folder / "Data"));
  EXPECT_FALSE(FileSystem::DirectoryExists(folder / "Data"));
  EXPECT_FALSE(FileSystem::ReadBytes(folder / "gone").has_value());
}

TEST_F(Storage, ReadsTellMissingFilesFromFoldersAndFailures) {
  std::filesystem::create_directories(folder / "a folder");
  EXPECT_EQ(FileSystem::Read(folder / "gone").status, FileSystem::ReadStatus::Missing);
  // A missing parent folder also counts as Missing, not as a failure.
  EXPECT_EQ(FileSystem::Read(folder / "gone" / "deeper").status, FileSystem::ReadStatus::Missing);
  auto asFile = FileSystem::Read(folder / "a folder");
  EXPECT_EQ(asFile.status, FileSystem::ReadStatus::NotAFile);
  EXPECT_EQ(asFile.error, (folder / "a folder").string() + ": is a folder, not a file");
  EXPECT_FALSE(FileSystem::ReadText(folder / "a folder"));
  std::ofstream(folder / "big") << "0123456789";
  // The second argument is the largest size accepted, itself included: ten bytes are refused at 9
  // and read at 10.
  EXPECT_EQ(FileSystem::Read(folder / "big", 9).status, FileSystem::ReadStatus::TooLarge);
  EXPECT_EQ(FileSystem::Read(folder / "big", 10).bytes.size(), 10u);
  ASSERT_TRUE(test::PutFileFailingReads(folder / "failing"));
  EXPECT_EQ(FileSystem::Read(folder / "failing").status, FileSystem::ReadStatus::Failed);
  // Comes last because it holds the handles until the test body ends; they are free again before
  // TearDown removes the folder. The file is there and readable, so the status must be Failed and
  // not Missing.
  test::NoFreeFileHandles exhausted;
  EXPECT_EQ(FileSystem::Read(folder / "big").status, FileSystem::ReadStatus::Failed);
}

}  // namespace
}  // namespace tr
