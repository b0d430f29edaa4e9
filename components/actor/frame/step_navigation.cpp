/*
 * Runs one sub-step of navigation for an actor, chosen by how it travels. Riders are stopped and
 * left alone. Every other actor first refreshes its neighbourhood; then walkers run
 * ProcessNavigation, drivers run their mode's navigation, integration and headway steps, and
 * standing actors with look-at enabled turn.
 */
#include "step_navigation.h"

#include "actor_control.h"
#include "look_at.h"
#include "neighbourhood.h"
#include "script_events.h"
#include "sub_steps.h"
#include "vehicle_locomotion.h"
#include "vehicle_steps.h"
#include "walk_ending.h"
#include "walking_step.h"

namespace tesk::actor {

namespace {

using kivo::actor::kAmbulanceDriver;
using kivo::actor::kAmbulancePassenger;
using kivo::actor::kCarried;
using kivo::actor::kGurneyDriver;
using kivo::actor::kOnGurney;
using kivo::actor::kWheelchairPusher;
using kivo::actor::kWheelchairRider;

bool Rides(uint32_t mode) {
  return mode == kAmbulancePassenger || mode == kOnGurney || mode == kWheelchairRider || mode == kCarried;
}

// The navigation step and the integrator of a mode.
struct Driving {
  RTSuccess (*navigate)(RTTeskActorWrapper&, float);
  void (*move)(RTInstance, const ActorControllerData&, RTTeskActorWrapper&, float);
};

const Driving* DrivingOf(uint32_t mode) {
  static constexpr Driving kAmbulance{ProcessNavigationAmbulance, MoveAmbulance};
  static constexpr Driving kGurneyKind{ProcessNavigationGurney, MoveGurney};
  static constexpr Driving kWheelchair{ProcessNavigationWheelchair, MoveWheelchair};
  switch (mode) {
    case kAmbulanceDriver:
      return &kAmbulance;
    case kGurneyDriver:
      return &kGurneyKind;
    case kWheelchairPusher:
      return &kWheelchair;
    default:
      return nullptr;
  }
}

void TurnWhileStanding(const ActorControllerData& actor, RTTeskActorWrapper& w) {
  StopActor(w);
  // A pending look-at point takes priority over look-at-closest; each finishes when its step
  // returns false, which clears the flag and raises its done event.
  if (w.LookAtPointPending) {
    if (!TurnTowardLookAt(w)) {
      w.LookAtPointPending = 0;
      RaiseEvent(actor, w.ScriptObject, kDoneLookAtPoint);
    }
  } else if (w.LookAtClosestPending) {
    if (!LookAtClosestStep(w)) {
      w.LookAtClosestPending = 0;
      RaiseEvent(actor, w.ScriptObject, kDoneLookAtClosest);
    }
  }
}

}  // namespace

void StepNavigation(RTInstance self, ActorControllerData& actor, RTTeskActorWrapper& w, float dt) {
  // Riders skip the neighbourhood update and lose any pending look-at on each sub-step.
  if (Rides(w.VehicleMode)) {
    StopActor(w);
    w.Moving = 0;
    w.LookAtPointPending = 0;
    w.LookAtClosestPending = 0;
    return;
  }
  UpdateNeighborhood(self, actor, w);
  // Null for every mode except the three driving ones, so walkers and carriers take the
  // ProcessNavigation branch.
  const Driving* driving = DrivingOf(w.VehicleMode);
  if (w.Moving && !driving) {
    ProcessNavigation(actor, w);
    return;
  }
  if (w.Moving) {
    const MovingSteps steps = MovingStepsOf(w, dt);
    // The sub-step is cut again into steps.count steps of steps.length, each running navigate,
    // move and KeepHeadway in that order.
    for (uint32_t i = 0; i < steps.count; ++i) {
      driving->navigate(w, steps.length);
      driving->move(self, actor, w, steps.length);
      KeepHeadway(self, actor, w, steps.length);
    }
    return;
  }
  if (w.LookAtEnabled) TurnWhileStanding(actor, w);
}

}  // namespace tesk::actor
