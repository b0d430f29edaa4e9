/*
 * Geometry of oriented rectangles and segments on the floor. Each box keeps a centre, two unit
 * axes and half-sizes, and a box of no breadth stands for a wall or a doorway. Overlap and
 * distance work in the boxes' own axes: a point is moved into a box's frame, and two boxes are
 * tested along their four side directions. Segment tests rest on the exact side test in the
 * header, so a touch and a crossing stay apart.
 */
#include "floor_boxes.h"

#include <algorithm>
#include <cmath>

namespace tesk::actor {

float Dot(const RTFVector2D& a, const RTFVector2D& b) { return a.x * b.x + a.y * b.y; }

namespace {

// The point in the box's own axes: across, along.
RTFVector2D Local(const FloorBox& box, const RTFVector2D& p) {
  const RTFVector2D d = Minus(p, box.centre);
  return RTFVector2D{Dot(d, box.across), Dot(d, box.along)};
}

// How far the box reaches along the unit axis from its centre.
float Reach(const FloorBox& box, const RTFVector2D& axis) {
  return box.halfAcross * std::fabs(Dot(box.across, axis)) + box.halfAlong * std::fabs(Dot(box.along, axis));
}

}  // namespace

FloorBox FloorBox::FromCorners(const RTFVector2D corners[4]) {
  FloorBox box;
  // The centre is the middle of the diagonal from corner 0 to corner 2.
  box.centre = RTFVector2D{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  const RTFVector2D first = Minus(corners[1], corners[0]);
  const RTFVector2D second = Minus(corners[3], corners[0]);
  const float firstLength = std::hypot(first.x, first.y);
  const float secondLength = std::hypot(second.x, second.y);
  // Where corners 0 and 1 coincide, `across` keeps its default of (1, 0).
  if (firstLength > 0.0f) box.across = RTFVector2D{first.x / firstLength, first.y / firstLength};
  // For a segment (corners a, b, b, a) the second side has no length, so `along` is `across`
  // turned a quarter left. Segment((0,0),(4,0)) gives centre (2,0), across (1,0), along (0,1),
  // halfAcross 2 and halfAlong 0.
  box.along = secondLength > 0.0f ? RTFVector2D{second.x / secondLength, second.y / secondLength}
                                  : RTFVector2D{-box.across.y, box.across.x};
  box.halfAcross = firstLength * 0.5f;
  box.halfAlong = secondLength * 0.5f;
  return box;
}

FloorBox FloorBox::Segment(const RTFVector2D& a, const RTFVector2D& b) {
  const RTFVector2D corners[4] = {a, b, b, a};
  return FromCorners(corners);
}

FloorBox FloorBox::Grown(float by) const {
  FloorBox grown = *this;
  grown.halfAcross = std::max(halfAcross + by, 0.0f);
  grown.halfAlong = std::max(halfAlong + by, 0.0f);
  return grown;
}

RTFVector2D FloorBox::Corner(int i) const {
  const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // `i & 3` wraps any index onto the four corners, so Corner(4) is Corner(0).
  const float a = signs[i & 3][0] * halfAcross, b = signs[i & 3][1] * halfAlong;
  return RTFVector2D{centre.x + across.x * a + along.x * b, centre.y + across.y * a + along.y * b};
}

bool FloorBox::Holds(const RTFVector2D& p) const {
  const RTFVector2D l = Local(*this, p);
  // The margin is strict, so a point on the edge is not held. A box of no breadth holds no point,
  // because |y| < -kFloorTouch never holds.
  return std::fabs(l.x) < halfAcross - kFloorTouch && std::fabs(l.y) < halfAlong - kFloorTouch;
}

float FloorBox::DistanceTo(const RTFVector2D& p) const {
  const RTFVector2D l = Local(*this, p);
  // Only the overhang past each side counts. For a unit box at the origin and the point (4,5), the
  // overhangs are 3 and 4, giving 5.
  const float x = std::max(std::fabs(l.x) - halfAcross, 0.0f), y = std::max(std::fabs(l.y) - halfAlong, 0.0f);
  return std::sqrt(x * x + y * y);
}

// This is the separating-axis test: the least overlap of the two shadows over the four side
// directions. A negative value on any axis means a gap along it, and the least value wins.
float Overlap(const FloorBox& a, const FloorBox& b) {
  const RTFVector2D apart = Minus(b.centre, a.centre);
  float least = INFINITY;
  for (const RTFVector2D& axis : {a.across, a.along, b.across, b.along})
    least = std::min(least, Reach(a, axis) + Reach(b, axis) - std::fabs(Dot(apart, axis)));
  return least;
}

float Distance(const FloorBox& a, const FloorBox& b) {
  if (Overlap(a, b) >= 0.0f) return 0.0f;
  // Apart, the nearest points of two rectangles include a corner of one of them.
  float least = INFINITY;
  for (int i = 0; i < 4; ++i) least = std::min({least, b.DistanceTo(a.Corner(i)), a.DistanceTo(b.Corner(i))});
  return least;
}

bool operator==(const FloorBox& a, const FloorBox& b) {
  // Exact float compare, so a box moved by any amount counts as changed.
  return a.centre.x == b.centre.x && a.centre.y == b.centre.y && a.across.x == b.across.x && a.across.y == b.across.y &&
         a.along.x == b.along.x && a.along.y == b.along.y && a.halfAcross == b.halfAcross && a.halfAlong == b.halfAlong;
}

namespace {

// Whether p, on the line a-b, lies between a and b (ends included).
bool Within(const RTFVector2D& a, const RTFVector2D& b, const RTFVector2D& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

}  // namespace

bool SegmentsCross(const FloorSegment& s, const FloorSegment& t) {
  // Both products must be strictly negative, so an end lying on the other segment gives a zero and
  // no crossing.
  return Side(t.a, t.b, s.a) * Side(t.a, t.b, s.b) < 0 && Side(s.a, s.b, t.a) * Side(s.a, s.b, t.b) < 0;
}

bool SegmentsMeet(const FloorSegment& s, const FloorSegment& t) {
  if (SegmentsCross(s, t)) return true;
  const int s0 = Side(t.a, t.b, s.a), s1 = Side(t.a, t.b, s.b);
  const int t0 = Side(s.a, s.b, t.a), t1 = Side(s.a, s.b, t.b);
  // A point on the line of the other segment meets it only if it falls within that segment's
  // bounding range.
  return (s0 == 0 && Within(t.a, t.b, s.a)) || (s1 == 0 && Within(t.a, t.b, s.b)) ||
         (t0 == 0 && Within(s.a, s.b, t.a)) || (t1 == 0 && Within(s.a, s.b, t.b));
}

RTFVector2D Unit(const RTFVector2D& from, const RTFVector2D& to) {
  const float length = Apart(from, to);
  return length > 0.0f ? RTFVector2D{(to.x - from.x) / length, (to.y - from.y) / length} : RTFVector2D{};
}

RTFVector2D Turned(const RTFVector2D& d, float angle) {
  return RTFVector2D{d.x * std::cos(angle) - d.y * std::sin(angle), d.x * std::sin(angle) + d.y * std::cos(angle)};
}

float Overlap(const FloorBox& box, const RTFVector2D& centre, float radius) {
  const RTFVector2D l = Local(box, centre);
  const float outX = std::fabs(l.x) - box.halfAcross, outY = std::fabs(l.y) - box.halfAlong;
  if (outX > 0.0f || outY > 0.0f) return radius - std::hypot(std::max(outX, 0.0f), std::max(outY, 0.0f));
  // Inside the box, depth is the radius plus the distance to the nearest side. A unit box and
  // centre (0,0.5) with radius 0.2 give outY -0.5 and so 0.7.
  return radius + std::min(-outX, -outY);
}

}  // namespace tesk::actor
