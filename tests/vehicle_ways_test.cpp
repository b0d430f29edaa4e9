// A vehicle's way shaped for its drive, on a small floor: a corner sharper than its steering cone,
// where it stops and turns on the spot, stays where the mesh's way put it; a gentle one, which its
// steering cuts, is moved out of its turn, between short legs by no more than they let it cut. A
// way that keeps to floor with room to turn goes round a strip the vehicle's breadth fits but its
// turns do not.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "vehicle_turns.h"
#include "walkable_mesh.h"
#include "wide_corners.h"

namespace {

using tesk::actor::FloorBox;
using tesk::actor::FloorPlan;
using tesk::actor::RoomFloor;
using tesk::actor::WalkableMesh;

RTFVector2D P(float x, float z) { return RTFVector2D{x, z}; }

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

}  // namespace
