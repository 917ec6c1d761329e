/*
 * Feeds JSON to RoadProfile and checks both the parsed values and the exact error text. Parse
 * names the field at fault, while Load puts the file path in front of its message. Both report
 * failure through an empty result and fill in the error argument.
 */
#include "level_content/road_profile.h"

#include <gtest/gtest.h>

namespace tr {
namespace {

TEST(RoadProfile, ParsesPatternAndCap) {
  std::string error;
  auto profile = RoadProfile::Parse(
      nlohmann::json::parse(R"({"pattern": [[1, 0], [-1, 0.5]], "capScheme": [0, 1, 2]})"), error);
  ASSERT_TRUE(profile) << error;
  EXPECT_EQ(profile->pattern, (std::vector<glm::vec2>{{1, 0}, {-1, 0.5f}}));
  // Index 2 is valid although the pattern has two points, since a cap may use 0..2n - 1.
  EXPECT_EQ(profile->capScheme, (std::vector<int>{0, 1, 2}));
}

TEST(RoadProfile, BadProfilesNameTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  // An empty pattern and a missing one share a message. The one-point profiles narrow the cap
  // range to 0..1.
  const Case cases[] = {
      {R"({"pattern": []})", "pattern: expected a non-empty array of [x, y] points"},
      {R"({"capScheme": [0, 1, 2]})", "pattern: expected a non-empty array of [x, y] points"},
      {R"({"pattern": [[1, 0], [1]]})", "pattern[1]: expected [x, y] with two finite numbers"},
      {R"({"pattern": [[1, 0]], "capScheme": [0, 1]})", "capScheme: needs three indices per triangle"},
      {R"({"pattern": [[1, 0]], "capScheme": [0, 1, 2]})", "capScheme[2]: 2 is outside 0..1"},
      {R"({"pattern": [[1, 0]], "capScheme": [0, -1, 1]})", "capScheme[1]: -1 is outside 0..1"},
      {R"({"pattern": [[1, 0]], "capScheme": [0, 1.5, 1]})", "capScheme[1]: expected an integer"},
      {R"({"pattern": [[1, 0]], "cap": []})", "cap: unknown field"},
  };
  for (const Case& c : cases) {
    // A new string per case keeps an old message from passing for the current one.
    std::string error;
    EXPECT_FALSE(RoadProfile::Parse(nlohmann::json::parse(c.json), error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

TEST(RoadProfile, FileErrorsStartWithTheFile) {
  std::string error;
  EXPECT_FALSE(RoadProfile::Load("/nonexistent/kerb.json", error));
  EXPECT_EQ(error, "/nonexistent/kerb.json: cannot be read");
}

}  // namespace
}  // namespace tr
