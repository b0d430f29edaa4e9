// Boxes on the floor, the shapes walks and drives keep out of: an obstacle's box placed in the world
// (a rectangle in x and z, turned as its node is), and what is tested against it. Points are
// RTFVector2D with x the world's x and y its z.
#pragma once

#include <cmath>

#include "kivo/support/math_types.h"

namespace tesk::actor {

// How deep a shape must reach into a box before it counts as inside: a touch of the edge is not.
inline constexpr float kFloorTouch = 1e-4f;

struct FloorBox {
  RTFVector2D centre{};
  RTFVector2D across{1.0f, 0.0f};  // unit direction of its first side
  RTFVector2D along{0.0f, 1.0f};   // unit direction of its second side
  float halfAcross = 0.0f;
  float halfAlong = 0.0f;

  // The box of the four corners of a rectangle, in order round it.
  static FloorBox FromCorners(const RTFVector2D corners[4]);
  // The segment from a to b as a box of no breadth: a wall.
  static FloorBox Segment(const RTFVector2D& a, const RTFVector2D& b);
  // Each side moved out by `by` (in by a negative one, down to nothing).
  FloorBox Grown(float by) const;
  RTFVector2D Corner(int i) const;  // i 0 to 3, in order round it
  // Whether the point lies inside by more than kFloorTouch.
  bool Holds(const RTFVector2D& p) const;
  // How far the point lies outside the box (0 inside or on it).
  float DistanceTo(const RTFVector2D& p) const;
};

// How deep the two boxes, or the box and the circle, overlap: positive when they do, else 0 or less.
float Overlap(const FloorBox& a, const FloorBox& b);
// How far apart the two boxes lie (0 where they touch or overlap). A box of no breadth is a segment.
float Distance(const FloorBox& a, const FloorBox& b);
float Overlap(const FloorBox& box, const RTFVector2D& centre, float radius);

bool operator==(const FloorBox& a, const FloorBox& b);

// A straight piece of the floor: a wall, a doorway's opening, a leg of a way.
struct FloorSegment {
  RTFVector2D a, b;
};

// Whether the two segments cross: each passes from one side of the other to its other side. A touch
// (an end of one on the other) or a run along the same line is no crossing.
bool SegmentsCross(const FloorSegment& s, const FloorSegment& t);
// Whether the two segments share a point: they cross, or an end of one lies on the other.
bool SegmentsMeet(const FloorSegment& s, const FloorSegment& t);

inline RTFVector2D FloorPoint(const RTFVector3D& v) { return RTFVector2D{v.x, v.z}; }
inline RTFVector3D GroundPoint(const RTFVector2D& p, float w = 0.0f) { return RTFVector3D{p.x, 0.0f, p.y, w}; }
inline RTFVector2D Minus(const RTFVector2D& a, const RTFVector2D& b) { return RTFVector2D{a.x - b.x, a.y - b.y}; }
// How far apart two points of the floor lie: the float nearest the double's square root, as the C
// library's hypotf gives it, inline (a plan measures it millions of times).
inline float Apart(const RTFVector2D& a, const RTFVector2D& b) {
  const double dx = a.x - b.x, dy = a.y - b.y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
// The unit direction from one point to another; none (0, 0) where they are one.
RTFVector2D Unit(const RTFVector2D& from, const RTFVector2D& to);
float Dot(const RTFVector2D& a, const RTFVector2D& b);
// The direction turned by the angle (radians; positive from x toward y).
RTFVector2D Turned(const RTFVector2D& d, float angle);
// Which side of the line from a to b the point p lies on: 1 left, -1 right, 0 on it. Inline: the
// corner search asks it for each pair of corners.
inline int Side(const RTFVector2D& a, const RTFVector2D& b, const RTFVector2D& p) {
  const double cross = (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
  return (cross > 0) - (cross < 0);
}

}  // namespace tesk::actor
