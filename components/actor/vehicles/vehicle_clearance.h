// What keeps a wheelchair or a gurney with its driver out of the walls and the obstacles (beds,
// trolleys) as it moves, taking up what its footprint (vehicle_footprint.h) says. A move of the
// driver's frame is clear when none of its segment's spheres, swept from where it stands to where
// the move would take it, meets a wall, the segment between the placement and the far end does not
// come to straddle a wall, and no part of it comes into a wall or an obstacle's box or deeper into one.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// The step of a wheelchair's or gurney's frame, kept clear of the walls and the obstacles; without a scene tree, and
// for a sphere that starts in no room, nothing stops it. A vehicle that drives (AdvanceVehicleFrame) takes the first
// clear of: the step as steered, turning about its placement, its far end or its middle; straight on; its front swung
// aside about its far end at a full lock, either way; its far end swung aside about its placement at a full lock,
// either way. Where none is clear it stops (no velocity, speed or turn). With the end of its path within its own reach
// ahead (a wheelchair's seat, a gurney's mattress), its wheel straight or that end straight ahead, or that end within
// kNoTurnNearEnd and not even a small turn toward its way clear, its drive ends there, as near its goal as it can
// come; else, its wheel turned, it turns on the spot toward its way; heading straight
// at the wall or obstacle elsewhere it backs out along its track, or edges straight back or on, and only where none of
// these is clear is it wedged: it stops moving short of its goal (walk_ending.h). Having edged, it goes on edging the
// way it went, and is wedged where that is not clear: turning back it would shake to and fro between two places where
// nothing else is clear. One that turns on the spot turns about the middle of its segment, or its far end, or its
// placement, the first about which the whole turn left is clear, and takes the step it turns off the turn left. Where
// none is, it backs out along the way it came (vehicle_track.h), which leads back to where it had room, until a whole
// turn is clear; once a back-out on its path has ended, the next goes deeper along its track before it turns again.
// Without a way back, while its way lies behind it, it backs along its way (its hind end led along its path, the rest
// of it following in line, no farther than a bound along the path), which leads where it has room to turn, where that
// is clear; else along its heading, turning toward its way (about its placement, at the rate of a full lock), else
// straight, else turning the other way; else, or where none is clear, it turns a step about the first point that is
// clear for the step, or edges straight back or on; where none is it is wedged. The steps it drives and the whole turns
// it makes are its track. Come to its path's end along the path but standing beside it (BesideItsEnd,
// vehicle_steps.h), it ends its drive as one held up short of its end does. Returns the yaw rate of
// the step made (0 for none).
float AdvanceKeepingClear(const ActorControllerData& actor, RTTeskActorWrapper& w, float dt);

}  // namespace tesk::actor
