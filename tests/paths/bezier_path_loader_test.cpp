/*
 * Checks how JSON becomes a BezierPath, in both accepted forms: anchors as plain points with
 * automatic handles, or as objects with explicit ones. Bad input must give an empty result and a
 * message that names the exact field. The file loader adds the path of the file to the front of
 * its message.
 */
#include "platform/paths/bezier_path_loader.h"

#include <gtest/gtest.h>

namespace tr {
namespace {

TEST(BezierPathLoader, ReadsAutomaticAndExplicitPaths) {
  std::string error;
  auto automatic = ParseBezierPath(nlohmann::json::parse(R"({
    "space": "xz", "closed": true, "anchors": [[0, 0, 0], [10, 0, 0], [10, 0, 10]] })"), error);
  ASSERT_TRUE(automatic) << error;
  EXPECT_EQ(automatic->Space(), PathSpace::Xz);
  EXPECT_TRUE(automatic->IsClosed());
  EXPECT_EQ(automatic->NumAnchorPoints(), 3);
  EXPECT_EQ(automatic->Mode(), BezierPath::ControlMode::Automatic);

  // On an open path the first anchor needs no handleIn and the last no handleOut, so both are left
  // out here.
  auto explicitHandles = ParseBezierPath(nlohmann::json::parse(R"({
    "globalUp": [0, 0, 2],
    "anchors": [{"position": [0, 0, 0], "handleOut": [0, 0, 3]},
                {"position": [0, 5, 10], "handleIn": [0, 0, -3]}] })"), error);
  ASSERT_TRUE(explicitHandles) << error;
  EXPECT_EQ(explicitHandles->GetPoint(1), glm::vec3(0, 0, 3));
  // Handles are offsets from their anchor: (0, 5, 10) + (0, 0, -3) = (0, 5, 7).
  EXPECT_EQ(explicitHandles->GetPoint(2), glm::vec3(0, 5, 7));
  // The length 2 given in the JSON is normalized away.
  EXPECT_EQ(explicitHandles->GlobalUp(), glm::vec3(0, 0, 1));
}

TEST(BezierPathLoader, BadPathsNameTheField) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each entry is valid JSON, so the failure comes from the loader's own checks. The object
  // holding just "points" is reported for its unknown field and not for its missing anchors, so
  // the order of those checks matters to the expected text.
  const Case cases[] = {
      {R"([1, 2])", "expected an object"},
      {R"({"anchors": [[0, 0, 0]]})", "anchors: a path needs at least two anchors"},
      {R"({"points": []})", "points: unknown field"},
      {R"({"anchors": [[0, 0, 0], [0, 0]]})", "anchors[1]: expected an array of 3 numbers"},
      {R"({"anchors": [[0, 0, 0], [0, 0, "x"]]})", "anchors[1]: expected an array of 3 finite numbers"},
      {R"({"space": "xy", "anchors": [[0, 0, 0], [0, 0, 1]]})", "space: expected \"xyz\" or \"xz\""},
      {R"({"space": "xz", "anchors": [[0, 0, 0], [0, 1, 1]]})", "anchors[1]: a path in space \"xz\" lies at y = 0"},
      {R"({"anchors": [[1, 1, 1], [1, 1, 1]]})", "anchors: all anchors are at the same point"},
      {R"({"anchors": [{"position": [0, 0, 0], "handleOut": [0, 0, 1]}, [0, 0, 5]]})",
       "anchors[1]: anchors are either all [x, y, z] or all objects with handles"},
      {R"({"anchors": [{"position": [0, 0, 0]}, {"position": [0, 0, 5], "handleIn": [0, 0, -1]}]})",
       "anchors[0].handleOut: missing"},
      {R"({"anchors": [{"position": [0, 0, 0], "handleOut": [0, 0, 1], "bend": 1},
                       {"position": [0, 0, 5], "handleIn": [0, 0, -1]}]})", "anchors[0].bend: unknown field"},
      {R"({"closed": 1, "anchors": [[0, 0, 0], [0, 0, 1]]})", "closed: expected true or false"},
      {R"({"globalUp": [0, 0, 0], "anchors": [[0, 0, 0], [0, 0, 1]]})", "globalUp: must not be zero"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseBezierPath(nlohmann::json::parse(c.json), error)) << c.json;
    // Compares the whole message, so any change of wording in the loader must be made here too.
    EXPECT_EQ(error, c.error) << c.json;
  }
}

TEST(BezierPathLoader, FileErrorsStartWithTheFile) {
  std::string error;
  EXPECT_FALSE(LoadBezierPath("/nonexistent/road.json", error));
  EXPECT_EQ(error, "/nonexistent/road.json: cannot be read");
}

}  // namespace
}  // namespace tr
