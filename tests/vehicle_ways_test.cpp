// A vehicle's way shaped for its drive, on a small floor: a corner sharper than its steering cone,
// where it stops and turns on the spot, stays where the mesh's way put it; a gentle one, which its
// steering cuts, is moved out of its turn.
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
  const RTFVector2D start = P(2, 5), corner = P(5, 5);
  const struct {
    const char* name;
    RTFVector2D after;
    bool moved;
  } cases[] = {
      {"a turn of 30 degrees", P(8, 5 + 3 * std::tan(30.0f * 3.14159265f / 180.0f)), true},
      {"a turn of 120 degrees", P(3.5f, 5 + 1.5f * std::tan(60.0f * 3.14159265f / 180.0f)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RTFVector2D> widened = tesk::actor::WidenCorners(*floor, start, {corner, c.after}, 0.5f, cone);
    ASSERT_EQ(widened.size(), 2u);
    EXPECT_EQ(tesk::actor::Apart(widened[0], corner) > 0.01f, c.moved);
  }
}

}  // namespace
