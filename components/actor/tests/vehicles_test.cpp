// Vehicle records, their handles and accessors, the seats of wheelchairs and gurneys, the clicks on
// them, and their life from add to remove.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>

#include "kivo/rigid/rigid_calls.h"
#include "kivo/scene/plain_scene_tree_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "host/stream_bytes.h"
#include "model_streams.h"
#include "vehicle_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;
using kivo::actor::kNoVehicle;

// Reads the translation's z from the node's local matrix (row 3, column 2). Gives NaN when no
// matrix was written, so any comparison with it fails instead of passing by chance.
float LocalZ(RTInstance node) {
  const RTFMatrix4x4* local = nullptr;
  kivo::scene_node::GetLocalMatrix(node, &local);
  return local ? local->m[3][2] : NAN;
}

using Vehicles = VehicleTest;

TEST_F(Vehicles, HandlesResolveOnlyToPooledRecordsAndIndicesFollowThePool) {
  // Seeded with a non-null address (the fixture itself) so that the next check can tell a failed
  // lookup that writes null from one that leaves the pointer untouched.
  VehicleRecord* vehicle = reinterpret_cast<VehicleRecord*>(this);
  EXPECT_EQ(calls::GetVehicleN(controller(), kNoVehicle, &vehicle), kRTFailure);
  EXPECT_EQ(vehicle, nullptr) << "-1 writes null";
  EXPECT_EQ(calls::GetVehicleN(controller(), 12345, &vehicle), kRTFailure) << "an id never issued";
  const uint32_t first = AddWheelchair(Point(-2, 0, 0));
  const uint32_t second = AddGurney(Point(2, 0, 0));
  ASSERT_NE(first, kNoVehicle);
  ASSERT_NE(second, kNoVehicle);
  ASSERT_EQ(calls::GetVehicleN(controller(), second, &vehicle), kRTSuccess);
  EXPECT_EQ(vehicle->kind, calls::kGurneyKind);
  EXPECT_EQ(vehicle->active, 1u);
  // Seeded with 7 so that the write of the gurney's index can be seen.
  uint32_t index = 7;
  ASSERT_EQ(calls::GetVehicleIndex(controller(), vehicle, &index), kRTSuccess);
  // The gurney was added second, so it sits at index 1 of the pool while the wheelchair is still
  // there.
  EXPECT_EQ(index, 1u);
  ASSERT_EQ(calls::RemoveVehicle(controller(), Vehicle(first)), kRTSuccess);
  EXPECT_EQ(calls::GetVehicleN(controller(), first, &vehicle), kRTFailure) << "a removed vehicle's handle is gone";
  ASSERT_EQ(calls::GetVehicleN(controller(), second, &vehicle), kRTSuccess);
  ASSERT_EQ(calls::GetVehicleIndex(controller(), vehicle, &index), kRTSuccess);
  // Removing the wheelchair closes the pool up: the gurney's handle still resolves, but its index
  // drops from 1 to 0. Indices are places in the pool, not handles.
  EXPECT_EQ(index, 0u);
  VehicleRecord* placed = nullptr;
  ASSERT_EQ(calls::GetPooledVehicle(controller(), 0, &placed), kRTSuccess);
  EXPECT_EQ(placed, vehicle) << "the place the gurney pick answers gives the record back";
  // Only one vehicle is left in the pool, so index 1 is past the end. The call fails and writes
  // null.
  EXPECT_EQ(calls::GetPooledVehicle(controller(), 1, &placed), kRTFailure);
  EXPECT_EQ(placed, nullptr) << "past the end";
  // A null record fails and writes kNoVehicle into the index, replacing the 0 left by the earlier
  // call.
  EXPECT_EQ(calls::GetVehicleIndex(controller(), nullptr, &index), kRTFailure);
  EXPECT_EQ(index, kNoVehicle);
}

// Turning the root by 90 degrees swings forward from +z to +x and the right vector from +x to -z.
// A local point one unit ahead then lands at (1,0,2) + (1,0,0) = (2,0,2).
TEST_F(Vehicles, AccessorsPlaceAndTurnTheRootAndReportANullVehicle) {
  VehicleRecord* vehicle = Vehicle(AddWheelchair(Point(1, 0, 2)));
  ASSERT_NE(vehicle, nullptr);
  RTFVector3D v{};
  ASSERT_EQ(calls::GetVehiclePositionC(controller(), vehicle, &v), kRTSuccess);
  ExpectNear(v, Point(1, 0, 2), 1e-6f, "position");
  ASSERT_EQ(calls::SetVehicleOrientationC(controller(), vehicle, 90.0f), kRTSuccess);
  ASSERT_EQ(calls::GetVehicleAheadVectorC(controller(), vehicle, &v), kRTSuccess);
  ExpectNear(v, Point(1, 0, 0), 1e-6f, "forward at 90 degrees");
  ASSERT_EQ(calls::GetVehicleRightVectorC(controller(), vehicle, &v), kRTSuccess);
  ExpectNear(v, Point(0, 0, -1), 1e-6f, "side at 90 degrees");
  const RTFVector3D ahead = Point(0, 0, 1);
  ASSERT_EQ(calls::VehicleLocalToWorldC(controller(), vehicle, &ahead, &v), kRTSuccess);
  ExpectNear(v, Point(2, 0, 2), 1e-5f, "a point ahead");
  const RTFVector3D moved = Point(3, 0, 1);
  ASSERT_EQ(calls::SetVehiclePositionC(controller(), vehicle, &moved), kRTSuccess);
  ASSERT_EQ(calls::GetVehiclePositionC(controller(), vehicle, &v), kRTSuccess);
  ExpectNear(v, moved, 1e-6f, "moved");
  // Null vehicles fail, and each accessor logs its own message exactly once; the counts below
  // check both.
  EXPECT_EQ(calls::GetVehiclePositionC(controller(), nullptr, &v), kRTFailure);
  EXPECT_EQ(calls::SetVehicleOrientationC(controller(), nullptr, 0.0f), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor::GetVehiclePositionC(): NULL vehicle."), 1u);
  EXPECT_EQ(Logged("RTTeskActor::SetVehicleOrientationC(): NULL vehicle."), 1u);
}

TEST_F(Vehicles, LoadingFindsTheNamedNodesTheLaterOfTwoAndTheTreeBounds) {
  VehicleRecord* chair = Vehicle(AddWheelchair(Point(0, 0, 0)));
  ASSERT_NE(chair, nullptr);
  const auto* model = static_cast<const tesk::actor::WheelchairModel*>(chair->model);
  // Every named node of the wheelchair model must have been found in the loaded tree.
  for (RTInstance node : model->nodes) EXPECT_NE(node, nullptr);
  const RTFMatrix4x4* local = nullptr;
  // The tree holds two left big wheels. The loader is expected to keep the later one, whose local
  // x is 0.5.
  ASSERT_EQ(kivo::scene_node::GetLocalMatrix(model->nodes[tesk::actor::kBigWheelLeft], &local), kRTSuccess);
  EXPECT_FLOAT_EQ(local->m[3][0], 0.5f) << "the later of the two left big wheels";
  RTFVector3D min{}, max{};
  // The bounds cover the whole tree, not just the root's own box.
  ASSERT_EQ(kivo::scene_node::GetBounds(chair->root, &min, &max), kRTSuccess);
  ExpectNear(min, Point(-0.6f, 0.0f, -0.3f), 1e-5f, "the chair's low corner");
  ExpectNear(max, Point(0.8f, 1.2f, 0.6f), 1e-5f, "the chair's high corner");
  // The third entry of the seat table is marked kNoPosition, so the chair offers only the first
  // two seats.
  EXPECT_EQ(chair->positions[2].state, calls::kNoPosition);
  // The rider's seat node was moved and the change applied, so its world y reads 0.1.
  EXPECT_FLOAT_EQ(WorldPosition(chair->positions[1].node).y, 0.1f) << "the rider's seat was moved and applied";
}

TEST_F(Vehicles, ATreesBoundsHoldTheWholeBoxOfATurnedNode) {
  kivo::InstanceRef stored, storedRoot, storedWheels;
  ASSERT_EQ(core().GetInstanceByName(nullptr, u"Root:Raririrer Objects:Assets:SceneTrees:Anbulance_gurney",
                                     stored.out(), 0),
            kRTSuccess);
  ASSERT_EQ(kivo::plain_scene_tree::GetRootNode(stored.get(), storedRoot.out()), kRTSuccess);
  ASSERT_EQ(kivo::scene_node::GetFirstChild(storedRoot.get(), storedWheels.out()), kRTSuccess);
  // The front wheels' box, 0.6 across, 0.2 high and 0.2 long at (0, 0.1, 0.9), turned a quarter
  // about the vertical: 0.2 across and 0.6 long, beyond the body's 1.0 ahead.
  ASSERT_EQ(kivo::scene_node::SetEulerAngles(storedWheels.get(), 0.0f, 1.5707964f, 0.0f), kRTSuccess);
  VehicleRecord* gurney = Vehicle(AddGurney(Point(0, 0, 0)));
  ASSERT_NE(gurney, nullptr);
  RTFVector3D min{}, max{};
  ASSERT_EQ(kivo::scene_node::GetBounds(gurney->root, &min, &max), kRTSuccess);
  EXPECT_NEAR(min.x, -0.3f, 1e-5f);
  EXPECT_NEAR(max.x, 0.3f, 1e-5f);
  // The turned box reaches z = 0.9 + 0.6 / 2 = 1.2. This holds only if the bounds take the turned
  // box, not its unturned 0.2 length, which would stop at 1.0. The x extent stays at the body's
  // ±0.3.
  EXPECT_NEAR(max.z, 1.2f, 1e-5f);
}

TEST_F(Vehicles, AGurneyModelStreamsOutAndBackAndRefusesVersionZero) {
  tesk::actor::GurneyModel model{};
  VehicleRecord gurney{};
  gurney.kind = calls::kGurneyKind;
  gurney.model = &model;
  // Fills the three matrices with distinct values so that any swapped or shifted float shows up in
  // the byte comparison.
  for (int i = 0; i < 16; ++i) {
    model.matrix.m[i / 4][i % 4] = static_cast<float>(i);
    model.leftGrip.m[i / 4][i % 4] = static_cast<float>(i) + 0.25f;
    model.rightGrip.m[i / 4][i % 4] = static_cast<float>(i) - 0.5f;
  }
  model.values[0] = 1.5f;
  model.values[1] = -2.0f;
  kivo::InstanceRef out = tesk::testing::MemoryStreamWith("");
  ASSERT_EQ(tesk::actor::StreamGurneyModelOut(controller(), &gurney, out.get()), kRTSuccess);
  const std::string bytes = tesk::testing::MemoryStreamBytes(out.get());
  // 204 bytes: a 4-byte version word, three 4x4 float matrices of 64 bytes each, and two 4-byte
  // values.
  EXPECT_EQ(bytes.size(), 4u + 3 * 64 + 2 * 4);
  const tesk::actor::GurneyModel written = model;
  // The model is cleared before reading, so every field checked afterwards must come from the
  // stream.
  model = tesk::actor::GurneyModel{};
  ASSERT_EQ(tesk::actor::StreamGurneyModelIn(controller(), &gurney, tesk::testing::MemoryStreamWith(bytes).get()),
            kRTSuccess);
  // Compares the three matrices as one block, from matrix through rightGrip.
  EXPECT_EQ(std::memcmp(&model.matrix, &written.matrix, 3 * sizeof(RTFMatrix4x4)), 0);
  EXPECT_EQ(model.values[1], -2.0f);
  // The same 192 matrix bytes are written behind version 0 and then behind version 7. Version 0 is
  // refused and values[0] keeps 1.5; version 7 is read and values[0] becomes 9.
  for (const auto& [version, read] : {std::pair{0u, false}, std::pair{7u, true}}) {
    model = written;
    const std::string other = tesk::testing::StreamBytes().U32(version).Raw(bytes.substr(4, 3 * 64)).F32(9.0f).F32(
        8.0f).bytes();
    EXPECT_EQ(tesk::actor::StreamGurneyModelIn(controller(), &gurney, tesk::testing::MemoryStreamWith(other).get()),
              read ? kRTSuccess : kRTFailure)
        << version;
    EXPECT_EQ(model.values[0], read ? 9.0f : 1.5f) << version;
  }
  // Dropping the last two bytes leaves the final float incomplete. The read fails, and values[0],
  // set to 4 just before, proves that nothing was written part way.
  const std::string cut = bytes.substr(0, bytes.size() - 2);
  model = written;
  model.values[0] = 4.0f;
  EXPECT_EQ(tesk::actor::StreamGurneyModelIn(controller(), &gurney, tesk::testing::MemoryStreamWith(cut).get()),
            kRTFailure);
  EXPECT_EQ(model.values[0], 4.0f) << "a cut part changes nothing";
  // A copy of the same record with the wheelchair kind, and then a null record, are both refused
  // for writing.
  VehicleRecord chair = gurney;
  chair.kind = calls::kWheelchairKind;
  EXPECT_EQ(tesk::actor::StreamGurneyModelOut(controller(), &chair, out.get()), kRTFailure) << "not a gurney";
  EXPECT_EQ(tesk::actor::StreamGurneyModelOut(controller(), nullptr, out.get()), kRTFailure);
}

// CanUseWheelchairN and CanUseGurneyN: the active flag, and for the characters they test fully (first
// word 0 or 1, and 3 for a gurney) also the kind, a free seat 1 and no vehicle in use.
TEST_F(Vehicles, CanUseAnswersByTheFirstWordTheKindTheRiderSeatAndTheVehicleInUse) {
  // The address of this char identifies the character in the calls below.
  char object = 0;
  RTTeskActorWrapper* w = Character(&object, Point(3, 0, 3));
  ASSERT_NE(w, nullptr);
  const uint32_t handles[] = {AddWheelchair(Point(-2, 0, 0)), AddGurney(Point(2, 0, -2))};
  // A second wheelchair, used only as the vehicle the character is already using.
  VehicleRecord* other = Vehicle(AddWheelchair(Point(-3, 0, -3)));
  // 4 words x 2 kinds x 2 seat states x 2 in-use states x 2 methods gives 64 cases, all through
  // the same character and the same two vehicles.
  for (int32_t word : {0, 1, 2, 3})
    for (uint32_t kind : {0u, 1u})
      for (bool seatTaken : {false, true})
        for (bool using_ : {false, true})
          for (bool gurneyMethod : {false, true}) {
            VehicleRecord* v = Vehicle(handles[kind]);
            v->positions[1].state = seatTaken ? calls::kPositionInUse : calls::kPositionFree;
            w->AvoidPriority = word;
            w->Vehicle = using_ ? other : nullptr;
            const bool full = word == 0 || word == 1 || (gurneyMethod && word == 3);
            // Example: word 0, kind 1 (the gurney), asked through CanUseWheelchairN: full is true
            // and the kind differs, so the answer is 0. Word 3 through CanUseWheelchairN is not
            // full, so the answer is 1 whatever the seat or vehicle.
            const bool want = !(full && (kind != (gurneyMethod ? 1u : 0u) || seatTaken || using_));
            Cell result{};
            ASSERT_EQ(Call(gurneyMethod ? calls::kCanUseGurneyN : calls::kCanUseWheelchairN, &object,
                           {Number(static_cast<int32_t>(handles[kind]))}, &result),
                      kRTSuccess);
            EXPECT_EQ(result.type, 6u);
            EXPECT_EQ(result.value.word, want ? 1u : 0u)
                << "word " << word << " kind " << kind << " seat taken " << seatTaken << " using " << using_
                << (gurneyMethod ? " CanUseGurneyN" : " CanUseWheelchairN");
            // Frees seat 1 again so the next case starts from a free seat.
            v->positions[1].state = calls::kPositionFree;
          }
  w->Vehicle = nullptr;
  Cell result{};
  // 999 names no pooled vehicle, and the answer is 0 even with no vehicle in use.
  ASSERT_EQ(Call(calls::kCanUseWheelchairN, &object, {Number(999)}, &result), kRTSuccess);
  EXPECT_EQ(result.value.word, 0u) << "a handle of no pooled vehicle";
}

TEST_F(Vehicles, EachWheelchairSeatGivesItsModeAndSteeringAndASecondRiderIsRefused) {
  char pusher = 0, rider = 0, late = 0;
  RTTeskActorWrapper* p = Character(&pusher, Point(-1, 0, 0));
  RTTeskActorWrapper* r = Character(&rider, Point(1, 0, 0));
  RTTeskActorWrapper* l = Character(&late, Point(2, 0, 2));
  const uint32_t handle = AddWheelchair(Point(0, 0, 1));
  VehicleRecord* chair = Vehicle(handle);
  ASSERT_TRUE(p && r && l && chair);
  // Seat 0 of a wheelchair is the pusher's. Taking it sets mode 5 and the pusher's steering
  // values, and marks that seat in use.
  ASSERT_EQ(Call(calls::kUseWheelchairN, &pusher, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
  EXPECT_EQ(p->VehicleMode, 5u);
  EXPECT_EQ(p->Vehicle, chair);
  EXPECT_EQ(p->Mass, 2.0f);
  EXPECT_EQ(p->SteeringConstraint, 50.0f);
  EXPECT_EQ(p->Radius, 0.6f);
  EXPECT_EQ(p->SlowingDistance, 1.5f);
  // The mount node sits 0.7 ahead on local z.
  EXPECT_FLOAT_EQ(LocalZ(p->MountNode), 0.7f) << "the chair rides ahead of its pusher";
  EXPECT_EQ(chair->positions[0].state, calls::kPositionInUse);
  ASSERT_EQ(Call(calls::kUseWheelchairN, &rider, {Number(static_cast<int32_t>(handle)), Number(1)}), kRTSuccess);
  EXPECT_EQ(r->VehicleMode, 6u);
  // Seat 1 attaches the rider's root node, and the rider's frame is reset to identity.
  EXPECT_EQ(chair->positions[1].attached, r->RootNode);
  RTFMatrix4x4 identity;
  kivo::Mat4Identity(&identity);
  EXPECT_EQ(std::memcmp(&r->Frame, &identity, sizeof identity), 0);
  EXPECT_EQ(chair->users, 2u);
  // A byte copy of the late character's wrapper, so that the refusal can be shown to change
  // nothing at all.
  const RTTeskActorWrapper before = *l;
  // The call itself still returns success when refused; the refusal is seen only in the log and in
  // the unchanged state.
  ASSERT_EQ(Call(calls::kUseWheelchairN, &late, {Number(static_cast<int32_t>(handle)), Number(1)}), kRTSuccess);
  EXPECT_EQ(Logged("RTTeskActorVehicle::UseWheelchairN(): Unable to use wheelchair."), 1u);
  EXPECT_EQ(std::memcmp(&before, l, sizeof before), 0) << "the refused character is as it was";
  EXPECT_EQ(chair->users, 2u);
  EXPECT_EQ(chair->positions[1].attached, r->RootNode);
}

TEST_F(Vehicles, EachGurneySeatGivesItsModeAndSteeringAndBadSeatsAreReported) {
  char driver = 0, patient = 0, third = 0;
  RTTeskActorWrapper* d = Character(&driver, Point(-2, 0, -2));
  RTTeskActorWrapper* p = Character(&patient, Point(2, 0, 2));
  RTTeskActorWrapper* t = Character(&third, Point(3, 0, -3));
  const uint32_t handle = AddGurney(Point(0.5f, 0, 0.5f));
  VehicleRecord* gurney = Vehicle(handle);
  ASSERT_TRUE(d && p && t && gurney);
  // The gurney's world matrix is taken before anyone uses it, as the reference for the driver's
  // frame.
  const RTFMatrix4x4 gurneyWorld = [&] {
    const RTFMatrix4x4* world = nullptr;
    kivo::scene_node::GetWorldMatrix(gurney->root, &world);
    return *world;
  }();
  // Seat index 2 is rejected for a gurney. The call returns success, logs the bad index, and takes
  // no seat.
  ASSERT_EQ(Call(calls::kUseGurneyN, &third, {Number(static_cast<int32_t>(handle)), Number(2)}), kRTSuccess);
  EXPECT_EQ(Logged("RTTeskActorVehicle::UseGurneyC(): Position index not valid! (2)"), 1u);
  ASSERT_EQ(Call(calls::kUseGurneyN, &driver, {Number(static_cast<int32_t>(handle)), Number(0)}), kRTSuccess);
  // The gurney was placed at (0.5, 0, 0.5), near enough to the origin to draw the warning, and the
  // driver is seated anyway.
  EXPECT_EQ(Logged("[WARNING]: RTTeskActor::UseGurneyC(): The vehicle root position is close to the origin."), 1u);
  EXPECT_EQ(d->VehicleMode, 3u);
  EXPECT_EQ(d->Mass, 3.0f);
  EXPECT_EQ(d->SteeringConstraint, 50.0f);
  EXPECT_EQ(d->Radius, 0.6f);
  EXPECT_EQ(d->PaddedRadius, 0.65f);
  EXPECT_EQ(d->SlowingDistance, 2.5f);
  EXPECT_EQ(d->PlanPathOption, 1u);
  // The driver's frame is a byte copy of the gurney root's world matrix. Unlike the wheelchair
  // rider's root node, it is the driver's body node that gets attached.
  EXPECT_EQ(std::memcmp(&d->Frame, &gurneyWorld, sizeof gurneyWorld), 0) << "the driver's frame is the gurney's";
  EXPECT_EQ(gurney->positions[0].attached, d->BodyNode);
  ASSERT_EQ(Call(calls::kUseGurneyN, &patient, {Number(static_cast<int32_t>(handle)), Number(1)}), kRTSuccess);
  EXPECT_EQ(p->VehicleMode, 4u);
  RTFMatrix4x4 turned;
  // The patient on the bed seat lies with its frame turned a quarter about y, by -pi/2.
  kivo::Mat4RotationY(&turned, -1.5707964f);
  EXPECT_EQ(std::memcmp(&p->Frame, &turned, sizeof turned), 0);
  EXPECT_EQ(gurney->users, 2u);
  // The bed seat is already held by the patient, so the third character stays without a vehicle.
  ASSERT_EQ(Call(calls::kUseGurneyN, &third, {Number(static_cast<int32_t>(handle)), Number(1)}), kRTSuccess);
  EXPECT_EQ(Logged("RTTeskActorVehicle::UseGurneyC(): Position is already in use! [RTTESKACTOR_GURNEY_POSITION_BED]"),
            1u);
  EXPECT_EQ(t->Vehicle, nullptr);
  // A wheelchair is refused as a gurney before anything changes.
  const uint32_t chair = AddWheelchair(Point(-3, 0, 3));
  ASSERT_EQ(Call(calls::kUseGurneyN, &third, {Number(static_cast<int32_t>(chair)), Number(0)}), kRTSuccess);
  EXPECT_EQ(Logged("RTTeskActorVehicle::UseGurneyC(): Vehicle is not a gurney!"), 1u);
  // Seat 0 of the wheelchair is still free and the character still on foot, so the kind check
  // comes before anything changes.
  EXPECT_EQ(Vehicle(chair)->positions[0].state, calls::kPositionFree);
  EXPECT_EQ(t->VehicleMode, calls::kOnFoot);
}

TEST_F(Vehicles, ClicksFindTheNearerVehicleTheEarlierOfTwoAsNearAndGurneysAsWheelchairs) {
  uint32_t out = 77;
  const RTFVector3D east = Point(1, 0, 0), west = Point(-1, 0, 0);
  // Rays at height 0.4 cast across the x axis, from either side, through where the vehicles stand.
  const RTFVector3D fromWest = Point(-4.5f, 0.4f, 0), fromEast = Point(4.5f, 0.4f, 0);
  // With no vehicles at all, both searches fail and the out value keeps 77.
  EXPECT_EQ(calls::FindGurneyClicked(controller(), &fromWest, &east, &out), kRTFailure);
  EXPECT_EQ(calls::FindWheelchairClicked(controller(), &fromWest, &east, &out), kRTFailure);
  EXPECT_EQ(out, 77u) << "nothing found leaves the out argument";
  const uint32_t first = AddGurney(Point(-2, 0, 0));
  AddGurney(Point(2, 0, 0));
  // Gurneys stand at x = -2 and x = 2. From the west the first is nearer (0); from the east the
  // second (1).
  ASSERT_EQ(calls::FindGurneyClicked(controller(), &fromWest, &east, &out), kRTSuccess);
  EXPECT_EQ(out, 0u);
  ASSERT_EQ(calls::FindGurneyClicked(controller(), &fromEast, &west, &out), kRTSuccess);
  EXPECT_EQ(out, 1u);
  ASSERT_EQ(calls::FindWheelchairClicked(controller(), &fromWest, &east, &out), kRTSuccess);
  // The wheelchair search also answers with the gurney at x = -2.
  EXPECT_EQ(out, first) << "the wheelchair click finds gurneys too";
  // A third gurney at the same place as the first is just as near, and the earlier one, 0, wins
  // the tie.
  AddGurney(Point(-2, 0, 0));
  ASSERT_EQ(calls::FindGurneyClicked(controller(), &fromWest, &east, &out), kRTSuccess);
  EXPECT_EQ(out, 0u) << "of two as near, the earlier";
}

TEST_F(Vehicles, AddsAndRemovesLeaveNothingBehindAndResetRewindsAGurney) {
  uint32_t blocks = 0, bytes = 0, blocksAfter = 0, bytesAfter = 0;
  // One of each first, so that what lives once made ("Root:OBJ_TEMP") is counted before.
  ASSERT_EQ(calls::RemoveVehicle(controller(), Vehicle(AddWheelchair(Point(0, 0, 0)))), kRTSuccess);
  ASSERT_EQ(calls::RemoveVehicle(controller(), Vehicle(AddGurney(Point(0, 0, 0)))), kRTSuccess);
  const uint32_t nodes = Alive(u"RTTeskSceneNode"), rigids = Alive(u"RTRigid");
  core().GetMemoryStats(nullptr, &blocks, &bytes);
  // 100 rounds of each kind; leftover memory blocks, scene nodes or rigid instances would raise
  // the counts compared below.
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(calls::RemoveVehicle(controller(), Vehicle(AddWheelchair(Point(1, 0, 1)))), kRTSuccess);
    ASSERT_EQ(calls::RemoveVehicle(controller(), Vehicle(AddGurney(Point(-1, 0, -1)))), kRTSuccess);
  }
  core().GetMemoryStats(nullptr, &blocksAfter, &bytesAfter);
  EXPECT_EQ(blocksAfter, blocks);
  EXPECT_EQ(Alive(u"RTTeskSceneNode"), nodes);
  EXPECT_EQ(Alive(u"RTRigid"), rigids);
  EXPECT_EQ(calls::RemoveVehicle(controller(), nullptr), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor::RemoveVehicle(): NULL vehicle."), 1u);
}

// The only modifier of a node; null when it has none or more.
RTInstance OnlyModifier(RTInstance node) {
  const RTInstance* modifiers = nullptr;
  uint32_t count = 0;
  // modifiers[0] is read only when the list call succeeds and reports exactly one entry.
  return kivo::scene_node::GetModifierList(node, &modifiers, &count) && count == 1 ? modifiers[0] : nullptr;
}

TEST_F(Vehicles, ResettingAGurneyRewindsItsPlayersAndPutsItAtTheOriginAndLeavesAChairAlone) {
  kivo::InstanceRef stored, storedRoot, storedChild, rigid, childRigid;
  ASSERT_EQ(core().GetInstanceByName(nullptr, u"Root:Raririrer Objects:Assets:SceneTrees:Anbulance_gurney",
                                     stored.out(), 0),
            kRTSuccess);
  ASSERT_EQ(kivo::plain_scene_tree::GetRootNode(stored.get(), storedRoot.out()), kRTSuccess);
  ASSERT_EQ(kivo::scene_node::GetFirstChild(storedRoot.get(), storedChild.out()), kRTSuccess);
  // A rigid player is added to the stored root and to its first child before the gurney is added,
  // so the gurney's copied tree carries copies of them.
  for (auto [node, player] : {std::pair{storedRoot.get(), &rigid}, std::pair{storedChild.get(), &childRigid}}) {
    ASSERT_EQ(core().CreateInstanceByString(nullptr, kivo::rigid::kClassName, player->out(), 0, 1), kRTSuccess);
    ASSERT_EQ(kivo::scene_node::AddModifier(node, player->get()), kRTSuccess);
  }
  const uint32_t handle = AddGurney(Point(2, 0, 3));
  const uint32_t chairHandle = AddWheelchair(Point(-2, 0, 3));
  VehicleRecord* gurney = Vehicle(handle);
  ASSERT_NE(gurney, nullptr);
  kivo::InstanceRef clonedChild;
  ASSERT_EQ(kivo::scene_node::GetFirstChild(gurney->root, clonedChild.out()), kRTSuccess);
  // Each copy on its own node alone, so that the scene tree plays it once.
  const RTInstance copies[] = {OnlyModifier(gurney->root), OnlyModifier(clonedChild.get())};
  // Each cloned node has its own copy, not the stored player. Its motion time is set to 2 so that
  // a rewind to 0 can be seen.
  for (RTInstance copy : copies) {
    ASSERT_NE(copy, nullptr) << "one copy on the root and one on its child";
    EXPECT_NE(copy, rigid.get());
    ASSERT_EQ(kivo::rigid::SetMotionTime(copy, 2.0f), kRTSuccess);
  }
  EXPECT_NE(copies[0], copies[1]);
  // Resetting by the wheelchair's handle leaves the chair where it stood.
  ASSERT_EQ(Call(calls::kResetGurneyLocalSpace, this, {Number(static_cast<int32_t>(chairHandle))}), kRTSuccess);
  ExpectNear(WorldPosition(Vehicle(chairHandle)->root), Point(-2, 0, 3), 1e-6f, "the chair stays");
  // Resetting the gurney rewinds both copies to time 0 and moves its root to the origin.
  ASSERT_EQ(Call(calls::kResetGurneyLocalSpace, this, {Number(static_cast<int32_t>(handle))}), kRTSuccess);
  for (RTInstance copy : copies) {
    float time = -1.0f;
    ASSERT_EQ(kivo::rigid::GetMotionTime(copy, &time), kRTSuccess);
    EXPECT_EQ(time, 0.0f) << "every player of the tree rewound";
  }
  ExpectNear(WorldPosition(gurney->root), Point(0, 0, 0), 1e-6f, "the gurney at the origin");
  // A handle of no vehicle returns success and changes nothing.
  EXPECT_EQ(Call(calls::kResetGurneyLocalSpace, this, {Number(999)}), kRTSuccess) << "no such vehicle: nothing";
}

class EmptyGurney : public VehicleTest {
 protected:
  // The gurney tree becomes a single node named Empty at the origin, with no children, modifiers
  // or named parts.
  std::string GurneyRoot() const override { return R"({"name": "Empty", "position": [0, 0, 0]})"; }
};

TEST_F(EmptyGurney, AnEmptyTreeHasTheEmptyBoundsNoNamedNodesAndNoPlayersToRewind) {
  VehicleRecord* gurney = Vehicle(AddGurney(Point(1, 0, 1)));
  ASSERT_NE(gurney, nullptr);
  RTFVector3D min{}, max{};
  ASSERT_EQ(kivo::scene_node::GetBounds(gurney->root, &min, &max), kRTSuccess);
  // The bounds of an empty tree are the inverted box, min 10000 and max -10000, compared exactly.
  ExpectNear(min, Point(10000, 10000, 10000), 0.0f, "min");
  ExpectNear(max, Point(-10000, -10000, -10000), 0.0f, "max");
  for (RTInstance node : static_cast<const tesk::actor::GurneyModel*>(gurney->model)->nodes) EXPECT_EQ(node, nullptr);
  // With no modifier list on the node, the reset still returns success and logs that there is
  // nothing to rewind.
  EXPECT_EQ(Call(calls::kResetGurneyLocalSpace, this, {Number(1)}), kRTSuccess);
  EXPECT_EQ(Logged("Node doesn't have a modifier list [hence no animations!]"), 1u);
}

}  // namespace
}  // namespace actortest
