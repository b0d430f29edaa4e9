/*
 * Tests the ground-plane segment of a walk against each wall edge of the rooms that take part, and
 * answers true at the first meeting.
 */
#include "wall_crossing.h"

#include "floor_plan.h"
#include "kivo/support/list.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::actor {

bool WallBetween(RTInstance tree, const RTFVector3D& from, const RTFVector3D& to) {
  kivo::List* rooms = nullptr;
  // A tree without a room list answers no wall.
  if (!scene_tree::GetRoomList(tree, &rooms)) return false;
  const FloorSegment walk{FloorPoint(from), FloorPoint(to)};
  for (RTInstance room : kivo::ListItems<RTInstanceRecord>(rooms)) {
    RoomOutline outline;
    // Rooms out of hit tests, or whose outline can't be read, are skipped.
    if (!RoomTakesPart(room) || !ReadOutline(room, &outline)) continue;
    for (uint32_t i = 0; i < outline.count; ++i)
      if (outline.walls[i] && SegmentsMeet(walk, outline.EdgeFrom(i))) return true;
  }
  return false;
}

}  // namespace tesk::actor
