#include "court_flight.h"

#include <cmath>
#include <cstdio>

#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"

namespace court {

namespace {

namespace game = tesk::game;

constexpr float kGravity = -9.8f;

// Where the rim's centre lies in the world.
RTFVector3D RimCentre(const game::RTTeskBBallShot& ball) {
  const RTFMatrix4x4* hoop = nullptr;
  RTFVector3D centre = kRimCentre;
  if (kivo::scene_node::GetWorldMatrix(ball.hoopNode, &hoop) && hoop) kivo::Mat4TransformPoint(*hoop, kRimCentre, &centre);
  return centre;
}

// Whether the step from `from` to `to` takes the centre down through the rim's circle.
bool ThroughTheRim(const RTFVector3D& rim, const RTFVector3D& from, const RTFVector3D& to) {
  if (!(from.y > rim.y && to.y <= rim.y)) return false;
  const float t = (from.y - rim.y) / (from.y - to.y);
  const float x = from.x + (to.x - from.x) * t - rim.x;
  const float z = from.z + (to.z - from.z) * t - rim.z;
  return std::sqrt(x * x + z * z) < kRimRadius;
}

bool SamePlane(const game::BallPlane& a, const game::BallPlane& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.offset == b.offset;
}

// What the bounce's plane belongs to: the floor, a wall of the room (the plane the flight records
// for it: the wall's normal turned into the world and its offset in the hoop's frame) or the hoop.
const char* Surface(const game::BallPathPoint& point, const game::BasketballCourt& court) {
  if (SamePlane(point.plane, court.floor)) return "floor";
  const RTFMatrix4x4* hoop = nullptr;
  if (!kivo::scene_node::GetWorldMatrix(court.hoopNode, &hoop) || !hoop) return "hoop";
  for (uint32_t i = court.hoopTriangleCount; i < court.triangleCount; ++i) {
    const kivo::Plane& wall = court.triangles[i].plane;
    RTFVector3D n{};
    kivo::Mat4RotateVector(*hoop, wall.normal, &n);
    if (SamePlane(point.plane, game::BallPlane{n.x, n.y, n.z, wall.d})) return "wall";
  }
  return "hoop";
}

}  // namespace

void FlyAndPrint(game::BasketballCourt& ball, bool path) {
  const RTFVector3D rim = RimCentre(ball);
  uint32_t steps = 0;
  uint32_t bounces = 0;
  while (ball.inFlight) {
    const RTFVector3D from = ball.position;
    const float in = ball.velocity.y + kGravity * static_cast<float>(game::kBallStep);
    const uint32_t record = ball.pathCount;
    game::BallShotStep(ball, game::kBallStep);
    ++steps;
    if (!ball.inFlight) break;
    if (path) std::printf("at %.3f %.3f %.3f\n", ball.position.x, ball.position.y, ball.position.z);
    if (ThroughTheRim(rim, from, ball.position)) std::printf("through the rim\n");
    if (record >= game::kBallPathCapacity || !ball.path[record].bounce) continue;
    const game::BallPathPoint& point = ball.path[record];
    std::printf("bounce %u %s at %.3f %.3f %.3f vy %.3f %.3f\n", ++bounces, Surface(point, ball),
                ball.position.x, ball.position.y, ball.position.z, in, ball.velocity.y);
  }
  std::printf("parked at %.3f %.3f %.3f after %u steps\n", ball.position.x, ball.position.y, ball.position.z, steps);
}

void DropBall(game::RTTeskBBallShot& ball, uint32_t position, float height) {
  RTFVector3D at{};
  game::GetBBallShotPosition(&at, ball, position);
  at.y += height;
  if (ball.mesh) ball.mesh->lastHit = nullptr;
  ball.position = at;
  ball.velocity = RTFVector3D{};
  ball.acceleration = RTFVector3D{};
  ball.flightClock = ball.launchTime = 0.0;
  ball.pathCount = 0;
  ball.inFlight = 1;
}

}  // namespace court
