#include "walk_ending.h"

#include <algorithm>

#include "actor_frame.h"
#include "game_link.h"
#include "kivo/support/raise.h"
#include "path_geometry.h"
#include "path_planning.h"
#include "tesk/game_slots.h"
#include "vehicle_manoeuvre.h"

namespace tesk::actor {

namespace {

using kivo::actor::kOnFoot;

constexpr float kHeadway = 0.1f;          // how much nearer the end a move must come ...
constexpr float kOnFootWindow = 4.0f;     // ... within these seconds on foot
constexpr float kDrivingWindow = 12.0f;   // ... or driving, where turning and backing take their time

const char16_t* Why(StopReason why) {
  switch (why) {
    case StopReason::kNoHeadway:
      return u"it came no nearer its goal, and planning again did not help";
    case StopReason::kTooLong:
      return u"its move took longer than its bound";
    case StopReason::kWedged:
      return u"it stands wedged";
    case StopReason::kNoWayOn:
      return u"no floor its width can stand on leads on from where it stands";
  }
  return u"";
}

float WindowOf(const RTTeskActorWrapper& w) { return w.VehicleMode == kOnFoot ? kOnFootWindow : kDrivingWindow; }

// Plans again from where the actor stands to his goal, as his path was planned; false where no path
// is made.
bool PlanAgain(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w) {
  RTFVector3D goal = w.Goal;
  if (!PlanPath(self, actor, w, &goal, w.PlanKind)) return false;
  if (actor.game) game::call::GetGameTimeC(actor.game, &w.MoveStartTime);
  w.Replanned = 1;
  return true;
}

}  // namespace

void StopShort(RTTeskActorWrapper& w, StopReason why) {
  const RTFVector3D at = PositionOf(w);
  kivo::RaiseFormatted(kivo::kLevelError,
                       u"RTTeskActor: the actor at <%.2f, %.2f, %.2f> stops %.2f short of its goal <%.2f, %.2f, %.2f>: "
                       u"%s.",
                       at.x, at.y, at.z, w.DistanceOnPath, w.Goal.x, w.Goal.y, w.Goal.z, Why(why));
  w.Moving = 0;
  w.GoalInCorner = 1;
  w.MoveTimeAllowed = 0.0f;
}

void BeginMoveBound(RTTeskActorWrapper& w) {
  w.MoveTime = 0.0f;
  w.MoveTimeAllowed = MoveBound(w.PathLength, w.MaxSpeed);
  w.Replanned = 0;
  w.HeadwayMark = w.PathLength;
  w.StandstillTime = 0.0f;
}

void KeepHeadway(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, float dt) {
  if (!w.Moving) {
    w.MoveTimeAllowed = 0.0f;
    return;
  }
  if (w.MoveTimeAllowed <= 0.0f) BeginMoveBound(w);
  w.MoveTime += dt;
  w.DistanceOnPath = w.PathLength - MapPointToPathDistance(w, PositionOf(w));
  if (w.MoveTime > w.MoveTimeAllowed) return StopShort(w, StopReason::kTooLong);
  if (w.DistanceOnPath < w.HeadwayMark - kHeadway) {
    w.HeadwayMark = w.DistanceOnPath;
    w.StandstillTime = 0.0f;
    return;
  }
  // A manoeuvre (vehicle_manoeuvre.h), which backs and turns to go on, has its own bound: its poses.
  if (Manoeuvring(w)) return;
  w.StandstillTime += dt;
  if (w.StandstillTime <= WindowOf(w)) return;
  if (w.Replanned || !PlanAgain(self, actor, w)) StopShort(w, StopReason::kNoHeadway);
}

}  // namespace tesk::actor
