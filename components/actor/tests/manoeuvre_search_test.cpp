// The search for a manoeuvre over a vehicle's poses, on floors of a few walls: it finds the backing
// and turning a way of points does not hold, each piece clear and short, and gives up within its
// bound where no pose meets the goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "actor_frame.h"
#include "kivo/support/matrix.h"
#include "manoeuvre_search.h"
#include "vehicle_track.h"

namespace {

using namespace tesk::actor;

constexpr float kGurney = -2.4f;  // its segment trails behind its placement
constexpr float kPiece = 0.1f;

// A wall as a rectangle on the floor (x from x0 to x1, z from z0 to z1).
struct Wall {
  float x0, z0, x1, z1;
};

// The vehicle as three circles along its segment, 0.35 m about.
bool PoseClear(const std::vector<Wall>& walls, const RTFMatrix4x4& frame, float length) {
  for (const float along : {0.0f, length * 0.5f, length}) {
    RTFVector3D at{};
    kivo::Mat4TransformPoint(frame, RTFVector3D{0.0f, 0.0f, along, 1.0f}, &at);
    for (const Wall& wall : walls) {
      const float dx = std::max({wall.x0 - at.x, 0.0f, at.x - wall.x1});
      const float dz = std::max({wall.z0 - at.z, 0.0f, at.z - wall.z1});
      if (std::hypot(dx, dz) < 0.35f) return false;
    }
  }
  return true;
}

// The check of a step: every frame it passes through clear of the walls.
MoveCheck ClearOf(const std::vector<Wall>& walls) {
  return [walls](const RTFMatrix4x4&, std::span<const RTFMatrix4x4> through) {
    return std::all_of(through.begin(), through.end(),
                       [&](const RTFMatrix4x4& frame) { return PoseClear(walls, frame, kGurney); });
  };
}

RTFMatrix4x4 Facing(float x, float z, float forwardX, float forwardZ) {
  RTFMatrix4x4 frame;
  kivo::Mat4Identity(&frame);
  SetHeading(&frame, RTFVector3D{forwardX, 0.0f, forwardZ, 0.0f});
  SetRow(&frame, kPositionRow, RTFVector3D{x, 0.0f, z, 1.0f});
  return frame;
}

constexpr size_t kExpansions = 600;

RTFVector2D PlacementOf(const RTFMatrix4x4& frame) { return RTFVector2D{frame.m[3][0], frame.m[3][2]}; }

// A dead-end corridor 1.2 m wide along x, closed at x = 0, opening at x = 4 into an open floor: a
// gurney deep in it facing its dead end must back out onto the open floor to turn about.
const std::vector<Wall> kDeadEnd{{-1.0f, -1.1f, 4.0f, -0.6f}, {-1.0f, 0.6f, 4.0f, 1.1f}, {-1.0f, -1.1f, 0.0f, 1.1f}};

TEST(ManoeuvreSearch, BacksOutOfADeadEndToTurnAboutEachPieceClearAndShort) {
  const RTFMatrix4x4 from = Facing(1.0f, 0.0f, -1.0f, 0.0f);
  const PoseGoal goal{{7.0f, 0.0f}, 0.2f, RTFVector2D{1.0f, 0.0f}, 0.3f};
  const auto clear = ClearOf(kDeadEnd);
  const auto frames = SearchManoeuvre(from, kGurney, {goal}, clear, kPiece, 160, kExpansions);
  ASSERT_TRUE(frames && !frames->empty());
  RTFMatrix4x4 before = from;
  bool backed = false;
  for (const RTFMatrix4x4& frame : *frames) {
    EXPECT_TRUE(PoseClear(kDeadEnd, frame, kGurney));
    EXPECT_LE(Apart(PoseOf(before), PoseOf(frame), kGurney), kPiece + 1e-4f);
    const RTFVector2D a = PlacementOf(before), b = PlacementOf(frame);
    backed |= (b.x - a.x) * before.m[2][0] + (b.y - a.y) * before.m[2][2] < -1e-3f;
    before = frame;
  }
  EXPECT_TRUE(backed) << "facing the dead end it must back";
  const RTFVector2D end = PlacementOf(frames->back());
  EXPECT_LE(std::hypot(end.x - goal.at.x, end.y - goal.at.y), goal.within);
  EXPECT_GE(frames->back().m[2][0], std::cos(goal.headingWithin) - 1e-6f) << "facing out, as the goal asks";
}

TEST(ManoeuvreSearch, FindsNoneWhereNoPoseMeetsTheGoalOrTheBoundIsTooShort) {
  const RTFMatrix4x4 from = Facing(1.0f, 0.0f, -1.0f, 0.0f);
  std::vector<Wall> closed = kDeadEnd;
  closed.push_back(Wall{4.0f, -1.1f, 4.5f, 1.1f});  // the corridor walled up
  const auto inClosed = ClearOf(closed);
  const PoseGoal out{{7.0f, 0.0f}, 0.2f, std::nullopt};
  EXPECT_FALSE(SearchManoeuvre(from, kGurney, {out}, inClosed, kPiece, 160, kExpansions));
  const auto open = ClearOf(kDeadEnd);
  ASSERT_TRUE(SearchManoeuvre(from, kGurney, {out}, open, kPiece, 160, kExpansions));
  EXPECT_FALSE(SearchManoeuvre(from, kGurney, {out}, open, kPiece, 10, kExpansions)) << "the poses it may keep";
  EXPECT_FALSE(SearchManoeuvre(from, kGurney, {out}, open, kPiece, 160, 10)) << "the poses it may go on from";
  const auto none =
      SearchManoeuvre(from, kGurney, {PoseGoal{{1.1f, 0.0f}, 0.2f, std::nullopt}}, open, kPiece, 160, kExpansions);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty()) << "standing at its goal it has nothing to do";
}

// Gone on a few poses at a time, as across a held-up vehicle's frames, the search finds the same
// manoeuvre as at once, searching until then, and gives up after its bound in all.
TEST(ManoeuvreSearch, GoneOnInPiecesItFindsWhatItFindsAtOnce) {
  const RTFMatrix4x4 from = Facing(1.0f, 0.0f, -1.0f, 0.0f);
  const PoseGoal out{{7.0f, 0.0f}, 0.2f, RTFVector2D{1.0f, 0.0f}, 0.3f};
  const auto clear = ClearOf(kDeadEnd);
  const auto atOnce = SearchManoeuvre(from, kGurney, {out}, clear, kPiece, 160, kExpansions);
  ASSERT_TRUE(atOnce);
  ManoeuvreSearch inPieces(from, kGurney, {out}, clear, kPiece, 160, kExpansions);
  int pieces = 1;
  while (inPieces.GoOn(10) == ManoeuvreSearch::State::kSearching) ++pieces;
  EXPECT_GT(pieces, 1) << "it took more than one piece";
  ASSERT_EQ(inPieces.state(), ManoeuvreSearch::State::kFound);
  ASSERT_EQ(inPieces.frames().size(), atOnce->size());
  for (size_t i = 0; i < atOnce->size(); ++i)
    EXPECT_EQ(PlacementOf(inPieces.frames()[i]).x, PlacementOf((*atOnce)[i]).x) << "frame " << i;
  ManoeuvreSearch bounded(from, kGurney, {out}, clear, kPiece, 160, 25);
  EXPECT_EQ(bounded.GoOn(10), ManoeuvreSearch::State::kSearching);
  EXPECT_EQ(bounded.GoOn(10), ManoeuvreSearch::State::kSearching);
  EXPECT_EQ(bounded.GoOn(10), ManoeuvreSearch::State::kNone) << "25 poses in all";
}

// Set off from several poses at once, it goes on from those that lead anywhere: from one standing
// in a wall, which no step leaves, and one in the dead end, it backs out from the latter; from two in
// walls it reaches no pose but those.
TEST(ManoeuvreSearch, SetOffFromSeveralPosesItGoesOnFromThoseThatLeadOn) {
  const RTFMatrix4x4 inAWall = Facing(1.0f, -0.85f, -1.0f, 0.0f), inTheDeadEnd = Facing(1.0f, 0.0f, -1.0f, 0.0f);
  const PoseGoal out{{7.0f, 0.0f}, 0.2f, std::nullopt};
  const auto clear = ClearOf(kDeadEnd);
  const RTFMatrix4x4 starts[] = {inAWall, inTheDeadEnd};
  ManoeuvreSearch search(starts, kGurney, {out}, clear, kPiece, 160, kExpansions);
  ASSERT_EQ(search.GoOn(kExpansions), ManoeuvreSearch::State::kFound);
  ASSERT_FALSE(search.frames().empty());
  EXPECT_LE(Apart(PoseOf(inTheDeadEnd), PoseOf(search.frames().front()), kGurney), kPiece + 1e-4f);
  const RTFMatrix4x4 walledIn[] = {inAWall, Facing(1.0f, 0.85f, -1.0f, 0.0f)};
  ManoeuvreSearch stuck(walledIn, kGurney, {out}, clear, kPiece, 160, kExpansions);
  EXPECT_EQ(stuck.GoOn(kExpansions), ManoeuvreSearch::State::kNone);
  EXPECT_EQ(stuck.reached(), 2u);
}

// Of several goals it goes to one it can reach: backed out of the dead end, a gurney facing it can
// come to none facing back in where it stands, but to one facing out on the open floor.
TEST(ManoeuvreSearch, MeetsAnyOfItsGoals) {
  const RTFMatrix4x4 from = Facing(1.0f, 0.0f, -1.0f, 0.0f);
  const auto clear = ClearOf(kDeadEnd);
  const PoseGoal facingOutInIt{{1.0f, 0.0f}, 0.2f, RTFVector2D{1.0f, 0.0f}, 0.3f};
  const PoseGoal facingOutBeyond{{7.0f, 0.0f}, 0.2f, RTFVector2D{1.0f, 0.0f}, 0.3f};
  EXPECT_FALSE(SearchManoeuvre(from, kGurney, {facingOutInIt}, clear, kPiece, 160, kExpansions));
  const auto frames = SearchManoeuvre(from, kGurney, {facingOutInIt, facingOutBeyond}, clear, kPiece, 160, kExpansions);
  ASSERT_TRUE(frames && !frames->empty());
  const RTFVector2D end = PlacementOf(frames->back());
  EXPECT_LE(std::hypot(end.x - 7.0f, end.y), 0.2f);
}

// Two beds with a 2 m gap between them stand 1.5 m off a wall, open floor behind them: a gurney
// facing the gap from the open floor turns through it into the strip behind the beds, to either side.
// Led by its placement alone, the search drove the placement into the strip again and again, its
// far end unable to follow, and went on from some 16000 poses; led by whichever end has farther to
// go, it finds the turn within a few hundred.
TEST(ManoeuvreSearch, ThroughAGapIntoAStripBehindItWithinAFewHundredPoses) {
  const std::vector<Wall> walls{{-3.0f, 0.0f, -1.0f, 1.0f}, {1.0f, 0.0f, 3.0f, 1.0f}, {-8.0f, -2.0f, 8.0f, -1.5f},
                                {-8.5f, -2.0f, -8.0f, 6.0f}, {8.0f, -2.0f, 8.5f, 6.0f}};
  const RTFMatrix4x4 from = Facing(0.0f, 3.0f, 0.0f, -1.0f);
  for (const float side : {-1.0f, 1.0f}) {
    const PoseGoal inTheStrip{{4.0f * side, -0.75f}, 0.2f, RTFVector2D{side, 0.0f}, 0.3f};
    const auto frames = SearchManoeuvre(from, kGurney, {inTheStrip}, ClearOf(walls), kPiece, 160, kExpansions);
    ASSERT_TRUE(frames && !frames->empty()) << "to the side " << side;
    const RTFVector2D end = PlacementOf(frames->back());
    EXPECT_LE(std::hypot(end.x - inTheStrip.at.x, end.y - inTheStrip.at.y), inTheStrip.within);
  }
}

// A strip 1.6 m wide with a 1.3-m doorway in its south side, walled at both ends, a room beyond the
// doorway: a gurney in the strip facing east, its placement 2.5 m past the doorway, is to come
// through into the room facing south. Backing and turning on the spot it reaches every pose it can
// and none of them in the doorway; with arcs among its steps it steers round into it, each piece
// clear and short.
TEST(ManoeuvreSearch, IntoADoorwayInAStripsSideOnlyArcsSteerIt) {
  const std::vector<Wall> walls{{-8.0f, 0.8f, 8.0f, 1.3f},   {-8.0f, -0.9f, -0.65f, -0.8f},
                                {0.65f, -0.9f, 8.0f, -0.8f}, {-8.5f, -6.0f, -8.0f, 1.3f},
                                {8.0f, -6.0f, 8.5f, 1.3f},   {-8.5f, -6.5f, 8.5f, -6.0f}};
  const RTFMatrix4x4 from = Facing(2.5f, 0.0f, 1.0f, 0.0f);
  const PoseGoal inTheRoom{{0.0f, -2.4f}, 0.2f, RTFVector2D{0.0f, -1.0f}, 0.7f};
  constexpr size_t kBound = 6000;
  ManoeuvreSearch onTheSpot(from, kGurney, {inTheRoom}, ClearOf(walls), kPiece, 160, kBound);
  EXPECT_EQ(onTheSpot.GoOn(kBound), ManoeuvreSearch::State::kNone);
  EXPECT_LT(onTheSpot.reached(), kBound) << "it went on from every pose it reached";
  ManoeuvreSearch steering(from, kGurney, {inTheRoom}, ClearOf(walls), kPiece, 160, kBound, kPoseCell,
                           ManoeuvreSteps::kWithArcs);
  ASSERT_EQ(steering.GoOn(kBound), ManoeuvreSearch::State::kFound);
  ASSERT_FALSE(steering.frames().empty());
  RTFMatrix4x4 before = from;
  for (const RTFMatrix4x4& frame : steering.frames()) {
    EXPECT_TRUE(PoseClear(walls, frame, kGurney));
    EXPECT_LE(Apart(PoseOf(before), PoseOf(frame), kGurney), kPiece + 1e-4f);
    before = frame;
  }
  const RTFVector2D end = PlacementOf(steering.frames().back());
  EXPECT_LE(std::hypot(end.x - inTheRoom.at.x, end.y - inTheRoom.at.y), inTheRoom.within);
}

}  // namespace
