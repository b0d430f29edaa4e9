#include "walkable_mesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "walkable_polygons.h"

namespace tesk::actor {

namespace {

constexpr int kSearchNodes = 4096;
constexpr int kMostPolygons = 1024;  // on a way
constexpr int kMostCorners = 256;
constexpr int kMostSearchSteps = 4096;  // of a search between two checks that it has ended
constexpr float kOtherRoomCost = 20.0f;  // a metre in a room off the route costs as much as these on it
constexpr float kOnTheSpot = 0.01f;      // how near a point a polygon is looked for under it
constexpr float kHeightReach = 1.0f;

struct NavMeshFree {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

void Floor(const RTFVector2D& p, float out[3]) {
  out[0] = p.x;
  out[1] = 0.0f;
  out[2] = p.y;
}

}  // namespace

struct WalkableMesh::Detour {
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh;
  std::unique_ptr<dtNavMeshQuery, NavMeshFree> query;
  dtQueryFilter everywhere;

  // The polygon under the point of the mesh, or 0. The search takes the polygons whose bounds hold
  // the point, and the nearest of them may lie farther off than it looked: such a point is no point
  // of the mesh.
  dtPolyRef Under(const RTFVector2D& p) const {
    float at[3], nearest[3];
    Floor(p, at);
    const float reach[3] = {kOnTheSpot, kHeightReach, kOnTheSpot};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(at, reach, &everywhere, &ref, nearest))) return 0;
    return std::hypot(nearest[0] - at[0], nearest[2] - at[2]) <= kOnTheSpot ? ref : 0;
  }
};

std::unique_ptr<WalkableMesh> WalkableMesh::Build(const FloorPlan& plan, float clearance, const char16_t** why) {
  WalkablePolygons polygons;
  if (!BuildWalkablePolygons(plan, clearance, &polygons, why)) return nullptr;
  const rcPolyMesh& mesh = *polygons.mesh;
  dtNavMeshCreateParams params{};
  params.verts = mesh.verts;
  params.vertCount = mesh.nverts;
  params.polys = mesh.polys;
  params.polyAreas = mesh.areas;
  params.polyFlags = mesh.flags;
  params.polyCount = mesh.npolys;
  params.nvp = mesh.nvp;
  params.walkableHeight = 2.0f;
  params.walkableRadius = clearance;
  params.walkableClimb = kFloorCellHeight;
  std::copy(mesh.bmin, mesh.bmin + 3, params.bmin);
  std::copy(mesh.bmax, mesh.bmax + 3, params.bmax);
  params.cs = mesh.cs;
  params.ch = mesh.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  auto detour = std::make_unique<Detour>();
  detour->mesh.reset(dtAllocNavMesh());
  detour->query.reset(dtAllocNavMeshQuery());
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    *why = u"Detour could not take the floor's polygons";
    return nullptr;
  }
  if (!detour->mesh || dtStatusFailed(detour->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    *why = u"Detour could not make the navigation mesh";
    return nullptr;
  }
  if (!detour->query || dtStatusFailed(detour->query->init(detour->mesh.get(), kSearchNodes))) {
    *why = u"Detour could not make a query of the navigation mesh";
    return nullptr;
  }
  return std::unique_ptr<WalkableMesh>(new WalkableMesh(clearance, plan, std::move(detour)));
}

WalkableMesh::WalkableMesh(float clearance, const FloorPlan& plan, std::unique_ptr<Detour> detour)
    : clearance_(clearance), detour_(std::move(detour)) {
  for (size_t r = 0; r < plan.rooms.size() && r < kMostRoomAreas; ++r) areaGroups_.push_back(plan.rooms[r].group);
  for (const RoomFloor& room : plan.rooms)
    for (size_t e = 0; e < room.outline.size(); ++e) {
      if (room.walls[e]) continue;
      const FloorBox doorway = FloorBox::Segment(room.outline[e], room.outline[(e + 1) % room.outline.size()]);
      const auto same = [&](const FloorBox& other) {
        return std::fabs(other.centre.x - doorway.centre.x) < kOnTheSpot &&
               std::fabs(other.centre.y - doorway.centre.y) < kOnTheSpot;
      };
      if (std::none_of(doorways_.begin(), doorways_.end(), same)) doorways_.push_back(doorway);
    }
}

WalkableMesh::~WalkableMesh() = default;

std::optional<RTFVector2D> WalkableMesh::Nearest(const RTFVector2D& p, float reach) const {
  float at[3], nearest[3];
  Floor(p, at);
  const float extents[3] = {reach, kHeightReach, reach};
  dtPolyRef ref = 0;
  if (dtStatusFailed(detour_->query->findNearestPoly(at, extents, &detour_->everywhere, &ref, nearest)) || !ref)
    return std::nullopt;
  // The search looks among the polygons whose bounds come within reach, and the nearest point of one
  // may still lie beyond it.
  if (std::fabs(nearest[0] - at[0]) > reach || std::fabs(nearest[2] - at[2]) > reach) return std::nullopt;
  return RTFVector2D{nearest[0], nearest[2]};
}

bool WalkableMesh::LineClear(const RTFVector2D& a, const RTFVector2D& b) const {
  const dtPolyRef start = detour_->Under(a);
  if (!start) return false;
  float from[3], to[3];
  Floor(a, from);
  Floor(b, to);
  dtRaycastHit hit{};
  return dtStatusSucceed(detour_->query->raycast(start, from, to, &detour_->everywhere, 0, &hit)) && hit.t == FLT_MAX;
}

std::optional<RTFVector2D> WalkableMesh::MoveAlong(const RTFVector2D& a, const RTFVector2D& b) const {
  const dtPolyRef start = detour_->Under(a);
  if (!start) return std::nullopt;
  float from[3], to[3], at[3];
  Floor(a, from);
  Floor(b, to);
  dtPolyRef visited[kMostPolygons];
  int visitedCount = 0;
  if (dtStatusFailed(detour_->query->moveAlongSurface(start, from, to, &detour_->everywhere, at, visited,
                                                       &visitedCount, kMostPolygons)))
    return std::nullopt;
  return RTFVector2D{at[0], at[2]};
}

std::optional<std::vector<RTFVector2D>> WalkableMesh::Way(const RTFVector2D& a, const RTFVector2D& b,
                                                          const std::vector<int32_t>& groups) const {
  const dtPolyRef start = detour_->Under(a), end = detour_->Under(b);
  if (!start || !end) return std::nullopt;
  dtQueryFilter filter;
  if (!groups.empty())
    for (size_t i = 0; i < areaGroups_.size(); ++i) {
      const int32_t group = areaGroups_[i];
      const bool onRoute = group == -1 || std::find(groups.begin(), groups.end(), group) != groups.end();
      filter.setAreaCost(RoomArea(i), onRoute ? 1.0f : kOtherRoomCost);
    }
  float from[3], to[3];
  Floor(a, from);
  Floor(b, to);
  // The search shortcuts by rays as it goes: across the big polygons of open floor the way between
  // their edges' middles can run far round a prop that a straight line passes.
  dtPolyRef polygons[kMostPolygons];
  int count = 0;
  dtNavMeshQuery& query = *detour_->query;
  dtStatus found = query.initSlicedFindPath(start, end, from, to, &filter, DT_FINDPATH_ANY_ANGLE);
  while (dtStatusInProgress(found)) found = query.updateSlicedFindPath(kMostSearchSteps, nullptr);
  if (dtStatusSucceed(found)) found = query.finalizeSlicedFindPath(polygons, &count, kMostPolygons);
  if (dtStatusFailed(found) || count == 0 || polygons[count - 1] != end) return std::nullopt;
  float corners[kMostCorners * 3];
  int cornerCount = 0;
  if (dtStatusFailed(detour_->query->findStraightPath(from, to, polygons, count, corners, nullptr, nullptr,
                                                      &cornerCount, kMostCorners)))
    return std::nullopt;
  std::vector<RTFVector2D> way;
  for (int i = 1; i < cornerCount; ++i) way.push_back(RTFVector2D{corners[i * 3], corners[i * 3 + 2]});
  if (way.empty()) way.push_back(b);
  return way;
}

std::vector<std::vector<RTFVector2D>> WalkableMesh::Polygons() const {
  std::vector<std::vector<RTFVector2D>> polygons;
  const dtNavMesh& mesh = *detour_->mesh;
  const dtMeshTile* tile = mesh.getTile(0);
  if (!tile || !tile->header) return polygons;
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    std::vector<RTFVector2D> corners;
    for (int v = 0; v < poly.vertCount; ++v) {
      const float* at = &tile->verts[poly.verts[v] * 3];
      corners.push_back(RTFVector2D{at[0], at[2]});
    }
    polygons.push_back(std::move(corners));
  }
  return polygons;
}

}  // namespace tesk::actor
