// Standing a vehicle's or a character's root free in the scene again: out of the node it hung on,
// into the room under a point (room 0 when no room holds the point).
#pragma once

#include "kivo/support/instance_ref.h"
#include "kivo/support/math_types.h"

namespace tesk::actor {

// The node's world matrix as last placed; the identity when it has none.
RTFMatrix4x4 WorldMatrixOf(RTInstance node);
// The room of the scene tree under the point, else its room 0 (raising `notUnder` first when one is
// given); empty when neither is there.
kivo::InstanceRef RoomAt(RTInstance tree, const RTFVector3D& point, const char16_t* notUnder = nullptr);
// The node leaves the room that holds it and the node it hangs on, and joins the room at `at`;
// its placement is left to the caller.
void StandInRoomAt(RTInstance tree, RTInstance node, const RTFVector3D& at);

}  // namespace tesk::actor
