#include "vehicle_clearance.h"

#include <algorithm>
#include <cmath>

#include "actor_frame.h"
#include "game_link.h"
#include "ground_sweep.h"
#include "kivo/support/matrix.h"
#include "on_foot.h"
#include "vehicle_frame.h"
#include "wall_crossing.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kBackingSpeed = 0.3f;  // metres per second
// The sphere at the driver's placement: it takes in a gurney's mattress, which reaches 0.45 ahead of
// it and 0.35 to either side.
constexpr float kPlacementReach = 0.45f;
constexpr float kStraightWheel = 5.0f;  // degrees: a wheel turned less heads straight on
constexpr float kSmallTurn = 0.1f;      // radians: a turn begun toward the wheel's side, which the
                                        // next driving step measures again
constexpr float kTurnPiece = 0.17f;     // radians: the pieces a whole turn is tried in
constexpr float kQuarterTurn = 1.5707964f;

// A point of the vehicle's segment, `along` its heading from the placement, under the frame.
RTFVector3D AlongSegment(const RTFMatrix4x4& frame, float along) {
  RTFVector3D at{};
  Mat4TransformPoint(frame, RTFVector3D{0.0f, 0.0f, along, 1.0f}, &at);
  return at;
}

// What a driving step changes besides the frame, kept to try the step again another way.
struct DriveState {
  float speed;
  RTFVector3D angularVelocity;
  float wheel;
  void Restore(RTTeskActorWrapper& w) const {
    w.Speed = speed;
    w.AngularVelocity = angularVelocity;
    w.WheelAngle = wheel;
  }
};

void Stop(RTTeskActorWrapper& w) {
  w.Velocity = RTFVector3D{};
  w.Acceleration = RTFVector3D{};
  w.SmoothedSteering = RTFVector3D{};
  w.AngularVelocity = RTFVector3D{};
  w.Speed = 0.0f;
}

void Wedge(RTTeskActorWrapper& w) {
  w.Moving = 0;
  w.MoveAnimation = 0;
  w.LookAtPointPending = 0;
  w.GoalInCorner = 1;
  w.TurnOnTheSpot = 0;
}

// Whether the whole turn still to make (TurnOnTheSpot) is clear about the point of the segment
// `along` its heading, tried a piece of at most kTurnPiece at a time.
bool WholeTurnClear(const ActorControllerData& actor, const RTTeskActorWrapper& w, float along) {
  const int pieces = static_cast<int>(std::ceil(std::fabs(w.TurnOnTheSpot) / kTurnPiece));
  RTFMatrix4x4 at = w.Frame;
  for (int i = 1; i <= pieces; ++i) {
    const RTFMatrix4x4 next = FrameTurnedAbout(w.Frame, along, w.TurnOnTheSpot * static_cast<float>(i) / pieces);
    if (!VehicleMoveClear(actor, w, at, next)) return false;
    at = next;
  }
  return true;
}

// The frame moved back along its heading by a step of backing, where that is clear.
bool BackAway(const ActorControllerData& actor, RTTeskActorWrapper& w, const RTFMatrix4x4& from, float dt) {
  RTFMatrix4x4 backed = from;
  const float by = -kBackingSpeed * dt;
  const RTFVector3D forward = Row(from, kForwardRow);
  RTFVector3D position = Row(from, kPositionRow);
  position.x += forward.x * by;
  position.z += forward.z * by;
  SetRow(&backed, kPositionRow, position);
  if (!VehicleMoveClear(actor, w, from, backed)) return false;
  w.Frame = backed;
  w.Speed = -kBackingSpeed;
  return true;
}

}  // namespace

bool VehicleMoveClear(const ActorControllerData& actor, const RTTeskActorWrapper& w, const RTFMatrix4x4& from,
                      const RTFMatrix4x4& to) {
  const InstanceRef tree = SceneTreeOf(actor);
  if (!tree.get()) return true;
  const float length = VehicleSegmentLength(w.VehicleMode);
  // The vehicle's axis, from its placement to its far end, is kept from straddling a wall, unless it
  // already does.
  if (length != 0.0f && WallBetween(tree.get(), AlongSegment(to, 0.0f), AlongSegment(to, length)) &&
      !WallBetween(tree.get(), AlongSegment(from, 0.0f), AlongSegment(from, length)))
    return false;
  const struct {
    float along, radius;
  } spheres[] = {{0.0f, kPlacementReach}, {length * 0.5f, kOnFootRadius}, {length, kOnFootRadius}};
  for (const auto& sphere : spheres)
    if (SphereMeetsWall(tree.get(), w, sphere.radius, AlongSegment(from, sphere.along),
                        AlongSegment(to, sphere.along)))
      return false;
  return true;
}

float AdvanceClearOfWalls(const ActorControllerData& actor, RTTeskActorWrapper& w, float dt) {
  const RTFMatrix4x4 from = w.Frame;
  const float length = VehicleSegmentLength(w.VehicleMode);
  if (w.TurnOnTheSpot == 0.0f) {
    const DriveState before{w.Speed, w.AngularVelocity, w.WheelAngle};
    // The ways the step may go, the first that keeps clear taken: as steered, turning about its
    // placement, its far end or its middle; straight on, which makes it room to turn; its front
    // swung aside about the far end with the wheel at a full lock, the other way first, which slides
    // the front past a corner.
    const float lock = std::fabs(w.SteeringConstraint) * (w.WheelAngle > 0.0f ? -1.0f : 1.0f);
    const struct {
      float wheel, pivot;
    } ways[] = {{w.WheelAngle, 0.0f}, {w.WheelAngle, length}, {w.WheelAngle, length * 0.5f},
                {0.0f, 0.0f},         {lock, length},         {-lock, length}};
    for (const auto& way : ways) {
      w.WheelAngle = way.wheel;
      const float yawRate = AdvanceVehicleFrame(w, dt, false, way.pivot);
      w.WheelAngle = before.wheel;
      if ((&way == ways || VehicleMoves(w.Speed)) && VehicleMoveClear(actor, w, from, w.Frame)) return yawRate;
      w.Frame = from;
      before.Restore(w);
    }
    Stop(w);
    // Its wheel turned, it turns on the spot toward its way instead; heading straight at what
    // stands in its way, or pushed backwards, it can go no further.
    if (std::fabs(w.WheelAngle) >= kStraightWheel && !w.MoveReverse)
      w.TurnOnTheSpot = w.WheelAngle > 0.0f ? kSmallTurn : -kSmallTurn;
    else
      Wedge(w);
    return 0.0f;
  }
  const float yawRate = TurnOnTheSpotRate(w);
  const float step =
      std::min(std::fabs(yawRate) * dt, std::fabs(w.TurnOnTheSpot)) * (w.TurnOnTheSpot > 0.0f ? 1.0f : -1.0f);
  // The points of its segment it turns about where it stands: its middle first, then its far end,
  // its placement.
  const float pivots[] = {length * 0.5f, length, 0.0f};
  for (const float along : pivots)
    if (WholeTurnClear(actor, w, along)) {
      w.Frame = FrameTurnedAbout(from, along, step);
      return yawRate;
    }
  Stop(w);
  // Where no whole turn is clear: back along its heading while its way lies behind it, which takes
  // it toward its way and out of where it stands caught; else the step of the turn about the first
  // point clear for it.
  if (std::fabs(w.TurnOnTheSpot) > kQuarterTurn && BackAway(actor, w, from, dt)) return 0.0f;
  for (const float along : pivots) {
    const RTFMatrix4x4 turned = FrameTurnedAbout(from, along, step);
    if (!VehicleMoveClear(actor, w, from, turned)) continue;
    w.Frame = turned;
    return yawRate;
  }
  Wedge(w);
  return 0.0f;
}

}  // namespace tesk::actor
