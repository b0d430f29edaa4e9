#include "walkable_polygons.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tesk::actor {

namespace {

// How near its clearance a cell may come to a wall or a box and still be floor.
constexpr float kRounding = 1e-4f;
constexpr float kHalfDiagonal = kFloorCell * 0.70711f;
// How far a polygon's edge may stray from the cells' outline: the stairs of cells along a slanting
// or rounded edge become its slope, within the clearance's margin.
constexpr float kOutlineError = kFloorCell * 0.8f;
constexpr float kFloorHeight = 0.0f;
constexpr int kWalkableHeight = 40;  // cells of kFloorCellHeight: nothing overhead is rasterised
constexpr int kWalkableClimb = 1;
constexpr int kMergedRegionArea = 400;  // cells: smaller regions join a neighbour
constexpr int kGridMargin = 2;  // cells of the grid beyond the rooms

struct Context : rcContext {
  Context() : rcContext(false) {}
};

struct FieldFree {
  void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
  void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
  void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
};

// The grid: its lowest corner, a whole number of cells from 0, and its size in cells.
struct Grid {
  float x0 = 0.0f, z0 = 0.0f;
  int width = 0, depth = 0;

  RTFVector2D Centre(int x, int z) const {
    return RTFVector2D{x0 + (static_cast<float>(x) + 0.5f) * kFloorCell, z0 + (static_cast<float>(z) + 0.5f) * kFloorCell};
  }
  // The cells whose centres lie within the rectangle, as [x, xEnd) and [z, zEnd).
  void Cells(float minX, float minZ, float maxX, float maxZ, int* x, int* xEnd, int* z, int* zEnd) const {
    *x = std::clamp(static_cast<int>(std::floor((minX - x0) / kFloorCell)), 0, width);
    *xEnd = std::clamp(static_cast<int>(std::ceil((maxX - x0) / kFloorCell)), 0, width);
    *z = std::clamp(static_cast<int>(std::floor((minZ - z0) / kFloorCell)), 0, depth);
    *zEnd = std::clamp(static_cast<int>(std::ceil((maxZ - z0) / kFloorCell)), 0, depth);
  }
};

// A rectangle about a room's footprint.
struct Bounds {
  float x0, z0, x1, z1;
};

Bounds BoundsOf(const RoomFloor& room) {
  Bounds b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
           std::numeric_limits<float>::lowest()};
  for (const RTFVector2D& p : room.outline)
    b = Bounds{std::min(b.x0, p.x), std::min(b.z0, p.y), std::max(b.x1, p.x), std::max(b.z1, p.y)};
  return b;
}

Grid GridOf(const FloorPlan& plan) {
  float minX = std::numeric_limits<float>::max(), minZ = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
  for (const RoomFloor& room : plan.rooms) {
    const Bounds b = BoundsOf(room);
    minX = std::min(minX, b.x0);
    minZ = std::min(minZ, b.z0);
    maxX = std::max(maxX, b.x1);
    maxZ = std::max(maxZ, b.z1);
  }
  Grid grid;
  const float firstX = std::floor(minX / kFloorCell) - kGridMargin;
  const float firstZ = std::floor(minZ / kFloorCell) - kGridMargin;
  grid.x0 = firstX * kFloorCell;
  grid.z0 = firstZ * kFloorCell;
  grid.width = static_cast<int>(std::ceil(maxX / kFloorCell) + kGridMargin - firstX);
  grid.depth = static_cast<int>(std::ceil(maxZ / kFloorCell) + kGridMargin - firstZ);
  return grid;
}

// The cells that reach nearer the shape than the clearance are no floor.
void MarkNear(const Grid& grid, const FloorBox& shape, float clearance, std::vector<unsigned char>* areas) {
  const float reach = shape.halfAcross + shape.halfAlong + clearance;
  int x = 0, xEnd = 0, z = 0, zEnd = 0;
  grid.Cells(shape.centre.x - reach, shape.centre.y - reach, shape.centre.x + reach, shape.centre.y + reach, &x, &xEnd,
             &z, &zEnd);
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

// Each cell's area: its room's floor, or none where it reaches nearer a wall or a box than the
// clearance.
std::vector<unsigned char> FloorAreas(const Grid& grid, const FloorPlan& plan, float clearance) {
  std::vector<unsigned char> areas(static_cast<size_t>(grid.width) * grid.depth, RC_NULL_AREA);
  for (size_t r = 0; r < plan.rooms.size(); ++r) {
    const RoomFloor& room = plan.rooms[r];
    const Bounds b = BoundsOf(room);
    int x = 0, xEnd = 0, z = 0, zEnd = 0;
    grid.Cells(b.x0, b.z0, b.x1, b.z1, &x, &xEnd, &z, &zEnd);
    for (int j = z; j < zEnd; ++j)
      for (int i = x; i < xEnd; ++i) {
        unsigned char& area = areas[i + j * grid.width];
        if (area == RC_NULL_AREA && room.Holds(grid.Centre(i, j))) area = RoomArea(r);
      }
  }
  for (const RoomFloor& room : plan.rooms)
    for (size_t e = 0; e < room.outline.size(); ++e)
      if (room.walls[e]) MarkNear(grid, FloorBox::Segment(room.outline[e], room.outline[(e + 1) % room.outline.size()]), clearance,
                                   &areas);
  for (const FloorBox& box : plan.obstacles) MarkNear(grid, box, clearance, &areas);
  return areas;
}

bool Fail(const char16_t* reason, const char16_t** why) {
  *why = reason;
  return false;
}

}  // namespace

unsigned char RoomArea(size_t room) { return static_cast<unsigned char>(1 + room % kMostRoomAreas); }

bool BuildWalkablePolygons(const FloorPlan& plan, float clearance, WalkablePolygons* out, const char16_t** why) {
  if (plan.rooms.empty()) {
    return Fail(u"the level has no room to walk in", why);
  }
  Context context;
  const Grid grid = GridOf(plan);
  const float low[3] = {grid.x0, kFloorHeight - 1.0f, grid.z0};
  const float high[3] = {grid.x0 + grid.width * kFloorCell, kFloorHeight + 1.0f, grid.z0 + grid.depth * kFloorCell};
  std::unique_ptr<rcHeightfield, FieldFree> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, grid.width, grid.depth, low, high, kFloorCell, kFloorCellHeight))
    return Fail(u"Recast could not make the height field", why);
  // A floor under each room's rectangle; the rooms' areas are given to its cells afterwards.
  std::vector<float> corners;
  std::vector<int> triangles;
  for (const RoomFloor& room : plan.rooms) {
    const Bounds b = BoundsOf(room);
    const int first = static_cast<int>(corners.size() / 3);
    corners.insert(corners.end(), {b.x0, kFloorHeight, b.z0, b.x0, kFloorHeight, b.z1, b.x1, kFloorHeight, b.z1, b.x1,
                                   kFloorHeight, b.z0});
    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  const std::vector<unsigned char> walkable(triangles.size() / 3, RC_WALKABLE_AREA);
  std::unique_ptr<rcCompactHeightfield, FieldFree> field(rcAllocCompactHeightfield());
  if (!rcRasterizeTriangles(&context, corners.data(), static_cast<int>(corners.size() / 3), triangles.data(),
                            walkable.data(), static_cast<int>(walkable.size()), *solid) ||
      !field || !rcBuildCompactHeightfield(&context, kWalkableHeight, kWalkableClimb, *solid, *field))
    return Fail(u"Recast could not lay the floor on its grid", why);
  const std::vector<unsigned char> areas = FloorAreas(grid, plan, clearance);
  for (int i = 0; i < grid.width * grid.depth; ++i) {
    const rcCompactCell& cell = field->cells[i];
    const unsigned int end = cell.index + static_cast<unsigned int>(cell.count);
    for (unsigned int s = cell.index; s < end; ++s) field->areas[s] = areas[i];
  }
  std::unique_ptr<rcContourSet, FieldFree> contours(rcAllocContourSet());
  out->mesh.reset(rcAllocPolyMesh());
  if (!rcBuildDistanceField(&context, *field) || !rcBuildRegions(&context, *field, 0, 0, kMergedRegionArea) ||
      !contours || !rcBuildContours(&context, *field, kOutlineError, 0, *contours) || !out->mesh ||
      !rcBuildPolyMesh(&context, *contours, kVertsPerPolygon, *out->mesh))
    return Fail(u"Recast could not outline the floor", why);
  if (out->mesh->npolys == 0) return Fail(u"no floor is wide enough", why);
  for (int i = 0; i < out->mesh->npolys; ++i) out->mesh->flags[i] = 1;
  return true;
}

}  // namespace tesk::actor
