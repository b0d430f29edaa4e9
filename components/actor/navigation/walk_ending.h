// How every walk and drive ends: at the end of its path, or stopped short with the reason raised as
// a message (the debug log's line). A moving actor measures his headway: the distance left on his
// path must fall kHeadway below the least it has been within a window (kOnFootWindow on foot,
// kDrivingWindow for a wheelchair or gurney; time spent turning or backing counts). Without it he
// plans once more from where he stands to his goal and goes on; without it again, or where the plan
// fails, he stops. A move also stops once it has taken longer than its bound, set by the length of
// its path when it began. A stop short leaves the actor standing (Moving 0) with GoalInCorner 1.
#pragma once

#include <algorithm>

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

enum class StopReason {
  kNoHeadway,    // it came no nearer its goal, and planning again did not help
  kTooLong,      // its move took longer than its bound
  kWedged,       // it stands wedged against a wall or an obstacle
  kNoWayOn,      // no floor its width can stand on leads on from where it stands
};

// The seconds a move along a path of the length may take at the actor's top speed: three times the
// time its length takes, and 20 seconds more (the top speed taken at 0.1 at the least).
inline float MoveBound(float pathLength, float maxSpeed) {
  return 20.0f + 3.0f * pathLength / std::max(maxSpeed, 0.1f);
}

// Stops the moving actor short of its goal and raises why.
void StopShort(RTTeskActorWrapper& w, StopReason why);

// The measure of a move's headway and its bound start afresh: at a move's start (FinalizePath,
// StartMoving), and by itself on the first step of a move that began otherwise (a loaded game's).
void BeginMoveBound(RTTeskActorWrapper& w);

// After a moving step of `dt` seconds: the headway measured, a plan again or a stop where it is
// wanting, a stop once the bound has passed.
void KeepHeadway(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, float dt);

}  // namespace tesk::actor
