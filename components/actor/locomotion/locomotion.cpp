/*
 * Turns a driver's smoothed steering into velocity for one step: two stages of a damped force feed
 * a lagged acceleration, their changes are averaged into the horizontal velocity, the contacts are
 * answered, and only then is the speed capped.
 */
#include "locomotion.h"

#include "actor_frame.h"
#include "actor_vectors.h"
#include "contacts.h"
#include "kivo/support/vector.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kAccelerationLag = 7.0f;

// One stage: the force at the velocity, the lagged acceleration toward it, its change over dt.
RTFVector3D Stage(RTTeskActorWrapper& w, const RTFVector3D& velocity, float dt) {
  w.Force = RTFVector3D{w.SmoothedSteering.x - w.Damping * velocity.x, w.SmoothedSteering.y - w.Damping * velocity.y,
                        w.SmoothedSteering.z - w.Damping * velocity.z, w.Force.w};
  const RTFVector3D pushed{w.Force.x * w.InverseMass, w.Force.y * w.InverseMass, w.Force.z * w.InverseMass, 0.0f};
  // The acceleration moves 7·dt of the way toward force times inverse mass (0.21 of the way at dt
  // 0.03), and the second stage starts from what the first left in it, so it lags twice per step.
  Vec3LerpClamped(kAccelerationLag * dt, pushed, &w.Acceleration);
  return RTFVector3D{w.Acceleration.x * dt, w.Acceleration.y * dt, w.Acceleration.z * dt, 0.0f};
}

}  // namespace

void IntegrateVelocity(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, float dt) {
  const RTFVector3D k1 = Stage(w, w.Velocity, dt);
  const RTFVector3D k2 =
      Stage(w, RTFVector3D{w.Velocity.x + k1.x, w.Velocity.y + k1.y, w.Velocity.z + k1.z, 0.0f}, dt);
  w.Velocity.x += (k1.x + k2.x) * 0.5f;
  w.Velocity.z += (k1.z + k2.z) * 0.5f;
  w.Velocity.y = 0.0f;
  ResolveContacts(self, actor, w, dt);
  Vec3Truncate(w.MaxSpeed, &w.Velocity);
  w.Speed = Vec3Length(w.Velocity);
}

}  // namespace tesk::actor
