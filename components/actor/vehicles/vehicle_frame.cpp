/*
 * Moves a vehicle driver's frame for one step and measures it. AdvanceVehicleFrame and
 * TurnOnTheSpotRate change the wrapper's speed, angular velocity and frame, using FrameTurnedAbout
 * and RotateRows to turn only the 3x3 rotation part and then setting the position row separately.
 * VelocityAt reads the same wrapper. Every turn or move puts the position back on the floor by
 * zeroing y.
 */
#include "vehicle_frame.h"

#include <cmath>

#include "actor_frame.h"
#include "actor_vectors.h"
#include "degrees.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kStanding = 0.001f;
constexpr float kStraight = 0.000001f;
constexpr float kWheelbase = 2.0f;
constexpr float kTurnLag = 0.4f;

}  // namespace

float VehicleSegmentLength(uint32_t mode) {
  switch (mode) {
    case kivo::actor::kGurneyDriver:
      return -2.4f;
    case kivo::actor::kWheelchairPusher:
      return 0.7f;
    default:
      return 0.0f;
  }
}

bool VehicleMoves(float speed) { return speed > kStanding || speed < -kStanding; }
bool VehicleTurns(float yawRate) { return yawRate < -kStraight || yawRate > kStraight; }

// Both upper-left 3x3 blocks are copied out because Mat3Multiply works on 3x3 matrices, and the
// product is written back; m's fourth row and column keep their values.
void RotateRows(RTFMatrix4x4* m, const RTFMatrix4x4& r) {
  RTFMatrix3x3 a{}, b{}, product{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      a.m[i][j] = m->m[i][j];
      b.m[i][j] = r.m[i][j];
    }
  Mat3Multiply(a, b, &product);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m->m[i][j] = product.m[i][j];
}

float TurnOnTheSpotRate(RTTeskActorWrapper& w) {
  // A TurnOnTheSpot of zero or below turns the negative way; fabs drops the wheel angle's own
  // sign.
  const float yawRate = (w.TurnOnTheSpot > 0.0f ? 1.0f : -1.0f) * std::fabs(RadiansOf(w.WheelAngle));
  w.Speed = 0.0f;
  Vec3LerpClamped(kTurnLag, RTFVector3D{0.0f, yawRate, 0.0f, 0.0f}, &w.AngularVelocity);
  return yawRate;
}

RTFMatrix4x4 FrameTurnedAbout(const RTFMatrix4x4& frame, float along, float angle, float side) {
  // The local point is placed in the world before and after the rotation, and the position is
  // shifted by the difference so that the point stays fixed; with along -2.4, the point 2.4 behind
  // stays put while the frame's position swings round it.
  const RTFVector3D local{side, 0.0f, along, 1.0f};
  RTFVector3D pivot{}, moved{};
  Mat4TransformPoint(frame, local, &pivot);
  RTFMatrix4x4 turned = frame;
  RTFMatrix4x4 turn;
  Mat4RotationY(&turn, angle);
  RotateRows(&turned, turn);
  Mat4TransformPoint(turned, local, &moved);
  RTFVector3D position = Row(turned, kPositionRow);
  position.x += pivot.x - moved.x;
  position.y = 0.0f;
  position.z += pivot.z - moved.z;
  SetRow(&turned, kPositionRow, position);
  return turned;
}

RTFMatrix4x4 MovedAlongHeading(RTFMatrix4x4 frame, float by) {
  const RTFVector3D forward = Row(frame, kForwardRow);
  RTFVector3D position = Row(frame, kPositionRow);
  position.x += forward.x * by;
  position.z += forward.z * by;
  SetRow(&frame, kPositionRow, position);
  return frame;
}

float AdvanceVehicleFrame(RTTeskActorWrapper& w, float dt, bool bicycle, float pivot) {
  if (w.MoveReverse) w.Speed = -w.Speed;
  const float yawRate = RadiansOf(w.WheelAngle);
  // Bicycle step = speed·sin(yaw)/kWheelbase·dt; at speed 2, yaw 0.5 rad and dt 0.1 that is
  // 2·0.479/2·0.1 ≈ 0.048 rad. A yaw rate inside kStraight gives no step, which keeps sin(yaw) out
  // of the divisor near zero.
  float yawStep = 0.0f;
  if (!bicycle)
    yawStep = w.MoveReverse ? -yawRate * dt : yawRate * dt;
  else if (VehicleTurns(yawRate))
    yawStep = w.Speed / (kWheelbase / std::sin(yawRate)) * dt;
  if (VehicleMoves(w.Speed)) {
    if (!bicycle) {
      Vec3LerpClamped(kTurnLag, RTFVector3D{0.0f, yawRate, 0.0f, 0.0f}, &w.AngularVelocity);
      w.Frame = FrameTurnedAbout(w.Frame, pivot, yawStep);
    } else {
      RTFMatrix4x4 turn;
      Mat4RotationY(&turn, yawStep);
      RotateRows(&w.Frame, turn);
    }
  }
  const RTFVector3D forward = Row(w.Frame, kForwardRow);
  RTFVector3D position = Row(w.Frame, kPositionRow);
  position.x += forward.x * w.Speed * dt;
  position.z += forward.z * w.Speed * dt;
  position.y = 0.0f;
  SetRow(&w.Frame, kPositionRow, position);
  return yawRate;
}

PointVelocity VelocityAt(const RTTeskActorWrapper& w, const RTFVector3D& r, float sign) {
  RTFVector3D v{};
  Vec3Cross(w.AngularVelocity, r, &v);
  // The rolling speed is added along local z before the sign is applied, so sign -1 reverses both
  // parts.
  v = RTFVector3D{v.x * sign, v.y * sign, (v.z + w.Speed) * sign, 0.0f};
  const float length = Vec3Length(v);
  Vec3Normalize(&v);
  return PointVelocity{length, v};
}

}  // namespace tesk::actor
