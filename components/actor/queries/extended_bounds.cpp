/*
 * Stretches a character's extra bounding node into one sphere round him and another character, or
 * takes the node back out of its room. Enabling centres the sphere midway between the two, with a
 * radius that reaches both bodies, and files the node in the room holding that centre. Disabling
 * removes the node from the room it is in and clears its sphere.
 */
#include "extended_bounds.h"

#include <algorithm>

#include "actor_frame.h"
#include "game_link.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/vector.h"
#include "tesk/scene/scene_tree_calls.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Lifts the sphere half a unit above the node's origin.
constexpr RTFVector3D kSphereOffset{0.0f, 0.5f, 0.0f, 0.0f};

InstanceRef ContainerRoom(RTInstance node) {
  InstanceRef room;
  tesk_scene_node::GetNodeRoom(node, room.out());
  return room;
}

RTSuccess Disable(RTTeskActorWrapper& w) {
  if (!LeaveExtendedBVRoom(w)) return kRTFailure;
  tesk_scene_node::ClearSphere(w.ExtendedBVNode);
  return kRTSuccess;
}

RTSuccess Enable(const ActorControllerData& actor, RTTeskActorWrapper& w, const RTTeskActorWrapper& other) {
  const RTFVector3D a = PositionOf(w);
  const RTFVector3D half = Vec3Scale(Vec3Subtract(PositionOf(other), a), 0.5f);
  RTFVector3D centre = Vec3Add(a, half);
  // For example, characters 4 apart with radii 0.3 and 0.4 give 2 + 0.7 = 2.7, unless
  // kMinimumPairRadius is larger.
  const float radius = std::max(Vec3Length(half) + w.Radius + other.Radius, kMinimumPairRadius);
  tesk_scene_node::SetSphere(w.ExtendedBVNode, &kSphereOffset, radius);
  const InstanceRef tree = SceneTreeOf(actor);
  InstanceRef room;
  // When no room holds the centre, the sphere set above stays and the node keeps its old room.
  if (!tree.get() || !scene_tree::GetRoomByPoint(tree.get(), &centre, room.out()) || !room.get()) return kRTFailure;
  // Enabled again, the node leaves the room it stood in before it joins the new one.
  LeaveExtendedBVRoom(w);
  room::AddNode(room.get(), w.ExtendedBVNode);
  scene_node::SetTranslation(w.ExtendedBVNode, &centre);
  tesk_scene_node::RefreshNode(w.ExtendedBVNode);
  return kRTSuccess;
}

}  // namespace

RTSuccess EnableExtendedBV(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> enable = read.Integer(0);
  RTTeskActorWrapper* w = WrapperOf(self, object);
  const RTTeskActorWrapper* other = WrapperOf(self, read.Object(1));
  if (!enable || !w || !other || !w->ExtendedBVNode) return kRTFailure;
  w->ExtendedBV = *enable != 0;
  return w->ExtendedBV ? Enable(*StateOf(self), *w, *other) : Disable(*w);
}

bool LeaveExtendedBVRoom(RTTeskActorWrapper& w) {
  const InstanceRef room = w.ExtendedBVNode ? ContainerRoom(w.ExtendedBVNode) : InstanceRef();
  // A node in no room answers false, so Disable refuses and its sphere is not cleared.
  if (!room.get()) return false;
  room::RemoveNode(room.get(), w.ExtendedBVNode);
  return true;
}

}  // namespace tesk::actor
