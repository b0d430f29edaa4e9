/*
 * Implements the vector and intersection helpers declared beside it: length, truncation,
 * projection onto a unit direction, the swept-sphere contact of two moving spheres with a cheaper
 * line-distance refusal, the elastic contact impulse, 2D segment intersection, clamped
 * interpolation and the closest point on a segment. Only x, y and z are computed; Minus, Along and
 * the component helpers carry the fourth float over from an input or from the output. The
 * RTSuccess helpers other than SweptSphereTest return success every time.
 */
#include "actor_vectors.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kivo/support/geometry.h"
#include "kivo/support/vector.h"

namespace tesk::actor {

namespace {

using kivo::Vec3Dot;

// The 2D cross product of the two directions below which the segments count as parallel, and the
// distance within which two point segments count as one point.
constexpr float kParallel = 1e-6f;

RTFVector3D Minus(const RTFVector3D& a, const RTFVector3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w}; }
RTFVector3D Along(const RTFVector3D& from, const RTFVector3D& direction, float t) {
  return {from.x + direction.x * t, from.y + direction.y * t, from.z + direction.z * t, from.w};
}
// The z component of the cross product of two vectors in the x-y plane.
float Cross2D(const RTFVector3D& p, const RTFVector3D& q) { return p.x * q.y - p.y * q.x; }
// A segment of zero length in x and y, whatever its z.
bool IsPoint(const RTFVector3D& d) { return d.x == 0 && d.y == 0; }

// Collinear proper segments: the part of A that lies on B, by A's ends' parameters along B (on x,
// or on y when B runs along y).
uint32_t CollinearOverlap(const RTFVector3D& a0, const RTFVector3D& a1, const RTFVector3D& b0, const RTFVector3D& s,
                          RTFVector3D* point1, RTFVector3D* point2) {
  // B's own parameter is measured on x, or on y when B has no x extent; B cannot be a point here,
  // so one of the two is nonzero. Example: b0 (0, 0), s (4, 0), a from (2, 0) to (6, 0) gives t0
  // 0.5 and t1 1.5, clamped to 0.5 and 1: points (2, 0) and (4, 0), and a result of 2.
  const bool onX = s.x != 0;
  const auto parameter = [&](const RTFVector3D& p) { return onX ? (p.x - b0.x) / s.x : (p.y - b0.y) / s.y; };
  float t0 = parameter(a0);
  float t1 = parameter(a1);
  if (t0 > t1) std::swap(t0, t1);
  // A's whole span lies past one end of B.
  if (t0 > 1 || t1 < 0) return 0;
  t0 = std::max(t0, 0.0f);
  t1 = std::min(t1, 1.0f);
  *point1 = Along(b0, s, t0);
  // The spans only touch at one end. Example: a from (4, 0) to (6, 0) on the B above gives 1 and
  // 1.5, clamped to 1 and 1: the single point (4, 0).
  if (t0 == t1) return 1;
  *point2 = Along(b0, s, t1);
  return 2;
}

}  // namespace

float Vec3LengthSquared(const RTFVector3D& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

float Vec3Truncate(float maxLength, RTFVector3D* v) {
  // A zero vector is caught before the normalisation, which would divide by its length.
  if (v->x == 0 && v->y == 0 && v->z == 0) return 0;
  // Example: (3, 4, 0) with a maximum of 2 has length 5, unit (0.6, 0.8, 0) and scale 2, giving
  // (1.2, 1.6, 0) and a return of 5. With a maximum of 10 the scale is 5 and v is unchanged.
  const float length = kivo::Vec3Normalize(v);
  const float scale = std::min(length, maxLength);
  v->x *= scale;
  v->y *= scale;
  v->z *= scale;
  return length;
}

RTSuccess Vec3ParallelComponent(const RTFVector3D& v, const RTFVector3D& u, RTFVector3D* out) {
  const float along = Vec3Dot(v, u);
  *out = RTFVector3D{u.x * along, u.y * along, u.z * along, out->w};
  return kRTSuccess;
}

RTSuccess Vec3PerpendicularComponent(const RTFVector3D& v, const RTFVector3D& u, RTFVector3D* out) {
  const float along = Vec3Dot(v, u);
  *out = RTFVector3D{v.x - u.x * along, v.y - u.y * along, v.z - u.z * along, out->w};
  return kRTSuccess;
}

RTSuccess SweptSphereTest(float radius1, const RTFVector3D& centre1, const RTFVector3D& velocity1, float radius2,
                          const RTFVector3D& centre2, const RTFVector3D& velocity2, float step, float* distance,
                          RTFVector3D* contact) {
  // The relative movement of sphere 1 over the step; its fourth float is 0.
  RTFVector3D m{velocity1.x * step - velocity2.x * step, velocity1.y * step - velocity2.y * step,
                velocity1.z * step - velocity2.z * step, 0};
  const RTFVector3D c = Minus(centre2, centre1);
  // The cheapest refusal first: a second sphere behind the relative movement.
  if (Vec3Dot(c, m) <= 0) return kRTFailure;
  const float moved = kivo::Vec3Length(m);
  // The spheres do not move relative to each other, so there is no direction to sweep along.
  if (moved == 0) return kRTFailure;
  const float reach = radius1 + radius2;
  // The gap between the surfaces is longer than the whole relative movement.
  if (kivo::Vec3Length(c) - reach > moved) return kRTFailure;
  kivo::Vec3Normalize(&m);
  // d is the distance along the movement to the point nearest the second centre, and f is the
  // squared distance of that centre from the line. Example: centre1 at the origin, centre2 at (10,
  // 0, 0), reach 2 and movement (12, 0, 0) give d 10, f 0, a distance of 10 - 2 = 8 and a contact
  // at (8, 0, 0).
  const float d = Vec3Dot(m, c);
  const float f = Vec3LengthSquared(c) - d * d;
  // The line of movement passes farther than the reach from the second centre.
  if (f > reach * reach) return kRTFailure;
  *distance = d - std::sqrt(reach * reach - f);
  *contact = Along(centre1, m, *distance);
  return kRTSuccess;
}

bool FartherFromLine(float reach, const RTFVector3D& centre1, const RTFVector3D& movement, const RTFVector3D& centre2) {
  const RTFVector3D c = Minus(centre2, centre1);
  // The squared distance from the line, |c x m|^2 / |m|^2, in double: the products of floats are
  // exact, so it is far closer than the exact test's float rounding (about a millionth of |c|^2),
  // which the margin covers ten times over.
  const double x = double(c.y) * movement.z - double(c.z) * movement.y;
  const double y = double(c.z) * movement.x - double(c.x) * movement.z;
  const double z = double(c.x) * movement.y - double(c.y) * movement.x;
  // Both sides are multiplied by |m|^2 rather than divided by it. A zero movement makes both sides
  // 0 and the test false.
  const double m2 = double(movement.x) * movement.x + double(movement.y) * movement.y + double(movement.z) * movement.z;
  const double c2 = double(c.x) * c.x + double(c.y) * c.y + double(c.z) * c.z;
  const double r2 = double(reach) * reach;
  // Example: c (0, 3, 0), movement (1, 0, 0) and reach 2 give a cross product of (0, 0, -3). Then
  // 9 exceeds 4 plus the margin, so the test is true.
  return x * x + y * y + z * z > (r2 + 1e-5 * (c2 + r2) + 1e-6) * m2;
}

bool ElasticImpulse(const RTFVector3D& velocity, const RTFVector3D& normal, float inverseMasses, float* impulse) {
  constexpr float kNoDirection = 1e-6f;  // squared length
  const float square = Vec3LengthSquared(normal);
  // The negated test also refuses a squared length that is not a number.
  if (!(square >= kNoDirection)) return false;
  *impulse = -2.0f * Vec3Dot(velocity, normal) / (inverseMasses * square);
  return true;
}

uint32_t IntersectSegments2D(const RTFVector3D& a0, const RTFVector3D& a1, const RTFVector3D& b0,
                             const RTFVector3D& b1, RTFVector3D* point1, RTFVector3D* point2) {
  const RTFVector3D r = Minus(a1, a0);
  const RTFVector3D s = Minus(b1, b0);
  const RTFVector3D w = Minus(a0, b0);
  // ta and tb are the parameters of the crossing along A and B. Example: A from (0, 0) to (2, 2)
  // and B from (0, 2) to (2, 0) give den -8 and both parameters 0.5, so the point is (1, 1).
  const float den = Cross2D(r, s);
  if (std::fabs(den) >= kParallel) {
    const float ta = Cross2D(s, w) / den;
    const float tb = Cross2D(r, w) / den;
    if (ta < 0 || ta > 1 || tb < 0 || tb > 1) return 0;
    *point1 = Along(a0, r, ta);
    return 1;
  }
  // The parallel case goes on only when a0 lies exactly on the lines of both segments; otherwise
  // the lines are apart.
  if (Cross2D(r, w) != 0 || Cross2D(s, w) != 0) return 0;
  if (IsPoint(r) && IsPoint(s)) {
    if (!(std::hypot(w.x, w.y) < kParallel)) return 0;
    *point1 = a0;
    return 1;
  }
  // The point segment is already known to lie on the other segment's line, so only the other's
  // extent is checked.
  if (IsPoint(r) || IsPoint(s)) {
    const RTFVector3D& single = IsPoint(r) ? a0 : b0;
    const bool within = IsPoint(r) ? kivo::PointInSegmentExtent2D(a0, b0, b1) : kivo::PointInSegmentExtent2D(b0, a0, a1);
    if (!within) return 0;
    *point1 = single;
    return 1;
  }
  return CollinearOverlap(a0, a1, b0, s, point1, point2);
}

RTSuccess Vec3LerpClamped(float t, const RTFVector3D& target, RTFVector3D* v) {
  // Only the upper bound is clamped: a t of 1 or more lands on the target, and a negative t moves
  // away from it.
  const float k = std::min(t, 1.0f);
  v->x += (target.x - v->x) * k;
  v->y += (target.y - v->y) * k;
  v->z += (target.z - v->z) * k;
  return kRTSuccess;
}

RTSuccess LerpClamped(float t, float target, float* x) {
  *x += (target - *x) * std::min(t, 1.0f);
  return kRTSuccess;
}

float ClosestPointOnSegment(const RTFVector3D& p, const RTFVector3D& a, const RTFVector3D& b, RTFVector3D* closest) {
  const RTFVector3D d = Minus(b, a);
  // The projection is compared against the squared length before any division, so a segment of
  // zero length gives t 0 and returns a. Example: a at the origin, b (4, 0, 0) and p (1, 3, 0)
  // give t 4 against 16, closest (1, 0, 0) and a return of 9.
  const float t = Vec3Dot(Minus(p, a), d);
  const float length2 = Vec3Dot(d, d);
  *closest = t <= 0 ? a : t >= length2 ? b : Along(a, d, t / length2);
  return kivo::Vec3DistanceSquared(p, *closest);
}

}  // namespace tesk::actor
