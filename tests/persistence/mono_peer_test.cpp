// Our record files against a real .NET BinaryFormatter (Mono's): it reads what we write into
// classes of the same names and fields, and we read what it writes, byte for byte the same.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>

#include "persistence/record_format.h"
#include "samples.h"

namespace tr {
namespace {

using Bytes = std::vector<std::uint8_t>;

// If the pipe cannot be opened, *status is left as the caller set it, so callers should start it
// at a failure value.
std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  *status = pclose(pipe.release());
  return out;
}

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The two functions hide the record type, which lets records of different classes share one
// vector.
struct Sample {
  std::string file;
  std::function<Bytes()> write;
  std::function<std::string(const Bytes&)> readAndDescribe;
  std::string description;
};

// The write function holds its own copy of the record, so a Sample stays usable after Make
// returns.
template <typename T>
Sample Make(std::string file, T record) {
  return {std::move(file),
          [record] {
            Bytes b;
            RecordFormat<T>::Write(record, b);
            return b;
          },
          [](const Bytes& b) { return test::Describe(RecordFormat<T>::Read(b)); }, test::Describe(record)};
}

// Each name must match a file that the peer writes, since the test below looks for the name plus
// ".dat".
std::vector<Sample> Samples() {
  return {Make("progression_empty", Progression{}),    Make("progression", test::SampleProgression()),
          Make("progression_500", test::SampleProgression500()), Make("hard_empty", HardProgression{}),
          Make("hard", test::SampleHard()),             Make("event_empty", EventData{}),
          Make("event", test::SampleEvent()),           Make("shop_fresh", SkinShop{}),
          Make("shop", test::SampleShop())};
}

class MonoPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Missing tools skip the test, but with the tools present a missing peer is a failure, so a
    // broken build does not pass unnoticed.
    if (std::string(TWINROAD_MCS).empty() || std::string(TWINROAD_MONO).empty())
      GTEST_SKIP() << "mcs or mono is not installed (Debian: mono-mcs, mono-runtime)";
    ASSERT_TRUE(std::filesystem::exists(TWINROAD_MONO_PEER)) << "the peer was not built: " << TWINROAD_MONO_PEER;
  }
  // Error output is merged into the result so that it shows up when the exit status is not 0. One
  // trailing newline is removed because the answer is compared with a Describe string.
  std::string Peer(const std::string& args) {
    int status = -1;
    std::string out = RunCommand(Quote(TWINROAD_MONO) + " " + Quote(TWINROAD_MONO_PEER) + " " + args + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  test::TempDataFolder folder_;
};

TEST_F(MonoPeerTest, WeWriteTheSameBytesAsDotNetAndReadWhatItWrites) {
  // One call writes the files for the whole sample list, so it stays outside the loop.
  Peer("write " + Quote(folder_.Path()));
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.file);
    auto theirs = FileSystem::ReadBytes(folder_.Path() / (s.file + ".dat"));
    // Ends the test when the file is missing, because the lines below dereference the optional.
    ASSERT_TRUE(theirs);
    EXPECT_EQ(s.readAndDescribe(*theirs), s.description);
    EXPECT_EQ(s.write(), *theirs);
  }
}

TEST_F(MonoPeerTest, DotNetReadsWhatWeWrite) {
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.file);
    auto path = folder_.Path() / (s.file + ".ours");
    Bytes bytes = s.write();
    ASSERT_TRUE(FileSystem::WriteBytes(path, bytes));
    EXPECT_EQ(Peer("read " + Quote(path)), s.description);
  }
}

}  // namespace
}  // namespace tr
