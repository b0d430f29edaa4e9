#include "corner_search.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>
#include <utility>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "detour_points.h"
#include "ways_out_of_rooms.h"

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

// The polygon the point lies over, or 0: the first of those whose bounds hold it that holds it (the
// floor is flat, so no other is nearer).
dtPolyRef PolygonOver(const dtNavMeshQuery& query, const dtQueryFilter& filter, const RTFVector2D& p) {
  float at[3];
  ToDetour(p, at);
  const float reach[3] = {kSameVertex, kHeightReach, kSameVertex};
  constexpr int kMostNear = 16;
  dtPolyRef near[kMostNear];
  int count = 0;
  if (dtStatusFailed(query.queryPolygons(at, reach, &filter, near, &count, kMostNear))) return 0;
  const dtNavMesh& mesh = *query.getAttachedNavMesh();
  for (int i = 0; i < count; ++i) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh.getTileAndPolyByRefUnsafe(near[i], &tile, &poly);
    float corners[DT_VERTS_PER_POLYGON * 3];
    for (int v = 0; v < poly->vertCount; ++v) dtVcopy(&corners[v * 3], &tile->verts[poly->verts[v] * 3]);
    if (dtPointInPolygon(at, corners, poly->vertCount)) return near[i];
  }
  return 0;
}

// Whether the polygon's edge `e` leads onto no other polygon.
bool EdgeOfFloor(const dtMeshTile& tile, const dtPoly& poly, int e) {
  if (!(poly.neis[e] & DT_EXT_LINK)) return poly.neis[e] == 0;
  for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next)
    if (tile.links[k].edge == e) return false;
  return true;
}

// An edge of the floor at one of its ends: the end, and the other end; ordered by the end's place
// (kSameVertex apart, x then y), then arriving before leaving.
struct EdgeEnd {
  uint64_t order;
  RTFVector2D at, other;
  // `leaving`: the floor on the edge's left going from `at` to `other`; else coming from `other`.
  EdgeEnd(const RTFVector2D& end, const RTFVector2D& otherEnd, bool leaving) : at(end), other(otherEnd) {
    const auto place = [](float v) {
      constexpr long kHalfRange = 1L << 30;
      return static_cast<uint64_t>(std::clamp(std::lround(v / kSameVertex), 1 - kHalfRange, kHalfRange - 1) + kHalfRange);
    };
    order = place(end.x) << 32 | place(end.y) << 1 | (leaving ? 1u : 0u);
  }
  bool leaving() const { return order & 1u; }
  bool SamePlace(const EdgeEnd& e) const { return order >> 1 == e.order >> 1; }
  bool operator<(const EdgeEnd& e) const { return order < e.order; }
};

// The rooms of the polygons on either side of each of the polygon's edges that lead onto another.
template <typename Each>
void EachNeighbourRoom(const dtNavMesh& mesh, const dtMeshTile& tile, const dtPoly& poly, Each each) {
  for (int e = 0; e < poly.vertCount; ++e) {
    if (poly.neis[e] == 0) continue;
    if (!(poly.neis[e] & DT_EXT_LINK)) {
      each(e, tile.polys[poly.neis[e] - 1].flags);
      continue;
    }
    for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
      if (tile.links[k].edge != e) continue;
      const dtMeshTile* other = nullptr;
      const dtPoly* neighbour = nullptr;
      mesh.getTileAndPolyByRefUnsafe(tile.links[k].ref, &other, &neighbour);
      each(e, neighbour->flags);
    }
  }
}

// What of the floor within the rectangle about a and b a way costing less than `bound` from a to b
// may pass (within the ellipse about a and b of that length): the bends, and the edges between
// rooms.
struct FloorWithin {
  std::vector<Bend> bends;
  std::vector<RoomEdge> roomEdges;
};

// The floor within reach of a way from a to b costing less than `bound`; false where its bends are
// too many.
bool GatherWithin(const dtNavMeshQuery& query, const dtQueryFilter& filter, const RTFVector2D& a, const RTFVector2D& b,
                  float bound, FloorWithin* within) {
  std::vector<Bend>* bends = &within->bends;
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
    EachNeighbourRoom(mesh, *tile, *poly, [&](int e, unsigned short room) {
      if (room != poly->flags)
        within->roomEdges.push_back(RoomEdge{FloorBox::Segment(vertex(e), vertex(e + 1)), {poly->flags, room}});
    });
    for (int e = 0; e < n; ++e) {
      if (!EdgeOfFloor(*tile, *poly, e)) continue;
      RTFVector2D from = vertex(e), to = vertex(e + 1);
      if (twiceArea < 0.0f) std::swap(from, to);
      ends.emplace_back(from, to, true);
      ends.emplace_back(to, from, false);
    }
  }
  // Each corner's edges side by side: the one arriving, then the one leaving.
  std::sort(ends.begin(), ends.end());
  for (size_t i = 0; i + 1 < ends.size(); ++i) {
    const EdgeEnd &arriving = ends[i], &leaving = ends[i + 1];
    if (arriving.leaving() || !leaving.leaving() || !arriving.SamePlace(leaving)) continue;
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
                                                     dtPolyRef start, dtPolyRef end, const RTFVector2D& a,
                                                     const RTFVector2D& b, float bound) {
  // A way of less cost is no longer than it, as no polygon costs less than its length: its bends lie
  // within the ellipse about a and b of that length, and so within the rectangle about it.
  const float straight = Apart(a, b);
  if (!(bound > straight) || !std::isfinite(bound)) return std::nullopt;
  FloorWithin within;
  if (!GatherWithin(query, filter, a, b, bound, &within)) return std::nullopt;
  const std::vector<Bend>& bends = within.bends;
  const dtNavMesh& mesh = *query.getAttachedNavMesh();
  const auto roomOf = [&](dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    return poly->flags;
  };
  const WaysOutOfRooms waysOut(std::move(within.roomEdges), roomOf(end), b);

  // The nodes: 0 the start, 1 the end, then the bends. A* with, for a guess of the way left, the
  // greater of the straight distance to the end and the way out of the node's room to it
  // (WaysOutOfRooms): no way is shorter, and no leg shortens the guess by more than its length, so
  // that the first way to a node left is its cheapest.
  const size_t count = bends.size() + 2;
  std::vector<RTFVector2D> points{a, b};
  for (const Bend& bend : bends) points.push_back(bend.at);
  std::vector<float> cost(count, kNoCost);
  std::vector<size_t> parent(count, 0);
  std::vector<bool> closed(count, false);
  // Each node's polygon and guess, found when it is first come to.
  std::vector<dtPolyRef> polygon(count, 0);
  std::vector<float> toEnd(count, -1.0f);
  const auto guess = [&](size_t v) {
    if (toEnd[v] >= 0.0f) return toEnd[v];
    if (!polygon[v]) polygon[v] = v == 0 ? start : v == 1 ? end : PolygonOver(query, filter, points[v]);
    const float out = polygon[v] ? waysOut.AtLeast(points[v], roomOf(polygon[v])) : 0.0f;
    return toEnd[v] = std::max(Apart(points[v], b), out);
  };
  // A way bends round a bend only where it comes past the corner with the corner's edges on one side
  // and turns toward them, as a string pulled taut. The side of the line from a node to a bend's
  // corner that the corner's edges lie on: 1 left, -1 right, 0 along it, kAstride on both.
  constexpr int kAstride = 2;
  const auto edgeSide = [&](size_t from, size_t bend) {
    const Bend& corner = bends[bend - 2];
    const int before = Side(points[from], corner.vertex, corner.before), after = Side(points[from], corner.vertex, corner.after);
    return before * after < 0 ? kAstride : before != 0 ? before : after;
  };
  const auto taut = [&](size_t u, size_t v) {
    if (v >= 2 && edgeSide(u, v) == kAstride) return false;
    if (u < 2) return true;
    const int turn = Side(points[parent[u]], points[u], points[v]);
    return turn == 0 || turn == edgeSide(parent[u], u);
  };
  using Open = std::pair<float, size_t>;
  std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
  cost[0] = 0.0f;
  open.push({guess(0), 0});
  while (!open.empty()) {
    const size_t u = open.top().second;
    open.pop();
    if (closed[u]) continue;
    if (u == 1) break;
    closed[u] = true;
    if (!polygon[u]) continue;
    // Once the end is reached, no way on through a node that costs as much to it is cheaper.
    const float limit = std::min(bound, cost[1]);
    for (size_t v = 1; v < count; ++v) {
      // A node reached for no more than u is reached for less than through it.
      if (closed[v] || cost[v] <= cost[u]) continue;
      const float least = cost[u] + Apart(points[u], points[v]);
      if (least >= cost[v] || least + guess(v) >= limit || !taut(u, v)) continue;
      const float leg = LegCost(query, filter, polygon[u], points[u], points[v], nullptr);
      if (leg == kNoCost || cost[u] + leg >= cost[v] || cost[u] + leg + toEnd[v] >= limit) continue;
      cost[v] = cost[u] + leg;
      parent[v] = u;
      open.push({cost[v] + toEnd[v], v});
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
    if (LegCost(query, filter, from, points[nodes[i]], points[nodes[i + 1]], &leg) == kNoCost || leg.empty())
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
