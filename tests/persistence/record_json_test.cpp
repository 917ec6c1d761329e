/*
 * Converts written record bytes to JSON and back, and checks the exact JSON text and the errors
 * for bad input. The round trip starts and ends in the byte form, so RecordFormat supplies both
 * the input and the expected result. Errors are expected as std::invalid_argument with a message
 * that names the offending field, level or class.
 */
#include "record_json.h"

#include <gtest/gtest.h>

#include "persistence/record_format.h"
#include "samples.h"

namespace tr::records_tool {
namespace {

template <typename T>
void ExpectJsonRoundTrip(const T& record) {
  std::vector<std::uint8_t> bytes;
  RecordFormat<T>::Write(record, bytes);
  Json json = RecordToJson(bytes);
  EXPECT_EQ(json["class"], RecordFormat<T>::kClassName);
  // Comparing bytes is stricter than comparing records: a change in the order of entries would
  // show too. The json passed here still contains its "class" key, which must agree with the class
  // name given.
  EXPECT_EQ(RecordFromJson(json["class"], json), bytes) << json.dump();
}

TEST(RecordJson, EveryRecordGoesToJsonAndBackUnchanged) {
  ExpectJsonRoundTrip(test::SampleProgression());
  ExpectJsonRoundTrip(test::SampleHard());
  ExpectJsonRoundTrip(test::SampleEvent());
  ExpectJsonRoundTrip(test::SampleShop());
  ExpectJsonRoundTrip(EventData{});
}

TEST(RecordJson, TheJsonReadsPlainly) {
  std::vector<std::uint8_t> bytes;
  RecordFormat<Progression>::Write(test::SampleProgression(), bytes);
  // The dump is compared as text, so the order of the keys is part of the expectation, with
  // "class" first.
  EXPECT_EQ(RecordToJson(bytes).dump(),
            R"({"class":"Progression","currentLevel":3,"lastOpenLevel":5,"records":[)"
            R"({"level":1,"highscore":10,"maxHighscore":12},{"level":2,"highscore":11,"maxHighscore":11}]})");
}

TEST(RecordJson, BadJsonNamesTheField) {
  struct Case {
    const char* className;
    const char* json;
    const char* message;
  };
  // 4294967296 is 2^32 and would become 0 if cut to 32 bits; 18446744073709551615 is 2^64 - 1 and
  // would become -1 as a signed value. Both must be refused, not wrapped.
  const Case cases[] = {
      {"Progression", R"({"currentLevel":1,"lastOpenLevel":2})", "missing field \"records\""},
      {"Progression", R"({"currentLevel":1.5,"lastOpenLevel":2,"records":[]})", "\"currentLevel\""},
      {"Progression", R"({"currentLevel":4294967296,"lastOpenLevel":2,"records":[]})", "\"currentLevel\""},
      {"Progression", R"({"currentLevel":18446744073709551615,"lastOpenLevel":2,"records":[]})", "\"currentLevel\""},
      {"Progression", R"({"currentLevel":1,"lastOpenLevel":2,"records":[{"level":1,"highscore":1,"maxHighscore":1},)"
                      R"({"level":1,"highscore":2,"maxHighscore":2}]})",
       "listed twice"},
      {"SkinShop", R"({"class":"Progression","current":0,"purchases":[]})", "\"class\""},
      {"SkinShop", R"({"current":0,"purchases":["a"]})", "\"purchases\""},
      {"EventData", R"({"parameters":{"x":true}})", "\"x\""},
      {"Settings", R"({})", "unknown record class"},
  };
  for (const Case& c : cases) {
    try {
      RecordFromJson(c.className, Json::parse(c.json));
      // This line is reached only when nothing was thrown. An exception of another type is not
      // caught below and fails the whole test.
      ADD_FAILURE() << c.json;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tr::records_tool
