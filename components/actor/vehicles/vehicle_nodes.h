// The node moves that the vehicle operations share, and a seat's taking and freeing. A moving
// kind's translation change is applied at once, so that a seat or a vehicle stands where it was put
// before the next transform update.
#pragma once

#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"

namespace tesk::actor {

inline void MoveNodeTo(RTInstance node, const RTFVector3D& at) {
  kivo::scene_node::SetTranslation(node, &at);
  kivo::tesk_scene_node::ApplyMovement(node);
}

// At its parent's origin, turned `yaw` radians about the vertical.
inline void PlaceAtOrigin(RTInstance node, float yaw) {
  MoveNodeTo(node, RTFVector3D{});
  kivo::scene_node::SetEulerAngles(node, 0.0f, yaw, 0.0f);
}

// The node leaves the room that holds it; false when none does.
inline bool LeaveContainerRoom(RTInstance node) {
  kivo::InstanceRef room;
  if (!kivo::tesk_scene_node::GetNodeRoom(node, room.out()) || !room.get()) return false;
  kivo::room::RemoveNode(room.get(), node);
  return true;
}

// The node leaves its parent node for `parent`.
inline void HangUnder(RTInstance node, RTInstance parent) {
  kivo::scene_node::Detach(node);
  kivo::scene_node::AddChild(parent, node);
}

// The character's node hangs on the seat, which holds it.
inline void AttachToSeat(VehiclePosition& seat, RTInstance node) {
  HangUnder(node, seat.node);
  seat.attached = node;
  kivo::ModuleCore()->ResolveHandle(nullptr, node);
}

// The seat is free again and drops the node it held; a wheelchair or gurney counts one user less
// (the ambulance and a carry count none).
inline void FreeSeat(VehicleRecord& vehicle, uint32_t seat) {
  VehiclePosition& position = vehicle.positions[seat];
  position.state = kivo::actor::kPositionFree;
  if (position.attached) kivo::ModuleCore()->ReleaseInstance(nullptr, position.attached);
  position.attached = nullptr;
  const bool counted = vehicle.kind == kivo::actor::kWheelchairKind || vehicle.kind == kivo::actor::kGurneyKind;
  if (counted && vehicle.users > 0) --vehicle.users;
}

}  // namespace tesk::actor
