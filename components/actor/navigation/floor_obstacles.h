// The obstacles walks and drives keep out of: the walls of the rooms, and the boxes of the nodes that
// rooms list (scene_node_calls.h), placed on the floor by their nodes. Left out are the node an actor is
// headed for with the nodes below it (its target node, which its sweeps leave out too) and the
// nodes whose state word marks them as passable (0x20 or 0x80): a hit on them does not block.
#pragma once

#include "floor_boxes.h"
#include "floor_plan.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/list.h"
#include "kivo/types.h"

namespace tesk::actor {

// Whether a hit on the scene node stops a walk: false for an RTTeskSceneNode marked passable.
bool BlocksWalks(RTInstance node);

// The box from min to max in a space the matrix places in the world, as it stands on the floor.
FloorBox PlacedBox(const RTFMatrix4x4& world, const RTFVector3D& min, const RTFVector3D& max);

// The node's obstacle box on the floor; false when it carries none, blocks nothing or is
// `leftOut` (null: none) or below it.
bool ObstacleBoxOf(RTInstance node, RTInstance leftOut, FloorBox* box);

// Calls visit(segment) for each wall of the room (its footprint's edges that are no openings), as a
// box of no breadth.
template <class Visit>
void ForEachWall(RTInstance room, Visit&& visit) {
  RoomOutline outline;
  if (!ReadOutline(room, &outline)) return;
  for (uint32_t i = 0; i < outline.count; ++i)
    if (outline.walls[i]) {
      const FloorSegment wall = outline.EdgeFrom(i);
      visit(FloorBox::Segment(wall.a, wall.b));
    }
}

// Calls visit(box, node) for each obstacle box of the room's nodes, in list order.
template <class Visit>
void ForEachObstacle(RTInstance room, RTInstance leftOut, Visit&& visit) {
  kivo::List* nodes = nullptr;
  if (!kivo::room::GetNodeList(room, &nodes)) return;
  FloorBox box;
  for (RTInstance node : kivo::ListItems<RTInstanceRecord>(nodes))
    if (ObstacleBoxOf(node, leftOut, &box)) visit(box, node);
}

// Whether the node moves by itself: a motion player (RTRigid) is among its modifiers.
bool MovesByItself(RTInstance node);

// The square about the node's place that holds its obstacle box at every heading, which a node
// that swings about its place takes up; false when it carries no box.
bool TurningSquareOf(RTInstance node, FloorBox* square);

}  // namespace tesk::actor
