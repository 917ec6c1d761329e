/*
 * Checks ProgressLoader against real files in a temporary data folder: what it loads, writes, logs
 * and removes. Tests put a file in place, through PutFile or an earlier Save, then build a loader
 * and compare its record, the file and the log. Two kinds of failure are kept apart: a file that
 * reads but does not decode is removed, while one that cannot be opened or read stays and is not
 * saved over. Building a second loader for the same record plays the part of a restart.
 */
#include "persistence/progress_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "../core/resource_limits.h"
#include "persistence/progress_deleter.h"
#include "platform/core/log.h"
#include "samples.h"

namespace tr {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ProgressLoaderTest : public ::testing::Test {
 protected:
  std::filesystem::path DataPath(const std::string& name) const { return folder_.Path() / "Data" / name; }
  // The result is dereferenced unchecked, so the file must exist and be readable.
  Bytes FileBytes(const std::string& name) const { return *FileSystem::ReadBytes(DataPath(name)); }
  void PutFile(const std::string& name, const Bytes& bytes) const {
    std::filesystem::create_directories(folder_.Path() / "Data");
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before a loader opens it.
    std::ofstream(DataPath(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
  }
  bool LoggedUnreadable(const std::string& name) const {
    // The path follows the exclamation mark without a space. The search starts at mark_, so tests
    // with several steps move the mark forward to leave earlier lines out.
    return Log::Contains("[CRITICAL] Can't read progress!" + DataPath(name).string(), mark_);
  }

  // Declared before mark_ and so built first, which leaves log lines from setting up the folder
  // outside the search.
  test::TempDataFolder folder_;
  std::size_t mark_ = Log::Mark();
};

TEST_F(ProgressLoaderTest, FirstStartGivesDefaultsAndWritesNothingUntilSave) {
  // The sample is passed as the default, and with no file present the loader returns it. Not even
  // the Data folder is made before the first Save.
  ProgressLoader<Progression> loader(test::SampleProgression());
  EXPECT_EQ(loader.Data(), test::SampleProgression());
  EXPECT_EQ(loader.Path(), DataPath("SaveProgression.dat"));
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "Data"));
  loader.Save();
  EXPECT_TRUE(FileSystem::Exists(DataPath("SaveProgression.dat")));
  EXPECT_FALSE(std::filesystem::exists(DataPath("SaveProgression.dat.tmp")));
}

TEST_F(ProgressLoaderTest, EveryRecordSurvivesARestart) {
  {
    // The loaders are gone at the end of this block. The ones below start from empty defaults, so
    // the samples can only come back from the files.
    ProgressLoader<Progression> p(Progression{});
    p.Data() = test::SampleProgression();
    p.Save();
    ProgressLoader<HardProgression> h(HardProgression{});
    h.Data() = test::SampleHard();
    h.Save();
    ProgressLoader<EventData> e(EventData{});
    e.Data() = test::SampleEvent();
    e.Save();
    ProgressLoader<SkinShop> s("CubesFinish", SkinShop{});
    s.Data() = test::SampleShop();
    s.Save();
  }
  EXPECT_EQ(ProgressLoader<Progression>(Progression{}).Data(), test::SampleProgression());
  EXPECT_EQ(ProgressLoader<HardProgression>(HardProgression{}).Data(), test::SampleHard());
  EXPECT_EQ(ProgressLoader<EventData>(EventData{}).Data(), test::SampleEvent());
  EXPECT_EQ(ProgressLoader<SkinShop>("CubesFinish", SkinShop{}).Data(), test::SampleShop());
  // Loaders built without a name save under "Save" and the record's type; the shop passes a name,
  // which is used as it is.
  EXPECT_TRUE(FileSystem::Exists(DataPath("SaveHardProgression.dat")));
  EXPECT_TRUE(FileSystem::Exists(DataPath("SaveEventData.dat")));
  EXPECT_TRUE(FileSystem::Exists(DataPath("CubesFinish.dat")));
  EXPECT_FALSE(Log::Contains("[CRITICAL]", mark_));
}

// Each unreadable file gives the defaults, the line with its path, and is removed.
TEST_F(ProgressLoaderTest, UnreadableFilesGiveDefaultsAndAreRemoved) {
  Bytes progression, shop;
  // Valid streams are made first: one is cut short in two ways, the other is whole but of the
  // wrong type, which counts as unreadable too.
  RecordFormat<Progression>::Write(test::SampleProgression(), progression);
  RecordFormat<SkinShop>::Write(test::SampleShop(), shop);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"cut in the middle", Bytes(progression.begin(), progression.begin() + progression.size() / 2)},
      {"missing message end", Bytes(progression.begin(), progression.end() - 1)},
      {"a shop record", shop},
      {"not a stream", Bytes{'h', 'e', 'l', 'l', 'o'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile("SaveProgression.dat", c.bytes);
    // A new mark for each case, or the line logged by the first would satisfy the others.
    mark_ = Log::Mark();
    ProgressLoader<Progression> loader(Progression{});
    EXPECT_EQ(loader.Data(), Progression{});
    EXPECT_TRUE(LoggedUnreadable("SaveProgression.dat"));
    EXPECT_FALSE(FileSystem::Exists(loader.Path()));
    // Once the bad file is gone the loader is not blocked: the next Save writes a file that reads
    // back.
    loader.Data() = test::SampleProgression();
    loader.Save();
    EXPECT_EQ(ProgressLoader<Progression>(Progression{}).Data(), test::SampleProgression());
  }
}

TEST_F(ProgressLoaderTest, TrailingBytesAfterTheMessageEndAreIgnored) {
  Bytes bytes;
  RecordFormat<Progression>::Write(test::SampleProgression500(), bytes);
  Bytes older = bytes;
  // This counts on Write replacing what bytes held. If it appended, the result would be longer
  // than older and the copy below would run past its end.
  RecordFormat<Progression>::Write(test::SampleProgression(), bytes);
  std::copy(bytes.begin(), bytes.end(), older.begin());  // a shorter stream over a longer one
  PutFile("SaveProgression.dat", older);
  EXPECT_EQ(ProgressLoader<Progression>(Progression{}).Data(), test::SampleProgression());
  EXPECT_FALSE(Log::Contains("[CRITICAL]", mark_));
}

TEST_F(ProgressLoaderTest, SaveReplacesTheWholeFile) {
  // The long record is saved first, so a tail left behind by the shorter one would show in the
  // comparison of bytes.
  ProgressLoader<Progression> loader(test::SampleProgression500());
  loader.Save();
  loader.Data() = test::SampleProgression();
  loader.Save();
  Bytes expected;
  RecordFormat<Progression>::Write(test::SampleProgression(), expected);
  EXPECT_EQ(FileBytes("SaveProgression.dat"), expected);
}

TEST_F(ProgressLoaderTest, AFailedSaveLogsAndKeepsTheOldFileAndTheRecord) {
  ProgressLoader<EventData> loader(test::SampleEvent());
  loader.Save();
  Bytes before = FileBytes("SaveEventData.dat");

  // The record cannot be written: a key twice.
  loader.Data().parameters.emplace_back("time", 5);
  // The sample already has a parameter called time, so the added one is a duplicate. The copy is
  // taken to show that the failed Save leaves the record in memory as it was.
  EventData changed = loader.Data();
  loader.Save();
  EXPECT_TRUE(Log::Contains("[CRITICAL] duplicate event parameter time", mark_));
  EXPECT_EQ(FileBytes("SaveEventData.dat"), before);
  EXPECT_EQ(loader.Data(), changed);

  // The file cannot be written: the disk is full.
  loader.Data() = EventData{};
  mark_ = Log::Mark();
  {
    // The limit lasts for this block, so the checks afterwards run without it.
    test::FileSizeLimit full(8);
    loader.Save();
  }
  EXPECT_TRUE(Log::Contains("[CRITICAL] cannot write", mark_));
  EXPECT_EQ(FileBytes("SaveEventData.dat"), before);
  EXPECT_EQ(loader.Data(), EventData{});
  // One entry means that the failed write left no partial file beside the old one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path() / "Data"), {}), 1);
}

// A file that is there but cannot be read now is no sign of a bad file: it is kept, the
// record plays from its defaults, no save writes over it, and once it reads its record is back.
TEST_F(ProgressLoaderTest, AFileThatCannotBeReadNowIsKeptUntilItCanBe) {
  Bytes saved;
  RecordFormat<Progression>::Write(test::SampleProgression500(), saved);
  // Writing an empty file first also makes the Data folder, which the next line needs.
  PutFile("SaveProgression.dat", {});
  ASSERT_TRUE(test::PutFileFailingReads(DataPath("SaveProgression.dat")));
  std::optional<ProgressLoader<Progression>> loader;
  loader.emplace(Progression{});
  loader->Data().RegiserHighscore(0, {1, 1});
  loader->Save();
  // The link is still there, so neither loading nor saving removed or replaced it.
  EXPECT_TRUE(std::filesystem::is_symlink(DataPath("SaveProgression.dat")));
  // The fault passes: the file reads again.
  std::filesystem::remove(DataPath("SaveProgression.dat"));
  PutFile("SaveProgression.dat", saved);
  EXPECT_TRUE(Log::Contains("[CRITICAL] Can't open progress!" + loader->Path().string(), mark_));
  EXPECT_TRUE(Log::Contains("[CRITICAL] Not saved: " + loader->Path().string(), mark_));
  EXPECT_FALSE(LoggedUnreadable("SaveProgression.dat"));
  // The one result is the highscore registered during the fault.
  EXPECT_EQ(loader->Data().records.size(), 1u);

  // This Save finds the file readable again and takes its record instead of writing. The highscore
  // from the fault is dropped, and the file keeps its bytes.
  loader->Save();
  EXPECT_EQ(loader->Data(), test::SampleProgression500());
  EXPECT_EQ(FileBytes("SaveProgression.dat"), saved);
  // After that, saves write again as usual.
  loader->Data().currentLevel = 1;
  loader->Save();
  EXPECT_EQ(ProgressLoader<Progression>(Progression{}).Data().currentLevel, 1);
}

// Nothing that could not be read as a whole is removed: a folder in the file's place, a file
// far larger than any record (sparse, so it costs no disk).
TEST_F(ProgressLoaderTest, FoldersAndHugeFilesAreKept) {
  const std::pair<const char*, std::function<void(const std::filesystem::path&)>> cases[] = {
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); }},
      {"a 4 GB file", [](const std::filesystem::path& p) {
         std::ofstream(p, std::ios::binary) << "x";
         // The shift needs a 64-bit operand, because 4 GB is one more than 32 bits can hold.
         std::filesystem::resize_file(p, 4ull << 30);
       }}};
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    std::filesystem::create_directories(folder_.Path() / "Data");
    auto path = DataPath("Shop.dat");
    make(path);
    mark_ = Log::Mark();
    ProgressLoader<SkinShop> loader("Shop", test::SampleShop());
    EXPECT_EQ(loader.Data(), test::SampleShop());
    loader.Save();
    EXPECT_TRUE(Log::Contains("[CRITICAL] Can't open progress!" + path.string(), mark_));
    EXPECT_FALSE(LoggedUnreadable("Shop.dat"));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(std::filesystem::is_directory(path), std::filesystem::is_regular_file(path));
    // Cleared away so that the next case can make its own kind of entry at the same path.
    std::filesystem::remove_all(path);
  }
}

TEST_F(ProgressLoaderTest, ASaveWithoutAFolderLogsAndGoesOn) {
  // A plain file named Data keeps the folder from being created, so Save fails before there is a
  // place to write to.
  std::ofstream(folder_.Path() / "Data") << "a file where the folder belongs";
  ProgressLoader<SkinShop> loader("Colors", test::SampleShop());
  loader.Save();
  EXPECT_TRUE(Log::Contains("[CRITICAL] cannot create", mark_));
  EXPECT_EQ(loader.Data(), test::SampleShop());
}

TEST_F(ProgressLoaderTest, DeleteDataRemovesEveryRecordFileButNotTheRecordsInMemory) {
  ProgressDeleter::DeleteData();  // no folder: nothing happens
  ProgressLoader<SkinShop> a("A", test::SampleShop());
  ProgressLoader<SkinShop> b("B", test::SampleShop());
  a.Save();
  b.Save();
  ProgressDeleter::DeleteData();
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "Data"));
  EXPECT_EQ(a.Data(), test::SampleShop());
  // An empty default comes back, so the record is really gone from disk, although loader a still
  // holds it.
  EXPECT_EQ(ProgressLoader<SkinShop>("A", SkinShop{}).Data(), SkinShop{});
  // Saving from memory makes the folder again and brings the record back.
  a.Save();
  EXPECT_EQ(ProgressLoader<SkinShop>("A", SkinShop{}).Data(), test::SampleShop());
}

}  // namespace
}  // namespace tr
