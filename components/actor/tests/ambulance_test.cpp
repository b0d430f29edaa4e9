// The ambulance: shown and hidden, driven from seat 0, loaded with a gurney on seat 1, emptied,
// made again, placed by the script and saved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "host/stream_bytes.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "model_streams.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

// Row 3 of the local matrix holds the translation. If GetLocalMatrix leaves the pointer null, the
// result is all NaN, so any ExpectNear against it fails.
RTFVector3D LocalTranslation(RTInstance node) {
  const RTFMatrix4x4* local = nullptr;
  kivo::scene_node::GetLocalMatrix(node, &local);
  return local ? RTFVector3D{local->m[3][0], local->m[3][1], local->m[3][2], 0.0f} : RTFVector3D{NAN, NAN, NAN, 0};
}

// Scene node creation that counts its calls and, with gNodesLeft at 0 or more, fails once that many
// more have been made.
using CreateByString = RTSuccess (*)(RTInstance, const char16_t*, RTInstance*, RTBool, RTBool);
// The table's own creation function, stored before CountedCreate is installed; CountedCreate
// forwards every call it lets through to it.
CreateByString gCreate = nullptr;
int gNodesMade = 0;
// At -1 there is no limit. At N, N more scene nodes are made and the one after fails: with 2, the
// first two calls drop it to 0 and the third returns kRTFailure.
int gNodesLeft = -1;
RTSuccess CountedCreate(RTInstance parent, const char16_t* className, RTInstance* out, RTBool remote,
                        RTBool uniqueName) {
  // Only scene nodes are counted or failed; every other class goes straight to gCreate.
  if (std::u16string_view(className) == kivo::tesk_scene_node::kClassName) {
    // A failed creation nulls the out instance before returning, so the caller sees no node.
    if (gNodesLeft == 0) {
      *out = nullptr;
      return kRTFailure;
    }
    // A negative value is left as it is, so -1 stays unlimited.
    if (gNodesLeft > 0) --gNodesLeft;
    ++gNodesMade;
  }
  return gCreate(parent, className, out, remote, uniqueName);
}

// Make uses EXPECT rather than ASSERT, so a failed creation returns whatever
// Controller().ambulance holds and the test carries on to its null checks.
class Ambulance : public VehicleTest {
 protected:
  VehicleRecord* Make() {
    EXPECT_EQ(calls::CreateAmbulance(controller()), kRTSuccess);
    return Controller().ambulance;
  }
  // ShowAmbulance takes a pointer, so the point is copied into the local parameter first.
  VehicleRecord* Shown(RTFVector3D at) {
    VehicleRecord* ambulance = Make();
    EXPECT_EQ(calls::ShowAmbulance(controller(), &at), kRTSuccess);
    return ambulance;
  }
  // Calls the script method that puts the object into the given ambulance seat; seat 0 drives and
  // seat 1 takes a gurney.
  RTSuccess Use(void* object, int32_t seat) { return Call(calls::kUseAmbulance, object, {Number(seat)}); }
};

// A failed show at a roomless point still marks the ambulance active. Only HideAmbulance clears
// the flag, and a later show in a room places the root there.
TEST_F(Ambulance, ShowingWhereNoRoomIsLeavesItActiveUntilHiddenAndAHiddenOneCannotBeDriven) {
  VehicleRecord* ambulance = Make();
  ASSERT_NE(ambulance, nullptr);
  EXPECT_EQ(ambulance->active, 0u);
  char driver = 0;
  ASSERT_NE(Character(&driver, Point(1, 0, 1)), nullptr);
  EXPECT_EQ(Use(&driver, 0), kRTFailure) << "a hidden ambulance";
  const RTFVector3D nowhere = Point(30, 0, 30);
  // The test expects no room to contain (30, 0, 30), so ShowAmbulance logs and fails.
  EXPECT_EQ(calls::ShowAmbulance(controller(), &nowhere), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor::AddAmbulance(): Unable to get room by point."), 1u);
  EXPECT_EQ(ambulance->active, 1u);
  EXPECT_EQ(ContainerRoom(ambulance->root), nullptr);
  ASSERT_EQ(calls::HideAmbulance(controller()), kRTSuccess);
  EXPECT_EQ(ambulance->active, 0u);
  const RTFVector3D ward = Point(2, 0, -1);
  ASSERT_EQ(calls::ShowAmbulance(controller(), &ward), kRTSuccess);
  EXPECT_EQ(ContainerRoom(ambulance->root), Room(u"Ward"));
  ASSERT_EQ(calls::HideAmbulance(controller()), kRTSuccess);
  EXPECT_EQ(ContainerRoom(ambulance->root), nullptr);
}

// With no ambulance made, the controller's show, hide and reset calls fail and log. The script
// getters and setters return success and change nothing.
TEST_F(Ambulance, WithoutAnAmbulanceTheGameMethodsReportAndTheScriptMethodsDoNothing) {
  const RTFVector3D at = Point(1, 0, 1);
  EXPECT_EQ(calls::ShowAmbulance(controller(), &at), kRTFailure);
  EXPECT_EQ(calls::HideAmbulance(controller()), kRTFailure);
  EXPECT_EQ(calls::ResetAmbulance(controller()), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor::ShowAmbulance(): Ambulance was not created."), 1u);
  // ResetAmbulance logs the hide message as well, so two calls give a count of 2.
  EXPECT_EQ(Logged("RTTeskActor::HideAmbulance(): Ambulance was not created."), 2u) << "hide and reset";
  RTFVector3D point = Point(1, 2, 3);
  for (auto slot : {calls::kGetAmbulancePosition, calls::kGetAmbulanceAheadVector, calls::kGetAmbulanceSideVector,
                    calls::kAmbulanceLocalToWorld}) {
    // Each getter must leave the result untouched; the expected 9 is the x that VectorResult's
    // result held before the call.
    const RTFVector3D got = VectorResult(slot, this, {Vector(&point)});
    EXPECT_EQ(got.x, 9.0f) << "the result is left as it was";
  }
  for (auto slot : {calls::kSetAmbulancePosition, calls::kSetDriverInAmbulance, calls::kSetDriverOutAmbulance})
    EXPECT_EQ(Call(slot, this, {Vector(&point)}), kRTSuccess);
  // Orientation takes a real rather than a vector, so it is called on its own.
  EXPECT_EQ(Call(calls::kSetAmbulanceOrientation, this, {Real(90.0f)}), kRTSuccess);
  EXPECT_EQ(Controller().ambulance, nullptr);
}

// While a driver holds the ambulance, its root hangs under that driver and is in no room. Hiding
// releases the driver onto foot and frees seat 0.
TEST_F(Ambulance, HidingADrivenOneLetsItsDriverOutAndShowingItWhileDrivenIsRefused) {
  VehicleRecord* ambulance = Shown(Point(2, 0, -1));
  char driver = 0;
  RTTeskActorWrapper* d = Character(&driver, Point(-3, 0, 3));
  ASSERT_TRUE(ambulance && d);
  ASSERT_EQ(Use(&driver, 0), kRTSuccess);
  const RTFVector3D elsewhere = Point(-2, 0, -2);
  // The test expects a driven ambulance to refuse ShowAmbulance and log why.
  EXPECT_EQ(calls::ShowAmbulance(controller(), &elsewhere), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor::ShowAmbulance(): The ambulance is being driven."), 1u);
  EXPECT_EQ(ContainerRoom(ambulance->root), nullptr) << "it stays under its driver";
  EXPECT_EQ(d->Ambulance, ambulance);
  ASSERT_EQ(calls::HideAmbulance(controller()), kRTSuccess);
  EXPECT_EQ(ambulance->active, 0u);
  EXPECT_EQ(d->VehicleMode, calls::kOnFoot);
  EXPECT_EQ(d->Ambulance, nullptr);
  EXPECT_EQ(ambulance->positions[0].state, calls::kPositionFree);
  EXPECT_EQ(ContainerRoom(ambulance->root), nullptr);
  // The released driver keeps the room it was driving in.
  EXPECT_EQ(ContainerRoom(d->RootNode), Room(u"Ward")) << "the driver stays in the world";
  EXPECT_EQ(Use(&driver, 0), kRTFailure) << "a hidden ambulance";
}

// The seats' nodes are the last two an ambulance makes: either failing leaves no ambulance made and
// nothing of it alive, the one before in place.
TEST_F(Ambulance, AnAmbulanceWhoseSeatCannotBeMadeIsNotMade) {
  // The table's creation function is swapped for CountedCreate here and put back after the loop.
  CoreTable& table = core();
  gCreate = table.CreateInstanceByString;
  table.CreateInstanceByString = CountedCreate;
  gNodesMade = 0;
  gNodesLeft = -1;
  // The first ambulance is made without a limit, so gNodesMade gives the number of scene nodes one
  // ambulance needs.
  VehicleRecord* first = Make();
  const int made = gNodesMade;
  ASSERT_NE(first, nullptr);
  ASSERT_GE(made, 2);
  // With made = 5, left 3 lets three nodes through and fails the fourth, the first seat's node.
  // Left 4 fails the fifth, the last seat's node.
  for (int left : {made - 2, made - 1}) {
    const uint32_t alive = Alive(u"RTTeskSceneNode");
    gNodesLeft = left;
    EXPECT_EQ(calls::CreateAmbulance(controller()), kRTFailure) << left;
    // A failed creation keeps the earlier ambulance as the controller's.
    EXPECT_EQ(Controller().ambulance, first) << left;
    // The live scene-node count equals the count before the failed creation, so every partly made
    // node was destroyed.
    EXPECT_EQ(Alive(u"RTTeskSceneNode"), alive) << left;
  }
  table.CreateInstanceByString = gCreate;
  // Every seat of the first ambulance that exists still has its node.
  for (const auto& seat : first->positions) {
    if (seat.state == calls::kNoPosition) continue;
    EXPECT_NE(seat.node, nullptr);
  }
}

// Seat 0 turns the driver into the vehicle: mode 1, a link to the ambulance and seat, and the
// driving steering, radius and mass values.
TEST_F(Ambulance, ADriverStandsWhereTheAmbulanceStoodWithTheDrivingValues) {
  VehicleRecord* ambulance = Shown(Point(2, 0, -1));
  char driver = 0, second = 0;
  RTTeskActorWrapper* w = Character(&driver, Point(-3, 0, 3));
  ASSERT_NE(Character(&second, Point(3, 0, 3)), nullptr);
  ASSERT_TRUE(w && ambulance);
  ASSERT_EQ(Use(&driver, 0), kRTSuccess);
  EXPECT_EQ(w->VehicleMode, 1u);
  EXPECT_EQ(w->Ambulance, ambulance);
  EXPECT_EQ(w->AmbulanceSeat, 0);
  EXPECT_EQ(w->SteeringConstraint, 40.0f);
  EXPECT_EQ(w->Radius, 0.3f);
  EXPECT_EQ(w->Mass, 30.0f);
  EXPECT_EQ(w->MaxSteering, 0.29999998f);
  // The driver's root is moved to where the ambulance stood, (2, 0, -1).
  ExpectNear(Position(w), Point(2, 0, -1), 1e-6f, "the driver's root");
  // The position getter reads the ambulance root's local translation. Now that the root hangs
  // under the driver, that translation is the origin.
  ExpectNear(VectorResult(calls::kGetAmbulancePosition, &driver), Point(0, 0, 0), 0.0f, "under the holder");
  EXPECT_EQ(ContainerRoom(ambulance->root), nullptr);
  // Seat 0's attachment is the driver's body node, not its root.
  EXPECT_EQ(ambulance->positions[0].attached, w->BodyNode);
  // One driver per seat: a second character and the same driver are both refused.
  EXPECT_EQ(Use(&second, 0), kRTFailure) << "seat 0 in use";
  EXPECT_EQ(Use(&driver, 0), kRTFailure) << "already in it";
}

TEST_F(Ambulance, TheDriversSeatMovesInAndOutWithItsTurn) {
  VehicleRecord* ambulance = Make();
  ASSERT_NE(ambulance, nullptr);
  // Seat 0's node is the one both calls move.
  const RTInstance seat = ambulance->positions[0].node;
  struct Case {
    varno::NativeMethodSlot slot;
    RTFVector3D at;
    float yaw;
  } cases[] = {{calls::kSetDriverInAmbulance, Point(-0.596f, 0, -1.33f), 1.5707964f},
               {calls::kSetDriverOutAmbulance, Point(-0.022f, 0, -2.346f), -1.5707964f}};
  for (const Case& c : cases) {
    ASSERT_EQ(Call(c.slot, this), kRTSuccess);
    ExpectNear(LocalTranslation(seat), c.at, 1e-6f, "the seat's place");
    float pitch = 0, yaw = 0, roll = 0;
    ASSERT_EQ(kivo::scene_node::GetEulerAngles(seat, &pitch, &yaw, &roll), kRTSuccess);
    EXPECT_NEAR(yaw, c.yaw, 1e-6f);
  }
}

// The setters write the root's local placement. The 90-degree turn swings ahead from +z to +x and
// side to -z.
TEST_F(Ambulance, ScriptPlacementSetsAndReadsTheRootsLocalPlacement) {
  VehicleRecord* ambulance = Shown(Point(0, 0, 0));
  ASSERT_NE(ambulance, nullptr);
  RTFVector3D at = Point(1, 0, 2);
  ASSERT_EQ(Call(calls::kSetAmbulancePosition, this, {Vector(&at)}), kRTSuccess);
  ASSERT_EQ(Call(calls::kSetAmbulanceOrientation, this, {Real(90.0f)}), kRTSuccess);
  ExpectNear(VectorResult(calls::kGetAmbulancePosition, this), at, 0.0f, "position");
  ExpectNear(VectorResult(calls::kGetAmbulanceAheadVector, this), Point(1, 0, 0), 1e-6f, "ahead");
  ExpectNear(VectorResult(calls::kGetAmbulanceSideVector, this), Point(0, 0, -1), 1e-6f, "side");
  // World transforms are brought up to date so LocalToWorld sees the new placement.
  tesk::scene_tree::UpdateTransforms(tree(), 0);
  RTFVector3D ahead = Point(0, 0, 1);
  // Local (0, 0, 1) is one unit ahead, which the turn maps to world +x. Adding the position (1, 0,
  // 2) gives (2, 0, 2).
  ExpectNear(VectorResult(calls::kAmbulanceLocalToWorld, this, {Vector(&ahead)}), Point(2, 0, 2), 1e-5f, "a point");
}

// Seat 1 only takes a character already on a gurney. The character keeps its gurney mode, and the
// gurney's root is what the seat holds.
TEST_F(Ambulance, APassengerKeepsItsModeAndOnlyAGurneyRidesInIt) {
  VehicleRecord* ambulance = Shown(Point(0, 0, -3));
  char patient = 0, walker = 0, pusher = 0;
  RTTeskActorWrapper* p = Character(&patient, Point(2, 0, 2));
  RTTeskActorWrapper* k = Character(&walker, Point(-2, 0, 2));
  RTTeskActorWrapper* u = Character(&pusher, Point(-3, 0, -1));
  const uint32_t gurney = AddGurney(Point(3, 0, 3));
  const uint32_t chair = AddWheelchair(Point(-3, 0, -2));
  ASSERT_TRUE(ambulance && p && k && u);
  // A walker on foot has no vehicle to load.
  EXPECT_EQ(Use(&walker, 1), kRTFailure) << "no vehicle to load";
  // The arguments are the wheelchair's number and the position on it; 0 is the pusher.
  ASSERT_EQ(Call(calls::kUseWheelchairN, &pusher, {Number(static_cast<int32_t>(chair)), Number(0)}), kRTSuccess);
  // A wheelchair pusher is refused both seats: seat 1 wants a gurney, and seat 0 wants someone on
  // foot.
  EXPECT_EQ(Use(&pusher, 1), kRTFailure) << "a wheelchair is no gurney";
  EXPECT_EQ(Use(&pusher, 0), kRTFailure) << "a pusher cannot drive it";
  // Position 1 on the gurney is where the patient lies.
  ASSERT_EQ(Call(calls::kUseGurneyN, &patient, {Number(static_cast<int32_t>(gurney)), Number(1)}), kRTSuccess);
  ASSERT_EQ(Use(&patient, 1), kRTSuccess);
  // Mode 4 is the gurney mode, kept inside the ambulance.
  EXPECT_EQ(p->VehicleMode, 4u);
  EXPECT_EQ(p->AmbulanceSeat, 1);
  EXPECT_EQ(ambulance->positions[1].attached, Vehicle(gurney)->root);
  // Loading seat 1 leaves the ambulance's users counter at 0.
  EXPECT_EQ(ambulance->users, 0u) << "the ambulance counts no users";
  EXPECT_EQ(Use(&walker, 2), kRTFailure) << "no seat 2";
}

TEST_F(Ambulance, ResettingReleasesItsRidersAndASecondResetChangesNothing) {
  VehicleRecord* ambulance = Shown(Point(2, 0, -1));
  char driver = 0, patient = 0;
  RTTeskActorWrapper* d = Character(&driver, Point(-3, 0, 3));
  RTTeskActorWrapper* p = Character(&patient, Point(3, 0, 3));
  const uint32_t gurney = AddGurney(Point(3, 0, -3));
  ASSERT_TRUE(ambulance && d && p);
  ASSERT_EQ(Use(&driver, 0), kRTSuccess);
  ASSERT_EQ(Call(calls::kUseGurneyN, &patient, {Number(static_cast<int32_t>(gurney)), Number(1)}), kRTSuccess);
  ASSERT_EQ(Use(&patient, 1), kRTSuccess);
  // Reset puts the driver back on foot and clears both links and seats. The patient's gurney mode
  // is left alone.
  ASSERT_EQ(calls::ResetAmbulance(controller()), kRTSuccess);
  EXPECT_EQ(d->VehicleMode, calls::kOnFoot);
  EXPECT_EQ(d->Ambulance, nullptr);
  EXPECT_EQ(p->Ambulance, nullptr);
  EXPECT_EQ(p->VehicleMode, 4u) << "the patient stays on its gurney";
  for (uint32_t seat : {0u, 1u}) {
    EXPECT_EQ(ambulance->positions[seat].state, calls::kPositionFree) << seat;
    EXPECT_EQ(ambulance->positions[seat].attached, nullptr) << seat;
  }
  // The record is copied byte for byte, so the second reset must leave every byte, padding
  // included, as it was.
  const VehicleRecord before = *ambulance;
  ASSERT_EQ(calls::ResetAmbulance(controller()), kRTSuccess);
  EXPECT_EQ(std::memcmp(&before, ambulance, sizeof before), 0);
  ASSERT_EQ(Use(&driver, 0), kRTSuccess) << "it can be driven again";
}

TEST_F(Ambulance, ASecondAmbulanceReleasesTheFirstsDriverAndLeavesNothingOfIt) {
  VehicleRecord* first = Shown(Point(2, 0, -1));
  char driver = 0;
  RTTeskActorWrapper* d = Character(&driver, Point(-3, 0, 3));
  ASSERT_NE(d, nullptr);
  // The count is taken before the driver gets in. The test expects it unchanged after the second
  // ambulance is made: the first one's nodes are destroyed and the same number of new ones take
  // their place.
  const uint32_t withDriver = Alive(u"RTTeskSceneNode");
  ASSERT_EQ(Use(&driver, 0), kRTSuccess);
  // Making a new ambulance releases whoever drove the old one.
  ASSERT_EQ(calls::CreateAmbulance(controller()), kRTSuccess);
  EXPECT_NE(Controller().ambulance, first);
  EXPECT_EQ(d->VehicleMode, calls::kOnFoot);
  EXPECT_EQ(d->Ambulance, nullptr);
  EXPECT_EQ(Alive(u"RTTeskSceneNode"), withDriver) << "the first one's nodes are gone, the new one's came";
}

TEST_F(Ambulance, ItsStateStreamsAsOneByteAndAnActiveOneIsShownAgainWhereItStands) {
  VehicleRecord* ambulance = Shown(Point(2, 0, -1));
  ASSERT_NE(ambulance, nullptr);
  // The stream starts empty, so the bytes read afterwards are only what StreamAmbulanceModelOut
  // wrote.
  kivo::InstanceRef out = tesk::testing::MemoryStreamWith("");
  ASSERT_EQ(tesk::actor::StreamAmbulanceModelOut(controller(), ambulance, out.get()), kRTSuccess);
  const std::string bytes = tesk::testing::MemoryStreamBytes(out.get());
  // The written state is a four-byte 1 followed by the single state byte 1.
  EXPECT_EQ(bytes, tesk::testing::StreamBytes().U32(1).U8(1).bytes());
  ASSERT_EQ(calls::HideAmbulance(controller()), kRTSuccess);
  // Hide cleared the flag; it is set to 1 again by hand before the bytes are read back.
  ambulance->active = 1;
  // Reading an active state shows the ambulance at its root's current place, (2, 0, -1), which
  // lies in Ward.
  ASSERT_EQ(tesk::actor::StreamAmbulanceModelIn(controller(), ambulance, tesk::testing::MemoryStreamWith(bytes).get()),
            kRTSuccess);
  EXPECT_EQ(ContainerRoom(ambulance->root), Room(u"Ward")) << "shown again";
  // The same bytes with a leading 0 in place of 1 are refused.
  const std::string zero = tesk::testing::StreamBytes().U32(0).U8(1).bytes();
  EXPECT_EQ(tesk::actor::StreamAmbulanceModelIn(controller(), ambulance, tesk::testing::MemoryStreamWith(zero).get()),
            kRTFailure);
  // A null record cannot be written.
  EXPECT_EQ(tesk::actor::StreamAmbulanceModelOut(controller(), nullptr, out.get()), kRTFailure);
}

}  // namespace
}  // namespace actortest
