// The reference the sweep judges the walkable meshes by, on small plans whose answers are known
// exactly: free floor and its islands, refusals by reason, shortest ways against their geometric
// lengths, the rooms a body reaches and the doorways' clear widths for a vehicle.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "floor_doorways.h"
#include "floor_reference.h"
#include "vehicle_reach.h"

namespace {

using tesk::actor::FloorBox;
using tesk::actor::FloorPlan;
using tesk::actor::RoomFloor;
using tesk::testing::Doorway;
using tesk::testing::FloorReference;
using tesk::testing::FreePlace;
using tesk::testing::Refusal;

constexpr float kWalker = 0.4f;
constexpr float kPi = 3.14159265f;
constexpr float kExact = 0.01f;  // how far a shortest way may be from its exact length

RTFVector2D P(float x, float z) { return RTFVector2D{x, z}; }

// A room of the outline with a wall on every edge but the openings (each edge by its first point).
RoomFloor Room(std::vector<RTFVector2D> outline, const std::vector<size_t>& openings = {}) {
  RoomFloor room;
  room.walls.assign(outline.size(), true);
  for (size_t edge : openings) room.walls[edge] = false;
  room.outline = std::move(outline);
  return room;
}

FloorBox Box(float x0, float z0, float x1, float z1) {
  const RTFVector2D corners[4] = {P(x0, z0), P(x1, z0), P(x1, z1), P(x0, z1)};
  return FloorBox::FromCorners(corners);
}

// Rooms 5 x 5 m in a row from x = 0 eastward, room i from x = 5i, each joined to the next by a
// doorway in the wall between them from z = 2 to z = 2 + its width.
FloorPlan RoomsInARow(const std::vector<float>& doorways) {
  FloorPlan plan;
  for (size_t i = 0; i <= doorways.size(); ++i) {
    const float x0 = 5.0f * static_cast<float>(i), x1 = x0 + 5.0f;
    std::vector<RTFVector2D> outline{P(x0, 0), P(x1, 0)};
    std::vector<size_t> openings;
    if (i < doorways.size()) {
      openings.push_back(outline.size());
      outline.insert(outline.end(), {P(x1, 2), P(x1, 2 + doorways[i])});
    }
    outline.insert(outline.end(), {P(x1, 5), P(x0, 5)});
    if (i > 0) {
      openings.push_back(outline.size());
      outline.insert(outline.end(), {P(x0, 2 + doorways[i - 1]), P(x0, 2)});
    }
    plan.rooms.push_back(Room(outline, openings));
  }
  return plan;
}

// The length of a string pulled taut from a to b round a circle, wound clockwise (its bearing
// from the centre falling from a's to b's); a and b lie on or outside the circle.
float WoundRound(const RTFVector2D& a, const RTFVector2D& b, const RTFVector2D& centre, float radius) {
  const float da = tesk::actor::Apart(a, centre), db = tesk::actor::Apart(b, centre);
  float sweep = std::atan2(a.y - centre.y, a.x - centre.x) - std::atan2(b.y - centre.y, b.x - centre.x);
  if (sweep < 0.0f) sweep += 2.0f * kPi;
  return std::sqrt(da * da - radius * radius) + std::sqrt(db * db - radius * radius) +
         radius * (sweep - std::acos(radius / da) - std::acos(radius / db));
}

std::vector<size_t> Rooms(std::initializer_list<size_t> rooms) { return rooms; }

TEST(FloorReference, TwoRoomsJoinedByADoorwayAndTheWayBendsRoundItsJamb) {
  const FloorReference floor(RoomsInARow({2.0f}), kWalker);
  EXPECT_EQ(floor.IslandCount(), 1);
  EXPECT_EQ(floor.ReachableRooms(0), Rooms({0, 1}));
  const RTFVector2D from = P(1, 1), to = P(9, 1);
  EXPECT_EQ(floor.WhyNot(from, to), Refusal::kNone);
  const std::optional<float> way = floor.ShortestWay(from, to);
  ASSERT_TRUE(way);
  // Up to the doorway, round the circle of his clearance about its south jamb, and down again.
  EXPECT_NEAR(*way, WoundRound(from, to, P(5, 2), kWalker), kExact);
  // Straight through the doorway's middle.
  EXPECT_NEAR(floor.ShortestWay(P(1, 3), P(9, 3)).value_or(0.0f), 8.0f, kExact);
}

// A doorway 1 m wide lets through a body that fits with a sample's spacing to spare (0.94 m) and
// none wider than it (1.02 m).
TEST(FloorReference, ADoorwayLetsThroughOnlyABodyItsWidthFits) {
  const FloorPlan plan = RoomsInARow({1.0f});
  const RTFVector2D west = P(2.5f, 2.5f), east = P(7.5f, 2.5f);
  for (const float clearance : {0.4f, 0.47f}) {
    const FloorReference floor(plan, clearance);
    EXPECT_EQ(floor.WhyNot(west, east), Refusal::kNone) << clearance;
    EXPECT_NEAR(floor.ShortestWay(west, east).value_or(0.0f), 5.0f, kExact) << clearance;
    EXPECT_EQ(floor.ReachableRooms(0), Rooms({0, 1})) << clearance;
  }
  for (const float clearance : {0.51f, 0.55f}) {
    const FloorReference floor(plan, clearance);
    EXPECT_EQ(floor.WhyNot(west, east), Refusal::kNoWayWideEnough) << clearance;
    EXPECT_FALSE(floor.ShortestWay(west, east)) << clearance;
    EXPECT_EQ(floor.IslandCount(), 2) << clearance;
    EXPECT_EQ(floor.ReachableRooms(0), Rooms({0})) << clearance;
  }
}

// A 10 x 10 m room cut along its diagonal by two long turned boxes, with a gap between their ends
// about (5.025, 5.025), a diagonal of the samples: free floor joins across it only corner to corner
// where the gap is a little wider than the body, and not at all where it is narrower.
TEST(FloorReference, AGapTurnedAcrossTheSamplesLetsABodyThroughItsWidth) {
  const RTFVector2D middle = P(5.025f, 5.025f), along = P(std::sqrt(0.5f), std::sqrt(0.5f));
  const RTFVector2D across = P(along.x, -along.y);
  const auto planWithGap = [&](float gap) {
    FloorPlan plan;
    plan.rooms.push_back(Room({P(0, 0), P(10, 0), P(10, 10), P(0, 10)}));
    for (const float side : {-1.0f, 1.0f}) {
      const float from = side * gap * 0.5f, to = side * (gap * 0.5f + 8.0f);
      RTFVector2D corners[4];
      for (int k = 0; k < 4; ++k) {
        const float u = k == 0 || k == 3 ? from : to, n = k < 2 ? -0.1f : 0.1f;
        corners[k] = P(middle.x + along.x * u + across.x * n, middle.y + along.y * u + across.y * n);
      }
      plan.obstacles.push_back(FloorBox::FromCorners(corners));
    }
    return plan;
  };
  const RTFVector2D west = P(middle.x - across.x * 4, middle.y - across.y * 4);
  const RTFVector2D east = P(middle.x + across.x * 4, middle.y + across.y * 4);
  const FloorReference wider(planWithGap(2 * kWalker + 0.02f), kWalker);
  EXPECT_EQ(wider.WhyNot(west, east), Refusal::kNone);
  EXPECT_NEAR(wider.ShortestWay(west, east).value_or(0.0f), 8.0f, kExact);
  const FloorReference narrower(planWithGap(2 * kWalker - 0.02f), kWalker);
  EXPECT_EQ(narrower.WhyNot(west, east), Refusal::kNoWayWideEnough);
}

// Rooms 0 and 1 each open onto the void between them, x 5 to 7; a corridor north of both joins
// them by doorways. No way crosses the void, and no point in it is a place of the floor.
TEST(FloorReference, NoWayCrossesAnOpeningOntoNoRoom) {
  FloorPlan plan;
  plan.rooms.push_back(Room({P(0, 0), P(5, 0), P(5, 1), P(5, 4), P(5, 5), P(3, 5), P(1, 5), P(0, 5)}, {2, 5}));
  plan.rooms.push_back(Room({P(7, 0), P(12, 0), P(12, 5), P(11, 5), P(9, 5), P(7, 5), P(7, 4), P(7, 1)}, {3, 6}));
  plan.rooms.push_back(Room({P(0, 5), P(1, 5), P(3, 5), P(9, 5), P(11, 5), P(12, 5), P(12, 8), P(0, 8)}, {1, 3}));
  const FloorReference floor(plan, kWalker);
  const RTFVector2D west = P(2.5f, 2.5f), east = P(9.5f, 2.5f);
  EXPECT_EQ(floor.WhyNot(west, east), Refusal::kNone);
  // North through the first doorway, along the corridor and south through the other: far longer
  // than the 7 m across.
  EXPECT_GT(floor.ShortestWay(west, east).value_or(0.0f), 10.0f);
  const std::optional<FreePlace> inTheVoid = floor.FreeNear(P(5.5f, 2.5f));
  ASSERT_TRUE(inTheVoid);
  EXPECT_LT(inTheVoid->at.x, 5.0f) << "on room 0's floor";
}

// Room 2, west of room 0, has walls on every edge; room 3, south of it, opens only onto no room. No
// doorway leads into either or out of it, whatever floor lies near the click.
TEST(FloorReference, ARoomNoDoorwayLeadsIntoIsRefusedForThat) {
  FloorPlan plan = RoomsInARow({2.0f});
  plan.rooms.push_back(Room({P(-5, 0), P(0, 0), P(0, 5), P(-5, 5)}));
  plan.rooms.push_back(Room({P(0, -5), P(5, -5), P(5, -1), P(0, -1)}, {0}));
  const FloorReference floor(plan, kWalker);
  const RTFVector2D inRoom0 = P(2.5f, 2.5f);
  EXPECT_EQ(floor.WhyNot(inRoom0, P(-2.5f, 2.5f)), Refusal::kNoDoorway);
  EXPECT_EQ(floor.WhyNot(inRoom0, P(2.5f, -3)), Refusal::kNoDoorway);
  EXPECT_EQ(floor.WhyNot(P(-2.5f, 2.5f), inRoom0), Refusal::kNoDoorway) << "out of the walled room";
  EXPECT_EQ(floor.WhyNot(inRoom0, P(7.5f, 2.5f)), Refusal::kNone);
  EXPECT_EQ(floor.WhyNot(P(-2.5f, 2.5f), P(-1, 1)), Refusal::kNone) << "within the walled room";
  // Filled by a box, the walled room is still refused for its walls: no click in it would do.
  plan.obstacles.push_back(Box(-5, 0, 0, 5));
  const FloorReference filled(plan, kWalker);
  EXPECT_FALSE(filled.FreeNear(P(-2.5f, 2.5f)));
  EXPECT_EQ(filled.WhyNot(inRoom0, P(-2.5f, 2.5f)), Refusal::kNoDoorway);
  EXPECT_EQ(floor.ReachableRooms(2), Rooms({2}));
  EXPECT_EQ(floor.ReachableRooms(0), Rooms({0, 1}));
  EXPECT_EQ(floor.IslandCount(), 3);
}

// A 2 x 2 m box in the middle of a 10 x 6 m room: the way past it runs round its corners.
TEST(FloorReference, AWayBendsRoundABoxInItsWay) {
  FloorPlan plan;
  plan.rooms.push_back(Room({P(0, 0), P(10, 0), P(10, 6), P(0, 6)}));
  plan.obstacles.push_back(Box(4, 2, 6, 4));
  const FloorReference floor(plan, kWalker);
  const std::optional<float> way = floor.ShortestWay(P(1, 3), P(9, 3));
  ASSERT_TRUE(way);
  // To the box's corner, round it to its side, along the side and down again the same way.
  const float exact = 2.0f * WoundRound(P(1, 3), P(4, 4 + kWalker), P(4, 4), kWalker) + 2.0f;
  EXPECT_NEAR(*way, exact, kExact);
  // The box turned an eighth round, a corner at the north: the way runs round that corner alone.
  FloorPlan turned;
  turned.rooms = plan.rooms;
  const RTFVector2D corners[4] = {P(5, 2), P(6, 3), P(5, 4), P(4, 3)};
  turned.obstacles.push_back(FloorBox::FromCorners(corners));
  const FloorReference round(turned, kWalker);
  EXPECT_NEAR(round.ShortestWay(P(1, 3), P(9, 3)).value_or(0.0f), WoundRound(P(1, 3), P(9, 3), P(5, 4), kWalker),
              kExact);
}

// From below a box round its south-east corner to just beside its east side, for bodies of several
// clearances: the way's bends there run through its first side's direction, where the circle about
// the corner closes. And from a point a hair outside that circle, below the corner.
TEST(FloorReference, AWayRoundABoxsCornerForEveryClearance) {
  FloorPlan plan;
  plan.rooms.push_back(Room({P(0, 0), P(6, 0), P(6, 6), P(0, 6)}));
  const RTFVector2D corner = P(4, 3.5f);
  plan.obstacles.push_back(Box(2, corner.y, corner.x, 4.5f));
  for (const float clearance : {0.4f, 0.45f, 0.5f, 0.85f}) {
    const FloorReference floor(plan, clearance);
    const RTFVector2D to = P(corner.x + clearance + 0.025f, 3.725f);
    const float hair = clearance + 0.002f;
    for (const RTFVector2D& from : {P(3.75f, 2.25f), P(corner.x + hair * 0.5f, corner.y - hair * std::sqrt(0.75f))})
      EXPECT_NEAR(floor.ShortestWay(from, to).value_or(0.0f), WoundRound(to, from, corner, clearance), kExact)
          << clearance << " from " << from.x << ", " << from.y;
  }
}

TEST(FloorReference, AGoalInABoxMovesToTheFreeFloorBesideIt) {
  FloorPlan plan;
  plan.rooms.push_back(Room({P(0, 0), P(10, 0), P(10, 6), P(0, 6)}));
  plan.obstacles.push_back(Box(4, 2, 6, 4));
  const FloorReference floor(plan, kWalker);
  const std::optional<FreePlace> place = floor.FreeNear(P(5, 3.5f));
  ASSERT_TRUE(place);
  // The nearest free floor is beside the box's north side, his clearance from it.
  EXPECT_NEAR(place->at.x, 5.0f, tesk::testing::kFloorSample);
  EXPECT_NEAR(place->at.y, 4.0f + kWalker, tesk::testing::kFloorSample);
  EXPECT_GE(plan.obstacles[0].DistanceTo(place->at), kWalker);
  EXPECT_EQ(floor.WhyNot(P(1, 1), P(5, 3.5f)), Refusal::kNone);
  EXPECT_TRUE(floor.ShortestWay(P(1, 1), P(5, 3.5f)));
  // A free point is its own place.
  const std::optional<FreePlace> free = floor.FreeNear(P(1.23f, 1.17f));
  ASSERT_TRUE(free);
  EXPECT_EQ(free->at.x, 1.23f);
  EXPECT_EQ(free->at.y, 1.17f);
}

// No free floor within reach: deep in a box, beyond the walls (though the floor inside lies within
// reach, it is never reached through a wall), or far from every room.
TEST(FloorReference, APointWithNoFreeFloorWithinReachIsRefusedForThat) {
  FloorPlan plan;
  plan.rooms.push_back(Room({P(0, 0), P(12, 0), P(12, 12), P(0, 12)}));
  plan.obstacles.push_back(Box(3, 3, 11, 11));
  const FloorReference floor(plan, kWalker);
  const RTFVector2D free = P(1, 1);
  for (const RTFVector2D& nowhere : {P(7, 7), P(-0.3f, 5), P(30, 30)}) {
    EXPECT_FALSE(floor.FreeNear(nowhere));
    EXPECT_EQ(floor.WhyNot(free, nowhere), Refusal::kNoFloorAtGoal);
    EXPECT_EQ(floor.WhyNot(nowhere, free), Refusal::kNoFloorAtStart);
    EXPECT_FALSE(floor.ShortestWay(free, nowhere));
  }
  EXPECT_TRUE(floor.FreeNear(P(3.5f, 7))) << "within reach of the box's side";
}

// A cabinet 0.6 by 0.5 m closes a room's north-east corner with gaps of 0.70 and 0.75 m, less than the
// walker's 0.8: a point in the corner, where he stands free only within a few millimetres and cannot
// take a step, has no free floor to start from; nor does the floor past the cabinet count as near
// it, where no step to it keeps him as far off the walls and the cabinet as he stands. A point in
// the cabinet's reach on its open side steps out onto the floor beside it. As a goal, the corner
// goes to the floor nearest it past the cabinet: a click there is taken as near as he fits.
TEST(FloorReference, ACornerABoxClosesHasNoFreeFloorToStartFromButOneToGoTo) {
  FloorPlan plan;
  plan.rooms.push_back(Room({P(0, 0), P(4, 0), P(4, 6), P(0, 6)}));
  plan.obstacles.push_back(Box(2.7f, 4.75f, 3.3f, 5.25f));
  const FloorReference floor(plan, kWalker);
  const RTFVector2D corner = P(3.58f, 5.58f), open = P(1, 1);
  EXPECT_FALSE(floor.FreeNear(corner));
  EXPECT_EQ(floor.WhyNot(corner, open), Refusal::kNoFloorAtStart);
  EXPECT_EQ(floor.WhyNot(P(3.75f, 5.0f), open), Refusal::kNone) << "beside the cabinet's east side";
  const std::optional<FreePlace> goal = floor.GoalNear(corner);
  ASSERT_TRUE(goal);
  EXPECT_GE(plan.obstacles[0].DistanceTo(goal->at), kWalker - tesk::testing::kFloorSample);
  EXPECT_LT(tesk::actor::Apart(goal->at, corner), 1.5f);
  EXPECT_EQ(floor.WhyNot(open, corner), Refusal::kNone);
  EXPECT_TRUE(floor.ShortestWay(open, corner));
}

// Room 2 is reached only through room 1, whose doorway to it is 1 m wide.
TEST(FloorReference, ARoomReachedOnlyThroughAnother) {
  const FloorPlan plan = RoomsInARow({2.0f, 1.0f});
  const FloorReference walker(plan, kWalker);
  EXPECT_EQ(walker.ReachableRooms(0), Rooms({0, 1, 2}));
  EXPECT_EQ(walker.WhyNot(P(2.5f, 2.5f), P(12.5f, 2.5f)), Refusal::kNone);
  // Straight through both doorways.
  EXPECT_NEAR(walker.ShortestWay(P(2.5f, 2.5f), P(12.5f, 2.5f)).value_or(0.0f), 10.0f, kExact);
  // From room 0's north-west corner to room 2's south-east one: straight through the first doorway
  // and round the second's south jamb.
  const RTFVector2D from = P(0.5f, 4.5f), to = P(14.5f, 0.5f);
  EXPECT_NEAR(walker.ShortestWay(from, to).value_or(0.0f), WoundRound(from, to, P(10, 2), kWalker), kExact);

  const FloorReference wide(plan, 0.55f);
  EXPECT_EQ(wide.ReachableRooms(0), Rooms({0, 1}));
  EXPECT_EQ(wide.ReachableRooms(2), Rooms({2}));
  EXPECT_EQ(wide.WhyNot(P(2.5f, 2.5f), P(12.5f, 2.5f)), Refusal::kNoWayWideEnough);
}

// The doorways once each, as wide as between their jambs, narrowed by a box standing within the
// body's length in front of one, not by one farther off nor by one beside it.
TEST(FloorReference, ADoorwaysClearWidthForAVehicle) {
  FloorPlan plan = RoomsInARow({2.0f, 1.0f});
  plan.rooms.push_back(Room({P(0, -5), P(5, -5), P(5, -1), P(0, -1)}, {0}));  // opens onto no room
  plan.obstacles.push_back(Box(8.5f, 2.7f, 9.5f, 3.2f));                    // 0.5 m before the 1-m doorway
  plan.obstacles.push_back(Box(10.5f, 3.5f, 11, 4));                        // beside it
  const std::vector<Doorway> gurney = tesk::testing::Doorways(plan, 2.4f);
  ASSERT_EQ(gurney.size(), 2u);
  EXPECT_EQ(gurney[0].room, 0u);
  EXPECT_EQ(gurney[0].roomBeyond, 1u);
  EXPECT_NEAR(gurney[0].width, 2.0f, 1e-5f);
  EXPECT_NEAR(gurney[0].clearWidth, 2.0f, 1e-5f);
  EXPECT_EQ(gurney[1].roomBeyond, 2u);
  EXPECT_NEAR(gurney[1].width, 1.0f, 1e-5f);
  EXPECT_NEAR(gurney[1].clearWidth, 0.7f, 1e-5f) << "the box stands before its north 0.3 m";
  EXPECT_FALSE(gurney[1].Passes(0.9f));
  EXPECT_TRUE(gurney[1].Passes(0.7f));
  const std::vector<Doorway> shorter = tesk::testing::Doorways(plan, 0.4f);
  ASSERT_EQ(shorter.size(), 2u);
  EXPECT_NEAR(shorter[1].clearWidth, 1.0f, 1e-5f) << "the box stands beyond the body's length";
  EXPECT_TRUE(shorter[1].Passes(0.9f));
}

TEST(FloorReference, AClearanceFinerThanItsSamplesIsRefused) {
  EXPECT_THROW(FloorReference(RoomsInARow({2.0f}), 0.01f), std::invalid_argument);
  EXPECT_THROW(FloorReference(RoomsInARow({2.0f}), NAN), std::invalid_argument);
}

// The gurney by its shape (its push bar 0.9 m wide and a margin) from the west end of a corridor
// 1.2 m wide heading east: it drives the corridor's length; it does not get round a square corner
// into a corridor as narrow, but does where the corner is a room 4 m square; a corridor 1.0 m wide
// has no room for it at all. Its shortest drive straight along an open room is that far.
TEST(VehicleReach, TheGurneyPassesWhereItsWidthFitsAndTurnsWhereItsSweepFits) {
  const auto plan = [](std::vector<RTFVector2D> outline) {
    FloorPlan p;
    p.rooms.push_back(Room(std::move(outline)));
    return p;
  };
  const struct {
    const char* name;
    FloorPlan plan;
    RTFVector2D start, goal;
    bool stands, reaches;
  } cases[] = {
      {"a straight corridor 1.2 m wide", plan({P(0, 0), P(10, 0), P(10, 1.2f), P(0, 1.2f)}), P(3.5f, 0.6f),
       P(9.3f, 0.6f), true, true},
      {"a square corner of two such corridors",
       plan({P(0, 0), P(10, 0), P(10, 10), P(8.8f, 10), P(8.8f, 1.2f), P(0, 1.2f)}), P(3.5f, 0.6f), P(9.4f, 9.3f),
       true, false},
      {"a corner widened to a room 4 m square",
       plan({P(0, 0), P(10, 0), P(10, 10), P(8.8f, 10), P(8.8f, 4), P(6, 4), P(6, 1.2f), P(0, 1.2f)}), P(3.5f, 0.6f),
       P(9.4f, 9.3f), true, true},
      {"a corridor 1.0 m wide", plan({P(0, 0), P(10, 0), P(10, 1.0f), P(0, 1.0f)}), P(3.5f, 0.5f), P(9.3f, 0.5f),
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tesk::testing::VehicleReach reach(c.plan, tesk::testing::GurneyShape());
    const std::optional<uint32_t> start = reach.PoseNear({c.start, P(1, 0)});
    ASSERT_EQ(start.has_value(), c.stands);
    if (!start) continue;
    EXPECT_EQ(reach.NearestReached(*start, c.goal, 0.2f).has_value(), c.reaches);
  }
  const FloorPlan open = plan({P(0, 0), P(12, 0), P(12, 6), P(0, 6)});
  const tesk::testing::VehicleReach reach(open, tesk::testing::GurneyShape());
  const std::optional<uint32_t> start = reach.PoseNear({P(4, 3), P(1, 0)});
  ASSERT_TRUE(start);
  const std::optional<float> drive = reach.ShortestDrive(*start, P(9, 3), tesk::testing::kReachCell, -1.2f);
  ASSERT_TRUE(drive);
  EXPECT_NEAR(*drive, 5.0f, 0.2f);
}

// A wheelchair in an open room facing north, its goal 0.35 m behind its pusher to the south-west:
// by the way its middle goes, it gets its pusher there for about 0.5 m, turning about its middle to face
// the goal, driving and turning back, its middle ending north of the goal; ending as it drives there,
// facing south-west, its middle beyond the goal, the way is the 1.0 m from its middle's start to there.
TEST(VehicleReach, AWheelchairsShortestDriveEndsFacingTheWayGiven) {
  FloorPlan open;
  open.rooms.push_back(Room({P(0, 0), P(10, 0), P(10, 6), P(0, 6)}));
  const tesk::testing::VehicleReach reach(open, tesk::testing::WheelchairShape());
  const std::optional<uint32_t> start = reach.PoseNear({P(5, 3), P(0, 1)});
  ASSERT_TRUE(start);
  const RTFVector2D goal = P(4.75f, 2.75f), southWest = P(-0.42f, -0.91f);
  constexpr float kMiddle = 0.35f;
  const std::optional<float> anyWay = reach.ShortestDrive(*start, goal, tesk::testing::kReachCell, kMiddle);
  const std::optional<float> facing =
      reach.ShortestDrive(*start, goal, tesk::testing::kReachCell, kMiddle, southWest);
  ASSERT_TRUE(anyWay && facing);
  EXPECT_LT(*anyWay, 0.6f);
  const RTFVector2D middleFrom = P(5, 3 + kMiddle), middleTo = P(goal.x + southWest.x * kMiddle, goal.y + southWest.y * kMiddle);
  EXPECT_NEAR(*facing, tesk::actor::Apart(middleFrom, middleTo), 0.15f);
}

}  // namespace
