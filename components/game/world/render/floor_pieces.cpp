#include "floor_pieces.h"

#include <algorithm>
#include <cmath>

namespace tesk::game {

namespace {

constexpr float kNoArea = 1e-7f;
constexpr float kSamePoint = 1e-6f;

// Twice the signed area of (a, b, c) in (x, z); the square's own triangles give it below zero.
float Turn(const RTFVector2D& a, const RTFVector2D& b, const RTFVector2D& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The polygon's part on the side of the axis-aligned line where `inside` holds (Sutherland and
// Hodgman's step): `axis` 0 for x, 1 for z, the bound, and whether the inside lies below it.
std::vector<RTFVector2D> Cut(const std::vector<RTFVector2D>& polygon, int axis, float bound, bool below) {
  std::vector<RTFVector2D> kept;
  const auto along = [axis](const RTFVector2D& p) { return axis == 0 ? p.x : p.y; };
  const auto inside = [&](const RTFVector2D& p) { return below ? along(p) <= bound : along(p) >= bound; };
  for (size_t i = 0; i < polygon.size(); ++i) {
    const RTFVector2D& from = polygon[i];
    const RTFVector2D& to = polygon[(i + 1) % polygon.size()];
    if (inside(from)) kept.push_back(from);
    if (inside(from) != inside(to)) {
      const float t = (bound - along(from)) / (along(to) - along(from));
      kept.push_back(RTFVector2D{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
  }
  return kept;
}

void AddPoint(FloorPieces& pieces, const FloorSquare& s, float height, const RTFVector2D& p) {
  pieces.points.push_back(RTFVector3D{p.x, height, p.y, 0.0f});
  pieces.coordinates.push_back(RTFVector2D{s.u0 + (s.u1 - s.u0) * (p.x - s.x0) / (s.x1 - s.x0),
                                           s.v0 + (s.v1 - s.v0) * (p.y - s.z0) / (s.z1 - s.z0)});
}

bool Same(const RTFVector2D& a, const RTFVector2D& b) {
  return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint;
}

// The convex polygon as a fan of triangles, each turning as the square's own; a corner given twice
// (a floor's edge through a corner of the square) and a triangle without area are left out.
void AddFan(FloorPieces& pieces, const FloorSquare& s, float height, const std::vector<RTFVector2D>& cut) {
  std::vector<RTFVector2D> polygon;
  for (const RTFVector2D& p : cut)
    if (polygon.empty() || !Same(polygon.back(), p)) polygon.push_back(p);
  while (polygon.size() > 1 && Same(polygon.back(), polygon.front())) polygon.pop_back();
  if (polygon.size() < 3) return;
  float area = 0.0f;
  for (size_t i = 1; i + 1 < polygon.size(); ++i) area += Turn(polygon[0], polygon[i], polygon[i + 1]);
  if (std::fabs(area) < kNoArea) return;
  if (area > 0.0f) std::reverse(polygon.begin(), polygon.end());
  const auto first = static_cast<uint32_t>(pieces.points.size());
  for (const RTFVector2D& p : polygon) AddPoint(pieces, s, height, p);
  for (uint32_t i = 1; i + 1 < polygon.size(); ++i)
    if (Turn(polygon[0], polygon[i], polygon[i + 1]) < -kNoArea)
      pieces.triangles.insert(pieces.triangles.end(), {first, first + i, first + i + 1});
}

}  // namespace

FloorPieces SquareOnFloor(const FloorSquare& square, float height, const std::vector<FloorTriangle>* floor) {
  FloorPieces pieces;
  if (!floor) {
    AddFan(pieces, square, height,
           {{square.x0, square.z0}, {square.x0, square.z1}, {square.x1, square.z1}, {square.x1, square.z0}});
    return pieces;
  }
  for (const FloorTriangle& triangle : *floor) {
    std::vector<RTFVector2D> part(std::begin(triangle.corners), std::end(triangle.corners));
    part = Cut(part, 0, square.x0, false);
    part = Cut(part, 0, square.x1, true);
    part = Cut(part, 1, square.z0, false);
    part = Cut(part, 1, square.z1, true);
    AddFan(pieces, square, height, part);
  }
  return pieces;
}

}  // namespace tesk::game
