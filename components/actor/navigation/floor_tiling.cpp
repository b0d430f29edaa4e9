/*
 * Measures axis-aligned floor rectangles around rotated boxes and room outlines, and cuts the
 * bounds of all rooms into a grid of square tiles. TilingOf sets the grid's corner, tile size and
 * counts. Rect and TilesOver then convert between tile indices and floor rectangles using only
 * those fields, so they give meaningful results only on a tiling made by TilingOf.
 */
#include "floor_tiling.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tesk::actor {

namespace {

constexpr int kFirstTileCells = 64;
constexpr int kMarginCells = 2;  // cells of floor plan beyond the rooms

}  // namespace

FloorRect ReachOf(const FloorBox& box, float by) {
  // Each half-extent is the sum of both half axes projected onto that world axis, plus `by`.
  // Example: halfAcross 1, halfAlong 2, across (1,0), along (0,1) and by 0.5 give x 1.5 and z 2.5.
  const float x = box.halfAcross * std::fabs(box.across.x) + box.halfAlong * std::fabs(box.along.x) + by;
  const float z = box.halfAcross * std::fabs(box.across.y) + box.halfAlong * std::fabs(box.along.y) + by;
  return FloorRect{box.centre.x - x, box.centre.y - z, box.centre.x + x, box.centre.y + z};
}

FloorRect BoundsOf(const RoomFloor& room) {
  // The bounds start inverted so the first outline point replaces them. An empty outline leaves
  // them inverted.
  FloorRect b{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const RTFVector2D& p : room.outline)
    b = FloorRect{std::min(b.x0, p.x), std::min(b.z0, p.y), std::max(b.x1, p.x), std::max(b.z1, p.y)};
  return b;
}

FloorRect FloorTiling::Rect(const TileIndex& tile) const {
  const float size = TileSize();
  return FloorRect{x0 + static_cast<float>(tile.column) * size, z0 + static_cast<float>(tile.row) * size,
                   x0 + static_cast<float>(tile.column + 1) * size, z0 + static_cast<float>(tile.row + 1) * size};
}

std::vector<TileIndex> FloorTiling::TilesOver(const FloorRect& rect) const {
  std::vector<TileIndex> tiles;
  if (columns == 0) return tiles;
  const float size = TileSize();
  // Clamping clips a rectangle that reaches past the grid to the edge tiles. Example: size 6.4, x0
  // -0.2 and rect.x0 6.5 give floor(6.7/6.4) = column 1.
  const int c0 = std::clamp(static_cast<int>(std::floor((rect.x0 - x0) / size)), 0, columns - 1);
  const int c1 = std::clamp(static_cast<int>(std::floor((rect.x1 - x0) / size)), 0, columns - 1);
  const int r0 = std::clamp(static_cast<int>(std::floor((rect.z0 - z0) / size)), 0, rows - 1);
  const int r1 = std::clamp(static_cast<int>(std::floor((rect.z1 - z0) / size)), 0, rows - 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) tiles.push_back(TileIndex{c, r});
  return tiles;
}

FloorTiling TilingOf(const FloorPlan& plan) {
  FloorTiling tiling;
  if (plan.rooms.empty()) return tiling;
  // The first room seeds the union, so no inverted start is needed. Folding it in again inside the
  // loop changes nothing.
  FloorRect all = BoundsOf(plan.rooms.front());
  for (const RoomFloor& room : plan.rooms) {
    const FloorRect b = BoundsOf(room);
    all = FloorRect{std::min(all.x0, b.x0), std::min(all.z0, b.z0), std::max(all.x1, b.x1), std::max(all.z1, b.z1)};
  }
  // This works in whole cells, with a margin of two cells outside the rooms. Example: all.x0 1.23
  // gives floor(12.3) - 2 = 10 cells, so x0 is 1.0.
  const float firstX = std::floor(all.x0 / kFloorCell) - kMarginCells;
  const float firstZ = std::floor(all.z0 / kFloorCell) - kMarginCells;
  const float cellsX = std::ceil(all.x1 / kFloorCell) + kMarginCells - firstX;
  const float cellsZ = std::ceil(all.z1 / kFloorCell) + kMarginCells - firstZ;
  tiling.x0 = firstX * kFloorCell;
  tiling.z0 = firstZ * kFloorCell;
  tiling.tileCells = kFirstTileCells;
  // Tile sides double until columns times rows fits kMostTiles. Example: 10000 by 10000 cells
  // gives 157² at 64, then 79² at 128, then 40² = 1600 at 256.
  do {
    tiling.columns = static_cast<int>(std::ceil(cellsX / static_cast<float>(tiling.tileCells)));
    tiling.rows = static_cast<int>(std::ceil(cellsZ / static_cast<float>(tiling.tileCells)));
    if (tiling.Count() > kMostTiles) tiling.tileCells *= 2;
  } while (tiling.Count() > kMostTiles);
  return tiling;
}

}  // namespace tesk::actor
