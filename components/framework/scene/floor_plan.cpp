#include "floor_plan.h"

#include <algorithm>

#include "kivo/support/geometry.h"

namespace room {

namespace {

double Cross(const RTFVector2D& a, const RTFVector2D& b, const RTFVector2D& c) {
  return (double{b.x} - a.x) * (double{c.y} - a.y) - (double{b.y} - a.y) * (double{c.x} - a.x);
}

bool SamePoint(const RTFVector2D& a, const RTFVector2D& b) { return a.x == b.x && a.y == b.y; }

// Inside the counter-clockwise triangle or on its edges.
bool InTriangle(const RTFVector2D& p, const RTFVector2D& a, const RTFVector2D& b, const RTFVector2D& c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// The corner at ring[i] is an ear: it turns left, and no other point of the ring lies in the
// triangle it cuts off (a point on the new diagonal would be split from its edge).
bool IsEar(const std::vector<RTFVector2D>& points, const std::vector<uint32_t>& ring, size_t i) {
  const size_t n = ring.size();
  const RTFVector2D& a = points[ring[(i + n - 1) % n]];
  const RTFVector2D& b = points[ring[i]];
  const RTFVector2D& c = points[ring[(i + 1) % n]];
  if (Cross(a, b, c) <= 0) return false;
  for (size_t k = 0; k < n; ++k) {
    if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
    const RTFVector2D& p = points[ring[k]];
    if (SamePoint(p, a) || SamePoint(p, b) || SamePoint(p, c)) continue;
    if (InTriangle(p, a, b, c)) return false;
  }
  return true;
}

}  // namespace

std::vector<uint32_t> EarClip(const std::vector<RTFVector2D>& polygon) {
  std::vector<uint32_t> triangles;
  const double area = kivo::PolygonTwiceArea(polygon.data(), static_cast<uint32_t>(polygon.size()));
  if (polygon.size() < 3 || area == 0.0) return triangles;
  std::vector<uint32_t> ring(polygon.size());
  for (uint32_t i = 0; i < ring.size(); ++i) ring[i] = i;
  if (area < 0) std::reverse(ring.begin(), ring.end());
  while (ring.size() > 3) {
    size_t ear = 0;
    while (ear < ring.size() && !IsEar(polygon, ring, ear)) ++ear;
    if (ear == ring.size()) return triangles;
    const size_t n = ring.size();
    triangles.insert(triangles.end(), {ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (Cross(polygon[ring[0]], polygon[ring[1]], polygon[ring[2]]) > 0)
    triangles.insert(triangles.end(), ring.begin(), ring.end());
  return triangles;
}

FloorPlan MakeFloorPlan(const std::vector<RTFVector3D>& footprint) {
  FloorPlan plan;
  for (const RTFVector3D& point : footprint) plan.outline.push_back({point.x, -point.z});
  plan.triangles = EarClip(plan.outline);
  return plan;
}

}  // namespace room
