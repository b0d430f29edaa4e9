#include "walkable_polygons.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tesk::actor {

namespace {

// How near its clearance a cell may come to a wall or a box and still be floor.
constexpr float kRounding = 1e-4f;
// How far a polygon's edge may stray from the cells' outline: the stairs of cells along a slanting
// or rounded edge become its slope, within the clearance's margin.
constexpr float kOutlineError = kFloorCell * 0.8f;
constexpr float kFloorHeight = 0.0f;
constexpr int kWalkableHeight = 40;  // cells of kFloorCellHeight: nothing overhead is rasterised
constexpr int kWalkableClimb = 1;
constexpr int kMergedRegionArea = 400;  // cells: smaller regions join a neighbour
constexpr float kDetailSpacing = kFloorCell * 6.0f;
constexpr float kDetailError = kFloorCellHeight;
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

Grid GridOf(const FloorPlan& plan) {
  float minX = std::numeric_limits<float>::max(), minZ = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
  for (const RoomFloor& room : plan.rooms)
    for (const RTFVector2D& p : room.outline) {
      minX = std::min(minX, p.x);
      minZ = std::min(minZ, p.y);
      maxX = std::max(maxX, p.x);
      maxZ = std::max(maxZ, p.y);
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
      if (Distance(cell, shape) < clearance - kRounding) (*areas)[i + j * grid.width] = RC_NULL_AREA;
    }
}

// Each cell's area: its room's floor, or none where it reaches nearer a wall or a box than the
// clearance.
std::vector<unsigned char> FloorAreas(const Grid& grid, const FloorPlan& plan, float clearance) {
  std::vector<unsigned char> areas(static_cast<size_t>(grid.width) * grid.depth, RC_NULL_AREA);
  for (size_t r = 0; r < plan.rooms.size(); ++r) {
    const RoomFloor& room = plan.rooms[r];
    const auto [lowX, highX] = std::minmax_element(room.outline.begin(), room.outline.end(),
                                                   [](const RTFVector2D& a, const RTFVector2D& b) { return a.x < b.x; });
    const auto [lowZ, highZ] = std::minmax_element(room.outline.begin(), room.outline.end(),
                                                   [](const RTFVector2D& a, const RTFVector2D& b) { return a.y < b.y; });
    int x = 0, xEnd = 0, z = 0, zEnd = 0;
    grid.Cells(lowX->x, lowZ->y, highX->x, highZ->y, &x, &xEnd, &z, &zEnd);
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
  // One floor under the whole grid; the rooms' areas are given to its cells afterwards.
  const float corners[] = {low[0], kFloorHeight, low[2],  low[0],  kFloorHeight, high[2],
                           high[0], kFloorHeight, high[2], high[0], kFloorHeight, low[2]};
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  const unsigned char walkable[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  std::unique_ptr<rcCompactHeightfield, FieldFree> field(rcAllocCompactHeightfield());
  if (!rcRasterizeTriangles(&context, corners, 4, triangles, walkable, 2, *solid) || !field ||
      !rcBuildCompactHeightfield(&context, kWalkableHeight, kWalkableClimb, *solid, *field))
    return Fail(u"Recast could not lay the floor on its grid", why);
  const std::vector<unsigned char> areas = FloorAreas(grid, plan, clearance);
  for (int i = 0; i < grid.width * grid.depth; ++i) {
    const rcCompactCell& cell = field->cells[i];
    const unsigned int end = cell.index + static_cast<unsigned int>(cell.count);
    for (unsigned int s = cell.index; s < end; ++s) field->areas[s] = areas[i];
  }
  std::unique_ptr<rcContourSet, FieldFree> contours(rcAllocContourSet());
  out->mesh.reset(rcAllocPolyMesh());
  out->detail.reset(rcAllocPolyMeshDetail());
  if (!rcBuildDistanceField(&context, *field) ||
      !rcBuildRegions(&context, *field, 0, 0, kMergedRegionArea) || !contours ||
      !rcBuildContours(&context, *field, kOutlineError, 0, *contours) || !out->mesh ||
      !rcBuildPolyMesh(&context, *contours, kVertsPerPolygon, *out->mesh) || !out->detail ||
      !rcBuildPolyMeshDetail(&context, *out->mesh, *field, kDetailSpacing, kDetailError, *out->detail))
    return Fail(u"Recast could not outline the floor", why);
  if (out->mesh->npolys == 0) return Fail(u"no floor is wide enough", why);
  for (int i = 0; i < out->mesh->npolys; ++i) out->mesh->flags[i] = 1;
  return true;
}

}  // namespace tesk::actor
