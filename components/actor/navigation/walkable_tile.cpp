#include "walkable_tile.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

namespace tesk::actor {

namespace {

// How near its clearance a cell may come to a wall or a box and still be floor.
constexpr float kRounding = 1e-4f;
constexpr float kHalfDiagonal = kFloorCell * 0.70711f;
// How far a polygon's edge may stray from the cells' outline: the stairs of cells along a slanting
// or rounded edge become its slope, within the clearance's margin.
constexpr float kOutlineError = kFloorCell * 0.8f;
constexpr float kFloorHeight = 0.0f;
constexpr int kBorderCells = 4;      // cells laid beyond the tile's edges, so that its edges meet its neighbours'
constexpr int kWalkableHeight = 40;  // cells of kFloorCellHeight: nothing overhead is rasterised
constexpr int kWalkableClimb = 1;
constexpr int kMergedRegionArea = 400;  // cells: smaller regions join a neighbour
constexpr int kVertsPerPolygon = 6;
constexpr int kMostColours = 62;
constexpr float kRoomsMeet = 0.05f;  // footprints this near each other meet

struct Context : rcContext {
  Context() : rcContext(false) {}
};

struct RecastFree {
  void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
  void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
  void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
  void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
};

// The cells of a tile with its border: the lowest corner and the size in cells.
struct Grid {
  float x0 = 0.0f, z0 = 0.0f;
  int width = 0, depth = 0;

  RTFVector2D Centre(int x, int z) const {
    return RTFVector2D{x0 + (static_cast<float>(x) + 0.5f) * kFloorCell, z0 + (static_cast<float>(z) + 0.5f) * kFloorCell};
  }
  FloorRect Rect() const {
    return FloorRect{x0, z0, x0 + static_cast<float>(width) * kFloorCell, z0 + static_cast<float>(depth) * kFloorCell};
  }
  // The cells whose centres lie within the rectangle, as [x, xEnd) and [z, zEnd).
  void Cells(const FloorRect& r, int* x, int* xEnd, int* z, int* zEnd) const {
    *x = std::clamp(static_cast<int>(std::floor((r.x0 - x0) / kFloorCell)), 0, width);
    *xEnd = std::clamp(static_cast<int>(std::ceil((r.x1 - x0) / kFloorCell)), 0, width);
    *z = std::clamp(static_cast<int>(std::floor((r.z0 - z0) / kFloorCell)), 0, depth);
    *zEnd = std::clamp(static_cast<int>(std::ceil((r.z1 - z0) / kFloorCell)), 0, depth);
  }
};

Grid GridOf(const FloorTiling& tiling, const TileIndex& tile) {
  const FloorRect rect = tiling.Rect(tile);
  const float border = static_cast<float>(kBorderCells) * kFloorCell;
  Grid grid;
  grid.x0 = rect.x0 - border;
  grid.z0 = rect.z0 - border;
  grid.width = grid.depth = tiling.tileCells + 2 * kBorderCells;
  return grid;
}

// The cells that reach nearer the shape than the clearance are no floor.
void MarkNear(const Grid& grid, const FloorBox& shape, float clearance, std::vector<unsigned char>* areas) {
  int x = 0, xEnd = 0, z = 0, zEnd = 0;
  grid.Cells(ReachOf(shape, clearance + kHalfDiagonal), &x, &xEnd, &z, &zEnd);
  FloorBox cell;
  cell.halfAcross = cell.halfAlong = kFloorCell * 0.5f;
  for (int j = z; j < zEnd; ++j)
    for (int i = x; i < xEnd; ++i) {
      cell.centre = grid.Centre(i, j);
      // The cell lies no nearer than its centre less its half diagonal, and no farther than its
      // centre: only in between is it measured whole.
      const float centre = shape.DistanceTo(cell.centre);
      if (centre >= clearance + kHalfDiagonal) continue;
      if (centre < clearance - kRounding || Distance(cell, shape) < clearance - kRounding)
        (*areas)[i + j * grid.width] = RC_NULL_AREA;
    }
}

// Each cell's area: its room's colour, or none where it reaches nearer a wall or a box than the
// clearance.
std::vector<unsigned char> FloorAreas(const Grid& grid, const TileSource& source, float clearance) {
  const FloorPlan& plan = source.plan;
  const FloorRect around = grid.Rect();
  std::vector<unsigned char> areas(static_cast<size_t>(grid.width) * grid.depth, RC_NULL_AREA);
  for (size_t r = 0; r < plan.rooms.size(); ++r) {
    const RoomFloor& room = plan.rooms[r];
    const FloorRect bounds = BoundsOf(room);
    if (!bounds.Overlaps(around)) continue;
    int x = 0, xEnd = 0, z = 0, zEnd = 0;
    grid.Cells(bounds, &x, &xEnd, &z, &zEnd);
    for (int j = z; j < zEnd; ++j)
      for (int i = x; i < xEnd; ++i) {
        unsigned char& area = areas[i + j * grid.width];
        if (area == RC_NULL_AREA && room.Holds(grid.Centre(i, j))) area = source.colours[r];
      }
  }
  const float reach = clearance + kHalfDiagonal;
  for (const RoomFloor& room : plan.rooms)
    for (size_t e = 0; e < room.outline.size(); ++e) {
      if (!room.walls[e]) continue;
      const FloorBox wall = FloorBox::Segment(room.outline[e], room.outline[(e + 1) % room.outline.size()]);
      if (ReachOf(wall, reach).Overlaps(around)) MarkNear(grid, wall, clearance, &areas);
    }
  for (const FloorBox& box : plan.obstacles)
    if (ReachOf(box, reach).Overlaps(around)) MarkNear(grid, box, clearance, &areas);
  return areas;
}

bool Fail(const char16_t* reason, const char16_t** why) {
  *why = reason;
  return false;
}

}  // namespace

struct TileMaking::Laid {
  std::unique_ptr<rcCompactHeightfield, RecastFree> field;
};

TileMaking::TileMaking(const TileIndex& tile, float clearance) : tile_(tile), clearance_(clearance) {}
TileMaking::~TileMaking() = default;

bool TileMaking::Lay(const TileSource& source, const char16_t** why) {
  laid_.reset();
  const Grid grid = GridOf(source.tiling, tile_);
  const std::vector<unsigned char> areas = FloorAreas(grid, source, clearance_);
  if (std::all_of(areas.begin(), areas.end(), [](unsigned char a) { return a == RC_NULL_AREA; })) return true;
  Context context;
  const float low[3] = {grid.x0, kFloorHeight - 1.0f, grid.z0};
  const float high[3] = {grid.x0 + static_cast<float>(grid.width) * kFloorCell, kFloorHeight + 1.0f,
                         grid.z0 + static_cast<float>(grid.depth) * kFloorCell};
  std::unique_ptr<rcHeightfield, RecastFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, grid.width, grid.depth, low, high, kFloorCell, kFloorCellHeight))
    return Fail(u"Recast could not make the height field", why);
  // One floor under the whole tile; the rooms' areas are given to its cells afterwards.
  const float corners[] = {low[0], kFloorHeight, low[2], low[0], kFloorHeight, high[2],
                           high[0], kFloorHeight, high[2], high[0], kFloorHeight, low[2]};
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  const unsigned char walkable[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  std::unique_ptr<rcCompactHeightfield, RecastFree> field(rcAllocCompactHeightfield());
  if (!rcRasterizeTriangles(&context, corners, 4, triangles, walkable, 2, *solid) || !field ||
      !rcBuildCompactHeightfield(&context, kWalkableHeight, kWalkableClimb, *solid, *field))
    return Fail(u"Recast could not lay the floor on its grid", why);
  for (int i = 0; i < grid.width * grid.depth; ++i) {
    const rcCompactCell& cell = field->cells[i];
    const unsigned int end = cell.index + static_cast<unsigned int>(cell.count);
    for (unsigned int s = cell.index; s < end; ++s) field->areas[s] = areas[static_cast<size_t>(i)];
  }
  if (!rcBuildDistanceField(&context, *field)) return Fail(u"Recast could not outline the floor", why);
  laid_ = std::make_unique<Laid>(Laid{std::move(field)});
  return true;
}

namespace {

// The polygons of the cells laid; null mesh where they hold none.
bool OutlineFloor(rcCompactHeightfield& field, std::unique_ptr<rcPolyMesh, RecastFree>* out, const char16_t** why) {
  Context context;
  std::unique_ptr<rcContourSet, RecastFree> contours(rcAllocContourSet());
  out->reset(rcAllocPolyMesh());
  if (!rcBuildRegions(&context, field, kBorderCells, 0, kMergedRegionArea) || !contours ||
      !rcBuildContours(&context, field, kOutlineError, 0, *contours) || !*out ||
      !rcBuildPolyMesh(&context, *contours, kVertsPerPolygon, **out))
    return Fail(u"Recast could not outline the floor", why);
  if ((*out)->npolys == 0) out->reset();
  return true;
}

// The index + 1 of the room whose footprint holds the middle of the polygon; 0xFFFF beyond that many.
unsigned short RoomFlags(const TileSource& source, const rcPolyMesh& mesh, int polygon) {
  const unsigned short* p = &mesh.polys[polygon * 2 * mesh.nvp];
  RTFVector2D middle{};
  int n = 0;
  for (; n < mesh.nvp && p[n] != RC_MESH_NULL_IDX; ++n) {
    const unsigned short* v = &mesh.verts[p[n] * 3];
    middle.x += mesh.bmin[0] + static_cast<float>(v[0]) * mesh.cs;
    middle.y += mesh.bmin[2] + static_cast<float>(v[2]) * mesh.cs;
  }
  middle = RTFVector2D{middle.x / static_cast<float>(n), middle.y / static_cast<float>(n)};
  const std::vector<RoomFloor>& rooms = source.plan.rooms;
  for (size_t r = 0; r < rooms.size(); ++r)
    if (source.colours[r] == mesh.areas[polygon] && rooms[r].Holds(middle))
      return static_cast<unsigned short>(std::min<size_t>(r + 1, 0xFFFF));
  return 0xFFFF;
}

}  // namespace

std::vector<unsigned char> RoomColours(const FloorPlan& plan) {
  std::vector<FloorRect> bounds;
  for (const RoomFloor& room : plan.rooms) bounds.push_back(BoundsOf(room));
  std::vector<unsigned char> colours(plan.rooms.size(), 0);
  for (size_t r = 0; r < plan.rooms.size(); ++r) {
    bool taken[kMostColours + 1] = {};
    const FloorRect near{bounds[r].x0 - kRoomsMeet, bounds[r].z0 - kRoomsMeet, bounds[r].x1 + kRoomsMeet,
                         bounds[r].z1 + kRoomsMeet};
    for (size_t other = 0; other < r; ++other)
      if (bounds[other].Overlaps(near)) taken[colours[other]] = true;
    int colour = 1;
    while (colour < kMostColours && taken[colour]) ++colour;
    colours[r] = static_cast<unsigned char>(colour);
  }
  return colours;
}

bool TileMaking::Outline(const TileSource& source, TileData* out, const char16_t** why) {
  *out = TileData{};
  if (!laid_) return true;
  std::unique_ptr<rcPolyMesh, RecastFree> mesh;
  const bool outlined = OutlineFloor(*laid_->field, &mesh, why);
  laid_.reset();
  if (!outlined) return false;
  if (!mesh) return true;
  std::vector<unsigned short> flags(static_cast<size_t>(mesh->npolys));
  for (int i = 0; i < mesh->npolys; ++i) flags[static_cast<size_t>(i)] = RoomFlags(source, *mesh, i);
  dtNavMeshCreateParams params{};
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = flags.data();
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.walkableHeight = 2.0f;
  params.walkableRadius = clearance_;
  params.walkableClimb = kFloorCellHeight;
  params.tileX = tile_.column;
  params.tileY = tile_.row;
  std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
  std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
  params.cs = mesh->cs;
  params.ch = mesh->ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out->data, &out->size)) return Fail(u"Detour could not take the floor's polygons", why);
  return true;
}

}  // namespace tesk::actor
