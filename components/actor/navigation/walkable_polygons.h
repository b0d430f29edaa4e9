// Recast's part of a walkable mesh: the floor plan laid on a grid of 0.1 m cells, each cell the
// floor of the room whose footprint holds its centre, none outside every room or where any part of
// the cell lies nearer a wall or an obstacle's box than the clearance (measured exactly: Recast's
// own wearing back of the floor, a chamfer of cells, leaves the floor a third nearer a box's
// corner); the floor then outlined in polygons, each on one room's floor (its area: 1 + the room's
// index, counted round past kMostRoomAreas), whose edges stray at most 0.08 m from it.
#pragma once

#include <memory>

#include <recastnavigation/Recast.h>

#include "floor_plan.h"

namespace tesk::actor {

inline constexpr float kFloorCell = 0.1f;
inline constexpr float kFloorCellHeight = 0.05f;
inline constexpr int kMostRoomAreas = 62;
inline constexpr int kVertsPerPolygon = 6;

struct PolyMeshFree {
  void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
};

// The floor is flat: Detour makes the polygons' height detail itself.
struct WalkablePolygons {
  std::unique_ptr<rcPolyMesh, PolyMeshFree> mesh;
};

// The area of the room of index i in the plan.
unsigned char RoomArea(size_t room);

// The plan's polygons for the clearance; false, with the reason in *why, where Recast fails or no
// floor is left.
bool BuildWalkablePolygons(const FloorPlan& plan, float clearance, WalkablePolygons* out, const char16_t** why);

}  // namespace tesk::actor
