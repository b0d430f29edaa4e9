/*
 * Picks the looping body motion of an actor each frame from whether it moves and how it travels.
 * UpdateBodyAnimation sends a moving actor to WhileMoving, which sets the play rate and switches
 * to the walk, pushing, reversed pushing or carrying motion. A standing actor goes to
 * WhileStanding, which runs the idle cycle, holds a fixed idle, or plays the carry idle.
 */
#include "body_animation.h"

#include <cmath>

#include "kivo/rigid/rigid_calls.h"

namespace tesk::actor {

namespace {

using namespace kivo;

using kivo::actor::kAmbulanceDriver;
using kivo::actor::kCarrier;
using kivo::actor::kGurneyDriver;
using kivo::actor::kOnFoot;
using kivo::actor::kWheelchairPusher;
// The idle cycle treats motion numbers from here up to kNeutralIdle as idles; any other current
// motion resets it to the neutral idle.
constexpr uint32_t kFirstIdle = 39;
constexpr float kIdleSwitch = 5.0f;

uint32_t CurrentMotion(RTInstance player) {
  uint32_t motion = 0;
  rigid::GetMotion(player, &motion);
  return motion;
}

void PlayMotion(RTInstance player, uint32_t motion) {
  rigid::SetMotion(player, motion);
  rigid::SetLooping(player, 1);
  rigid::SetPlaying(player, 1);
}

void PlayIdle(RTInstance player, uint32_t motion) {
  rigid::SetMotion(player, motion);
  rigid::SetLooping(player, 1);
  rigid::SetRate(player, 1.0f);
  rigid::SetPlaying(player, 1);
}

bool PushesVehicle(uint32_t mode) { return mode == kWheelchairPusher || mode == kGurneyDriver; }

void WhileMoving(RTTeskActorWrapper& w) {
  if (w.VehicleMode == kAmbulanceDriver) return;
  const bool ownPace = w.VehicleMode == kOnFoot || w.VehicleMode == kCarrier;
  // Walkers and carriers animate at their own speed, so a speed of 0 halts the motion; pushers and
  // drivers take the vehicle's rate instead.
  const float rate = ownPace ? std::fabs(w.Speed) : w.VehicleAnimationRate;
  const uint32_t current = CurrentMotion(w.Animator);
  rigid::SetRate(w.Animator, rate);
  if (rate > 0.0f) {
    if (current != w.MotionWalk && w.VehicleMode == kOnFoot)
      PlayMotion(w.Animator, w.MotionWalk);
    else if (current != w.MotionWheelchair && PushesVehicle(w.VehicleMode) && !w.MoveReverse)
      PlayMotion(w.Animator, w.MotionWheelchair);
    else if (current != w.MotionWheelchairB && PushesVehicle(w.VehicleMode) && w.MoveReverse)
      PlayMotion(w.Animator, w.MotionWheelchairB);
    else if (current != w.MotionCarry && w.VehicleMode == kCarrier)
      PlayMotion(w.Animator, w.MotionCarry);
  } else if (w.VehicleMode == kOnFoot && !w.Ambulance) {
    PlayMotion(w.Animator, w.MotionIdle);
  }
}

void IdleCycle(RTTeskActorWrapper& w, float now) {
  const uint32_t current = CurrentMotion(w.Animator);
  if (current < kFirstIdle || current > kNeutralIdle) {
    PlayIdle(w.Animator, kNeutralIdle);
    w.IdleMotion = kNeutralIdle;
    w.IdleSwitchTime = now;
    w.IdleVariation = 1;
    return;
  }
  // Switches wait five seconds after the last switch and never happen while AvoidPriority is
  // nonzero. Example: resting on variation 40, the next switch stores 40 and plays the neutral
  // idle; the one after that plays NextIdleVariation(40), which is 41.
  if (w.AvoidPriority != 0 || !(now - w.IdleSwitchTime > kIdleSwitch)) return;
  w.IdleSwitchTime = now;
  if (w.IdleVariation) {
    w.IdleMotion = NextIdleVariation(w.IdleMotion);
    PlayIdle(w.Animator, w.IdleMotion);
  } else {
    w.IdleMotion = current;
    PlayIdle(w.Animator, kNeutralIdle);
  }
  w.IdleVariation = 1 - w.IdleVariation;
}

void WhileStanding(RTTeskActorWrapper& w, float now) {
  if (w.MoveAnimation) return;
  if (w.VehicleMode == kOnFoot) {
    if (!w.IdlesDisabled)
      IdleCycle(w, now);
    else if (CurrentMotion(w.Animator) != w.MotionIdle)
      PlayIdle(w.Animator, w.MotionIdle);
  }
  if (w.VehicleMode == kCarrier && CurrentMotion(w.Animator) != kCarryIdle) PlayIdle(w.Animator, kCarryIdle);
}

}  // namespace

// Steps through the variations 44, 42, 39, 40, 41, then back to 39; any motion not in that chain
// maps to kNeutralIdle.
uint32_t NextIdleVariation(uint32_t motion) {
  switch (motion) {
    case 44:
      return 42;
    case 42:
      return 39;
    case 39:
      return 40;
    case 40:
      return 41;
    case 41:
      return 39;
    default:
      return kNeutralIdle;
  }
}

RTSuccess UpdateBodyAnimation(RTTeskActorWrapper& w, float now) {
  if (!w.Animator) return kRTFailure;
  if (w.Moving)
    WhileMoving(w);
  else
    WhileStanding(w, now);
  return kRTSuccess;
}

}  // namespace tesk::actor
