#include "vehicle_steps.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "actor_frame.h"
#include "degrees.h"
#include "floor_boxes.h"
#include "kivo/support/vector.h"
#include "path_geometry.h"
#include "steering.h"
#include "vehicle_frame.h"
#include "vehicle_manoeuvre.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kTurnGain = 3.0f;
constexpr float kNoSide = 1e-4f;
constexpr float kWayAhead = 1.0f;        // the least look-ahead of a vehicle that turns on the spot
constexpr float kFacingDegrees = 5.0f;   // a turn on the spot ends once the target lies within these
constexpr float kFullTurn = 6.2831853f;
constexpr float kQuarterTurn = 1.5707964f;

// What tells the variants apart.
struct Variant {
  float predictionTime;
  float wheelBlend;                 // the share of the way to the wanted angle the wheel turns per step
  std::optional<float> speedFloor;  // none: the ambulance's own desired speed
  float steeringScale;
  bool storesSpeed;
  bool turnsOnTheSpot;
};

// The speed that brings the vehicle from `speed` to rest at the path's end slowing at one steady
// rate over its slowing distance: the speed falls with the square root of the way left, so that
// the last metre goes by at that rate. A speed falling in proportion to the way left would halve
// with every halving of it, and the vehicle would creep up on its end for seconds.
float ArrivingSpeed(float speed, float remaining, float slowingDistance) {
  if (!(slowingDistance > 0.0f)) return speed;
  return speed * std::sqrt(std::max(remaining, 0.0f) / slowingDistance);
}

// The ambulance's wheel follows at 3 per second of the step, at most all the way.
float AmbulanceBlend(float dt) { return std::min(dt * 3.0f, 1.0f); }

// Whether the vehicle turns on the spot in this step, toward the unit direction `d` of its target,
// with the turn it has still to make in TurnOnTheSpot. A turn begins where the target lies outside
// the steering cone about its forward, short of the path's end, the shorter way round; it keeps its
// way round (while the target lies behind) and goes on until the target lies within kFacingDegrees
// of the forward, when the vehicle straightens its wheel, unless it is backing out along its track
// to make room for a turn beyond its cone; or until the target crosses to the forward's other side
// within the cone. While it stands turning with a turn beyond its cone
// left, the turn left is what the turning step leaves of it (it takes off each piece it turns), not
// measured again: turning about its middle or its far end swings its placement round, and the target
// measured from there moves on with it, so that the turn would chase it and never end. It is measured
// again once the vehicle moves (backing, edging) or the turn left lies within its cone. A vehicle
// pushed backwards (MoveReverse) does not turn on the spot.
bool TurnsOnTheSpot(RTTeskActorWrapper& w, const RTFVector3D& d, float remaining) {
  const float largest = std::abs(w.SteeringConstraint);
  if (largest == 0.0f || w.MoveReverse || (w.TurnOnTheSpot == 0.0f && remaining < kNoTurnNearEnd)) {
    w.TurnOnTheSpot = 0.0f;
    return false;
  }
  // The turn that brings the forward onto d: turning toward the side row is positive.
  float turn = TurnToward(w.Frame, d);
  const float cone = RadiansOf(std::min(largest, 180.0f));
  const bool facing = std::abs(turn) <= RadiansOf(kFacingDegrees);
  if (w.TurnOnTheSpot == 0.0f) {
    if (std::abs(turn) > cone) w.TurnOnTheSpot = turn;
  } else if (std::abs(w.TurnOnTheSpot) > cone && (!VehicleMoves(w.Speed) || (facing && w.Track.backing))) {
    // A turn beyond its cone is kept as the turning step leaves it while it stands turning, and while
    // a step back along its track, to where the turn is clear, has brought another leg of its path
    // nearest, whose target lies ahead: driving on it would come back to where the turn is not clear
    // and shake to and fro between the two.
    return true;
  } else if (facing) {
    // It drives off straight: a wheel left at full lock would swing its far end round.
    w.TurnOnTheSpot = 0.0f;
    w.WheelAngle = 0.0f;
  } else if ((turn > 0.0f) != (w.TurnOnTheSpot > 0.0f) && std::abs(turn) <= cone) {
    // The target has crossed its forward, within its cone: the turn has done its work, and it steers
    // on. Turned back, a target a few steps ahead of its placement crosses again as the turn swings
    // the placement, and it would turn to and fro where it stands.
    w.TurnOnTheSpot = 0.0f;
  } else {
    // A target about straight behind keeps the turn's way round as it passes from side to side.
    if ((turn > 0.0f) != (w.TurnOnTheSpot > 0.0f) && std::abs(turn) > kQuarterTurn &&
        std::abs(w.TurnOnTheSpot) > kQuarterTurn)
      turn += w.TurnOnTheSpot > 0.0f ? kFullTurn : -kFullTurn;
    w.TurnOnTheSpot = turn;
  }
  return w.TurnOnTheSpot != 0.0f;
}

// A step that brings the vehicle to rest.
void Halt(RTTeskActorWrapper& w, const Variant& v) {
  const float scale = w.MaxSteering * v.steeringScale;
  w.Steering.x = -w.Velocity.x * scale;
  w.Steering.y = -w.Velocity.y * scale;
  w.Steering.z = -w.Velocity.z * scale;
  if (v.storesSpeed) w.DesiredVehicleSpeed = 0.0f;
}

// A step of the turn on the spot: the wheel toward a full lock the way of the turn, no speed.
void TurnStep(RTTeskActorWrapper& w, const Variant& v) {
  const float lock = (w.TurnOnTheSpot > 0.0f ? 1.0f : -1.0f) * std::abs(w.SteeringConstraint);
  w.WheelAngle += (lock - w.WheelAngle) * v.wheelBlend;
  Halt(w, v);
}

RTSuccess Drive(RTTeskActorWrapper& w, const Variant& v) {
  // A manoeuvre under way takes the vehicle through its own poses (vehicle_manoeuvre.h).
  if (Manoeuvring(w)) return kRTSuccess;
  const RTFVector3D position = Row(w.Frame, kPositionRow);
  RTFVector3D back{};
  ComputeFuturePosition(w, v.predictionTime, &back);
  // A vehicle that turns on the spot looks at least kWayAhead along: standing, it would otherwise
  // steer for the nearest point of the path, across its way.
  const float lookAhead = std::max(Vec3Distance(back, position), v.turnsOnTheSpot ? kWayAhead : 0.0f);
  const float now = MapPointToPathDistance(w, position);
  RTFVector3D target{};
  MapPathDistanceToPoint(w, now + lookAhead, &target);
  const float remaining = w.PathLength - now;
  if (remaining < kAtPathEnd) {
    // Come to its end along the path but standing beside it, it stands for its clearance step to
    // take it there.
    if (v.turnsOnTheSpot && BesideItsEnd(w)) {
      w.TurnOnTheSpot = 0.0f;
      Halt(w, v);
    } else {
      EndDriveAtGoal(w);
    }
    return kRTSuccess;
  }
  const RTFVector3D forward = Row(w.Frame, kForwardRow);
  RTFVector3D d = Vec3Subtract(target, position);
  Vec3Normalize(&d);
  if (v.turnsOnTheSpot && TurnsOnTheSpot(w, d, remaining)) {
    TurnStep(w, v);
    return kRTSuccess;
  }
  const float along = Vec3Dot(d, forward);
  const RTFVector3D q{d.x - forward.x * along, d.y - forward.y * along, d.z - forward.z * along, 0.0f};
  const float sign = Vec3Dot(q, Row(w.Frame, kSideRow)) > 0.0f ? 1.0f : -1.0f;
  const float largest = w.SteeringConstraint;
  // A target straight behind lies on neither side: the wheel takes a full lock toward `sign`, or
  // the vehicle would drive on straight away from it and never arrive.
  const float off = along < 0.0f && Vec3Length(q) < kNoSide ? 1.0f : Vec3Length(q);
  const float turn = std::clamp(off * kTurnGain * sign * largest, -std::abs(largest), std::abs(largest));
  w.WheelAngle += (turn - w.WheelAngle) * v.wheelBlend;
  float desired = 0.0f;
  if (v.speedFloor) {
    // A largest angle of 0 (set by a script) leaves the wheel no share of it.
    const float share = largest != 0.0f ? w.WheelAngle / largest : 0.0f;
    float factor = sign >= 0.0f ? 1.0f - share : 1.0f + share;
    if (factor <= *v.speedFloor) factor = *v.speedFloor;
    const float speed = w.MaxSpeed * factor;
    desired = std::min(speed, ArrivingSpeed(speed, remaining, w.SlowingDistance));
  } else {
    desired = std::min(w.MaxSpeed, 0.1f * remaining * w.MaxSpeed);
  }
  const float scale = w.MaxSteering * v.steeringScale;
  w.Steering.x = (forward.x * desired - w.Velocity.x) * scale;
  w.Steering.y = (forward.y * desired - w.Velocity.y) * scale;
  w.Steering.z = (forward.z * desired - w.Velocity.z) * scale;
  if (v.storesSpeed) w.DesiredVehicleSpeed = desired;
  return kRTSuccess;
}

}  // namespace

bool BesideItsEnd(const RTTeskActorWrapper& w) {
  const RTFVector3D at = PositionOf(w);
  if (w.PathLength - MapPointToPathDistance(w, at) >= kAtPathEnd) return false;
  RTFVector3D end{};
  MapPathDistanceToPoint(w, w.PathLength, &end);
  return Apart(FloorPoint(end), FloorPoint(at)) > kNearGoal;
}

RTSuccess ProcessNavigationWheelchair(RTTeskActorWrapper& w, float) {
  return Drive(w, Variant{-1.5f, 0.2f, 0.4f, 0.2f, true, true});
}

RTSuccess ProcessNavigationGurney(RTTeskActorWrapper& w, float) {
  return Drive(w, Variant{1.5f, 0.18f, 0.2f, 0.2f, true, true});
}

RTSuccess ProcessNavigationAmbulance(RTTeskActorWrapper& w, float dt) {
  return Drive(w, Variant{-1.0f, AmbulanceBlend(dt), std::nullopt, 1.0f, false, false});
}

}  // namespace tesk::actor
