/*
 * Takes Progression, HardProgression, EventData and SkinShop records through RecordFormat's byte
 * form and checks what comes back. RoundTrip handles the plain cases by writing a record and
 * reading it with the same type. Other tests put something between the two halves: a reader for a
 * different class, a changed library name, or a stream built by hand. Refused input is expected to
 * surface as nrbf::FormatError, both when reading and when writing. The helpers for hash capacity
 * and type names are checked directly.
 */
#include "persistence/record_format.h"

#include <gtest/gtest.h>

#include "crafted_streams.h"
#include "samples.h"

namespace tr {
namespace {

template <typename T>
T RoundTrip(const T& record) {
  std::vector<std::uint8_t> bytes;
  RecordFormat<T>::Write(record, bytes);
  return RecordFormat<T>::Read(bytes);
}

TEST(RecordFormat, EveryRecordRoundTrips) {
  EXPECT_EQ(RoundTrip(Progression{}), Progression{});
  EXPECT_EQ(RoundTrip(test::SampleProgression()), test::SampleProgression());
  EXPECT_EQ(RoundTrip(test::SampleProgression500()), test::SampleProgression500());
  EXPECT_EQ(RoundTrip(HardProgression{}), HardProgression{});
  EXPECT_EQ(RoundTrip(test::SampleHard()), test::SampleHard());
  EXPECT_EQ(RoundTrip(EventData{}), EventData{});
  EXPECT_EQ(RoundTrip(test::SampleEvent()), test::SampleEvent());
  EXPECT_EQ(RoundTrip(SkinShop{}), SkinShop{});
  EXPECT_EQ(RoundTrip(test::SampleShop()), test::SampleShop());
  // A default shop already makes skin 0 available, so the list is cleared by hand to cover an
  // empty purchases array.
  SkinShop none;
  none.purchases.clear();
  EXPECT_EQ(RoundTrip(none), none);
}

TEST(RecordFormat, ExtremeValuesRoundTrip) {
  Progression p;
  p.currentLevel = INT32_MIN;
  p.lastOpenLevel = INT32_MAX;
  // A level key may be negative, and both scores may sit at the lower end of the 32-bit range.
  p.records[-1] = {INT32_MIN, INT32_MIN};
  EXPECT_EQ(RoundTrip(p), p);
  EventData e;
  // The format stores string lengths seven bits to a byte. 300 is 2 * 128 + 44, so the prefix is
  // 0xAC 0x02. The empty key covers a length of zero.
  e.Set("", std::string(300, 'x'));  // a length prefix of two bytes
  e.Set("empty", std::string());
  EXPECT_EQ(RoundTrip(e), e);
}

TEST(RecordFormat, RootOfAnotherClassIsRejected) {
  std::vector<std::uint8_t> shop;
  RecordFormat<SkinShop>::Write(test::SampleShop(), shop);
  EXPECT_THROW(RecordFormat<Progression>::Read(shop), nrbf::FormatError);
  EXPECT_THROW(RecordFormat<HardProgression>::Read(shop), nrbf::FormatError);
  EXPECT_THROW(RecordFormat<EventData>::Read(shop), nrbf::FormatError);
  std::vector<std::uint8_t> progression;
  RecordFormat<Progression>::Write(test::SampleProgression(), progression);
  EXPECT_THROW(RecordFormat<SkinShop>::Read(progression), nrbf::FormatError);
  EXPECT_THROW(RecordFormat<HardProgression>::Read(progression), nrbf::FormatError);
  EXPECT_EQ(RootClassName(progression), "Progression");
}

// The acceptance goes one way: a derived root can be read as Progression, while the test above
// shows that a Progression root is refused by the HardProgression reader. The cast limits the
// comparison to the base part.
TEST(RecordFormat, HardProgressionReadsAsItsBaseClass) {
  std::vector<std::uint8_t> bytes;
  RecordFormat<HardProgression>::Write(test::SampleHard(), bytes);
  EXPECT_EQ(RecordFormat<Progression>::Read(bytes), static_cast<const Progression&>(test::SampleHard()));
}

TEST(RecordFormat, DuplicateEventKeysFailToWrite) {
  EventData e;
  // The list is assigned directly because Set replaces the value of a key that exists and so could
  // not produce this duplicate.
  e.parameters = {{"a", 1}, {"a", 2}};
  std::vector<std::uint8_t> bytes;
  EXPECT_THROW(RecordFormat<EventData>::Write(e, bytes), nrbf::FormatError);
}

TEST(RecordFormat, AnyLibraryNameIsAccepted) {
  std::vector<std::uint8_t> bytes;
  RecordFormat<Progression>::Write(test::SampleProgression(), bytes);
  std::string text(bytes.begin(), bytes.end());
  std::string ours(kGameLibrary);
  std::string other = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  other.resize(ours.size(), ' ');  // same length keeps the length prefixes valid
  // Each search starts again from the beginning, so the loop ends only because the replacement
  // differs from kGameLibrary.
  for (std::size_t at; (at = text.find(ours)) != std::string::npos;) text.replace(at, ours.size(), other);
  std::vector<std::uint8_t> renamed(text.begin(), text.end());
  EXPECT_EQ(RecordFormat<Progression>::Read(renamed), test::SampleProgression());
}

TEST(RecordFormat, HashCapacityFollowsDotNetGrowth) {
  // Seen from Mono: 1..3 -> 3, 4..7 -> 7, 8 -> 17, 18 -> 37, 38 -> 89, 500 -> 919, 1932 -> 4049.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37},
                                       {38, 89}, {90, 197}, {500, 919}, {1932, 4049}};
  // The capacity follows repeated growth, not the smallest prime that fits. 500 entries pass
  // through 3, 7, 17, 37, 89, 197 and 431 before 919, each step being a prime at least twice the
  // last. Pairs such as 7 and 8 test both sides of a step.
  for (auto [count, capacity] : cases) EXPECT_EQ(DotNetHashCapacity(count), capacity) << count;
}

TEST(RecordFormat, AssemblyNamesAreStrippedFromTypeNames) {
  EXPECT_EQ(nrbf::StripAssemblyNames("System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib, Version=4.0.0.0],"
                                     "[Progression+LevelResult, Assembly-CSharp, Version=0.0.0.0]]"),
            "System.Collections.Generic.Dictionary`2[[System.Int32],[Progression+LevelResult]]");
  // Nested arguments lose their assembly parts at both depths, x inside and y outside, while the
  // trailing array brackets stay.
  EXPECT_EQ(nrbf::StripAssemblyNames("A`1[[B`1[[C, x]], y]][]"), "A`1[[B`1[[C]]]][]");
  EXPECT_EQ(nrbf::StripAssemblyNames("Progression"), "Progression");
  // A crafted name nested 100,000 deep is refused, in bounded stack.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "[[";
  EXPECT_THROW(nrbf::StripAssemblyNames(deep), nrbf::FormatError);
}

// Other writers may give each pair and each result a class record of its own.
TEST(RecordFormat, ResultsWithAClassRecordEachRead) {
  Progression p = RecordFormat<Progression>::Read(test::ProgressionWithAClassPerResult(40));
  EXPECT_EQ(p.currentLevel, 40);
  EXPECT_EQ(p.lastOpenLevel, 41);
  // The size is asserted before the lookup because indexing records with an absent key adds an
  // entry, as the -1 key above does.
  ASSERT_EQ(p.records.size(), 40u);
  EXPECT_EQ(p.records[39], Progression::LevelResult(9, 11));
}

}  // namespace
}  // namespace tr
