// The crowd's members by their keys: one that leaves takes its agent with it, so that a member who
// joins under the same key (an actor made where a destroyed one's memory was, as a load makes them)
// sets off from standing, not on with the one gone's pace and corridor.
#include "walker_crowd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "floor_plan.h"
#include "walkable_mesh.h"

namespace {

using namespace tesk::actor;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kClearance = 0.4f;

RTFVector2D P(float x, float z) { return RTFVector2D{x, z}; }

// An empty room 10 x 4 m.
FloorPlan Hall() {
  FloorPlan plan;
  RoomFloor hall;
  hall.outline = {P(0, 0), P(10, 0), P(10, 4), P(0, 4)};
  hall.walls = {true, true, true, true};
  plan.rooms = {hall};
  return plan;
}

TEST(WalkerCrowdMembers, OneJoiningUnderTheKeyOfOneGoneSetsOffFromStanding) {
  const FloorPlan plan = Hall();
  const char16_t* why = u"";
  const std::unique_ptr<WalkableMesh> floor = WalkableMesh::Build(plan, kClearance, &why);
  ASSERT_NE(floor, nullptr);
  const std::unique_ptr<WalkerCrowd> crowd = WalkerCrowd::Make(*floor);
  ASSERT_NE(crowd, nullptr);
  const std::optional<FloorWay> way = floor->Way(P(1, 2), P(9, 2), {});
  ASSERT_TRUE(way);
  const CrowdWay along{way->polygons, P(9, 2)};
  int key = 0;
  const auto speed = [&] { return std::hypot(crowd->SteppedOf(&key)->velocity.x, crowd->SteppedOf(&key)->velocity.y); };
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left ? "left before joining again" : "still a member");
    RTFVector2D at = P(1, 2);
    for (int step = 0; step < 60; ++step) {
      crowd->Walk(&key, CrowdBody{at, {}, 0.3f, 1.5f}, 1, along);
      crowd->Step(kStep);
      at = crowd->SteppedOf(&key)->at;
    }
    ASSERT_GT(speed(), 1.0f) << "walking at his pace";
    if (left) crowd->Leave(&key);
    // Joining where the other stood, standing, on a way numbered as his was.
    crowd->Walk(&key, CrowdBody{at, {}, 0.3f, 1.5f}, 1, along);
    crowd->Step(kStep);
    EXPECT_EQ(speed() < 0.5f, left) << "his pace after a step: " << speed();
    crowd->Step(kStep);  // not told of: he leaves
  }
}

}  // namespace
