/*
 * Exercises a loader that reads its record when constructed and writes it back on Save, using
 * files in a Data folder below the temporary one. A restart is played by constructing another
 * loader for the same file. Failures follow two paths: an unreadable file is logged, removed and
 * replaced by the defaults, while a failed save is logged and leaves both the old file and the
 * record in memory as they were. Log checks start at mark_, which a test moves forward when it
 * provokes more than one failure.
 */
#include "persistence/progress_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "persistence/progress_deleter.h"
#include "platform/core/log.h"
#include "samples.h"

namespace tr {
namespace {

using Bytes = std::vector<std::uint8_t>;

class ProgressLoaderTest : public ::testing::Test {
 protected:
  std::filesystem::path DataPath(const std::string& name) const { return folder_.Path() / "Data" / name; }
  // Dereferences the result unchecked, so call it only for a file that is known to exist.
  Bytes FileBytes(const std::string& name) const { return *FileSystem::ReadBytes(DataPath(name)); }
  // Goes around the loader to place arbitrary bytes, and creates the folder itself because
  // constructing a loader does not.
  void PutFile(const std::string& name, const Bytes& bytes) const {
    std::filesystem::create_directories(folder_.Path() / "Data");
    std::ofstream(DataPath(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
  }
  // Matches the full path, so a line about another file does not count.
  bool LoggedUnreadable(const std::string& name) const {
    return Log::Contains("[CRITICAL] Can't read progress!" + DataPath(name).string(), mark_);
  }

  test::TempDataFolder folder_;
  std::size_t mark_ = Log::Mark();
};

TEST_F(ProgressLoaderTest, FirstStartGivesDefaultsAndWritesNothingUntilSave) {
  ProgressLoader<Progression> loader(test::SampleProgression());
  EXPECT_EQ(loader.Data(), test::SampleProgression());
  EXPECT_EQ(loader.Path(), DataPath("SaveProgression.dat"));
  // Even the folder must be absent: construction may read but must not create anything.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "Data"));
  loader.Save();
  EXPECT_TRUE(FileSystem::Exists(DataPath("SaveProgression.dat")));
  // The temporary name used while saving must not be left behind.
  EXPECT_FALSE(std::filesystem::exists(DataPath("SaveProgression.dat.tmp")));
}

TEST_F(ProgressLoaderTest, EveryRecordSurvivesARestart) {
  {
    // The braces matter: with Progression() this line would declare a function instead of a
    // loader.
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
  // Empty defaults are passed in, so the sample values can come only from the files.
  EXPECT_EQ(ProgressLoader<Progression>(Progression{}).Data(), test::SampleProgression());
  EXPECT_EQ(ProgressLoader<HardProgression>(HardProgression{}).Data(), test::SampleHard());
  EXPECT_EQ(ProgressLoader<EventData>(EventData{}).Data(), test::SampleEvent());
  EXPECT_EQ(ProgressLoader<SkinShop>("CubesFinish", SkinShop{}).Data(), test::SampleShop());
  EXPECT_TRUE(FileSystem::Exists(DataPath("SaveHardProgression.dat")));
  EXPECT_TRUE(FileSystem::Exists(DataPath("SaveEventData.dat")));
  EXPECT_TRUE(FileSystem::Exists(DataPath("CubesFinish.dat")));
  EXPECT_FALSE(Log::Contains("[CRITICAL]", mark_));
}

// Each unreadable file gives the defaults, the line with its path, and is removed.
TEST_F(ProgressLoaderTest, UnreadableFilesGiveDefaultsAndAreRemoved) {
  Bytes progression, shop;
  RecordFormat<Progression>::Write(test::SampleProgression(), progression);
  RecordFormat<SkinShop>::Write(test::SampleShop(), shop);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The damage ranges from no bytes at all to a single missing byte at the end. The shop record is
  // a well-formed stream whose root has the wrong class.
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
    // Moves the mark for each case, otherwise the line logged by the previous case would satisfy
    // the check.
    mark_ = Log::Mark();
    ProgressLoader<Progression> loader(Progression{});
    EXPECT_EQ(loader.Data(), Progression{});
    EXPECT_TRUE(LoggedUnreadable("SaveProgression.dat"));
    EXPECT_FALSE(FileSystem::Exists(loader.Path()));
    // The loader must stay usable after the failure: it saves a good file, and a new loader reads
    // it.
    loader.Data() = test::SampleProgression();
    loader.Save();
    EXPECT_EQ(ProgressLoader<Progression>(Progression{}).Data(), test::SampleProgression());
  }
}

TEST_F(ProgressLoaderTest, TrailingBytesAfterTheMessageEndAreIgnored) {
  Bytes bytes;
  RecordFormat<Progression>::Write(test::SampleProgression500(), bytes);
  Bytes older = bytes;
  // Write has to replace the contents of bytes, not append to them; otherwise the copy below would
  // run past the end of older.
  RecordFormat<Progression>::Write(test::SampleProgression(), bytes);
  std::copy(bytes.begin(), bytes.end(), older.begin());  // a shorter stream over a longer one
  PutFile("SaveProgression.dat", older);
  EXPECT_EQ(ProgressLoader<Progression>(Progression{}).Data(), test::SampleProgression());
  EXPECT_FALSE(Log::Contains("[CRITICAL]", mark_));
}

TEST_F(ProgressLoaderTest, SaveReplacesTheWholeFile) {
  ProgressLoader<Progression> loader(test::SampleProgression500());
  loader.Save();
  // The second record is much shorter than the 500 levels saved first, so any tail left from the
  // old file would break the byte comparison.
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
  // The duplicate was added straight to the vector because Set would have replaced the existing
  // "time". This copy shows later that the failed save did not touch the record.
  EventData changed = loader.Data();
  loader.Save();
  EXPECT_TRUE(Log::Contains("[CRITICAL] duplicate event parameter time", mark_));
  EXPECT_EQ(FileBytes("SaveEventData.dat"), before);
  EXPECT_EQ(loader.Data(), changed);

  // The file cannot be written: its temporary name is taken by a folder.
  loader.Data() = EventData{};
  // The inner folder x keeps the temporary name from being cleared by a plain remove, which fails
  // on a folder that is not empty.
  std::filesystem::create_directories(DataPath("SaveEventData.dat.tmp") / "x");
  // The first failure already logged a critical line, so the mark has to move before the second.
  mark_ = Log::Mark();
  loader.Save();
  EXPECT_TRUE(Log::Contains("[CRITICAL] ", mark_));
  EXPECT_EQ(FileBytes("SaveEventData.dat"), before);
  EXPECT_EQ(loader.Data(), EventData{});
}

TEST_F(ProgressLoaderTest, ASaveWithoutAFolderLogsAndGoesOn) {
  // An ordinary file called Data makes creating the folder fail, which is a different failure from
  // the blocked temporary name above.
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
  // The loaders keep their records, so a later Save brings the file back.
  EXPECT_EQ(a.Data(), test::SampleShop());
  EXPECT_EQ(ProgressLoader<SkinShop>("A", SkinShop{}).Data(), SkinShop{});
  // The folder is gone by now, so this Save has to create it again.
  a.Save();
  EXPECT_EQ(ProgressLoader<SkinShop>("A", SkinShop{}).Data(), test::SampleShop());
}

}  // namespace
}  // namespace tr
