/*
 * Measures how near points, segments and quads on the floor come to the sample hospital's walls
 * and obstacles, taking a 2D vector's y as the floor's z. Gather keeps only the edges of each room
 * that are flagged as walls, plus the obstacle boxes, and stores an axis-aligned bound for each
 * wall. Each Clearance overload passes Least its own wall and box distance functions. Least starts
 * from kFarEnough and only lowers it, so no result exceeds 2.
 */
#include "floor_geometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "floor_plan.h"

namespace tesk::testing {

namespace {

constexpr float kFar = std::numeric_limits<float>::max();
constexpr float kFarEnough = 2.0f;  // what lies farther is reported as this far

float Squared(float v) { return v * v; }

float SquaredToSegment(const RTFVector2D& p, const FloorSegment& s) {
  const float dx = s.b.x - s.a.x, dz = s.b.y - s.a.y;
  const float length = dx * dx + dz * dz;
  // t is p's projection as a fraction along the segment, clamped to [0, 1] so the nearest point
  // stays between the ends; a zero-length segment uses end a. Example: a=(0,0), b=(2,0), p=(3,1)
  // gives t=6/4, clamped to 1, so the squared distance is 1+1=2.
  const float t = length > 0.0f ? std::clamp(((p.x - s.a.x) * dx + (p.y - s.a.y) * dz) / length, 0.0f, 1.0f) : 0.0f;
  return Squared(s.a.x + t * dx - p.x) + Squared(s.a.y + t * dz - p.y);
}

float DistanceToSegment(const RTFVector2D& p, const FloorSegment& s) { return std::sqrt(SquaredToSegment(p, s)); }

// Holds takes a 3D point, so the floor's y becomes z at height 0.
bool Inside(const Obstacle& box, const RTFVector2D& p) { return box.Holds(RTFVector3D{p.x, 0.0f, p.y, 0.0f}); }

FloorQuad QuadOf(const Obstacle& box) {
  return FloorQuad{{{box.x0, box.z0}, {box.x1, box.z0}, {box.x1, box.z1}, {box.x0, box.z1}}};
}

FloorSegment SideOf(const FloorQuad& q, int i) { return FloorSegment{q.corners[i], q.corners[(i + 1) % 4]}; }

// Whether the point lies inside the quad (its corners in either order round it).
bool Inside(const FloorQuad& q, const RTFVector2D& p) {
  int positive = 0, negative = 0;
  for (int i = 0; i < 4; ++i) {
    const int side = actor::Side(q.corners[i], q.corners[(i + 1) % 4], p);
    positive += side > 0;
    negative += side < 0;
  }
  // All four side tests must agree in sign, so either winding works; a point lying on a side gets
  // a 0 there and counts as outside.
  return positive == 4 || negative == 4;
}

using Bounds = HospitalShapes::Bounds;

Bounds BoundsOf(std::initializer_list<RTFVector2D> points) {
  // The bounds start inverted so that the first point sets every edge.
  Bounds b{kFar, kFar, -kFar, -kFar};
  for (const RTFVector2D& p : points) b = Bounds{std::min(b.x0, p.x), std::min(b.z0, p.y), std::max(b.x1, p.x), std::max(b.z1, p.y)};
  return b;
}

// Whether the two rectangles lie nearer each other than `reach`.
bool Within(const Bounds& a, const Bounds& b, float reach) {
  // dx is the gap along x, or 0 where the spans overlap; for example, spans 0..1 and 3..4 give 2.
  // Squares are compared to avoid a square root.
  const float dx = a.x0 > b.x1 ? a.x0 - b.x1 : b.x0 > a.x1 ? b.x0 - a.x1 : 0.0f;
  const float dz = a.z0 > b.z1 ? a.z0 - b.z1 : b.z0 > a.z1 ? b.z0 - a.z1 : 0.0f;
  return dx * dx + dz * dz < reach * reach;
}

// The least of the distances to the walls (about which `wallBounds` lie) and the obstacles about the
// rectangle `near`, with what it was; kFarEnough where none lies nearer.
template <class ToWall, class ToBox>
float Least(const std::vector<FloorSegment>& walls, const std::vector<Bounds>& wallBounds,
            const std::vector<Obstacle>& obstacles, const Bounds& near, ToWall toWall, ToBox toBox,
            std::string* nearest) {
  float least = kFarEnough;
  for (size_t i = 0; i < walls.size(); ++i)
    if (Within(near, wallBounds[i], least))
      if (const float d = toWall(walls[i]); d < least) {
        least = d;
        // nearest is written only when a shape beats the current least, so it stays untouched when
        // nothing lies nearer than kFarEnough.
        if (nearest) *nearest = "wall";
      }
  for (const Obstacle& box : obstacles)
    if (Within(near, Bounds{box.x0, box.z0, box.x1, box.z1}, least))
      if (const float d = toBox(box); d < least) {
        least = d;
        if (nearest) *nearest = box.name;
      }
  return least;
}

}  // namespace

float SegmentDistance(const FloorSegment& s, const FloorSegment& t) {
  // Crossing segments must be tested first: in an X shape every endpoint is off the other segment,
  // so the endpoint distances alone would be positive.
  if (actor::SegmentsCross(s, t)) return 0.0f;
  return std::sqrt(std::min({SquaredToSegment(s.a, t), SquaredToSegment(s.b, t), SquaredToSegment(t.a, s),
                             SquaredToSegment(t.b, s)}));
}

HospitalShapes HospitalShapes::Gather() {
  HospitalShapes shapes;
  shapes.obstacles_ = HospitalObstacles();
  const kivo::InstanceRef tree = SampleHospitalTree();
  // Without a tree, the result keeps the obstacles but has no walls.
  if (!tree.get()) return shapes;
  for (const actor::RoomFloor& room : actor::GatherFloorPlan(tree.get()).rooms)
    for (size_t i = 0; i < room.outline.size(); ++i) {
      if (!room.walls[i]) continue;
      const FloorSegment wall = room.EdgeFrom(i);
      shapes.walls_.push_back(wall);
      shapes.wallBounds_.push_back(BoundsOf({wall.a, wall.b}));
    }
  return shapes;
}

float HospitalShapes::Clearance(const RTFVector2D& p, std::string* nearest) const {
  return Least(
      walls_, wallBounds_, obstacles_, BoundsOf({p}),
      [&](const FloorSegment& wall) { return DistanceToSegment(p, wall); },
      [&](const Obstacle& box) { return box.DistanceTo(RTFVector3D{p.x, 0.0f, p.y, 0.0f}); }, nearest);
}

float HospitalShapes::Clearance(const FloorSegment& leg, std::string* nearest) const {
  return Least(
      walls_, wallBounds_, obstacles_, BoundsOf({leg.a, leg.b}),
      [&](const FloorSegment& wall) { return SegmentDistance(leg, wall); },
      [&](const Obstacle& box) {
        // A leg with both ends outside can still pass through the box; it then crosses a side, and
        // SegmentDistance gives 0.
        if (Inside(box, leg.a) || Inside(box, leg.b)) return 0.0f;
        const FloorQuad quad = QuadOf(box);
        float least = kFar;
        for (int i = 0; i < 4; ++i) least = std::min(least, SegmentDistance(leg, SideOf(quad, i)));
        return least;
      },
      nearest);
}

float HospitalShapes::Clearance(const FloorQuad& box, std::string* nearest) const {
  const auto toEdges = [&](const FloorSegment& other) {
    if (Inside(box, other.a) || Inside(box, other.b)) return 0.0f;
    float least = kFar;
    for (int i = 0; i < 4; ++i) least = std::min(least, SegmentDistance(SideOf(box, i), other));
    return least;
  };
  return Least(
      walls_, wallBounds_, obstacles_, BoundsOf({box.corners[0], box.corners[1], box.corners[2], box.corners[3]}),
      toEdges,
      [&](const Obstacle& obstacle) {
        const FloorQuad quad = QuadOf(obstacle);
        // Any corner of one lying inside the other means overlap. An overlap shaped like a cross
        // has no such corner, but its sides cross, so toEdges gives 0.
        for (int i = 0; i < 4; ++i)
          if (Inside(box, quad.corners[i]) || Inside(obstacle, box.corners[i])) return 0.0f;
        float least = kFar;
        for (int i = 0; i < 4; ++i) least = std::min(least, toEdges(SideOf(quad, i)));
        return least;
      },
      nearest);
}

}  // namespace tesk::testing
