// Walkers and a wheelchair that stands with its pusher: a walker sent through it walks round the
// chair, never into its box, and arrives; the scripts' actor avoidance, which takes people by their
// circles, steers a walker heading for the pusher round him and one heading past or away not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actor_frame.h"
#include "avoidance.h"
#include "floor_obstacles.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/component_kit.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_fixture.h"

namespace tesk::actor {

// The controller's record for the navigation's code in this process, found as the component finds it.
ActorControllerData* StateOf(RTInstance actor) {
  return kivo::StateIn<ActorControllerData>(actor, kivo::actor::kStateWord);
}

}  // namespace tesk::actor

namespace actortest {
namespace {

namespace calls = kivo::actor;

constexpr float kReached = 0.2f;  // how near its end a walk ends

class StandingWheelchair : public VehicleTest {
 protected:
  // A wheelchair taken by a pusher who stands at (2, 0, -2), which he sets before him; its box as it
  // stands.
  void SetUp() override {
    VehicleTest::SetUp();
    chair_ = AddWheelchair(Point(2, 0, -3));
    ASSERT_NE(Character(&pusher_, Point(2, 0, -2)), nullptr);
    ASSERT_EQ(Call(calls::kUseWheelchairN, &pusher_, {Number(static_cast<int32_t>(chair_)), Number(0)}), kRTSuccess);
    p_ = WrapperOf(&pusher_);
    ASSERT_EQ(p_->Vehicle, Vehicle(chair_));
    FrameAt(clock_ + 1 / 60.0f);  // he takes his place behind it
    RTFVector3D min{}, max{};
    const RTFMatrix4x4* world = nullptr;
    ASSERT_TRUE(kivo::scene_node::GetBounds(Vehicle(chair_)->root, &min, &max));
    ASSERT_TRUE(kivo::scene_node::GetWorldMatrix(Vehicle(chair_)->root, &world) && world);
    box_ = tesk::actor::PlacedBox(*world, min, max);
  }

  char pusher_ = 0;
  uint32_t chair_ = calls::kNoVehicle;
  RTTeskActorWrapper* p_ = nullptr;
  tesk::actor::FloorBox box_;
};

using WalkersByAStandingWheelchair = StandingWheelchair;

// Sent from one side of the chair straight through it to the other, across it or along it through
// its pusher, along a script's points: he walks round them, his circle never reaches into the chair's
// box, the pusher stays where he stands, and the walker arrives.
TEST_F(WalkersByAStandingWheelchair, AWalkerSentThroughItWalksRoundItsBoxAndArrives) {
  const RTFVector2D chair = box_.centre;
  const RTFVector3D pusherAt = Position(p_);
  const float toPusher = std::hypot(pusherAt.x - chair.x, pusherAt.z - chair.y);
  const struct {
    const char* what;
    RTFVector2D way;  // unit
  } walks[] = {
      {"across it", {1, 0}},
      {"along it, through its pusher", {(pusherAt.x - chair.x) / toPusher, (pusherAt.z - chair.y) / toPusher}},
  };
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.what);
    char walker = 0;
    RTTeskActorWrapper* w = Character(&walker, Point(chair.x - 3 * walk.way.x, 0, chair.y - 3 * walk.way.y));
    ASSERT_NE(w, nullptr);
    const RTFVector3D goal = Point(chair.x + 3 * walk.way.x, 0, chair.y + 3 * walk.way.y);
    Walk(&walker, {Position(w), goal});
    float deepest = -1.0f;  // how far his circle ever reaches into the chair's box
    for (int frame = 0; frame < 60 * 20 && w->Moving; ++frame) {
      FrameAt(clock_ + 1 / 60.0f);
      const RTFVector3D at = Position(w);
      deepest = std::max(deepest, tesk::actor::Overlap(box_, RTFVector2D{at.x, at.z}, w->Radius));
    }
    EXPECT_LE(deepest, 0.01f) << "never into the chair's box";
    EXPECT_EQ(w->Moving, 0u);
    EXPECT_LT(std::hypot(Position(w).x - goal.x, Position(w).z - goal.z), kReached);
    EXPECT_EQ(Logged(" short of its goal "), 0u);
    EXPECT_LT(std::hypot(Position(p_).x - pusherAt.x, Position(p_).z - pusherAt.z), 1e-4f) << "the pusher stays";
    ASSERT_EQ(Destroy(&walker), kRTSuccess);
  }
}

using VehicleAvoidance = StandingWheelchair;

// The script's method meets people by their circles: the pusher is one (a driver is always among
// those it gives way to), his chair is not.
TEST_F(VehicleAvoidance, AWalkerHeadingForAWheelchairsPusherSteersRoundHim) {
  const RTFVector3D at = tesk::actor::PositionOf(*p_);
  const RTFVector3D ahead = tesk::actor::ForwardOf(*p_);
  // Where the walker starts, 3 m ahead of the pusher (beyond his chair) and so far aside, and which
  // way it heads: toward him (-1) or away (1).
  const struct {
    const char* what;
    float aside, heading;
    bool steers;
  } cases[] = {
      {"straight at him", 0, -1, true},
      {"past him, 2 m aside", 2, -1, false},
      {"away from him", 0, 1, false},
  };
  for (const auto& c : cases) {
    char walker = 0;
    const RTFVector3D from = Point(at.x + 3 * ahead.x - c.aside * ahead.z, 0, at.z + 3 * ahead.z + c.aside * ahead.x);
    RTTeskActorWrapper* w = Character(&walker, from);
    ASSERT_NE(w, nullptr) << c.what;
    tesk::actor::SetRow(&w->Frame, tesk::actor::kPositionRow, from);  // as a frame takes it up
    const RTFVector3D heading = Point(ahead.x * c.heading, 0, ahead.z * c.heading);
    tesk::actor::SetHeading(&w->Frame, heading);
    w->Velocity = heading;
    w->Speed = w->MaxSpeed = 1.0f;
    w->Moving = 1;
    w->DistanceOnPath = 10.0f;
    kivo::ListAppend(w->NeighbourList, p_);
    w->NeighbourQueryList = w->NeighbourList;
    RTFVector3D d{};
    EXPECT_EQ(tesk::actor::SteerForAvoidActors(*w, 6.0f, &d), kRTSuccess) << c.what;
    EXPECT_EQ(std::hypot(d.x, d.z) > 0.0f, c.steers) << c.what;
    w->NeighbourQueryList = nullptr;
    ASSERT_EQ(Destroy(&walker), kRTSuccess) << c.what;
  }
}

}  // namespace
}  // namespace actortest
