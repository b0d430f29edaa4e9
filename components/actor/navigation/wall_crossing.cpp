#include "wall_crossing.h"

#include "floor_plan.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/list.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Whether a wall of a room that takes part meets the test (wall's ends a, b).
template <class Test>
bool AnyWall(RTInstance tree, Test test) {
  List* rooms = nullptr;
  if (!scene_tree::GetRoomList(tree, &rooms)) return false;
  for (RTInstance room : ListItems<RTInstanceRecord>(rooms)) {
    const RTFVector3D* outline = nullptr;
    uint32_t points = 0, word = 0;
    const RTBool* walls = nullptr;
    uint32_t wallCount = 0;
    if (!RoomTakesPart(room) || !room::GetFootprint(room, &outline, &points, &word) ||
        !room::GetWalls(room, &walls, &wallCount) || !outline || !walls || wallCount != points)
      continue;
    for (uint32_t i = 0; i < points; ++i)
      if (walls[i] && test(outline[i], outline[(i + 1) % points])) return true;
  }
  return false;
}

}  // namespace

bool WallBetween(RTInstance tree, const RTFVector3D& from, const RTFVector3D& to) {
  const FloorSegment walk{FloorPoint(from), FloorPoint(to)};
  return AnyWall(tree, [&](const RTFVector3D& a, const RTFVector3D& b) {
    return SegmentsMeet(walk, FloorSegment{FloorPoint(a), FloorPoint(b)});
  });
}

}  // namespace tesk::actor
