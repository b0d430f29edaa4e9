// The scripts' actor avoidance against a real vehicle: a walker heading for a pushed wheelchair steers
// round it, one heading past it or away does not.
#include <gtest/gtest.h>

#include <cmath>

#include "actor_frame.h"
#include "avoidance.h"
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

class VehicleAvoidance : public VehicleTest {};

TEST_F(VehicleAvoidance, AWalkerHeadingForAPushedWheelchairSteersRoundItsBox) {
  char pusher = 0;
  const uint32_t chair = AddWheelchair(Point(2, 0, 2));
  ASSERT_NE(Character(&pusher, Point(2, 0, 3)), nullptr);
  ASSERT_EQ(Call(calls::kUseWheelchairN, &pusher, {Number(static_cast<int32_t>(chair)), Number(0)}), kRTSuccess);
  RTTeskActorWrapper* p = WrapperOf(&pusher);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->Vehicle, Vehicle(chair));
  tesk::scene_tree::UpdateTransforms(tree(), 0);
  const RTFVector3D at = WorldPosition(Vehicle(chair)->root);
  // Where the walker starts, from the wheelchair, and which way it heads.
  const struct {
    const char* what;
    float dx, dz, heading;
    bool steers;
  } cases[] = {
      {"straight at it", -3, 0, 1, true},
      {"past it, 2 m aside", -3, -2, 1, false},
      {"away from it", -3, 0, -1, false},
  };
  for (const auto& c : cases) {
    char walker = 0;
    RTTeskActorWrapper* w = Character(&walker, Point(at.x + c.dx, 0, at.z + c.dz));
    ASSERT_NE(w, nullptr) << c.what;
    tesk::actor::SetHeading(&w->Frame, Point(c.heading, 0, 0));
    w->Velocity = Point(c.heading, 0, 0);
    w->Speed = w->MaxSpeed = 1.0f;
    w->Moving = 1;
    w->DistanceOnPath = 10.0f;
    p->Visible = 1;
    kivo::ListAppend(w->NeighbourList, p);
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
