// Boxes on the floor, the shapes a vehicle's step keeps out of, and what is tested against them.
#include <gtest/gtest.h>

#include <cmath>

#include "floor_boxes.h"

namespace {

using tesk::actor::FloorBox;

RTFVector2D P(float x, float z) { return RTFVector2D{x, z}; }

// A box 2 wide and 1 deep about (1, 1), turned a quarter round: it spans x 0.5 to 1.5, z 0 to 2.
FloorBox TurnedBox() {
  const RTFVector2D corners[4] = {P(1.5f, 0), P(1.5f, 2), P(0.5f, 2), P(0.5f, 0)};
  return FloorBox::FromCorners(corners);
}

TEST(FloorBoxes, APointIsInsideBeyondATouchAndItsDistanceIsToTheNearestSide) {
  const FloorBox box = TurnedBox();
  EXPECT_EQ(box.halfAcross, 1.0f);
  EXPECT_EQ(box.halfAlong, 0.5f);
  EXPECT_TRUE(box.Grown(0.1f).Holds(P(0.45f, 1)));
  EXPECT_FALSE(box.Holds(P(0.45f, 1)));
  EXPECT_FALSE(box.Holds(P(0.5f, 1))) << "on its side";
  EXPECT_NEAR(box.DistanceTo(P(2.5f, 3)), std::sqrt(2.0f), 1e-5f);
  EXPECT_EQ(box.DistanceTo(P(1, 1)), 0.0f);
}

TEST(FloorBoxes, OverlapsAreDepthsAndTouchesAreNone) {
  const FloorBox box = TurnedBox();
  const RTFVector2D beside[4] = {P(1.5f, 0), P(2.5f, 0), P(2.5f, 2), P(1.5f, 2)};
  const RTFVector2D into[4] = {P(1.3f, 0), P(2.3f, 0), P(2.3f, 2), P(1.3f, 2)};
  EXPECT_NEAR(tesk::actor::Overlap(box, FloorBox::FromCorners(beside)), 0.0f, 1e-6f);
  EXPECT_NEAR(tesk::actor::Overlap(box, FloorBox::FromCorners(into)), 0.2f, 1e-5f);
  EXPECT_NEAR(tesk::actor::Overlap(box, P(2, 1), 0.4f), -0.1f, 1e-5f) << "a circle short of it";
  EXPECT_NEAR(tesk::actor::Overlap(box, P(1.4f, 1), 0.3f), 0.4f, 1e-5f) << "a circle about a point inside it";
}

// Segments that cross, touch or miss: a crossing passes from one side to the other of each; a
// meeting also takes in a touch of an end and a run along the same line.
TEST(FloorSegments, ACrossingPassesThroughAndAMeetingAlsoTakesATouch) {
  using tesk::actor::FloorSegment;
  const FloorSegment wall{P(0, 0), P(2, 0)};
  struct Case {
    const char* what;
    FloorSegment leg;
    bool crosses, meets;
  } const cases[] = {
      {"through its middle", {P(1, -1), P(1, 1)}, true, true},
      {"through it aslant", {P(0.2f, -0.5f), P(1.8f, 0.5f)}, true, true},
      {"ending on it", {P(1, -1), P(1, 0)}, false, true},
      {"from its end", {P(2, 0), P(3, 1)}, false, true},
      {"along it, overlapping", {P(1, 0), P(3, 0)}, false, true},
      {"along its line, short of it", {P(2.5f, 0), P(3, 0)}, false, false},
      {"beyond its end", {P(2.5f, -1), P(2.5f, 1)}, false, false},
      {"short of it", {P(1, -1), P(1, -0.1f)}, false, false},
      {"beside it", {P(0, 0.5f), P(2, 0.5f)}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tesk::actor::SegmentsCross(c.leg, wall), c.crosses) << c.what;
    EXPECT_EQ(tesk::actor::SegmentsCross(wall, c.leg), c.crosses) << c.what << ", the other way round";
    EXPECT_EQ(tesk::actor::SegmentsMeet(c.leg, wall), c.meets) << c.what;
  }
}

}  // namespace
