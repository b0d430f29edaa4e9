// Leaving a vehicle from every seat: the walking values the actor gets back, the seat and user
// count, where the vehicle and the actor stand afterwards; and the ends of the vehicles' life
// (removal, the wrapper destroyed while riding).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "kivo/articulated/articulated_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"
#include "tesk/game_standin_calls.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

// Fixture for releases, built on the vehicle fixture. Its helpers find the room under a point,
// release through the script call, show the controller's ambulance, seat an actor with a given use
// call, and ask whether an arm chain is reaching.
class Release : public VehicleTest {
 protected:
  // Asks the scene tree for the room that holds the point; the reference receives the room through
  // out() and get() hands back its instance.
  RTInstance RoomUnder(const RTFVector3D& point) {
    kivo::InstanceRef room;
    tesk::scene_tree::GetRoomByPoint(tree(), &point, room.out());
    return room.get();
  }
  // The release goes through the script-facing kReleaseVehicle call on the object, with no
  // arguments, so each test drives the same path a script would.
  RTSuccess ReleaseOf(void* object) { return Call(calls::kReleaseVehicle, object); }
  // Both steps use EXPECT rather than ASSERT because gtest's ASSERT needs a void function. The
  // record returned is the controller's own ambulance, which the tests then seat into and release
  // from.
  VehicleRecord* ShowAmbulance(RTFVector3D at) {
    EXPECT_EQ(calls::CreateAmbulance(controller()), kRTSuccess);
    EXPECT_EQ(calls::ShowAmbulance(controller(), &at), kRTSuccess);
    return Controller().ambulance;
  }
  // One helper seats on either kind of vehicle: the caller passes kUseWheelchairN or kUseGurneyN.
  // A failing ASSERT here ends only this helper, so the calling test goes on.
  void Seat(void* object, uint32_t handle, int32_t seat, varno::NativeMethodSlot use) {
    ASSERT_EQ(Call(use, object, {Number(static_cast<int32_t>(handle)), Number(seat)}), kRTSuccess);
  }
  // The result of GetReach is not checked; if it fails, active stays 0 and the arm counts as not
  // reaching.
  bool ArmReaches(const RTTeskActorWrapper* w, int32_t chain) {
    RTBool active = 0;
    RTFMatrix4x4 target;
    kivo::articulated::GetReach(w->Animator, chain, &active, &target);
    return active != 0;
  }
};

// The walking values a release gives back; riders keep what they had.
struct Walking {
  // These fields mirror the wrapper's Radius, PaddedRadius, SteeringConstraint, Mass and
  // MaxSteering, in that order.
  float radius, padded, constraint, mass, maxSteering;
};
// All zeros. A case whose mass is zero stands for "keeps what it had", because no real walking
// mass is zero.
inline constexpr Walking kKept{};

TEST_F(Release, EverySeatGivesBackItsWalkingValuesAndFreesItsSeat) {
  struct Case {
    const char* what;
    // This is the VehicleMode the actor must show once seated: 1 ambulance driver, 3 gurney
    // driver, 4 gurney patient, 5 wheelchair pusher, 6 wheelchair rider.
    uint32_t mode;
    int32_t seat;  // of the released vehicle
    Walking after;
  } cases[] = {
      // Driving values are 0.3/0.65/40/30/0.3 in the ambulance, 0.6/0.65/50/3 on a gurney, 0.6/-/50/2 pushing.
      {"ambulance driver", 1, 0, {0.3f, 0.35f, 80.0f, 1.0f, 20.0f}},
      {"gurney driver", 3, 0, {0.3f, 0.35f, 80.0f, 1.0f, 0.6f}},
      {"bed patient", 4, 1, kKept},
      {"wheelchair pusher", 5, 0, {0.3f, 0.35f, 80.0f, 1.0f, 0.6f}},
      {"wheelchair rider", 6, 1, kKept},
  };
  for (const Case& c : cases) {
    char actor = 0;
    RTTeskActorWrapper* w = Character(&actor, Point(-2, 0, 2));
    ASSERT_NE(w, nullptr);
    // These two are set before seating, so the snapshot below captures them and the riders' cases
    // expect exactly these values back.
    w->MaxSteering = 0.6f;
    w->PaddedRadius = 0.35f;
    const Walking had{w->Radius, w->PaddedRadius, w->SteeringConstraint, w->Mass, w->MaxSteering};
    // A zero mass selects kKept, so the expected values become the ones read before seating.
    const Walking after = c.after.mass == 0.0f ? had : c.after;
    VehicleRecord* vehicle = nullptr;
    if (c.mode == 1) {
      vehicle = ShowAmbulance(Point(1, 0, -1));
      ASSERT_EQ(Call(calls::kUseAmbulance, &actor, {Number(0)}), kRTSuccess);
    } else {
      const bool chair = c.mode == 5 || c.mode == 6;
      const uint32_t handle = chair ? AddWheelchair(Point(1, 0, -1)) : AddGurney(Point(1, 0, -1));
      vehicle = Vehicle(handle);
      Seat(&actor, handle, c.seat, chair ? calls::kUseWheelchairN : calls::kUseGurneyN);
    }
    ASSERT_EQ(w->VehicleMode, c.mode) << c.what;
    // One frame draws the vehicle and the actor. The world matrices snapshotted next are the
    // reference for where each one must stand after the release.
    FrameAt(clock_ + 0.03f);
    const RTFMatrix4x4 vehicleWorld = World(vehicle->root);
    const RTFMatrix4x4 actorWorld = World(w->RootNode);
    // positions[0] is the driver's seat. Its world translation is where a released gurney driver
    // must stand.
    const RTFMatrix4x4 driverSeat = World(vehicle->positions[0].node);
    ASSERT_EQ(ReleaseOf(&actor), kRTSuccess) << c.what;
    EXPECT_EQ(w->VehicleMode, calls::kOnFoot) << c.what;
    EXPECT_EQ(w->Vehicle, nullptr) << c.what;
    EXPECT_EQ(w->Ambulance, nullptr) << c.what;
    EXPECT_EQ(w->Radius, after.radius) << c.what;
    EXPECT_EQ(w->PaddedRadius, after.padded) << c.what;
    EXPECT_EQ(w->SteeringConstraint, after.constraint) << c.what;
    EXPECT_EQ(w->Mass, after.mass) << c.what;
    EXPECT_EQ(w->MaxSteering, after.maxSteering) << c.what;
    EXPECT_EQ(vehicle->positions[c.seat].state, calls::kPositionFree) << c.what;
    EXPECT_EQ(vehicle->positions[c.seat].attached, nullptr) << c.what;
    EXPECT_EQ(vehicle->users, 0u) << c.what;
    // The arms are checked only for chains the wrapper actually has. After any release, no chain
    // may still be reaching.
    if (w->LeftArmChain != calls::kNoChain) {
      EXPECT_FALSE(ArmReaches(w, w->LeftArmChain)) << c.what;
    }
    if (w->RightArmChain != calls::kNoChain) {
      EXPECT_FALSE(ArmReaches(w, w->RightArmChain)) << c.what;
    }
    // Transforms are refreshed so the world matrices reflect the placements the release made.
    tesk::scene_tree::UpdateTransforms(tree(), 0);
    // The vehicle stands where it was drawn, in the room under it.
    ExpectNear(Translation(World(vehicle->root)), Translation(vehicleWorld), 1e-5f, c.what);
    EXPECT_EQ(ContainerRoom(vehicle->root), RoomUnder(Translation(vehicleWorld))) << c.what;
    EXPECT_NE(ContainerRoom(w->RootNode), nullptr) << c.what;
    const RTFVector3D stands = Position(w);
    // The ambulance driver stands 2.3461031 behind the ambulance's origin along its flattened
    // forward. For example, with forward (0,0,1) and the ambulance at (1,0,-1), the expected spot
    // is (1,0,-3.3461031).
    if (c.mode == 1) {
      const RTFVector3D forward = Point(vehicleWorld.m[2][0], 0, vehicleWorld.m[2][2]);
      ExpectNear(stands, Point(vehicleWorld.m[3][0] - forward.x * 2.3461031f, 0,
                               vehicleWorld.m[3][2] - forward.z * 2.3461031f), 1e-5f, "behind the ambulance");
    } else if (c.mode == 3) {
      ExpectNear(stands, Translation(driverSeat), 1e-5f, "at the driver's seat");
      // After a gurney driver is released, its slowing distance equals its maximum speed.
      EXPECT_EQ(w->SlowingDistance, w->MaxSpeed);
    } else if (c.mode == 4 || c.mode == 6) {
      ExpectNear(stands, Translation(actorWorld), 1e-5f, std::string(c.what) + " where it was drawn");
    }
    // The patient's expected frame is the gurney's world matrix with its translation replaced by
    // the patient's drawn position, then multiplied by a rotation of 1.5707964 about y. memcmp
    // demands this bit for bit, so the order of the steps matters.
    if (c.mode == 4) {
      RTFMatrix4x4 quarter, want = vehicleWorld;
      want.m[3][0] = actorWorld.m[3][0];
      want.m[3][1] = actorWorld.m[3][1];
      want.m[3][2] = actorWorld.m[3][2];
      kivo::Mat4RotationY(&quarter, 1.5707964f);
      kivo::Mat4Multiply(want, quarter, &want);
      EXPECT_EQ(std::memcmp(&w->Frame, &want, sizeof want), 0) << "the gurney's frame turned a quarter";
      // The dot product of the two flattened forwards is near zero, which confirms the patient
      // faces at right angles to the gurney.
      EXPECT_NEAR(w->Frame.m[2][0] * vehicleWorld.m[2][0] + w->Frame.m[2][2] * vehicleWorld.m[2][2], 0.0f, 1e-6f)
          << "facing 90 degrees to the gurney";
    }
    // A released wheelchair rider's frame must equal, bit for bit, the world matrix it was drawn
    // with.
    if (c.mode == 6) {
      EXPECT_EQ(std::memcmp(&w->Frame, &actorWorld, sizeof actorWorld), 0);
    }
    ASSERT_EQ(Destroy(&actor), kRTSuccess);
    // Only the pooled wheelchairs and gurneys are removed. The ambulance stays with the
    // controller.
    if (c.mode != 1) {
      ASSERT_EQ(calls::RemoveVehicle(controller(), vehicle), kRTSuccess) << c.what;
    }
  }
}

// The carrier takes the carried with kCarry. Releasing either one must put both back on foot with
// no vehicle.
TEST_F(Release, ReleasingEitherPartyOfACarryEndsItForBoth) {
  for (bool carrierLets : {true, false}) {
    char carrier = 0, carried = 0;
    RTTeskActorWrapper* c = Character(&carrier, Point(-1, 0, 1));
    RTTeskActorWrapper* t = Character(&carried, Point(2, 0, 2));
    ASSERT_TRUE(c && t);
    ASSERT_EQ(Call(calls::kCarry, &carrier, {Object(&carried)}), kRTSuccess);
    ASSERT_EQ(ReleaseOf(carrierLets ? &carrier : &carried), kRTSuccess);
    for (const RTTeskActorWrapper* w : {c, t}) {
      EXPECT_EQ(w->VehicleMode, calls::kOnFoot) << carrierLets;
      EXPECT_EQ(w->Vehicle, nullptr) << carrierLets;
    }
    // The carrier's radius returns to the walking value of 0.3.
    EXPECT_EQ(c->Radius, 0.3f);
    EXPECT_NE(ContainerRoom(t->RootNode), nullptr);
    ASSERT_EQ(Destroy(&carrier), kRTSuccess);
    ASSERT_EQ(Destroy(&carried), kRTSuccess);
  }
  char walker = 0;
  RTTeskActorWrapper* w = Character(&walker, Point(0, 0, 0));
  ASSERT_NE(w, nullptr);
  // This is a byte copy of an actor on foot; a release with nothing to release must leave every
  // byte as it was.
  const RTTeskActorWrapper before = *w;
  ASSERT_EQ(ReleaseOf(&walker), kRTSuccess) << "on foot";
  EXPECT_EQ(std::memcmp(&before, w, sizeof before), 0);
}

// With the game's scene tree set to null, a release still reports success, but it logs two
// messages and changes nothing, and kLetGo fails. Once the tree is restored, the same release goes
// through.
TEST_F(Release, WithoutASceneTreeNothingIsReleasedAndNothingChanges) {
  char rider = 0, carrier = 0, carried = 0;
  RTTeskActorWrapper* r = Character(&rider, Point(-2, 0, 2));
  RTTeskActorWrapper* c = Character(&carrier, Point(2, 0, 2));
  RTTeskActorWrapper* t = Character(&carried, Point(3, 0, 3));
  const uint32_t chair = AddWheelchair(Point(-2, 0, 1));
  ASSERT_TRUE(r && c && t);
  Seat(&rider, chair, 1, calls::kUseWheelchairN);
  ASSERT_EQ(Call(calls::kCarry, &carrier, {Object(&carried)}), kRTSuccess);
  ASSERT_EQ(tesk::game_standin::SetSceneTree(game(), nullptr), kRTSuccess);
  const RTTeskActorWrapper riderBefore = *r, carrierBefore = *c, carriedBefore = *t;
  // The vehicle record is copied whole so it can be compared byte for byte after the failed
  // release.
  const VehicleRecord chairBefore = *Vehicle(chair);
  EXPECT_EQ(ReleaseOf(&rider), kRTSuccess) << "reported, not failed";
  EXPECT_EQ(Logged("RTTeskActorVehicle::ReleaseVehicle(): Got a NULL scene tree."), 1u);
  EXPECT_EQ(Logged("RTTeskActor::ReleaseVehicle(): Unable to release vehicle!"), 1u);
  EXPECT_EQ(Call(calls::kLetGo, &carrier), kRTFailure);
  EXPECT_EQ(std::memcmp(&riderBefore, r, sizeof riderBefore), 0);
  EXPECT_EQ(std::memcmp(&carrierBefore, c, sizeof carrierBefore), 0);
  EXPECT_EQ(std::memcmp(&carriedBefore, t, sizeof carriedBefore), 0);
  EXPECT_EQ(std::memcmp(&chairBefore, Vehicle(chair), sizeof chairBefore), 0);
  ASSERT_EQ(tesk::game_standin::SetSceneTree(game(), tree()), kRTSuccess);
  ASSERT_EQ(ReleaseOf(&rider), kRTSuccess);
  EXPECT_EQ(r->VehicleMode, calls::kOnFoot);
}

// The patient lies on the gurney and then takes ambulance seat 1, which loads the gurney. The
// driver takes seat 0 and drives, carrying the patient along.
TEST_F(Release, ALoadedGurneyRidesWithTheAmbulanceAndIsSetDownBehindIt) {
  VehicleRecord* ambulance = ShowAmbulance(Point(0, 0, -3));
  char driver = 0, patient = 0;
  RTTeskActorWrapper* d = Character(&driver, Point(-3, 0, 3));
  RTTeskActorWrapper* p = Character(&patient, Point(3, 0, 3));
  const uint32_t handle = AddGurney(Point(3, 0, -3));
  VehicleRecord* gurney = Vehicle(handle);
  ASSERT_TRUE(ambulance && d && p && gurney);
  Seat(&patient, handle, 1, calls::kUseGurneyN);
  ASSERT_EQ(Call(calls::kUseAmbulance, &patient, {Number(1)}), kRTSuccess);
  Face(&driver, 0.0f);
  ASSERT_EQ(Call(calls::kUseAmbulance, &driver, {Number(0)}), kRTSuccess);
  FrameAt(clock_ + 0.03f);
  const RTFVector3D patientBefore = Translation(World(p->RootNode));
  Walk(&driver, {Point(0, 0, -3), Point(0, 0, 4)});
  Frames(0.03f, clock_ + 2.0f);
  const RTFVector3D patientAfter = Translation(World(p->RootNode));
  const RTFVector3D driverAt = Position(d);
  EXPECT_GT(patientAfter.z - patientBefore.z, 0.1f) << "the patient rode along";
  // The driver starts at the ambulance's origin (0,0,-3). So the patient's place relative to the
  // driver is its starting x, and its starting z plus 3, and it must stay there as they drive.
  ExpectNear(Point(patientAfter.x - driverAt.x, 0, patientAfter.z - driverAt.z),
             Point(patientBefore.x, 0, patientBefore.z + 3.0f), 1e-3f, "at the same place in the ambulance");
  // The driver is released first. The patient's first release then sets the gurney down 2.7353948
  // behind its loaded place along its forward, and the patient stays on the gurney in mode 4. Only
  // a second release puts the patient on foot.
  ASSERT_EQ(ReleaseOf(&driver), kRTSuccess);
  tesk::scene_tree::UpdateTransforms(tree(), 0);
  const RTFMatrix4x4 loaded = World(gurney->root);
  ASSERT_EQ(ReleaseOf(&patient), kRTSuccess);
  EXPECT_EQ(p->VehicleMode, 4u) << "still on its gurney";
  EXPECT_EQ(p->Vehicle, gurney);
  EXPECT_EQ(p->Ambulance, nullptr);
  EXPECT_EQ(ambulance->positions[1].state, calls::kPositionFree);
  tesk::scene_tree::UpdateTransforms(tree(), 0);
  ExpectNear(Translation(World(gurney->root)),
             Point(loaded.m[3][0] - loaded.m[2][0] * 2.7353948f, 0, loaded.m[3][2] - loaded.m[2][2] * 2.7353948f),
             1e-5f, "on the ground behind its loaded place");
  // The set-down gurney is placed in the room named Ward.
  EXPECT_EQ(ContainerRoom(gurney->root), Room(u"Ward"));
  ASSERT_EQ(ReleaseOf(&patient), kRTSuccess);
  EXPECT_EQ(p->VehicleMode, calls::kOnFoot);
  EXPECT_EQ(gurney->users, 0u);
}

// Modes 8 and 9 are carries: in 8 the actor carries the other, in 9 the other carries the actor.
// Destroying the actor in any mode must leave the other on foot and no seat in use.
TEST_F(Release, DestroyingAWrapperInAnyModeLeavesNothingLinkedToIt) {
  for (uint32_t mode : {1u, 3u, 4u, 5u, 6u, 8u, 9u}) {
    char actor = 0, other = 0;
    RTTeskActorWrapper* w = Character(&actor, Point(-2, 0, 2));
    RTTeskActorWrapper* o = Character(&other, Point(2, 0, 2));
    ASSERT_TRUE(w && o);
    VehicleRecord* vehicle = nullptr;
    if (mode == 1) {
      // The ambulance is shown only if the controller does not already have one, then reused
      // across iterations.
      if (!Controller().ambulance) ShowAmbulance(Point(1, 0, -1));
      vehicle = Controller().ambulance;
      ASSERT_EQ(Call(calls::kUseAmbulance, &actor, {Number(0)}), kRTSuccess);
    } else if (mode == 8 || mode == 9) {
      ASSERT_EQ(Call(calls::kCarry, mode == 8 ? &actor : &other, {Object(mode == 8 ? &other : &actor)}), kRTSuccess);
    } else {
      const bool chair = mode >= 5;
      const uint32_t handle = chair ? AddWheelchair(Point(1, 0, -1)) : AddGurney(Point(1, 0, -1));
      vehicle = Vehicle(handle);
      // Even modes (4 and 6) take seat 1, the patient or rider; odd modes (3 and 5) take seat 0,
      // the driver or pusher.
      Seat(&actor, handle, mode % 2 == 0 ? 1 : 0, chair ? calls::kUseWheelchairN : calls::kUseGurneyN);
    }
    ASSERT_EQ(w->VehicleMode, mode);
    FrameAt(clock_ + 0.03f);
    ASSERT_EQ(Destroy(&actor), kRTSuccess);
    EXPECT_EQ(o->Vehicle, nullptr) << mode;
    EXPECT_EQ(o->VehicleMode, calls::kOnFoot) << mode;
    if (vehicle) {
      for (const VehiclePosition& seat : vehicle->positions) EXPECT_NE(seat.state, calls::kPositionInUse) << mode;
    }
    // A few frames run with the actor gone before the other is destroyed.
    Frames(0.03f, clock_ + 0.1f);
    ASSERT_EQ(Destroy(&other), kRTSuccess);
    if (vehicle && mode != 1) {
      ASSERT_EQ(calls::RemoveVehicle(controller(), vehicle), kRTSuccess) << mode;
    }
  }
}

// The baseline of memory blocks, scene nodes and rigids is taken after one wheelchair and one
// gurney were made and removed. RemoveAllVehicles must return the core to exactly those counts.
TEST_F(Release, RemovingAllVehiclesReleasesTheirRidersLeavesTheCoreAsBeforeAndNumbersAnewFrom1) {
  // One of each first, so that what lives once made ("Root:OBJ_TEMP") is counted before.
  ASSERT_EQ(calls::RemoveVehicle(controller(), Vehicle(AddWheelchair(Point(0, 0, 0)))), kRTSuccess);
  ASSERT_EQ(calls::RemoveVehicle(controller(), Vehicle(AddGurney(Point(0, 0, 0)))), kRTSuccess);
  char pusher = 0, rider = 0, driver = 0, patient = 0;
  RTTeskActorWrapper* riders[] = {Character(&pusher, Point(-3, 0, -3)), Character(&rider, Point(-3, 0, 3)),
                                  Character(&driver, Point(3, 0, -3)), Character(&patient, Point(3, 0, 3))};
  for (RTTeskActorWrapper* w : riders) ASSERT_NE(w, nullptr);
  FrameAt(clock_ + 0.03f);
  uint32_t blocks = 0, bytes = 0, blocksAfter = 0, bytesAfter = 0;
  core().GetMemoryStats(nullptr, &blocks, &bytes);
  const uint32_t nodes = Alive(u"RTTeskSceneNode"), rigids = Alive(u"RTRigid");
  const uint32_t chair = AddWheelchair(Point(-2, 0, -1));
  const uint32_t gurney = AddGurney(Point(2, 0, -1));
  Seat(&pusher, chair, 0, calls::kUseWheelchairN);
  Seat(&rider, chair, 1, calls::kUseWheelchairN);
  Seat(&driver, gurney, 0, calls::kUseGurneyN);
  Seat(&patient, gurney, 1, calls::kUseGurneyN);
  // A wheelchair with riders cannot be removed on its own. The refusal is logged and the vehicle
  // stays in the pool.
  EXPECT_EQ(calls::RemoveVehicle(controller(), Vehicle(chair)), kRTFailure) << "in use";
  EXPECT_EQ(Logged("RTTeskActor::RemoveVehicle(): Vehicle is still in use?"), 1u);
  ASSERT_NE(Vehicle(chair), nullptr) << "refused, so still pooled";
  // The zone is set through the script call, and the record must then show zone 2.
  ASSERT_EQ(Call(calls::kSetVehicleZone, this, {Number(static_cast<int32_t>(gurney)), Number(2)}), kRTSuccess);
  EXPECT_EQ(Vehicle(gurney)->zone, 2u);
  FrameAt(clock_ + 0.03f);
  ASSERT_EQ(calls::RemoveAllVehicles(controller()), kRTSuccess);
  for (RTTeskActorWrapper* w : riders) {
    EXPECT_EQ(w->VehicleMode, calls::kOnFoot);
    EXPECT_EQ(w->Vehicle, nullptr);
    EXPECT_NE(ContainerRoom(w->RootNode), nullptr);
  }
  EXPECT_EQ(Vehicle(chair), nullptr);
  EXPECT_EQ(Vehicle(gurney), nullptr);
  FrameAt(clock_ + 0.03f);
  core().GetMemoryStats(nullptr, &blocksAfter, &bytesAfter);
  EXPECT_EQ(blocksAfter, blocks);
  EXPECT_EQ(Alive(u"RTTeskSceneNode"), nodes);
  EXPECT_EQ(Alive(u"RTRigid"), rigids);
  // The next world numbers its vehicles from 1 again.
  const uint32_t next = AddWheelchair(Point(0, 0, 0));
  EXPECT_EQ(next, 1u);
  ASSERT_EQ(calls::RemoveVehicle(controller(), Vehicle(next)), kRTSuccess);
}

// A driver who lets go of his gurney while it turns on the spot takes nothing of that drive into
// his next vehicle: no turn under way, his wheel straight, no yaw, no seconds without headway. His
// next gurney, its goal well inside its steering cone, drives off toward it instead of turning on
// the spot.
using ReleaseMidTurn = Release;

// The driver walks toward a goal behind the gurney. Frames are stepped until a turn on the spot
// starts, for at most 5 seconds of clock.
TEST_F(ReleaseMidTurn, TheNextVehicleDrivesOffWithNothingOfTheLastDrive) {
  char driver = 0;
  RTTeskActorWrapper* w = Character(&driver, Point(-3, 0, 0));
  const uint32_t first = AddGurney(Point(-3, 0, 1.5f));
  ASSERT_TRUE(w && first != calls::kNoVehicle);
  Seat(&driver, first, 0, calls::kUseGurneyN);
  Walk(&driver, {Point(-3, 0, 1.5f), Point(-3, 0, -3)});
  const float until = clock_ + 5.0f;
  while (w->TurnOnTheSpot == 0.0f && w->Moving && clock_ < until) FrameAt(clock_ + 0.03f);
  // One more frame, so the turn is well under way when the release comes.
  FrameAt(clock_ + 0.03f);
  ASSERT_NE(w->TurnOnTheSpot, 0.0f) << "the goal behind: it turns on the spot";
  ASSERT_NE(w->WheelAngle, 0.0f);
  ASSERT_EQ(ReleaseOf(&driver), kRTSuccess);
  EXPECT_EQ(w->TurnOnTheSpot, 0.0f);
  EXPECT_EQ(w->WheelAngle, 0.0f);
  EXPECT_EQ(w->AngularVelocity.y, 0.0f);
  EXPECT_EQ(w->DesiredVehicleSpeed, 0.0f);
  EXPECT_EQ(w->StandstillTime, 0.0f);

  // A second gurney, placed away from the first, so no state from the first drive can carry over
  // through placement.
  const uint32_t second = AddGurney(Point(2, 0, -2));
  ASSERT_NE(second, calls::kNoVehicle);
  Seat(&driver, second, 0, calls::kUseGurneyN);
  const RTFVector3D from = Position(w);
  const RTFMatrix4x4& frame = RootMatrix(w);
  // 30 degrees off its heading, where its largest wheel angle of 50 reaches.
  const RTFVector3D forward = Point(frame.m[2][0], 0, frame.m[2][2]), side = Point(frame.m[0][0], 0, frame.m[0][2]);
  const RTFVector3D goal = Point(from.x + 3.0f * (forward.x * 0.866f + side.x * 0.5f), 0,
                                 from.z + 3.0f * (forward.z * 0.866f + side.z * 0.5f));
  Walk(&driver, {from, goal});
  // For each of ten frames the gurney must drive toward the goal rather than turn on the spot.
  for (int frame = 0; frame < 10; ++frame) {
    FrameAt(clock_ + 0.03f);
    ASSERT_EQ(w->TurnOnTheSpot, 0.0f) << "frame " << frame << ": it drives, not turning on the spot";
  }
  EXPECT_GT(kivo::Vec3Distance(Position(w), from), 0.01f) << "it has set off";
}

}  // namespace
}  // namespace actortest
