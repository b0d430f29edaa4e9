// Recast's part of a walkable mesh: one tile of the floor plan (floor_tiling.h) laid on its 0.1-m
// cells, each cell the floor of the room whose footprint holds its centre, none outside every room
// or where any part of the cell lies nearer a wall or an obstacle's box than the clearance (measured
// exactly: Recast's own wearing back of the floor, a chamfer of cells, leaves the floor a third
// nearer a box's corner); the floor then outlined in polygons whose edges stray at most 0.08 m from
// it, each on one room's floor, and made into Detour's tile data. A polygon's flags are its room's
// index + 1; its area is its room's colour, which tells the rooms beside each other apart while the
// polygons are made (so that no polygon spans two rooms) and means nothing afterwards.
#pragma once

#include <memory>
#include <vector>

#include "floor_tiling.h"

namespace tesk::actor {

// Detour's data of a tile, allocated with dtAlloc: whoever takes it frees it (or gives it to a
// dtNavMesh that does).
struct TileData {
  unsigned char* data = nullptr;
  int size = 0;
};

// What a tile is made of: the plan, each room's colour (RoomColours) and its tiling.
struct TileSource {
  const FloorPlan& plan;
  const std::vector<unsigned char>& colours;
  const FloorTiling& tiling;
};

// A colour (1 to 62, Detour's areas) for each room of the plan, rooms whose footprints meet taking
// different ones where 62 allow.
std::vector<unsigned char> RoomColours(const FloorPlan& plan);

// A tile's making for a clearance, in two halves of about as much work, which a change of the floor
// makes in two frames: Lay (the cells, each its room's floor or none, and how far each lies from the
// floor's edge), then Outline (the polygons and Detour's data).
class TileMaking {
 public:
  TileMaking(const TileIndex& tile, float clearance);
  ~TileMaking();
  TileMaking(const TileMaking&) = delete;
  TileMaking& operator=(const TileMaking&) = delete;

  const TileIndex& tile() const { return tile_; }
  // False, with the reason in *why, where Recast fails.
  bool Lay(const TileSource& source, const char16_t** why);
  // The tile's data from the cells laid (the source's rooms the same): true with none (data null)
  // where the tile holds no floor; false, with the reason in *why, where Recast or Detour fail.
  bool Outline(const TileSource& source, TileData* out, const char16_t** why);

 private:
  struct Laid;
  TileIndex tile_;
  float clearance_;
  std::unique_ptr<Laid> laid_;  // none before Lay, and where the tile holds no floor
};

}  // namespace tesk::actor
