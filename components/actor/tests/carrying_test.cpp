// One character carrying another and letting go: where the carried one lands and faces, and the
// refusals that change nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "kivo/scene/scene_node_calls.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_fixture.h"
#include "vehicle_nodes.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;

// Carry passes the carried actor as the one object argument; LetGo takes none.
class Carrying : public VehicleTest {
 protected:
  RTSuccess Carry(void* carrier, void* carried) { return Call(calls::kCarry, carrier, {Object(carried)}); }
  RTSuccess LetGo(void* carrier) { return Call(calls::kLetGo, carrier); }
};

// Carrying sets modes 8 and 9, a shared carry vehicle and wider carrier values. Letting go puts
// the carried actor down on foot at floor level, keeping the carried world frame, and restores the
// carrier's values.
TEST_F(Carrying, ACarriedActorLandsAtFloorLevelFacingAsItWasCarried) {
  char carrier = 0, carried = 0;
  RTTeskActorWrapper* c = Character(&carrier, Point(-1, 0, 1));
  RTTeskActorWrapper* t = Character(&carried, Point(3, 0, 3));
  ASSERT_TRUE(c && t);
  // A 90-degree turn and one frame make the carrier face +x before its root is raised 0.5.
  Face(&carrier, 90.0f);
  FrameAt(0.03f);
  tesk::actor::MoveNodeTo(c->RootNode, Point(-1, 0.5f, 1));  // a raised floor
  ASSERT_EQ(Carry(&carrier, &carried), kRTSuccess);
  EXPECT_EQ(c->VehicleMode, 8u);
  EXPECT_EQ(t->VehicleMode, 9u);
  EXPECT_EQ(c->Vehicle, t->Vehicle);
  EXPECT_EQ(c->Vehicle->kind, calls::kCarryKind);
  EXPECT_EQ(c->SteeringConstraint, 120.0f);
  EXPECT_EQ(c->Radius, 0.6f);
  EXPECT_EQ(c->PaddedRadius, 0.65f);
  // Transforms are updated so the carried root's world matrix is current.
  tesk::scene_tree::UpdateTransforms(tree(), 30);
  const RTFMatrix4x4 carriedWorld = World(t->RootNode);
  EXPECT_NEAR(carriedWorld.m[3][1], 0.5f, 1e-6f) << "carried on the raised floor";
  // The carried actor's z axis points along world x, the way its carrier faces.
  EXPECT_NEAR(carriedWorld.m[2][0], 1.0f, 1e-5f) << "facing as its carrier";
  ASSERT_EQ(LetGo(&carrier), kRTSuccess);
  EXPECT_EQ(t->VehicleMode, calls::kOnFoot);
  EXPECT_EQ(t->Vehicle, nullptr);
  // The dropped actor's frame is byte for byte the world matrix it had while carried.
  EXPECT_EQ(std::memcmp(&t->Frame, &carriedWorld, sizeof carriedWorld), 0);
  const RTFVector3D landed = Position(t);
  // The height is reset to 0 although it was carried at 0.5; x and z are kept.
  EXPECT_EQ(landed.y, 0.0f);
  EXPECT_FLOAT_EQ(landed.x, carriedWorld.m[3][0]);
  EXPECT_FLOAT_EQ(landed.z, carriedWorld.m[3][2]);
  kivo::InstanceRef room;
  ASSERT_EQ(kivo::tesk_scene_node::GetNodeRoom(t->RootNode, room.out()), kRTSuccess);
  EXPECT_EQ(room.get(), Room(u"Ward"));
  EXPECT_EQ(c->VehicleMode, calls::kOnFoot);
  EXPECT_EQ(c->Vehicle, nullptr);
  EXPECT_EQ(c->SteeringConstraint, 80.0f);
  EXPECT_EQ(c->Radius, 0.3f);
  EXPECT_EQ(c->PaddedRadius, 0.35f);
  // Once let go, neither the carrier nor the carried actor has anything to let go.
  EXPECT_EQ(LetGo(&carrier), kRTFailure) << "nothing left to let go";
  EXPECT_EQ(LetGo(&carried), kRTFailure);
}

// Each refused carry must leave both wrappers byte for byte as they were and make no scene node.
// Every case but the wrapperless one logs its message once more.
TEST_F(Carrying, RefusedCarriesChangeNeitherActorAndMakeNothing) {
  char carrier = 0, carried = 0, nobody = 0, pusher = 0;
  RTTeskActorWrapper* c = Character(&carrier, Point(-1, 0, 1));
  RTTeskActorWrapper* t = Character(&carried, Point(3, 0, 3));
  RTTeskActorWrapper* p = Character(&pusher, Point(-3, 0, -3));
  const uint32_t chair = AddWheelchair(Point(-3, 0, -2));
  ASSERT_TRUE(c && t && p);
  ASSERT_EQ(Call(calls::kUseWheelchairN, &pusher, {Number(static_cast<int32_t>(chair)), Number(0)}), kRTSuccess);
  // The carried root's room is fetched before the loop so the last case can take the root out of
  // it.
  kivo::InstanceRef room;
  ASSERT_EQ(kivo::tesk_scene_node::GetNodeRoom(t->RootNode, room.out()), kRTSuccess);
  struct Case {
    const char* what;
    void* carrier;
    void* carried;
    bool roomless;
    const char* message;
  } cases[] = {
      {"a carried object without a wrapper", &carrier, &nobody, false, nullptr},
      {"self-carry", &carrier, &carrier, false, "RTTeskActor::Carry(): An actor cannot carry itself."},
      {"a carrier on a vehicle", &pusher, &carried, false,
       "RTTeskActor::Carry(): The carrier or the carried actor already uses a vehicle."},
      {"a carried actor on a vehicle", &carrier, &pusher, false,
       "RTTeskActor::Carry(): The carrier or the carried actor already uses a vehicle."},
      {"a carried root in no room", &carrier, &carried, true,
       "RTTeskActor::Carry(): Target wrapper root node should have a container room."},
  };
  for (const Case& k : cases) {
    // Only the last case removes the root, so the cases before it still see it in its room.
    if (k.roomless) kivo::room::RemoveNode(room.get(), t->RootNode);
    const RTTeskActorWrapper carrierBefore = *c, carriedBefore = *t;
    const uint32_t nodes = Alive(u"RTTeskSceneNode");
    // The message count is taken before each call, so messages logged by earlier cases are not
    // counted again.
    const size_t logged = k.message ? Logged(k.message) : 0;
    EXPECT_EQ(Carry(k.carrier, k.carried), kRTFailure) << k.what;
    EXPECT_EQ(std::memcmp(&carrierBefore, c, sizeof carrierBefore), 0) << k.what;
    EXPECT_EQ(std::memcmp(&carriedBefore, t, sizeof carriedBefore), 0) << k.what;
    EXPECT_EQ(Alive(u"RTTeskSceneNode"), nodes) << k.what;
    if (k.message) {
      EXPECT_EQ(Logged(k.message), logged + 1) << k.what;
    }
  }
}

}  // namespace
}  // namespace actortest
