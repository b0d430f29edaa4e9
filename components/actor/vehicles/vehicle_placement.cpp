/*
 * Helpers that stand a node free in the scene tree: its world matrix with an identity fallback,
 * the room under a point with room 0 as fallback, and moving a node into that room.
 */
#include "vehicle_placement.h"

#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/raise.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_nodes.h"

namespace tesk::actor {

using namespace kivo;

RTFMatrix4x4 WorldMatrixOf(RTInstance node) {
  const RTFMatrix4x4* world = nullptr;
  if (scene_node::GetWorldMatrix(node, &world) && world) return *world;
  RTFMatrix4x4 identity;
  Mat4Identity(&identity);
  return identity;
}

InstanceRef RoomAt(RTInstance tree, const RTFVector3D& point, const char16_t* notUnder) {
  InstanceRef room;
  if (scene_tree::GetRoomByPoint(tree, &point, room.out()) && room.get()) return room;
  scene_tree::GetRoomN(tree, 0, room.out());
  if (notUnder) RaiseText(notUnder);
  return room;
}

void StandInRoomAt(RTInstance tree, RTInstance node, const RTFVector3D& at) {
  LeaveContainerRoom(node);
  // Detached after leaving its room, so it joins the room at `at` hanging under no node; the room
  // is chosen by `at` alone, not by where the node stands.
  scene_node::Detach(node);
  if (const InstanceRef room = RoomAt(tree, at); room.get()) room::AddNode(room.get(), node);
}

}  // namespace tesk::actor
