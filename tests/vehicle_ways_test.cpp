// A vehicle's way shaped for its drive, on a small floor: a corner sharper than its steering cone,
// where it stops and turns on the spot, stays where the mesh's way put it; a gentle one, which its
// steering cuts, is moved out of its turn, between short legs by no more than they let it cut.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "walkable_mesh.h"
#include "wide_corners.h"

namespace {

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

}  // namespace
