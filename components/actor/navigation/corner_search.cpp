#include "corner_search.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <queue>
#include <tuple>
#include <utility>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "detour_points.h"

namespace tesk::actor {

namespace {

constexpr int kMostPolygons = 4096;  // within reach of the search, or on one leg
constexpr size_t kMostCorners = 1024;  // bends within reach of the search
constexpr float kOffCorner = 0.02f;   // how far out on the floor a leg's end stands off its corner
constexpr float kSameVertex = 1e-3f;  // vertices of two polygons this near are one
constexpr float kHeightReach = 1.0f;
constexpr float kNoCost = FLT_MAX;

// Where a way may bend: a corner of the mesh's edge where its floor turns more than half round, and
// the point a little out from it on the floor, where legs meet.
struct Bend {
  RTFVector2D vertex, before, after;  // the corner and its neighbours along the edge
  RTFVector2D at;
};

using VertexKey = std::pair<long, long>;
VertexKey KeyOf(const RTFVector2D& p) { return {std::lround(p.x / kSameVertex), std::lround(p.y / kSameVertex)}; }

// The polygon the point lies over, or 0.
dtPolyRef PolygonOver(const dtNavMeshQuery& query, const dtQueryFilter& filter, const RTFVector2D& p) {
  float at[3], nearest[3];
  ToDetour(p, at);
  const float reach[3] = {kSameVertex, kHeightReach, kSameVertex};
  dtPolyRef ref = 0;
  bool over = false;
  if (dtStatusFailed(query.findNearestPoly(at, reach, &filter, &ref, nearest, &over)) || !over) return 0;
  return ref;
}

// Whether the polygon's edge `e` leads onto no other polygon.
bool EdgeOfFloor(const dtMeshTile& tile, const dtPoly& poly, int e) {
  if (!(poly.neis[e] & DT_EXT_LINK)) return poly.neis[e] == 0;
  for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next)
    if (tile.links[k].edge == e) return false;
  return true;
}

// An edge of the floor at one of its ends: the end, and the other end.
struct EdgeEnd {
  VertexKey key;
  bool leaving;  // the floor on the edge's left going from `at` to `other`; else coming from `other`
  RTFVector2D at, other;
  bool operator<(const EdgeEnd& e) const { return std::tie(key, leaving) < std::tie(e.key, e.leaving); }
};

// The bends of the polygons within the rectangle about `middle` that a way costing less than `bound`
// from a to b may pass (within the ellipse about a and b of that length); false where they are too
// many.
bool BendsWithin(const dtNavMeshQuery& query, const dtQueryFilter& filter, const RTFVector2D& a, const RTFVector2D& b,
                 float bound, std::vector<Bend>* bends) {
  const float straight = Apart(a, b);
  const float across = 0.5f * std::sqrt(bound * bound - straight * straight);
  const float centre[3] = {(a.x + b.x) * 0.5f, 0.0f, (a.y + b.y) * 0.5f};
  const float extents[3] = {std::fabs(b.x - a.x) * 0.5f + across, kHeightReach, std::fabs(b.y - a.y) * 0.5f + across};
  std::vector<dtPolyRef> polygons(kMostPolygons);
  int count = 0;
  const dtStatus found = query.queryPolygons(centre, extents, &filter, polygons.data(), &count, kMostPolygons);
  if (dtStatusFailed(found) || dtStatusDetail(found, DT_BUFFER_TOO_SMALL)) return false;
  std::vector<EdgeEnd> ends;
  const dtNavMesh& mesh = *query.getAttachedNavMesh();
  for (int i = 0; i < count; ++i) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh.getTileAndPolyByRefUnsafe(polygons[static_cast<size_t>(i)], &tile, &poly);
    if (poly->getType() != DT_POLYTYPE_GROUND) continue;
    const int n = poly->vertCount;
    const auto vertex = [&](int v) { return FromDetour(&tile->verts[poly->verts[v % n] * 3]); };
    float twiceArea = 0.0f;
    for (int v = 0; v < n; ++v) twiceArea += vertex(v).x * vertex(v + 1).y - vertex(v + 1).x * vertex(v).y;
    for (int e = 0; e < n; ++e) {
      if (!EdgeOfFloor(*tile, *poly, e)) continue;
      RTFVector2D from = vertex(e), to = vertex(e + 1);
      if (twiceArea < 0.0f) std::swap(from, to);
      ends.push_back(EdgeEnd{KeyOf(from), true, from, to});
      ends.push_back(EdgeEnd{KeyOf(to), false, to, from});
    }
  }
  // Each corner's edges side by side: the one arriving, then the one leaving.
  std::sort(ends.begin(), ends.end());
  for (size_t i = 0; i + 1 < ends.size(); ++i) {
    const EdgeEnd &arriving = ends[i], &leaving = ends[i + 1];
    if (arriving.leaving || !leaving.leaving || arriving.key != leaving.key) continue;
    // The floor on the left of both edges: it turns more than half round where the way turns right.
    const RTFVector2D corner = leaving.at;
    if (Side(arriving.other, corner, leaving.other) >= 0) continue;
    // Out from the corner: away from the middle of its edges' directions, between which lies no floor.
    const RTFVector2D toBefore = Unit(corner, arriving.other), toAfter = Unit(corner, leaving.other);
    const RTFVector2D out = Unit(RTFVector2D{toBefore.x + toAfter.x, toBefore.y + toAfter.y}, RTFVector2D{});
    const RTFVector2D at{corner.x + out.x * kOffCorner, corner.y + out.y * kOffCorner};
    if (Apart(a, at) + Apart(at, b) >= bound) continue;
    if (bends->size() == kMostCorners) return false;
    bends->push_back(Bend{corner, arriving.other, leaving.other, at});
  }
  return true;
}

// The cost of the straight leg from `from` in the polygon `polygon` to `to`; kNoCost where it meets
// the floor's edge. Its polygons are appended to *crossed where that is given.
float LegCost(const dtNavMeshQuery& query, const dtQueryFilter& filter, dtPolyRef polygon, const RTFVector2D& from,
              const RTFVector2D& to, std::vector<dtPolyRef>* crossed) {
  float a[3], b[3];
  ToDetour(from, a);
  ToDetour(to, b);
  std::vector<dtPolyRef> visited(crossed ? kMostPolygons : 0);
  dtRaycastHit hit{};
  hit.path = visited.data();
  hit.maxPath = static_cast<int>(visited.size());
  if (dtStatusFailed(query.raycast(polygon, a, b, &filter, DT_RAYCAST_USE_COSTS, &hit)) || hit.t != FLT_MAX)
    return kNoCost;
  if (crossed) crossed->insert(crossed->end(), visited.begin(), visited.begin() + hit.pathCount);
  return hit.pathCost;
}

}  // namespace

std::optional<std::vector<dtPolyRef>> CornerCorridor(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                                                     dtPolyRef start, const RTFVector2D& a, const RTFVector2D& b,
                                                     float bound) {
  // A way of less cost is no longer than it, as no polygon costs less than its length: its bends lie
  // within the ellipse about a and b of that length, and so within the rectangle about it.
  const float straight = Apart(a, b);
  if (!(bound > straight) || !std::isfinite(bound)) return std::nullopt;
  std::vector<Bend> bends;
  if (!BendsWithin(query, filter, a, b, bound, &bends)) return std::nullopt;

  // The nodes: 0 the start, 1 the end, then the bends. A* with the straight distance to the end.
  const size_t count = bends.size() + 2;
  const auto at = [&](size_t node) { return node == 0 ? a : node == 1 ? b : bends[node - 2].at; };
  std::vector<float> cost(count, kNoCost);
  std::vector<size_t> parent(count, 0);
  std::vector<bool> closed(count, false);
  // Each node's polygon, found as the search leaves it.
  std::vector<dtPolyRef> polygon(count, 0);
  polygon[0] = start;
  // A way bends round a bend only where it comes past the corner with the corner's edges on one side
  // and turns toward them, as a string pulled taut. The side of the line from a node to a bend's
  // corner that the corner's edges lie on: 1 left, -1 right, 0 along it, kAstride on both.
  constexpr int kAstride = 2;
  const auto edgeSide = [&](size_t from, size_t bend) {
    const Bend& corner = bends[bend - 2];
    const int before = Side(at(from), corner.vertex, corner.before), after = Side(at(from), corner.vertex, corner.after);
    return before * after < 0 ? kAstride : before != 0 ? before : after;
  };
  const auto taut = [&](size_t u, size_t v) {
    if (v >= 2 && edgeSide(u, v) == kAstride) return false;
    if (u < 2) return true;
    const int turn = Side(at(parent[u]), at(u), at(v));
    return turn == 0 || turn == edgeSide(parent[u], u);
  };
  using Open = std::pair<float, size_t>;
  std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
  cost[0] = 0.0f;
  open.push({straight, 0});
  while (!open.empty()) {
    const size_t u = open.top().second;
    open.pop();
    if (closed[u]) continue;
    if (u == 1) break;
    closed[u] = true;
    if (!polygon[u] && !(polygon[u] = PolygonOver(query, filter, at(u)))) continue;
    // Once the end is reached, no way on through a node that costs as much to it is cheaper.
    const float limit = std::min(bound, cost[1]);
    for (size_t v = 1; v < count; ++v) {
      if (closed[v] || v == u) continue;
      const float least = cost[u] + Apart(at(u), at(v)), toEnd = Apart(at(v), b);
      if (least >= cost[v] || least + toEnd >= limit || !taut(u, v)) continue;
      const float leg = LegCost(query, filter, polygon[u], at(u), at(v), nullptr);
      if (leg == kNoCost || cost[u] + leg >= cost[v] || cost[u] + leg + toEnd >= limit) continue;
      cost[v] = cost[u] + leg;
      parent[v] = u;
      open.push({cost[v] + toEnd, v});
    }
  }
  if (cost[1] == kNoCost) return std::nullopt;

  std::vector<size_t> nodes{1};
  while (nodes.back() != 0) nodes.push_back(parent[nodes.back()]);
  std::reverse(nodes.begin(), nodes.end());
  // The corridor: the polygons each leg crosses, from where the leg before ended; a polygon met again
  // cuts the loop back to it.
  std::vector<dtPolyRef> corridor;
  dtPolyRef from = start;
  for (size_t i = 0; i + 1 < nodes.size(); ++i) {
    std::vector<dtPolyRef> leg;
    if (LegCost(query, filter, from, at(nodes[i]), at(nodes[i + 1]), &leg) == kNoCost || leg.empty())
      return std::nullopt;
    for (const dtPolyRef ref : leg) {
      const auto again = std::find(corridor.begin(), corridor.end(), ref);
      corridor.erase(again == corridor.end() ? corridor.end() : again + 1, corridor.end());
      if (again == corridor.end()) corridor.push_back(ref);
    }
    from = leg.back();
  }
  return corridor;
}

}  // namespace tesk::actor
