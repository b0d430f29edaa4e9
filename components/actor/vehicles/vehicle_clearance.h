// What keeps a wheelchair or a gurney with its driver out of the walls. The vehicle takes up its
// segment (VehicleSegmentLength) from the driver's placement along his heading: a sphere of 0.45 at
// the placement (a gurney's front) and a person's at the segment's middle and far end. A move of the
// driver's frame is clear when none of those spheres, swept from where it stands to where the move
// would take it, meets a wall, and the segment between the placement and the far end does not come
// to straddle one. Obstacles (beds, chairs) do not stop a vehicle.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// True when the move of the vehicle's frame from `from` to `to` keeps out of the walls; true also
// without a scene tree, and for a sphere that starts in no room.
bool VehicleMoveClear(const ActorControllerData& actor, const RTTeskActorWrapper& w, const RTFMatrix4x4& from,
                      const RTFMatrix4x4& to);

// The step of a wheelchair's or gurney's frame, kept clear of the walls. A vehicle that drives
// (AdvanceVehicleFrame) takes the first clear of: the step as steered, turning about its placement,
// its far end or its middle; straight on; its front swung aside about its far end at a full lock,
// either way. Where none is clear it stops (no velocity, speed or turn) and, its wheel turned, turns
// on the spot toward its way; heading straight at the wall it is wedged: it stops moving (Moving 0,
// GoalInCorner 1). One that turns on the spot turns about the middle of its segment, or its far end,
// or its placement, the first about which the whole turn left is clear; where none is and its way
// lies behind it, it backs away along its heading; else, or where that is not clear, it turns a step
// about the first point that is clear for the step, and where none is it is wedged. Returns the yaw
// rate of the step made (0 for none).
float AdvanceClearOfWalls(const ActorControllerData& actor, RTTeskActorWrapper& w, float dt);

}  // namespace tesk::actor
