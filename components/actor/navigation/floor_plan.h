// The level's floor as walks and drives see it: the rooms that take part in hit tests, each with its
// footprint, the walls on its edges and its pathfinding group, and the obstacle boxes their nodes
// carry. The walkable meshes (walkable_mesh.h) are made from it, and made again when it changes (a
// scenario that disables rooms, a prop moved). Points are RTFVector2D with x the world's x and y its
// z; the floor is the ground plane, where every actor walks.
#pragma once

#include <cstdint>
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
};

struct FloorPlan {
  std::vector<RoomFloor> rooms;
  std::vector<FloorBox> obstacles;
};

bool operator==(const FloorPlan& a, const FloorPlan& b);

// The scene tree's floor plan: its rooms in list order (those out of the quad tree or disabled left
// out), every node of theirs that blocks walks with its obstacle box (one that moves by itself with
// the square its box turns in).
FloorPlan GatherFloorPlan(RTInstance tree);

// How far the point lies from the segment a-b.
float DistanceToSegment(const RTFVector2D& p, const RTFVector2D& a, const RTFVector2D& b);

}  // namespace tesk::actor
