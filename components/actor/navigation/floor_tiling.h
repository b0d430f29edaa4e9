// The floor plan cut into square tiles of 0.1-m cells, which the walkable meshes are made of one by
// one: a change of the floor (a vehicle parked or taken, a prop moved) makes again only the tiles it
// touches. The tiles cover the rooms' footprints with a margin; tile (0, 0) has the least x and z.
#pragma once

#include <vector>

#include "floor_plan.h"

namespace tesk::actor {

inline constexpr float kFloorCell = 0.1f;
inline constexpr float kFloorCellHeight = 0.05f;

struct TileIndex {
  int column = 0, row = 0;
  bool operator==(const TileIndex& other) const { return column == other.column && row == other.row; }
};

// A rectangle of the floor, aligned with the axes.
struct FloorRect {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  bool Overlaps(const FloorRect& other) const {
    return x0 < other.x1 && other.x0 < x1 && z0 < other.z1 && other.z0 < z1;
  }
};

// The rectangle about the box grown by `by` on every side.
FloorRect ReachOf(const FloorBox& box, float by);
// The rectangle about the room's footprint.
FloorRect BoundsOf(const RoomFloor& room);

struct FloorTiling {
  float x0 = 0.0f, z0 = 0.0f;  // the least corner of tile (0, 0), a whole number of cells from 0
  int tileCells = 0;           // cells along a tile's side
  int columns = 0, rows = 0;

  float TileSize() const { return static_cast<float>(tileCells) * kFloorCell; }
  FloorRect Rect(const TileIndex& tile) const;
  // The tiles that the rectangle overlaps, row by row.
  std::vector<TileIndex> TilesOver(const FloorRect& rect) const;
  int Count() const { return columns * rows; }
};

// The tiling of the plan's rooms: none (no columns) for a plan without rooms. Tiles grow from 64
// cells a side until the whole floor takes at most kMostTiles of them.
inline constexpr int kMostTiles = 4096;
FloorTiling TilingOf(const FloorPlan& plan);

}  // namespace tesk::actor
