/*
 * Checks that PathCreator turns its serialized fields into a world-space path and keeps the two in
 * step. The anchor and handle fields feed the bezier path, which is sampled into the vertex path
 * returned by path(). Edits go to bezierPath() and take effect with NotifyPathChanged, which also
 * writes them back to the fields so that copies inherit them.
 */
#include "platform/paths/path_creator.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/paths/register_path_types.h"

namespace tr {
namespace {

class PathCreatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Types are registered before any component is created, and the anchors are filled in before a
    // test first asks for the path.
    RegisterCoreTypes();
    RegisterPathTypes();
    holder = engine.CreateGameObject("Road");
    creator = holder->AddComponent<PathCreator>();
    creator->anchors = {{0, 0, 0}, {0, 0, 10}};
  }
  Engine engine;
  GameObject* holder = nullptr;
  PathCreator* creator = nullptr;
};

TEST_F(PathCreatorTest, PathIsInWorldSpaceAndFollowsTheTransform) {
  EXPECT_NEAR(creator->path().GetPointAtDistance(10, EndOfPathInstruction::Stop).z, 10, 1e-3f);
  // No notification follows the move; the next call to path() has to pick up the new transform by
  // itself.
  holder->transform().SetPosition({5, 1, 0});
  glm::vec3 end = creator->path().GetPointAtDistance(10, EndOfPathInstruction::Stop);
  EXPECT_NEAR(end.x, 5, 1e-3f);
  EXPECT_NEAR(end.y, 1, 1e-3f);
  EXPECT_NEAR(end.z, 10, 1e-3f);

  // A parent's move counts too: the path is in world space, not the parent's.
  GameObject* parent = engine.CreateGameObject("Level");
  holder->transform().SetParent(&parent->transform(), true);
  parent->transform().SetPosition({0, 0, 100});
  // The object's own position has not changed since it was parented, so the 100 can come from the
  // parent alone.
  EXPECT_NEAR(creator->path().GetPoint(0).z, 100, 1e-3f);
}

TEST_F(PathCreatorTest, EditingResamplesWritesBackAndTellsListeners) {
  int updates = 0;
  creator->pathUpdated.Add([&] { ++updates; });
  // Reads the length before the edit, so the later 20 shows that an already sampled path was
  // replaced.
  EXPECT_NEAR(creator->path().Length(), 10, 1e-3f);
  creator->bezierPath().MoveAnchor(1, {0, 0, 20});
  creator->NotifyPathChanged();
  // One notification calls the listener once; the MoveAnchor call before it adds no update of its
  // own.
  EXPECT_EQ(updates, 1);
  EXPECT_NEAR(creator->path().Length(), 20, 1e-3f);
  ASSERT_EQ(creator->anchors.size(), 2u);
  EXPECT_EQ(creator->anchors[1], glm::vec3(0, 0, 20));

  // A copy is made from the fields, so it keeps the edit.
  GameObject* copy = engine.Instantiate(*holder);
  EXPECT_NEAR(copy->GetComponent<PathCreator>()->path().Length(), 20, 1e-3f);
}

TEST_F(PathCreatorTest, ExplicitHandlesAreUsedWhenTheyMatchTheAnchors) {
  // Both handles point to +x: the curve bows out to the right.
  creator->handlesIn = {{0, 0, 0}, {4, 0, 0}};
  creator->handlesOut = {{4, 0, 0}, {0, 0, 0}};
  // Each case works on a new copy, whose curve is made from the handle lists as they stand at that
  // moment.
  PathCreator* curve = engine.Instantiate(*holder)->GetComponent<PathCreator>();
  EXPECT_EQ(curve->bezierPath().Mode(), BezierPath::ControlMode::Free);
  // Both inner control points lie at x = 4, so the middle of the curve is at x = 4 * 6 / 8 = 3.
  EXPECT_GT(curve->path().GetPointAtDistance(curve->path().Length() / 2).x, 2.0f);

  creator->handlesIn.pop_back();  // a list that does not match: automatic handles
  PathCreator* straight = engine.Instantiate(*holder)->GetComponent<PathCreator>();
  EXPECT_EQ(straight->bezierPath().Mode(), BezierPath::ControlMode::Automatic);
}

TEST_F(PathCreatorTest, TooFewAnchorsIsAClearError) {
  PathCreator* lonely = engine.CreateGameObject("Lonely")->AddComponent<PathCreator>();
  lonely->anchors = {{1, 2, 3}};
  // The error appears when the path is asked for, not when the anchors are assigned.
  // std::invalid_argument derives from std::logic_error, so it would be accepted too.
  EXPECT_THROW(lonely->path(), std::logic_error);
}

}  // namespace
}  // namespace tr
