// How far a character's move has come, in its saved block after the idle cycle: the move's bounds
// and, for a wheelchair or gurney, its drive's track and manoeuvre, without which a load would
// start the bounds afresh, forget the way it could back out along and drop a manoeuvre half made.
//   float desired vehicle speed, turn on the spot, standstill time, headway mark, move time, move
//   time allowed; byte replanned; u32 plan kind (-1: its own)
//   the track: u32 n (at most 160), n poses oldest first, each float x, z, forward x, forward z;
//   byte backing; float edged; u32 back-out end (at most 161)
//   the manoeuvre: u32 n (at most 160), n poses; u32 next (at most n); byte searched; the pose
//   searched from; u32 fruitless searches; byte backing to search; byte searched its end
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

RTSuccess WriteMoveProgress(const RTTeskActorWrapper& wrapper, RTInstance stream);

// A damaged item, or a count beyond its bound, changes nothing.
RTSuccess ReadMoveProgress(RTTeskActorWrapper& wrapper, RTInstance stream);

}  // namespace tesk::actor
