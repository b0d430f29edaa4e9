// The ball's flight: one fixed step (semi-implicit Euler, then the floor, then the collision
// triangles), the swept-sphere contact with the triangles, and the fixed-step runner.
#include "basketball.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/geometry.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"

namespace tesk::game {

namespace {

constexpr float kRestitution = 0.7f;
constexpr float kSeparation = 0.001f;  // a bounced ball leaves the surface by this much
constexpr float kFaceTMin = 0.0001f;
constexpr float kFaceTMax = 0.9999f;

RTFVector3D Along(const RTFVector3D& start, const RTFVector3D& d, float t) {
  return RTFVector3D{start.x + d.x * t, start.y + d.y * t, start.z + d.z * t, start.w};
}

// The normal part of the velocity reversed and scaled, the tangential part kept.
void Reflect(RTFVector3D& velocity, const RTFVector3D& n) {
  const RTFVector3D vn = kivo::Vec3Scale(n, kivo::Vec3Dot(velocity, n));
  const RTFVector3D tangential = kivo::Vec3Subtract(velocity, vn);
  velocity = kivo::Vec3Subtract(tangential, kivo::Vec3Scale(vn, kRestitution));
}

void Lift(RTFVector3D& position, const RTFVector3D& n) {
  position.x += n.x * kSeparation;
  position.y += n.y * kSeparation;
  position.z += n.z * kSeparation;
}

BallPathPoint* CurrentRecord(RTTeskBBallShot& ball) {
  return ball.pathCount < kBallPathCapacity && ball.path ? &ball.path[ball.pathCount] : nullptr;
}

// The contact of one step with the floor plane lifted by the radius. A ball that starts the step
// below it (a wall's contact in the step before, taken on the path the floor had turned, can leave
// it a little low) touches it at the start, so that it never sinks through the floor.
void BounceOffFloor(RTTeskBBallShot& ball, const RTFVector3D& p0, const RTFVector3D& d) {
  ball.floor.x = 0.0f;
  ball.floor.y = 1.0f;
  ball.floor.z = 0.0f;
  const RTFVector3D n{0.0f, 1.0f, 0.0f, 0.0f};
  float t = 0.0f;
  if (!kivo::IntersectRayPlane(ball.radius, p0, d, kivo::Plane{n, ball.floor.offset}, &t)) return;
  if (t < 0.0f && p0.y < ball.floor.offset + ball.radius) t = 0.0f;
  if (t < 0.0f || t > 1.0f) return;
  ball.position = Along(p0, d, t);
  Reflect(ball.velocity, n);
  Lift(ball.position, n);
  if (BallPathPoint* record = CurrentRecord(ball)) {
    record->bounce = 1;
    record->plane = ball.floor;
  }
}

// The contact of one step with the collision triangles (the hoop's and the walls'), tested in the
// hoop's frame.
void BounceOffHoop(RTTeskBBallShot& ball, const RTFVector3D& p0, const RTFVector3D& d, const RTFVector3D& s0,
                   const RTFVector3D& s1) {
  float t = 0.0f;
  kivo::Plane hit{};
  if (!BallShotCollide(ball.mesh, ball.triangles, ball.triangleCount, s0, s1, ball.radius, &t, &hit)) return;
  const RTFMatrix4x4* world = nullptr;
  RTFVector3D n = hit.normal;
  if (kivo::scene_node::GetWorldMatrix(ball.hoopNode, &world) && world) kivo::Mat4RotateVector(*world, hit.normal, &n);
  BallPathPoint* record = CurrentRecord(ball);
  if (record) record->plane = BallPlane{n.x, n.y, n.z, hit.d};
  ball.position = Along(p0, d, t);
  Reflect(ball.velocity, n);
  Lift(ball.position, n);
  if (record) record->bounce = 1;
}

struct Candidate {
  bool found = false;
  float t = 0.0f;
  kivo::Plane plane{};
};

// A later candidate wins only with a smaller t: on ties the first found stays.
void Offer(Candidate& best, float t, const kivo::Plane& plane) {
  if (best.found && !(t < best.t)) return;
  best = Candidate{true, t, plane};
}

}  // namespace

RTFVector3D ClosestPointOnSegment(const RTFVector3D& a, const RTFVector3D& b, const RTFVector3D& p) {
  RTFVector3D u = kivo::Vec3Subtract(b, a);
  const float length = kivo::Vec3Length(u);
  kivo::Vec3Normalize(&u);
  const float s = kivo::Vec3Dot(u, kivo::Vec3Subtract(p, a));
  if (s < 0.0f) return a;
  if (s > length) return b;
  return Along(a, u, s);
}

RTFVector3D ClosestPointOnTriangle(const RTFVector3D& a, const RTFVector3D& b, const RTFVector3D& c,
                                   const RTFVector3D& p) {
  const RTFVector3D edges[3][2] = {{a, b}, {b, c}, {c, a}};
  RTFVector3D closest = a;
  float best = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const RTFVector3D point = ClosestPointOnSegment(edges[i][0], edges[i][1], p);
    const float distance = kivo::Vec3DistanceSquared(point, p);
    if (i == 0 || distance < best) {
      closest = point;
      best = distance;
    }
  }
  return closest;
}

RTSuccess BallShotCollide(HoopMesh* mesh, const HoopTriangle* triangles, uint32_t count, const RTFVector3D& s0,
                          const RTFVector3D& s1, float r, float* t, kivo::Plane* plane) {
  if (!mesh || !triangles) return kRTFailure;
  const RTFVector3D d = kivo::Vec3Subtract(s1, s0);
  const RTFVector3D back = kivo::Vec3Scale(d, -1.0f);
  Candidate best;
  for (uint32_t i = 0; i < count; ++i) {
    const HoopTriangle& triangle = triangles[i];
    const RTFVector3D& a = mesh->vertices[triangle.corners[0]];
    const RTFVector3D& b = mesh->vertices[triangle.corners[1]];
    const RTFVector3D& c = mesh->vertices[triangle.corners[2]];
    const RTFVector3D& normal = triangle.plane.normal;
    // Face: where the sphere reaches the plane, the point under its centre lies in the triangle.
    float face = 0.0f;
    if (kivo::IntersectRayPlane(r, s0, d, triangle.plane, &face) && face >= kFaceTMin && face <= kFaceTMax) {
      const RTFVector3D q = Along(s0, d, face);
      const RTFVector3D below = kivo::Vec3Subtract(q, normal);
      float hit = 0.0f, u = 0.0f, v = 0.0f;
      if (kivo::IntersectRayTriangle(below, kivo::Vec3Scale(normal, -1.0f), a, b, c, &hit, &u, &v)) {
        Offer(best, face, triangle.plane);
        mesh->lastHit = &triangle;
      }
    }
    // Edges and corners: the triangle's point nearest the start, moving against the sphere.
    const RTFVector3D nearest = ClosestPointOnTriangle(a, b, c, s0);
    float t1 = 0.0f, t2 = 0.0f;
    const uint32_t roots = kivo::IntersectRaySphere(r, s0, nearest, back, &t1, &t2);
    if (roots == 0) continue;
    const float edge = roots == 2 && t2 < t1 ? t2 : t1;
    if (edge >= 0.0f && edge <= 1.0f) {
      Offer(best, edge, triangle.plane);
      mesh->lastHit = &triangle;
    }
  }
  if (!best.found) return kRTFailure;
  *t = best.t;
  *plane = best.plane;
  return kRTSuccess;
}

void BallShotStep(RTTeskBBallShot& ball, double dt) {
  const RTFVector3D p0 = ball.position;
  ball.acceleration.y = kGravity;
  const auto step = static_cast<float>(dt);
  ball.velocity = kivo::Vec3Add(ball.velocity, kivo::Vec3Scale(ball.acceleration, step));
  ball.position = Along(ball.position, ball.velocity, step);
  const RTFVector3D d = kivo::Vec3Subtract(ball.position, p0);

  const RTFMatrix4x4* inverse = nullptr;
  RTFVector3D s0 = p0, s1 = ball.position;
  if (kivo::scene_node::GetInverseWorldMatrix(ball.hoopNode, &inverse) && inverse) {
    kivo::Mat4TransformPoint(*inverse, p0, &s0);
    kivo::Mat4TransformPoint(*inverse, ball.position, &s1);
  }
  if (BallPathPoint* record = CurrentRecord(ball)) record->bounce = 0;
  BounceOffFloor(ball, p0, d);
  if (ball.inFlight == 1) BounceOffHoop(ball, p0, d, s0, s1);

  ball.flightClock += dt;
  if (ball.flightClock >= ball.launchTime + kFlightSeconds) {
    ParkBall(ball);
  } else if (ball.ballNode) {
    kivo::scene_node::SetTranslation(ball.ballNode, &ball.position);
  }
  if (BallPathPoint* record = CurrentRecord(ball)) {
    record->position = ball.position;
    ++ball.pathCount;
  }
}

const BallPathPoint* BallShotGetPath(const RTTeskBBallShot& ball) { return ball.path; }

void RunFixedSteps(RTTeskBBallShot& ball, double target) {
  if (!ball.inFlight) return;
  const double steps = (target - ball.flightClock) / kBallStep;
  // A flight parks within kFlightSeconds / kBallStep steps, so the count stays small.
  for (double done = 0.0; done + 1.0 <= steps && ball.inFlight; done += 1.0) BallShotStep(ball, kBallStep);
}

void ParkBall(RTTeskBBallShot& ball) {
  ball.position = RTFVector3D{kParkedBall.x, kParkedBall.y, kParkedBall.z, ball.position.w};
  ball.velocity = RTFVector3D{};
  ball.inFlight = 0;
  if (ball.ballNode) kivo::scene_node::SetTranslation(ball.ballNode, &ball.position);
}

}  // namespace tesk::game
