// The part of a vehicle's step that moves its driver's frame, once the velocity is integrated: the
// speed signed by the reverse flag, the turn by the wheel angle, the move along the frame's own
// forward, or the turn where it stands. And the velocity of a point of the vehicle, which its
// wheels and swivels follow, and the segment the vehicle takes up.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// The segment that an actor not on foot takes up, from its position along its heading: 2.4 behind
// a gurney driver (his body at the gurney's handles), 0.7 ahead of a wheelchair pusher (the chair),
// none (a sphere) in the other modes.
float VehicleSegmentLength(uint32_t mode);

// Within this of its path's end a wheelchair or gurney begins no turn on the spot: a turn there
// would not bring it nearer its end.
inline constexpr float kNoTurnNearEnd = 0.3f;

// Reversing negates the speed. The yaw rate, in radians per second, is the wheel angle's degrees
// (RadiansOf). A wheelchair or gurney turns at the yaw rate (the other way when reversing) about the
// point of its segment `pivot` along its heading (0: its placement); the ambulance (`bicycle`) about
// its placement as a bicycle of wheelbase 2.0 at the signed speed. While moving, the frame turns by
// the step (a wheelchair's or gurney's angular velocity lagging toward the yaw rate) and moves along
// its forward on the floor. Returns the yaw rate.
float AdvanceVehicleFrame(RTTeskActorWrapper& w, float dt, bool bicycle, float pivot = 0.0f);

// A wheelchair or gurney turning on the spot (TurnOnTheSpot) moves nowhere: its yaw rate is the
// wheel's size in radians per second, the way round of TurnOnTheSpot; its speed is 0 and its
// angular velocity lags toward the yaw rate. Returns the yaw rate.
float TurnOnTheSpotRate(RTTeskActorWrapper& w);
// The frame turned by `angle` about the point `along` its heading (a point of its segment) and
// `side` to its side, on the floor.
RTFMatrix4x4 FrameTurnedAbout(const RTFMatrix4x4& frame, float along, float angle, float side = 0.0f);
// The frame moved `by` along its heading (back where negative).
RTFMatrix4x4 MovedAlongHeading(RTFMatrix4x4 frame, float by);

struct PointVelocity {
  float length;
  RTFVector3D direction;  // normalised
};
// The turn's part at the point r of the vehicle's frame (as though it turned about its placement)
// plus the roll along z, both negated by sign -1.
PointVelocity VelocityAt(const RTTeskActorWrapper& w, const RTFVector3D& r, float sign);

// The upper-left 3x3 of m := its 3x3 x that of r; the position row stays.
void RotateRows(RTFMatrix4x4* m, const RTFMatrix4x4& r);

bool VehicleMoves(float speed);
bool VehicleTurns(float yawRate);

}  // namespace tesk::actor
