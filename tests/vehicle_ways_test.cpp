// A vehicle's way shaped for its drive, on a small floor: a corner sharper than its steering cone,
// where it stops and turns on the spot, stays where the mesh's way put it; a gentle one, which its
// steering cuts, is moved out of its turn, between short legs by no more than they let it cut. A
// way that keeps to floor with room to turn goes round a strip the vehicle's breadth fits but its
// turns do not, keeps to it squared through a doorway, and keeps as far off props as the vehicle's
// own floor. A doorway is taken square on no farther back than the vehicle stands nor on than its
// goal; a goal without room to turn stays only where the vehicle can leave it (backing along its way
// within a bound), and a corner without room to turn is left to the vehicle only near where it
// stands; a sharp corner out of a strip is driven round only where room to turn follows it closely,
// rounded within the steering cone; a way that turns back on itself needs room for the whole turn. A
// goal off the floor as near a walled pocket as floor its start reaches goes to that floor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "doorway_passes.h"
#include "floor_tiling.h"
#include "vehicle_turns.h"
#include "walkable_mesh.h"
#include "walkable_meshes.h"
#include "wide_corners.h"

namespace {

using tesk::actor::FloorBox;
using tesk::actor::FloorPlan;
using tesk::actor::RoomFloor;
using tesk::actor::WalkableMesh;

RTFVector2D P(float x, float z) { return RTFVector2D{x, z}; }

// The gurney, as its plans see it (its mode and steering cone), in one room walled all round: the
// floor its breadth drives on and the floor where it has room to turn.
struct GurneyInARoom {
  explicit GurneyInARoom(std::vector<RTFVector2D> outline) {
    RoomFloor room;
    room.outline = std::move(outline);
    room.walls.assign(room.outline.size(), true);
    plan.rooms = {room};
    w.VehicleMode = kivo::actor::kGurneyDriver;
    w.SteeringConstraint = 50.0f;
    const char16_t* why = u"";
    floor = WalkableMesh::Build(plan, 0.7f, &why);
    turning = WalkableMesh::Build(plan, tesk::actor::TurningRoom(w), &why);
  }
  void Check() const {
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(turning, nullptr);
  }

  FloorPlan plan;
  RTTeskActorWrapper w{};
  std::unique_ptr<WalkableMesh> floor, turning;
};

TEST(VehicleWays, OnlyCornersWithinTheSteeringConeAreMovedOutOfTheirTurns) {
  FloorPlan plan;
  RoomFloor room;
  room.outline = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
  room.walls.assign(4, true);
  plan.rooms = {room};
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> floor = WalkableMesh::Build(plan, 0.7f, &why);
  ASSERT_NE(floor, nullptr);
  const float cone = std::cos(50.0f * 3.14159265f / 180.0f);
  const RTFVector2D corner = P(5, 5);
  const float sinHalf30 = std::sin(15.0f * 3.14159265f / 180.0f);
  const struct {
    const char* name;
    RTFVector2D start, after;
    float moved;  // how far the corner moves out of its turn
  } cases[] = {
      {"a turn of 30 degrees", P(2, 5), P(8, 5 + 3 * std::tan(30.0f * 3.14159265f / 180.0f)), 0.5f * sinHalf30},
      {"a turn of 30 degrees between legs of 0.4 m", P(4.6f, 5), P(5.4f, 5 + 0.4f * std::tan(30.0f * 3.14159265f / 180.0f)),
       0.2f * sinHalf30},
      {"a turn of 120 degrees", P(2, 5), P(3.5f, 5 + 1.5f * std::tan(60.0f * 3.14159265f / 180.0f)), 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RTFVector2D> widened = tesk::actor::WidenCorners(*floor, c.start, {corner, c.after}, 0.5f, cone);
    ASSERT_EQ(widened.size(), 2u);
    EXPECT_NEAR(tesk::actor::Apart(widened[0], corner), c.moved, 0.01f);
  }
}

// A square room with a block in its middle: between the block and the south wall a strip that a
// vehicle's floor (clearance 0.7) keeps and the floor of room to turn (0.9) does not; past the
// block's north side, open floor, unless the block reaches the north wall.
TEST(VehicleWays, AWayKeepingRoomToTurnGoesRoundAStripWhereItHasNone) {
  const struct {
    const char* name;
    float blockNorth;
    bool wayRound;
  } cases[] = {{"open floor north of the block", 8.0f, true}, {"the block up to the north wall", 12.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FloorPlan plan;
    RoomFloor room;
    room.outline = {P(0, 0), P(12, 0), P(12, 12), P(0, 12)};
    room.walls.assign(4, true);
    plan.rooms = {room};
    const RTFVector2D block[4] = {P(3, 1.6f), P(9, 1.6f), P(9, c.blockNorth), P(3, c.blockNorth)};
    plan.obstacles.push_back(FloorBox::FromCorners(block));
    const char16_t* why = u"";
    const std::unique_ptr<WalkableMesh> floor = WalkableMesh::Build(plan, 0.7f, &why);
    const std::unique_ptr<WalkableMesh> turning = WalkableMesh::Build(plan, 0.9f, &why);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(turning, nullptr);
    const RTFVector2D start = P(1.5f, 4), goal = P(10.5f, 4);
    const std::optional<tesk::actor::FloorWay> shortest = floor->Way(start, goal, {});
    ASSERT_TRUE(shortest.has_value());
    ASSERT_LT(shortest->corners[0].y, 1.6f) << "the floor's shortest way runs along the strip";
    const std::optional<std::vector<RTFVector2D>> way =
        tesk::actor::WayKeepingRoomToTurn(plan, *floor, *turning, start, goal, {});
    ASSERT_EQ(way.has_value(), c.wayRound);
    if (!way) continue;
    EXPECT_LT(tesk::actor::Apart(way->back(), goal), 0.01f);
    RTFVector2D from = start;
    for (const RTFVector2D& corner : *way) {
      EXPECT_GE(corner.y, 1.6f) << "a corner in the strip at " << corner.x << ", " << corner.y;
      EXPECT_TRUE(floor->LineClear(from, corner));
      from = corner;
    }
  }
}

// Two rooms, the north one 12 m square with the doorway into the south one at x 9.5 to 11.5 of
// its south wall; in the north room a block whose south side `blockSouth` leaves a strip along the
// south wall.
FloorPlan TwoRooms(float blockSouth) {
  FloorPlan plan;
  RoomFloor north, south;
  north.outline = {P(0, 0), P(9.5f, 0), P(11.5f, 0), P(12, 0), P(12, 12), P(0, 12)};
  north.walls = {true, false, true, true, true, true};
  south.outline = {P(0, -6), P(12, -6), P(12, 0), P(11.5f, 0), P(9.5f, 0), P(0, 0)};
  south.walls = {true, true, true, false, true, true};
  plan.rooms = {north, south};
  const RTFVector2D block[4] = {P(3, blockSouth), P(9, blockSouth), P(9, 8), P(3, 8)};
  plan.obstacles.push_back(FloorBox::FromCorners(block));
  return plan;
}

// A room 12 m by 8 with a bed-sized block in its middle, driven past from its west side to its east
// side: a way kept to floor with room to turn keeps as far off the block as the vehicle's own floor
// does, whether its room to turn measures more than that floor's clearance (the gurney) or less (the
// short wheelchair, whose ends swing little about its middle).
TEST(VehicleWays, AWayKeepingRoomToTurnKeepsTheVehiclesOwnClearanceOffProps) {
  FloorPlan plan;
  RoomFloor room;
  room.outline = {P(0, 0), P(12, 0), P(12, 8), P(0, 8)};
  room.walls.assign(4, true);
  plan.rooms = {room};
  const RTFVector2D corners[4] = {P(5, 3), P(7, 3), P(7, 5), P(5, 5)};
  const FloorBox block = FloorBox::FromCorners(corners);
  plan.obstacles.push_back(block);
  for (const uint32_t mode : {kivo::actor::kGurneyDriver, kivo::actor::kWheelchairPusher}) {
    SCOPED_TRACE(mode == kivo::actor::kGurneyDriver ? "the gurney" : "the wheelchair");
    RTTeskActorWrapper w{};
    w.VehicleMode = mode;
    const float clearance = tesk::actor::ClearanceOf(w);
    const char16_t* why = u"";
    const std::unique_ptr<WalkableMesh> floor = WalkableMesh::Build(plan, clearance, &why);
    const std::unique_ptr<WalkableMesh> turning = WalkableMesh::Build(plan, tesk::actor::TurningRoom(w), &why);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(turning, nullptr);
    const RTFVector2D start = P(2, 4), goal = P(10, 4);
    const std::optional<std::vector<RTFVector2D>> way =
        tesk::actor::WayKeepingRoomToTurn(plan, *floor, *turning, start, goal, {});
    ASSERT_TRUE(way.has_value());
    EXPECT_LT(tesk::actor::Apart(way->back(), goal), 0.01f);
    RTFVector2D from = start;
    for (const RTFVector2D& corner : *way) {
      EXPECT_GE(tesk::actor::Distance(block, FloorBox::Segment(from, corner)), clearance - tesk::actor::kFloorCell)
          << "the leg to " << corner.x << ", " << corner.y;
      from = corner;
    }
  }
}

// From the north room's west part to the south room: the way kept to floor with room to turn, its
// doorway squared with the ways to and from it found as it was, keeps out of the strip south of the
// block, where the floor's shortest way to the doorway runs.
TEST(VehicleWays, AWayKeepingRoomToTurnKeepsItSquaredThroughADoorway) {
  const FloorPlan plan = TwoRooms(1.6f);
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> floor = WalkableMesh::Build(plan, 0.7f, &why);
  const std::unique_ptr<WalkableMesh> turning = WalkableMesh::Build(plan, 0.9f, &why);
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(turning, nullptr);
  const RTFVector2D start = P(1.5f, 4), goal = P(10.5f, -4);
  constexpr float kReach = 2.4f;
  const tesk::actor::WayBetween shortest = [&](const RTFVector2D& a, const RTFVector2D& b) {
    const std::optional<tesk::actor::FloorWay> way = floor->Way(a, b, {});
    return way ? std::optional<std::vector<RTFVector2D>>(way->corners) : std::nullopt;
  };
  const tesk::actor::WayBetween roomy = [&](const RTFVector2D& a, const RTFVector2D& b) {
    return tesk::actor::WayKeepingRoomToTurn(plan, *floor, *turning, a, b, {});
  };
  const std::optional<std::vector<RTFVector2D>> kept = roomy(start, goal);
  ASSERT_TRUE(kept.has_value());
  const auto inStrip = [](const std::vector<RTFVector2D>& way) {
    for (const RTFVector2D& corner : way)
      if (corner.y < 1.6f && corner.y > 0.0f && corner.x > 2.5f && corner.x < 9.5f) return true;
    return false;
  };
  ASSERT_FALSE(inStrip(*kept));
  ASSERT_TRUE(inStrip(tesk::actor::SquareThroughDoorways(*floor, start, *kept, kReach, 0.0f, shortest)))
      << "squared by the floor's shortest ways, it runs along the strip";
  const std::vector<RTFVector2D> squared = tesk::actor::SquareThroughDoorways(*floor, start, *kept, kReach, 0.0f, roomy);
  EXPECT_FALSE(inStrip(squared));
  ASSERT_GE(squared.size(), 3u);
  EXPECT_LT(tesk::actor::Apart(squared.back(), goal), 0.01f);
  // Square on through the doorway's middle, `reach` before and beyond it.
  const auto has = [&](const RTFVector2D& p) {
    for (const RTFVector2D& corner : squared)
      if (tesk::actor::Apart(corner, p) < 0.01f) return true;
    return false;
  };
  EXPECT_TRUE(has(P(10.5f, kReach)) && has(P(10.5f, -kReach)));
  RTFVector2D from = start;
  for (const RTFVector2D& corner : squared) {
    EXPECT_TRUE(floor->LineClear(from, corner)) << corner.x << ", " << corner.y;
    from = corner;
  }
}

// A doorway is taken square on through its middle from the pass's reach before it to its reach
// beyond (and as far again as it is asked to run on), but no farther back than the vehicle stands
// (beside it, it does not drive back to come on again) nor farther on than its goal (a goal nearer
// the doorway is driven to straight from the point the pass starts at, with no turn onto it just
// beyond the doorway, also where the floor's shortest way bends after the doorway, round a jamb 0.4 m
// deep; where no straight line leads there, the pass runs on and comes back).
TEST(VehicleWays, ADoorwayIsTakenSquareOnNoFartherBackThanItStandsNorOnThanItsGoal) {
  FloorPlan jambed = TwoRooms(4.0f);
  const RTFVector2D jamb[4] = {P(11.5f, -0.4f), P(12, -0.4f), P(12, 0), P(11.5f, 0)};
  jambed.obstacles.push_back(FloorBox::FromCorners(jamb));
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> floors[2] = {WalkableMesh::Build(TwoRooms(4.0f), 0.7f, &why),
                                                   WalkableMesh::Build(jambed, 0.7f, &why)};
  ASSERT_NE(floors[0], nullptr);
  ASSERT_NE(floors[1], nullptr);
  constexpr float kReach = 2.4f;
  constexpr float kRunOn = 0.5f;
  const struct {
    const char* name;
    bool jambed;
    RTFVector2D start, goal;
    float runOn;
    std::vector<RTFVector2D> corners;
  } cases[] = {
      {"to a goal 0.75 m beyond, 0.25 m aside", false, P(10, 3.5f), P(10.25f, -0.75f), 0.0f,
       {P(10.5f, kReach), P(10.25f, -0.75f)}},
      {"to a goal 3 m beyond", false, P(10, 3.5f), P(10.25f, -3.0f), 0.0f,
       {P(10.5f, kReach), P(10.5f, -kReach), P(10.25f, -3.0f)}},
      {"to a goal 3.5 m beyond, running on", false, P(10, 3.5f), P(10.25f, -3.5f), kRunOn,
       {P(10.5f, kReach), P(10.5f, -kReach - kRunOn), P(10.25f, -3.5f)}},
      {"to a goal 2.7 m beyond, short of where it would run on to", false, P(10, 3.5f), P(10.25f, -2.7f), kRunOn,
       {P(10.5f, kReach), P(10.25f, -2.7f)}},
      {"from beside the doorway", false, P(11.3f, 1.2f), P(10.5f, -3.0f), 0.0f,
       {P(10.5f, 1.2f), P(10.5f, -kReach), P(10.5f, -3.0f)}},
      {"to a goal 2 m beyond, its way bending round the jamb", true, P(11.2f, 3.0f), P(10.9f, -2.0f), 0.0f,
       {P(10.5f, kReach), P(10.9f, -2.0f)}},
      {"to a goal 2 m beyond, behind the jamb", true, P(11.2f, 3.0f), P(11.0f, -2.0f), 0.0f,
       {P(10.5f, kReach), P(10.5f, -kReach), P(11.0f, -2.0f)}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WalkableMesh& floor = *floors[c.jambed];
    const tesk::actor::WayBetween shortest = [&](const RTFVector2D& a, const RTFVector2D& b) {
      const std::optional<tesk::actor::FloorWay> way = floor.Way(a, b, {});
      return way ? std::optional<std::vector<RTFVector2D>>(way->corners) : std::nullopt;
    };
    const std::optional<std::vector<RTFVector2D>> way = shortest(c.start, c.goal);
    ASSERT_TRUE(way.has_value());
    const std::vector<RTFVector2D> squared =
        tesk::actor::SquareThroughDoorways(floor, c.start, *way, kReach, c.runOn, shortest);
    ASSERT_EQ(squared.size(), c.corners.size());
    for (size_t i = 0; i < squared.size(); ++i) EXPECT_LT(tesk::actor::Apart(squared[i], c.corners[i]), 0.01f) << i;
  }
}

// A room with a pocket 1.6 m wide off its south side, 10 m deep, or 2 m deep and bending east: the
// gurney's floor reaches into the pocket, its floor of room to turn does not. A goal in the pocket
// with no room to turn, where it cannot back straight out to such room, stays where the way there
// from where the gurney stands passes no such room (it leaves the goal as it would leave where it
// stands) or where it backs along that way to such room within kMostBackOut (round the bend, where
// backing straight it would meet the pocket's wall); deeper it is refused.
TEST(VehicleWays, AGoalWithoutRoomToTurnStaysWhereItsWayPassesNoneOrBacksOutToIt) {
  const std::vector<RTFVector2D> deep = {P(0, 0), P(1.6f, 0), P(1.6f, 10), P(6, 10), P(6, 16), P(0, 16)};
  const std::vector<RTFVector2D> bending = {P(0, 4.4f), P(4, 4.4f), P(4, 6), P(1.6f, 6),
                                            P(1.6f, 8), P(6, 8),    P(6, 14), P(0, 14)};
  const struct {
    const char* name;
    const std::vector<RTFVector2D>& outline;
    RTFVector2D start, goal;
    bool kept;
  } cases[] = {{"from within the pocket", deep, P(0.8f, 2), P(0.8f, 3.5f), true},
               {"from the room, 7 m into the pocket", deep, P(3, 13), P(0.8f, 3.0f), true},
               {"from the room, 8.5 m into the pocket", deep, P(3, 13), P(0.8f, 1.5f), false},
               {"from the room, round the pocket's bend", bending, P(3, 11), P(1.2f, 5.2f), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const GurneyInARoom gurney(c.outline);
    ASSERT_NO_FATAL_FAILURE(gurney.Check());
    const std::optional<tesk::actor::FloorWay> way = gurney.floor->Way(c.start, c.goal, {});
    ASSERT_TRUE(way.has_value());
    std::vector<RTFVector2D> corners = way->corners;
    RTFVector2D caught{};
    ASSERT_EQ(tesk::actor::GiveRoomToTurn(gurney.w, *gurney.floor, gurney.turning.get(), c.start, false, &corners, &caught),
              c.kept);
    if (c.kept) EXPECT_LT(tesk::actor::Apart(corners.back(), c.goal), 0.01f);
    else EXPECT_LT(tesk::actor::Apart(caught, c.goal), 0.01f);
  }
}

// A corridor 1.6 m wide, where the gurney's floor of room to turn does not reach, running north and
// then east to a room. Where it stands in the corridor the gurney turns as it can, backing and
// turning, so a sharp corner within its length of it is left to it; one farther on, at the end of a
// length of corridor it drives along, is one it has no room for.
TEST(VehicleWays, ACornerWithoutRoomToTurnIsLeftToTheVehicleOnlyWithinItsLengthOfWhereItStands) {
  const GurneyInARoom gurney({P(0, 0),  P(1.6f, 0), P(1.6f, 6.4f), P(8, 6.4f), P(8, 2),
                  P(14, 2), P(14, 12),  P(8, 12),      P(8, 8),    P(0, 8)});
  ASSERT_NO_FATAL_FAILURE(gurney.Check());
  const RTTeskActorWrapper& w = gurney.w;
  const std::unique_ptr<WalkableMesh>& floor = gurney.floor;
  const std::unique_ptr<WalkableMesh>& turning = gurney.turning;
  const RTFVector2D goal = P(5, 7.2f);
  const struct {
    const char* name;
    RTFVector2D start;
    bool kept;
  } cases[] = {{"1.5 m before the corner", P(0.8f, 5.5f), true}, {"6 m before the corner", P(0.8f, 1), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<tesk::actor::FloorWay> way = floor->Way(c.start, goal, {});
    ASSERT_TRUE(way.has_value());
    ASSERT_GE(way->corners.size(), 2u) << "the way turns the corner";
    std::vector<RTFVector2D> corners = way->corners;
    RTFVector2D caught{};
    ASSERT_EQ(tesk::actor::GiveRoomToTurn(w, *floor, turning.get(), c.start, false, &corners, &caught), c.kept);
    if (!c.kept) {
      EXPECT_LT(caught.y, 8.0f) << "caught at the corner, not the goal";
      EXPECT_GT(caught.y, 6.0f);
      EXPECT_LT(caught.x, 1.6f);
    }
  }
}

// A strip 1.5 m wide, where the gurney's breadth fits but its floor of room to turn does not reach,
// running west from a hall to a part 3 m wide that runs north, or to a second strip as narrow. The way north-west
// out of the strip turns sharper than the gurney's steering where its middle has no room to turn on
// the spot, and no move of the corner gives it any: refused, but where the gurney may drive round
// the corner as it can, kept where its middle, trailing along the way, comes to room to turn within
// its length on; out into the second strip it comes to none.
TEST(VehicleWays, ASharpCornerOutOfAStripIsDrivenRoundOnlyWhereRoomToTurnFollowsItClosely) {
  const struct {
    const char* name;
    float partWidth;
    bool drivenRound;
  } cases[] = {{"into a part 3 m wide", 3.0f, true}, {"into a second strip", 1.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const float w = c.partWidth;
    const GurneyInARoom gurney(
        {P(0, 0), P(12, 0), P(12, 6), P(8, 6), P(8, 1.5f), P(w, 1.5f), P(w, 8), P(0, 8)});
    ASSERT_NO_FATAL_FAILURE(gurney.Check());
    const RTFVector2D start = P(10, 3), goal = P(0.75f, 3.75f);
    const std::optional<tesk::actor::FloorWay> way = gurney.floor->Way(start, goal, {});
    ASSERT_TRUE(way.has_value());
    ASSERT_GE(way->corners.size(), 2u) << "the way turns out of the strip";
    for (const bool drivingRound : {false, true}) {
      SCOPED_TRACE(drivingRound ? "driving round" : "turning on the spot");
      std::vector<RTFVector2D> corners = way->corners;
      RTFVector2D caught{};
      const bool kept = drivingRound && c.drivenRound;
      ASSERT_EQ(tesk::actor::GiveRoomToTurn(gurney.w, *gurney.floor, gurney.turning.get(), start, drivingRound,
                                            &corners, &caught),
                kept);
      if (kept) {
        EXPECT_LT(tesk::actor::Apart(corners.back(), goal), 0.01f);
      } else {
        EXPECT_LT(caught.x, w + 0.5f) << "caught at the strip's end";
        EXPECT_LT(caught.y, 1.5f);
      }
    }
  }
}

// The strip 1.5 m wide of the test above, running west from a hall to a part 3 m wide that runs
// north, and a goal in that part beside the strip's north wall's end. Turning north at the strip's
// end the gurney's middle, trailing along the strip, comes to no room to turn within its length, and
// a turn on the spot there would swing its body against the strip's walls: kept only where it may
// drive round, along the corner rounded into legs that each turn within its steering cone.
TEST(VehicleWays, ASharpCornerOutOfAStripIsRoundedWithinTheSteeringCone) {
  const GurneyInARoom gurney({P(0, 0), P(12, 0), P(12, 6), P(8, 6), P(8, 1.5f), P(3, 1.5f), P(3, 8), P(0, 8)});
  ASSERT_NO_FATAL_FAILURE(gurney.Check());
  const RTFVector2D start = P(10, 3), goal = P(2.25f, 4.5f);
  const std::optional<tesk::actor::FloorWay> way = gurney.floor->Way(start, goal, {});
  ASSERT_TRUE(way.has_value());
  const float cone = std::cos(gurney.w.SteeringConstraint * 3.14159265f / 180.0f);
  for (const bool drivingRound : {false, true}) {
    SCOPED_TRACE(drivingRound ? "driving round" : "turning on the spot");
    std::vector<RTFVector2D> corners = way->corners;
    RTFVector2D caught{};
    ASSERT_EQ(tesk::actor::GiveRoomToTurn(gurney.w, *gurney.floor, gurney.turning.get(), start, drivingRound,
                                          &corners, &caught),
              drivingRound);
    if (!drivingRound) {
      EXPECT_LT(caught.y, 1.5f) << "caught at the strip's end";
      continue;
    }
    EXPECT_LT(tesk::actor::Apart(corners.back(), goal), 0.01f);
    // Every turn from the strip's end on lies within the steering cone.
    std::vector<RTFVector2D> points{start};
    points.insert(points.end(), corners.begin(), corners.end());
    for (size_t k = 1; k + 1 < points.size(); ++k) {
      if (points[k].x > 3.5f) continue;
      const RTFVector2D a = tesk::actor::Unit(points[k - 1], points[k]), b = tesk::actor::Unit(points[k], points[k + 1]);
      EXPECT_GE(a.x * b.x + a.y * b.y, cone - 0.01f) << "the turn at (" << points[k].x << ", " << points[k].y << ")";
    }
  }
}

// An aisle 3 m wide, where the gurney's floor of room to turn runs along its middle, opening north
// into a hall. A way that turns back on itself sweeps the whole turn round the gurney, more than its
// room to turn: a reversal in the aisle is refused, and one near the hall moved on into it, where the
// whole turn fits; a right angle in the aisle stays where it is.
TEST(VehicleWays, AWayTurningBackOnItselfNeedsRoomForTheWholeTurn) {
  const GurneyInARoom gurney({P(2, 0), P(5, 0), P(5, 8), P(7, 8), P(7, 14), P(0, 14), P(0, 8), P(2, 8)});
  ASSERT_NO_FATAL_FAILURE(gurney.Check());
  const RTTeskActorWrapper& w = gurney.w;
  const std::unique_ptr<WalkableMesh>& floor = gurney.floor;
  const std::unique_ptr<WalkableMesh>& turning = gurney.turning;
  const RTFVector2D start = P(3.5f, 0.8f);
  const struct {
    const char* name;
    RTFVector2D corner, goal;
    bool kept;
    float leastNorth;  // how far north the corner stands, kept
  } cases[] = {{"turning back in the aisle", P(3.5f, 5), P(3.5f, 2.5f), false, 0.0f},
               {"turning back at the hall", P(3.5f, 9.7f), P(3.5f, 2.5f), true, 10.5f},
               {"a right angle in the aisle", P(3.5f, 5), P(4.3f, 5), true, 5.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RTFVector2D> corners{c.corner, c.goal};
    RTFVector2D caught{};
    ASSERT_EQ(tesk::actor::GiveRoomToTurn(w, *floor, turning.get(), start, false, &corners, &caught), c.kept);
    if (c.kept) EXPECT_GE(corners.front().y, c.leastNorth - 0.01f);
    else EXPECT_LT(tesk::actor::Apart(caught, c.corner), 0.01f);
  }
}

// A square room whose south-west corner two props wall in: a pocket of floor (clearance 0.7, from
// x and z 0.7 to 2.3) that no way from the rest of the room reaches. A goal in the eastern prop
// lies off the floor, as near the pocket's as the room's (0.9 m each) or nearer the pocket's (0.75
// m against 1.05): the tie goes to the floor its start reaches, the pocket's only from within it;
// the nearer pocket keeps the goal, to which no way leads from the room. A goal on the floor stays.
TEST(VehicleWays, AGoalOffTheFloorAsNearAWalledPocketAsFloorItsStartReachesGoesToThatFloor) {
  FloorPlan plan;
  RoomFloor room;
  room.outline = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
  room.walls.assign(4, true);
  plan.rooms = {room};
  const RTFVector2D north[4] = {P(0, 3), P(3.4f, 3), P(3.4f, 3.4f), P(0, 3.4f)};
  const RTFVector2D east[4] = {P(3, 0), P(3.4f, 0), P(3.4f, 3), P(3, 3)};
  plan.obstacles = {FloorBox::FromCorners(north), FloorBox::FromCorners(east)};
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> floor = WalkableMesh::Build(plan, 0.7f, &why);
  ASSERT_NE(floor, nullptr);
  const RTFVector2D inRoom = P(7, 7), pocket = P(1.5f, 1.5f);
  ASSERT_FALSE(floor->Way(inRoom, pocket, {}).has_value()) << "the pocket is walled in";
  const struct {
    const char* name;
    RTFVector2D start, goal, moved;
  } cases[] = {{"as near both, from the room", inRoom, P(3.2f, 1.5f), P(4.1f, 1.5f)},
               {"as near both, from the pocket", pocket, P(3.2f, 1.5f), P(2.3f, 1.5f)},
               {"nearer the pocket, from the room", inRoom, P(3.05f, 1.5f), P(2.3f, 1.5f)},
               {"on the room's floor", inRoom, P(5, 5), P(5, 5)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<RTFVector2D> moved = floor->GoalOnFloor(plan, c.start, c.goal, 2.0f);
    ASSERT_TRUE(moved.has_value());
    EXPECT_LT(tesk::actor::Apart(*moved, c.moved), 0.1f) << moved->x << ", " << moved->y;
  }
}

}  // namespace
