/*
 * Takes and refuses holds on a data folder, first inside the test process and then with the
 * launcher run as a child process, and last checks what booting a game removes from such a folder.
 * The fixture gives a test two empty sibling folders, so contention on one can be set against free
 * use of the other. A hold lasts as long as the object Acquire returned, so scopes and resets
 * decide when a folder is free again.
 */
#include "platform/storage/data_folder_lock.h"

#include <gtest/gtest.h>

#include "app/game_app.h"

#include <cstdio>
#include <fstream>
#include <random>

namespace tr {
namespace {

struct LauncherRun {
  int exitCode;
  std::string output;
};

// Goes through the shell, which joins stderr to stdout, so output holds both streams. The folder
// is put in single quotes, so its path must not contain one.
LauncherRun RunLauncher(const std::filesystem::path& dataDir) {
  std::string command = std::string(TWINROAD_LAUNCHER) + " --headless --scene smoke --frames 2 --assets " +
                        TWINROAD_ASSET_DIR + " --data-dir '" + dataDir.string() + "' 2>&1";
  LauncherRun run{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  int status = ::pclose(pipe);
  // WEXITSTATUS has a meaning just for a normal exit; a child ended by a signal gives -1, which
  // matches neither the 0 nor the 1 expected below.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("twinroad-lock-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_ / "a");
    std::filesystem::create_directories(root_ / "b");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_;
};

// Engines on different folders do not meet; a second holder of one folder is refused until
// the first lets go.
TEST_F(DataFolderLockTest, OneHolderPerFolder) {
  std::string error;
  auto a = DataFolderLock::Acquire(root_ / "a", &error);
  auto b = DataFolderLock::Acquire(root_ / "b", &error);
  ASSERT_TRUE(a && b) << error;
  EXPECT_FALSE(DataFolderLock::Acquire(root_ / "a", &error));
  EXPECT_EQ(error, "Another Twinroad is already running on the data folder " + (root_ / "a").string());
  a.reset();
  EXPECT_TRUE(DataFolderLock::Acquire(root_ / "a", &error));
}

TEST_F(DataFolderLockTest, ASecondGameOnTheSameFolderIsRefusedWithOneLine) {
  {
    std::string error;
    auto running = DataFolderLock::Acquire(root_ / "a", &error);
    ASSERT_TRUE(running) << error;
    LauncherRun refused = RunLauncher(root_ / "a");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.output, "Another Twinroad is already running on the data folder " + (root_ / "a").string() + "\n");
    LauncherRun elsewhere = RunLauncher(root_ / "b");
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.output;
  }
  // The hold ended with the block above, so the launcher can now take the same folder.
  LauncherRun after = RunLauncher(root_ / "a");
  EXPECT_EQ(after.exitCode, 0) << after.output;
}

// What writers killed mid-save left goes when a game opens the folder.
TEST_F(DataFolderLockTest, OpeningTheDataFolderClearsStaleTemporaries) {
  std::filesystem::create_directories(root_ / "a" / "Data");
  // Two of the names carry a number pair and one does not, and two lie in the subfolder, so
  // clearing the root alone would not pass.
  for (auto name : {"prefs.json.999999999-1.tmp", "Data/SaveProgression.dat.999999999-2.tmp", "Data/Shop.dat.tmp"})
    std::ofstream(root_ / "a" / name) << "x";
  AppOptions options;
  options.dataDir = root_ / "a";
  GameApp app(options);
  std::string error;
  ASSERT_TRUE(app.Boot(&error)) << error;
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "a" / "Data"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "a" / "prefs.json.999999999-1.tmp"));
}

}  // namespace
}  // namespace tr
