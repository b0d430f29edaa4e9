// The script's queries of a character's placement and surroundings: a point of its space in the
// world, its pending move applied, the sphere node of a pair, the target node held by its number,
// the vehicle kind, and a neighbourhood asked for without a scene tree.
#include <gtest/gtest.h>

#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "tesk/game_standin_calls.h"
#include "varno/scripting_calls.h"
#include "vehicle_fixture.h"

namespace actortest {
namespace {

namespace calls = kivo::actor;
namespace node = kivo::tesk_scene_node;

Cell Flag(bool on) {
  Cell cell{};
  cell.type = varno::kTypeBool;
  cell.value.word = on ? 1 : 0;
  return cell;
}

class Queries : public MovementTest {
 protected:
  // How often the room's node list holds the node.
  int Listed(const char16_t* roomName, RTInstance n) {
    kivo::List* nodes = nullptr;
    if (!kivo::room::GetNodeList(Room(roomName), &nodes)) return -1;
    int times = 0;
    for (RTInstance listed : kivo::ListItems<RTInstanceRecord>(nodes)) times += listed == n;
    return times;
  }
};

TEST_F(Queries, LocalToWorldTurnsAndPlacesAPointAndFixPositionAppliesAPendingMove) {
  char actor = 0;
  RTTeskActorWrapper* w = Walker(&actor, 2.0f, 3.0f);
  ASSERT_TRUE(w);
  Face(&actor, 90.0f);
  RTFVector3D ahead{0, 0, 1, 0};
  const RTFVector3D world = VectorResult(calls::kLocalToWorld, &actor, {Vector(&ahead)});
  EXPECT_NEAR(world.x, 3.0f, 1e-6f);
  EXPECT_NEAR(world.y, 0.0f, 1e-6f);
  EXPECT_NEAR(world.z, 3.0f, 1e-6f);
  EXPECT_EQ(Call(calls::kLocalToWorld, &actor), kRTFailure) << "no point";

  const RTFVector3D target{1, 0, 1, 0};
  ASSERT_EQ(kivo::scene_node::SetTranslation(w->RootNode, &target), kRTSuccess);
  EXPECT_EQ(Position(w).x, 2.0f) << "the root's move waits";
  ASSERT_EQ(Call(calls::kFixPosition, &actor), kRTSuccess);
  EXPECT_EQ(Position(w).x, 1.0f);
  EXPECT_EQ(Position(w).z, 1.0f);
  char stranger = 0;
  EXPECT_EQ(Call(calls::kFixPosition, &stranger), kRTFailure);
}

// Two characters at one point whose radii add up to 0.45: the smallest sphere, in the ward. Enabled
// again with the other in the hall, the node moves from the ward to the hall and stands in one
// room only; disabled, it leaves its room and loses its sphere.
TEST_F(Queries, ThePairsSphereNodeStandsInOneRoomAtATime) {
  char actor = 0, other = 0, stranger = 0;
  RTTeskActorWrapper* a = Walker(&actor, 3.0f, 0.0f);
  RTTeskActorWrapper* b = Walker(&other, 3.0f, 0.0f);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(Call(calls::kSetBoundingRadius, &actor, {Real(0.2f)}), kRTSuccess);
  ASSERT_EQ(Call(calls::kSetBoundingRadius, &other, {Real(0.25f)}), kRTSuccess);
  EXPECT_EQ(Call(calls::kEnableExtendedBV, &actor, {Flag(true), Object(&stranger)}), kRTFailure);
  EXPECT_EQ(a->ExtendedBV, 0u) << "a pair without a second wrapper changes nothing";

  ASSERT_EQ(Call(calls::kEnableExtendedBV, &actor, {Flag(true), Object(&other)}), kRTSuccess);
  RTFVector3D offset{};
  float radius = 0.0f;
  ASSERT_EQ(node::GetSphere(a->ExtendedBVNode, &offset, &radius), kRTSuccess);
  EXPECT_EQ(radius, 0.5f);
  EXPECT_EQ(offset.x, 0.0f);
  EXPECT_EQ(offset.y, 0.5f);
  EXPECT_EQ(offset.z, 0.0f);
  EXPECT_EQ(ContainerRoom(a->ExtendedBVNode), Room(u"Ward"));

  ASSERT_EQ(Place(&other, RTFVector3D{9, 0, 0, 0}), kRTSuccess);
  ASSERT_EQ(Call(calls::kEnableExtendedBV, &actor, {Number(1), Object(&other)}), kRTSuccess);
  EXPECT_EQ(ContainerRoom(a->ExtendedBVNode), Room(u"Hall"));
  EXPECT_EQ(Listed(u"Ward", a->ExtendedBVNode), 0);
  EXPECT_EQ(Listed(u"Hall", a->ExtendedBVNode), 1);
  ASSERT_EQ(node::GetSphere(a->ExtendedBVNode, &offset, &radius), kRTSuccess);
  EXPECT_FLOAT_EQ(radius, 3.0f + 0.2f + 0.25f);
  const RTFMatrix4x4* placed = nullptr;
  ASSERT_EQ(kivo::scene_node::GetWorldMatrix(a->ExtendedBVNode, &placed), kRTSuccess);
  EXPECT_EQ(placed->m[3][0], 6.0f) << "at the pair's middle";
  EXPECT_EQ(placed->m[3][2], 0.0f);

  ASSERT_EQ(Call(calls::kEnableExtendedBV, &actor, {Flag(false), Object(&other)}), kRTSuccess);
  EXPECT_EQ(ContainerRoom(a->ExtendedBVNode), nullptr);
  EXPECT_EQ(Listed(u"Hall", a->ExtendedBVNode), 0);
  ASSERT_EQ(node::GetSphere(a->ExtendedBVNode, &offset, &radius), kRTSuccess);
  EXPECT_EQ(radius, 0.0f);
  EXPECT_EQ(Call(calls::kEnableExtendedBV, &actor, {Flag(false), Object(&other)}), kRTFailure)
      << "disabled again: in no room";
}

// A wrapper that goes takes its sphere node out of the room it stood in.
TEST_F(Queries, AGoingWrapperTakesItsSphereNodeOutOfItsRoom) {
  char actor = 0, other = 0;
  RTTeskActorWrapper* a = Walker(&actor, 1.0f, 0.0f);
  ASSERT_TRUE(a && Walker(&other, 2.0f, 0.0f));
  ASSERT_EQ(Call(calls::kEnableExtendedBV, &actor, {Flag(true), Object(&other)}), kRTSuccess);
  ASSERT_EQ(core().ResolveHandle(nullptr, a->ExtendedBVNode), kRTSuccess);
  const kivo::InstanceRef sphere(a->ExtendedBVNode);
  ASSERT_EQ(Listed(u"Ward", sphere.get()), 1);
  ASSERT_EQ(Destroy(&actor), kRTSuccess);
  EXPECT_EQ(Listed(u"Ward", sphere.get()), 0);
  EXPECT_EQ(RefCount(sphere.get()), 1u) << "only the test holds it";
}

// The node comes as the number the game issued: one reference held while it is the target, given
// back when another takes its place or none does; a number of no node changes nothing.
TEST_F(Queries, TheTargetNodeIsHeldByItsNumberAndFreedWhenReplaced) {
  char actor = 0;
  RTTeskActorWrapper* w = Walker(&actor, 0.0f, 0.0f);
  ASSERT_TRUE(w);
  kivo::InstanceRef first, second;
  ASSERT_EQ(core().CreateInstanceByString(nullptr, node::kClassName, first.out(), 0, 1), kRTSuccess);
  ASSERT_EQ(core().CreateInstanceByString(nullptr, node::kClassName, second.out(), 0, 1), kRTSuccess);
  uint32_t firstHandle = 0, secondHandle = 0;
  ASSERT_EQ(tesk::game_standin::IssueSceneHandle(game(), first.get(), &firstHandle), kRTSuccess);
  ASSERT_EQ(tesk::game_standin::IssueSceneHandle(game(), second.get(), &secondHandle), kRTSuccess);
  const uint32_t unheld = RefCount(first.get());

  ASSERT_EQ(Call(calls::kSetTargetNode, &actor, {Number(static_cast<int32_t>(firstHandle))}), kRTSuccess);
  EXPECT_EQ(w->TargetNode, first.get());
  EXPECT_EQ(RefCount(first.get()), unheld + 1);
  EXPECT_EQ(Call(calls::kSetTargetNode, &actor, {Number(977)}), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor::SetTargetNode(): no scene node has the handle 977"), 1u);
  EXPECT_EQ(w->TargetNode, first.get()) << "an unknown number keeps the target";
  ASSERT_EQ(Call(calls::kSetTargetNode, &actor, {Number(static_cast<int32_t>(secondHandle))}), kRTSuccess);
  EXPECT_EQ(w->TargetNode, second.get());
  EXPECT_EQ(RefCount(first.get()), unheld);
  for (int32_t none : {-1, 0}) {
    ASSERT_EQ(Call(calls::kSetTargetNode, &actor, {Number(static_cast<int32_t>(secondHandle))}), kRTSuccess);
    ASSERT_EQ(Call(calls::kSetTargetNode, &actor, {Number(none)}), kRTSuccess) << none;
    EXPECT_EQ(w->TargetNode, nullptr) << none;
    EXPECT_EQ(RefCount(second.get()), unheld) << none;
  }
  // Left as the target when the wrapper goes: the wrapper gives it back (ASan).
  ASSERT_EQ(Call(calls::kSetTargetNode, &actor, {Number(static_cast<int32_t>(firstHandle))}), kRTSuccess);
}

TEST_F(Queries, ANeighbourhoodWithoutASceneTreeIsReportedAndEmpty) {
  char actor = 0, stranger = 0;
  ASSERT_TRUE(Walker(&actor, 0.0f, 0.0f));
  EXPECT_EQ(Call(calls::kGetNeighborhood, &stranger), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor::GetNeighborhood(): Unable to get actor wrapper."), 1u);
  ASSERT_EQ(tesk::game_standin::SetSceneTree(game(), nullptr), kRTSuccess);
  Cell result{};
  EXPECT_EQ(Call(calls::kGetNeighborhood, &actor, {}, &result), kRTFailure);
  EXPECT_EQ(Logged("RTTeskActor::GetNeighborhood(): Unable to get scene tree from TeskGame."), 1u);
  ASSERT_EQ(result.type, static_cast<uint32_t>(varno::kTypeList));
  const auto list = static_cast<varno::scripting::List>(result.value.pointer);
  uint32_t count = 99;
  ASSERT_EQ(varno::scripting::ListGetElementCount(Controller().script, list, &count), kRTSuccess);
  EXPECT_EQ(count, 0u) << "the script gets an empty list";
  varno::scripting::ListDestructor(Controller().script, list);
  ASSERT_EQ(tesk::game_standin::SetSceneTree(game(), tree()), kRTSuccess);
}

using VehicleQueries = VehicleTest;

// A gurney's driver and rider answer its kind; the ambulance's driver, on no wheelchair, gurney or
// carry, leaves the result as it was.
TEST_F(VehicleQueries, TheVehicleKindOfAGurneyAndNoneInTheAmbulance) {
  char driver = 0, rider = 0, paramedic = 0;
  ASSERT_TRUE(Character(&driver, Point(-2, 0, -2)) && Character(&rider, Point(2, 0, 2)) &&
              Character(&paramedic, Point(1, 0, -3)));
  const uint32_t gurney = AddGurney(Point(0.5f, 0, 0.5f));
  ASSERT_EQ(Call(calls::kUseGurneyN, &driver, {Number(static_cast<int32_t>(gurney)), Number(0)}), kRTSuccess);
  ASSERT_EQ(Call(calls::kUseGurneyN, &rider, {Number(static_cast<int32_t>(gurney)), Number(1)}), kRTSuccess);
  ASSERT_EQ(calls::CreateAmbulance(controller()), kRTSuccess);
  const RTFVector3D at = Point(0, 0, -3);
  ASSERT_EQ(calls::ShowAmbulance(controller(), &at), kRTSuccess);
  ASSERT_EQ(Call(calls::kUseAmbulance, &paramedic, {Number(0)}), kRTSuccess);
  for (auto [object, kind] : {std::pair{&driver, 1}, std::pair{&rider, 1}, std::pair{&paramedic, 77}}) {
    Cell result{};
    result.type = varno::kTypeNumber;
    result.value.number = 77;
    ASSERT_EQ(kivo::CallMethod(controller(), calls::kLevel, calls::kGetVehicleType,
                               static_cast<varno::RTVarnoSymbol*>(static_cast<void*>(object)), 0u, nullptr, &result,
                               nullptr),
              kRTSuccess);
    EXPECT_EQ(result.value.number, kind);
  }
}

}  // namespace
}  // namespace actortest
