// The level's floor as walks and drives see it, read once from the scene tree: the rooms that take
// part in hit tests, each with its footprint, the walls on its edges and its pathfinding group, and
// the obstacles standing on their floors. The walkable meshes (walkable_mesh.h) are made from it.
// Points are RTFVector2D with x the world's x and y its z; the floor is the ground plane, where every
// actor walks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "floor_boxes.h"
#include "kivo/types.h"

namespace tesk::actor {

struct RoomFloor {
  std::vector<RTFVector2D> outline;  // the footprint, 3 points or more
  std::vector<bool> walls;           // for the edge from point i to the next: a wall stands on it
  int32_t group = -1;                // the pathfinding group (-1: every group)

  // Whether the point lies inside the footprint by the winding rule.
  bool Holds(const RTFVector2D& p) const;
  // Whether an edge of the footprint has no wall on it.
  bool HasOpening() const;
  // The edge from point i to the next.
  FloorSegment EdgeFrom(size_t i) const { return FloorSegment{outline[i], outline[(i + 1) % outline.size()]}; }
};

struct FloorPlan {
  std::vector<RoomFloor> rooms;
  std::vector<FloorBox> obstacles;

  // Whether the straight line from a to b shares a point with a wall: it crosses one, passes
  // through an end of one (a corner, a doorway's jamb) or ends on one. A point in a doorway lies on
  // no wall, only on the line of the walls beside it.
  bool WallBetween(const RTFVector2D& a, const RTFVector2D& b) const;
  // The first room whose footprint holds the point; null outside every room.
  const RoomFloor* RoomHolding(const RTFVector2D& p) const;
  // The room, other than this one, whose floor lies just beyond the middle of the room's edge `edge`
  // (from its point `edge` to the next), by index; none where no other room's does.
  std::optional<size_t> RoomBeyond(size_t room, size_t edge) const;
  // Whether an opening of the room (an edge with no wall) leads onto another room's floor.
  bool HasDoorway(size_t room) const;
};

// Whether the two plans have the same rooms (footprints, walls and groups), whatever their obstacles.
bool SameRooms(const FloorPlan& a, const FloorPlan& b);

// A room's footprint and its walls as the room holds them: `count` points (x and z on the floor) and
// for the edge from point i to the next whether a wall stands on it. Good while the room is unchanged.
struct RoomOutline {
  const RTFVector3D* points = nullptr;
  const RTBool* walls = nullptr;
  uint32_t count = 0;

  // The edge from point i to the next.
  FloorSegment EdgeFrom(uint32_t i) const;
};

// The room's footprint and walls: the one place they are read from a room. False for a room that
// gives none, or not a wall flag for each edge.
bool ReadOutline(RTInstance room, RoomOutline* outline);

// The scene tree's floor plan: its rooms in list order (those out of the quad tree or disabled left
// out) and every node of theirs that stands in the way of walks: one with an obstacle box by its box
// (one that moves by itself by the square its box turns in), one drawn standing on the floor without
// a box by the box it is drawn in.
FloorPlan GatherFloorPlan(RTInstance tree);

// Whether the room takes part in hit tests: it is neither out of the quad tree nor disabled.
bool RoomTakesPart(RTInstance room);

}  // namespace tesk::actor
