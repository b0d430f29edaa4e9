/*
 * Runs the turning part of an on-foot actor's navigation step and answers the script's query of
 * his steering state. ProcessNavigation refuses an actor whose path has no segment, then hands any
 * pending look-at to PendingTurn. PendingTurn either takes one turning step where he stands or
 * ends the turn and raises its done event.
 */
#include "walking_step.h"

#include "actor_control.h"
#include "actor_vectors.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "look_at.h"
#include "path_geometry.h"
#include "script_events.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

// Squared speed at or below which the actor counts as standing still.
constexpr float kStill = 1e-6f;

// A pending turn: ended at once while the actor still moves, else a step of it.
void PendingTurn(const ActorControllerData& actor, RTTeskActorWrapper& w) {
  const bool point = w.LookAtPointPending;
  const bool still = Vec3LengthSquared(w.Velocity) <= kStill;
  if (still) {
    w.SteeringState = kTurning;
    StopActor(w);
  }
  // A moving actor never takes the step, so his turn ends at once. A standing one ends it when the
  // turning step answers false.
  if (!still || !(point ? TurnTowardLookAt(w) : LookAtClosestStep(w))) {
    w.LookAtPointPending = 0;
    w.LookAtClosestPending = 0;
    RaiseEvent(actor, w.ScriptObject, point ? kDoneLookAtPoint : kDoneLookAtClosest);
  }
}

}  // namespace

RTSuccess ProcessNavigation(const ActorControllerData& actor, RTTeskActorWrapper& w) {
  if (!HasPathSegment(w)) {
    kivo::RaiseFormatted(kivo::kLevelError, u"RTTeskActor::ProcessNavigation(): Attempted to move without a path.");
    w.Moving = 0;
    return kRTFailure;
  }
  if (w.LookAtPointPending || w.LookAtClosestPending) PendingTurn(actor, w);
  return kRTSuccess;
}

RTSuccess GetLastSteeringState(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    if (result) result->value.number = static_cast<int32_t>(w.SteeringState);
  });
}

}  // namespace tesk::actor
