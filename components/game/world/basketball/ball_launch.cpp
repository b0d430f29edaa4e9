// Starting a throw, and the shot positions placed by the hoop.
#include "basketball.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"
#include "shot_table.h"

namespace tesk::game {

namespace {

constexpr float kRimOffset = 1.0f;     // the rim's centre lies this far towards -x from the hoop's origin
constexpr float kHeightFactor = 50.0f;  // the height offset Y lifts the aim by 50 Y
constexpr float kPowerScale = 10.0f;

}  // namespace

void LaunchBBallShot(RTTeskBBallShot& ball, const RTFVector3D& position, float p, float x, float y, double start) {
  if (!ball.courtReady) return;
  if (ball.mesh) ball.mesh->lastHit = nullptr;
  ball.flightClock = start;
  ball.position = position;
  ball.acceleration = RTFVector3D{};
  const RTFMatrix4x4* hoop = nullptr;
  RTFVector3D target{};
  if (kivo::scene_node::GetWorldMatrix(ball.hoopNode, &hoop) && hoop)
    target = RTFVector3D{hoop->m[3][0], hoop->m[3][1], hoop->m[3][2], 0.0f};
  RTFVector3D aim{target.x - kRimOffset - position.x + x, target.y - position.y + kHeightFactor * y,
                  target.z - position.z, 0.0f};
  kivo::Vec3Normalize(&aim);
  ball.velocity = kivo::Vec3Scale(kivo::Vec3Scale(kivo::Vec3Scale(aim, 0.5f), p), kPowerScale);
  ball.inFlight = 1;
  ball.launchTime = start;
  ball.pathCount = 0;
}

float ThrowCeiling(const RTFVector3D& position, float p) {
  const float speed = 0.5f * p * kPowerScale;
  return position.y + speed * speed / (2.0f * -kGravity);
}

bool GetBBallShotPosition(RTFVector3D* out, const RTTeskBBallShot& ball, uint32_t index) {
  const RTFMatrix4x4* hoop = nullptr;
  if (index >= kShotPositionCount || !kivo::scene_node::GetWorldMatrix(ball.hoopNode, &hoop) || !hoop) return false;
  RTFVector3D placed{};
  kivo::Mat4TransformPoint(*hoop, BBallShotPositions[index], &placed);
  *out = placed;
  return true;
}

}  // namespace tesk::game
