#include "walkable_mesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_set>
#include <utility>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "corner_search.h"
#include "detour_points.h"

namespace tesk::actor {

namespace {

constexpr int kSearchNodes = 65535;
constexpr int kMostPolygons = 2048;  // on a way
constexpr int kMostCorners = 256;
constexpr int kMostSearchSteps = 4096;  // of a search between two checks that it has ended
constexpr int kMostPolygonsPerTile = 1024;
constexpr float kOtherRoomCost = 20.0f;  // a metre in a room off the route costs as much as these on it
constexpr float kHeightReach = 1.0f;
constexpr unsigned char kOnRoute = 1;
constexpr unsigned char kOffRoute = 2;
constexpr unsigned short kNoRoom = 0xFFFF;
// How much longer than the straight line a way may be and still be taken for straight; and how much
// less another way must cost to be taken in its place.
constexpr float kStraightEnough = 1e-3f;

struct NavMeshFree {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// The length of the way from a.
float LengthOf(const RTFVector2D& a, const FloorWay& way) {
  float sum = 0.0f;
  RTFVector2D at = a;
  for (const RTFVector2D& corner : way.corners) sum += Apart(at, std::exchange(at, corner));
  return sum;
}

}  // namespace

struct WalkableMesh::Detour {
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
  std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
  dtQueryFilter everywhere;

  // The nearest polygon of those whose bounds come within `reach` of p in x and z, with its point
  // nearest p in *nearest; 0 where there is none.
  dtPolyRef NearestPolygon(const RTFVector2D& p, float reach, RTFVector2D* nearest) const {
    float at[3], found[3] = {};
    ToDetour(p, at);
    const float extents[3] = {reach, kHeightReach, reach};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(at, extents, &everywhere, &ref, found))) return 0;
    *nearest = FromDetour(found);
    return ref;
  }

  // The polygon under the point of the mesh, or 0. The search takes the polygons whose bounds hold
  // the point, and the nearest of them may lie farther off than it looked: such a point is no point
  // of the mesh.
  dtPolyRef Under(const RTFVector2D& p) const {
    RTFVector2D nearest{};
    const dtPolyRef ref = NearestPolygon(p, kOnTheFloor, &nearest);
    return ref && Apart(nearest, p) <= kOnTheFloor ? ref : 0;
  }

  // How much of the straight line from a, a point of the mesh, to b stays on it, as a share of its
  // length: FLT_MAX where all of it does, 0 where a is no point of the mesh.
  float ShareClear(const RTFVector2D& a, const RTFVector2D& b) const {
    const dtPolyRef start = Under(a);
    if (!start) return 0.0f;
    float from[3], to[3];
    ToDetour(a, from);
    ToDetour(b, to);
    dtRaycastHit hit{};
    return dtStatusSucceed(query->raycast(start, from, to, &everywhere, 0, &hit)) ? hit.t : 0.0f;
  }

  // Keeps the polygon's point nearest `at` in *best where it is nearer than *bestDistance.
  void KeepNearest(dtPolyRef ref, const float at[3], std::optional<RTFVector2D>* best, float* bestDistance) const {
    float closest[3];
    if (dtStatusFailed(query->closestPointOnPoly(ref, at, closest, nullptr))) return;
    const float d = Apart(FromDetour(closest), FromDetour(at));
    if (d >= *bestDistance) return;
    *bestDistance = d;
    *best = FromDetour(closest);
  }

  // Calls visit(ref, tile, poly) for every polygon of the mesh.
  template <class Visit>
  void EachPolygon(Visit&& visit) const {
    const dtNavMesh& navMesh = *mesh;
    for (int t = 0; t < navMesh.getMaxTiles(); ++t) {
      const dtMeshTile* tile = navMesh.getTile(t);
      if (!tile || !tile->header) continue;
      const dtPolyRef base = navMesh.getPolyRefBase(tile);
      for (int i = 0; i < tile->header->polyCount; ++i) visit(base | static_cast<dtPolyRef>(i), *tile, tile->polys[i]);
    }
  }
};

std::unique_ptr<WalkableMesh> WalkableMesh::Build(const FloorPlan& plan, float clearance, const char16_t** why) {
  if (plan.rooms.empty()) {
    *why = u"the level has no room to walk in";
    return nullptr;
  }
  auto detour = std::make_unique<Detour>();
  detour->mesh.reset(dtAllocNavMesh());
  detour->query.reset(dtAllocNavMeshQuery());
  const FloorTiling tiling = TilingOf(plan);
  dtNavMeshParams params{};
  params.orig[0] = tiling.x0;
  params.orig[2] = tiling.z0;
  params.tileWidth = params.tileHeight = tiling.TileSize();
  params.maxTiles = tiling.Count();
  params.maxPolys = kMostPolygonsPerTile;
  if (!detour->mesh || dtStatusFailed(detour->mesh->init(&params))) {
    *why = u"Detour could not make the navigation mesh";
    return nullptr;
  }
  if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh.get(), kSearchNodes))) {
    *why = u"Detour could not make a query of the navigation mesh";
    return nullptr;
  }
  std::unique_ptr<WalkableMesh> made(new WalkableMesh(clearance, plan, std::move(detour)));
  for (int r = 0; r < tiling.rows; ++r)
    for (int c = 0; c < tiling.columns; ++c)
      if (!made->Remake(plan, TileIndex{c, r}, why)) return nullptr;
  bool any = false;
  made->detour_->EachPolygon([&](dtPolyRef, const dtMeshTile&, const dtPoly&) { any = true; });
  if (!any) {
    *why = u"no floor is wide enough";
    return nullptr;
  }
  return made;
}

WalkableMesh::WalkableMesh(float clearance, const FloorPlan& plan, std::unique_ptr<Detour> detour)
    : clearance_(clearance), tiling_(TilingOf(plan)), colours_(RoomColours(plan)), detour_(std::move(detour)) {
  for (const RoomFloor& room : plan.rooms) roomGroups_.push_back(room.group);
  for (const RoomFloor& room : plan.rooms)
    for (size_t e = 0; e < room.outline.size(); ++e) {
      if (room.walls[e]) continue;
      const FloorBox doorway = FloorBox::Segment(room.outline[e], room.outline[(e + 1) % room.outline.size()]);
      const auto same = [&](const FloorBox& other) {
        return std::fabs(other.centre.x - doorway.centre.x) < kOnTheFloor &&
               std::fabs(other.centre.y - doorway.centre.y) < kOnTheFloor;
      };
      if (std::none_of(doorways_.begin(), doorways_.end(), same)) doorways_.push_back(doorway);
    }
}

WalkableMesh::~WalkableMesh() = default;

dtNavMesh* WalkableMesh::detour() const { return detour_->mesh.get(); }

bool WalkableMesh::Remake(const FloorPlan& plan, const TileIndex& tile, const char16_t** why) {
  TileMaking making(tile, clearance_);
  return BeginRemake(plan, making, why) && FinishRemake(plan, making, why);
}

bool WalkableMesh::BeginRemake(const FloorPlan& plan, TileMaking& making, const char16_t** why) const {
  return making.Lay(TileSource{plan, colours_, tiling_}, why);
}

bool WalkableMesh::FinishRemake(const FloorPlan& plan, TileMaking& making, const char16_t** why) {
  dtNavMesh& mesh = *detour_->mesh;
  TileData data;
  const bool made = making.Outline(TileSource{plan, colours_, tiling_}, &data, why);
  if (const dtTileRef old = mesh.getTileRefAt(making.tile().column, making.tile().row, 0))
    mesh.removeTile(old, nullptr, nullptr);
  if (!made) return false;
  if (data.data && dtStatusFailed(mesh.addTile(data.data, data.size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data.data);
    *why = u"Detour could not take a tile of the floor";
    return false;
  }
  return true;
}

std::vector<TileIndex> WalkableMesh::TilesNear(const std::vector<FloorBox>& boxes) const {
  std::vector<TileIndex> tiles;
  for (const FloorBox& box : boxes)
    for (const TileIndex& tile : tiling_.TilesOver(ReachOf(box, clearance_ + kFloorCell)))
      if (std::find(tiles.begin(), tiles.end(), tile) == tiles.end()) tiles.push_back(tile);
  return tiles;
}

bool WalkableMesh::OnFloor(const RTFVector2D& p) const { return detour_->Under(p) != 0; }

dtPolyRef WalkableMesh::PolygonUnder(const RTFVector2D& p) const { return detour_->Under(p); }

std::optional<RTFVector2D> WalkableMesh::Nearest(const RTFVector2D& p, float reach) const {
  RTFVector2D nearest{};
  if (!detour_->NearestPolygon(p, reach, &nearest)) return std::nullopt;
  // The search looks among the polygons whose bounds come within reach, and the nearest point of one
  // may still lie beyond it.
  if (std::fabs(nearest.x - p.x) > reach || std::fabs(nearest.y - p.y) > reach) return std::nullopt;
  return nearest;
}

std::optional<RTFVector2D> WalkableMesh::NearestIn(const RTFVector2D& p, float reach, size_t room) const {
  float at[3];
  ToDetour(p, at);
  const float extents[3] = {reach, kHeightReach, reach};
  dtPolyRef found[kMostPolygons];
  int count = 0;
  if (dtStatusFailed(
          detour_->query->queryPolygons(at, extents, &detour_->everywhere, found, &count, kMostPolygons)))
    return std::nullopt;
  std::optional<RTFVector2D> best;
  float bestDistance = FLT_MAX;
  for (int i = 0; i < count; ++i) {
    unsigned short flags = 0;
    if (dtStatusSucceed(detour_->mesh->getPolyFlags(found[i], &flags)) && flags == room + 1)
      detour_->KeepNearest(found[i], at, &best, &bestDistance);
  }
  // The polygons are those whose bounds come within reach; the nearest point of one may lie beyond.
  if (best && (std::fabs(best->x - p.x) > reach || std::fabs(best->y - p.y) > reach)) return std::nullopt;
  return best;
}

std::optional<RTFVector2D> WalkableMesh::NearestInItsRoom(const FloorPlan& plan, const RTFVector2D& p,
                                                          float reach) const {
  const RoomFloor* room = plan.RoomHolding(p);
  return room ? NearestIn(p, reach, static_cast<size_t>(room - plan.rooms.data())) : Nearest(p, reach);
}

bool WalkableMesh::LineClear(const RTFVector2D& a, const RTFVector2D& b) const {
  return detour_->ShareClear(a, b) == FLT_MAX;
}

float WalkableMesh::ReachToward(const RTFVector2D& a, const RTFVector2D& b) const {
  const float share = detour_->ShareClear(a, b);
  return share == FLT_MAX ? Apart(a, b) : share * Apart(a, b);
}

std::optional<RTFVector2D> WalkableMesh::MoveAlong(const RTFVector2D& a, const RTFVector2D& b) const {
  const dtPolyRef start = detour_->Under(a);
  if (!start) return std::nullopt;
  float from[3], to[3], at[3];
  ToDetour(a, from);
  ToDetour(b, to);
  dtPolyRef visited[kMostPolygons];
  int visitedCount = 0;
  if (dtStatusFailed(detour_->query->moveAlongSurface(start, from, to, &detour_->everywhere, at, visited,
                                                       &visitedCount, kMostPolygons)))
    return std::nullopt;
  return FromDetour(at);
}

std::optional<FloorWay> WalkableMesh::Way(const RTFVector2D& a, const RTFVector2D& b,
                                          const std::vector<int32_t>& groups) const {
  const dtPolyRef start = detour_->Under(a), end = detour_->Under(b);
  if (!start || !end) return std::nullopt;
  dtQueryFilter filter;
  if (!groups.empty()) {
    std::vector<bool> onRoute;
    for (const int32_t group : roomGroups_)
      onRoute.push_back(group == -1 || std::find(groups.begin(), groups.end(), group) != groups.end());
    dtNavMesh& mesh = *detour_->mesh;
    detour_->EachPolygon([&](dtPolyRef ref, const dtMeshTile&, const dtPoly& poly) {
      const size_t room = poly.flags - 1u;
      mesh.setPolyArea(ref, poly.flags == kNoRoom || room >= onRoute.size() || onRoute[room] ? kOnRoute : kOffRoute);
    });
    filter.setAreaCost(kOffRoute, kOtherRoomCost);
  }
  float from[3], to[3];
  ToDetour(a, from);
  ToDetour(b, to);
  // Searched twice by Detour: by the polygons' edges' middles, which across the big polygons of open
  // floor can run far round a prop that a straight line passes, and shortcut by rays as it goes,
  // which now and then leaves the way a long corridor out and back (across a room and through the
  // doorway beyond); then by the corners a way bends round, for a way that costs less than the
  // cheaper of the two. A way's cost is its length, where it keeps to a route's rooms weighed by the
  // costs of the rooms it crosses.
  dtNavMeshQuery& query = *detour_->query;
  const auto straighten = [&](const std::vector<dtPolyRef>& polygons) -> std::optional<FloorWay> {
    FloorWay way{polygons, {}};
    float corners[kMostCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(from, to, way.polygons.data(), static_cast<int>(way.polygons.size()),
                                              corners, nullptr, nullptr, &cornerCount, kMostCorners)))
      return std::nullopt;
    // Detour keeps apart corners that only their heights part, a corner at the start among them; on
    // the floor's plane such a corner repeats the one before it and is dropped, but for the end.
    RTFVector2D before = a;
    for (int i = 1; i < cornerCount; ++i) {
      const RTFVector2D corner = FromDetour(&corners[i * 3]);
      const bool repeats = Apart(corner, before) < kOnTheFloor;
      if (repeats && i + 1 < cornerCount) continue;
      if (repeats && !way.corners.empty()) way.corners.pop_back();
      way.corners.push_back(before = corner);
    }
    if (way.corners.empty()) way.corners.push_back(b);
    return way;
  };
  const auto search = [&](unsigned int options) -> std::optional<FloorWay> {
    std::vector<dtPolyRef> polygons(kMostPolygons);
    int count = 0;
    dtStatus found = query.initSlicedFindPath(start, end, from, to, &filter, options);
    while (dtStatusInProgress(found)) found = query.updateSlicedFindPath(kMostSearchSteps, nullptr);
    if (dtStatusSucceed(found)) found = query.finalizeSlicedFindPath(polygons.data(), &count, kMostPolygons);
    if (dtStatusFailed(found) || count == 0 || polygons[static_cast<size_t>(count) - 1] != end) return std::nullopt;
    polygons.resize(static_cast<size_t>(count));
    return straighten(polygons);
  };
  // Its length, each piece weighed by the cost of the polygon it crosses where the way keeps to a
  // route's rooms.
  const auto cost = [&](const FloorWay& way) {
    if (groups.empty()) return LengthOf(a, way);
    std::vector<float> points(kMostCorners * 3);
    std::vector<dtPolyRef> entered(kMostCorners);
    int count = 0;
    if (dtStatusFailed(query.findStraightPath(from, to, way.polygons.data(), static_cast<int>(way.polygons.size()),
                                              points.data(), nullptr, entered.data(), &count, kMostCorners,
                                              DT_STRAIGHTPATH_ALL_CROSSINGS)))
      return LengthOf(a, way) * kOtherRoomCost;
    float sum = 0.0f;
    for (int i = 0; i + 1 < count; ++i) {
      unsigned char area = kOnRoute;
      detour_->mesh->getPolyArea(entered[static_cast<size_t>(i)], &area);
      sum += Apart(FromDetour(&points[static_cast<size_t>(i) * 3]), FromDetour(&points[static_cast<size_t>(i + 1) * 3])) *
             filter.getAreaCost(area);
    }
    return sum;
  };
  std::optional<FloorWay> way = search(0);
  if (std::optional<FloorWay> byRays = search(DT_FINDPATH_ANY_ANGLE); byRays && (!way || cost(*byRays) <= cost(*way)))
    way = std::move(byRays);
  if (!way) return std::nullopt;
  const float bound = cost(*way);
  if (bound <= Apart(a, b) + kStraightEnough) return way;
  const std::optional<std::vector<dtPolyRef>> corridor =
      CornerCorridor(query, filter, start, end, a, b, bound - kStraightEnough);
  if (std::optional<FloorWay> byCorners = corridor ? straighten(*corridor) : std::nullopt;
      byCorners && cost(*byCorners) < bound)
    return byCorners;
  return way;
}

bool WalkableMesh::Valid(dtPolyRef polygon) const { return detour_->mesh->isValidPolyRef(polygon); }

std::optional<size_t> WalkableMesh::RoomAt(const RTFVector2D& p) const {
  const dtPolyRef ref = detour_->Under(p);
  unsigned short flags = 0;
  if (!ref || dtStatusFailed(detour_->mesh->getPolyFlags(ref, &flags)) || flags == kNoRoom) return std::nullopt;
  return static_cast<size_t>(flags - 1u);
}

std::optional<RTFVector2D> WalkableMesh::NearestReachedIn(const RTFVector2D& start, const RTFVector2D& goal,
                                                          size_t room) const {
  const dtPolyRef first = detour_->Under(start);
  if (!first) return std::nullopt;
  const dtNavMesh& mesh = *detour_->mesh;
  std::vector<dtPolyRef> open{first};
  std::unordered_set<dtPolyRef> seen{first};
  float at[3];
  ToDetour(goal, at);
  std::optional<RTFVector2D> best;
  float bestDistance = FLT_MAX;
  while (!open.empty()) {
    const dtPolyRef ref = open.back();
    open.pop_back();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    mesh.getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    if (poly->flags == room + 1) detour_->KeepNearest(ref, at, &best, &bestDistance);
    for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
      const dtPolyRef next = tile->links[k].ref;
      if (next && seen.insert(next).second) open.push_back(next);
    }
  }
  return best;
}

std::optional<RTFVector2D> WalkableMesh::GoalOnFloor(const FloorPlan& plan, const RTFVector2D& start,
                                                     const RTFVector2D& goal, float reach) const {
  const std::optional<RTFVector2D> nearest = NearestInItsRoom(plan, goal, reach);
  const RoomFloor* room = plan.RoomHolding(goal);
  if (!nearest || !room || Apart(*nearest, goal) < kOnTheFloor) return nearest;
  const std::optional<RTFVector2D> reached =
      NearestReachedIn(start, goal, static_cast<size_t>(room - plan.rooms.data()));
  return reached && Apart(*reached, goal) <= Apart(*nearest, goal) + kFloorCell ? reached : nearest;
}

std::vector<std::vector<RTFVector2D>> WalkableMesh::Polygons() const {
  std::vector<std::vector<RTFVector2D>> polygons;
  detour_->EachPolygon([&](dtPolyRef, const dtMeshTile& tile, const dtPoly& poly) {
    std::vector<RTFVector2D> corners;
    for (int v = 0; v < poly.vertCount; ++v) corners.push_back(FromDetour(&tile.verts[poly.verts[v] * 3]));
    polygons.push_back(std::move(corners));
  });
  return polygons;
}

}  // namespace tesk::actor
