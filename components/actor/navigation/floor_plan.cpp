#include "floor_plan.h"

#include <algorithm>
#include <cmath>

#include "floor_obstacles.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/list.h"
#include "tesk/scene/scene_tree_calls.h"
#include "wall_crossing.h"

namespace tesk::actor {

namespace {

using namespace kivo;

bool Same(const RTFVector2D& a, const RTFVector2D& b) { return a.x == b.x && a.y == b.y; }

bool Same(const FloorBox& a, const FloorBox& b) {
  return Same(a.centre, b.centre) && Same(a.across, b.across) && Same(a.along, b.along) &&
         a.halfAcross == b.halfAcross && a.halfAlong == b.halfAlong;
}

bool Same(const RoomFloor& a, const RoomFloor& b) {
  return a.group == b.group && a.walls == b.walls &&
         std::equal(a.outline.begin(), a.outline.end(), b.outline.begin(), b.outline.end(),
                    [](const RTFVector2D& p, const RTFVector2D& q) { return Same(p, q); });
}

// The room's footprint with its walls; false for a room that gives none.
bool ReadRoom(RTInstance room, RoomFloor* floor) {
  const RTFVector3D* outline = nullptr;
  uint32_t points = 0, word = 0;
  const RTBool* walls = nullptr;
  uint32_t wallCount = 0;
  if (!room::GetFootprint(room, &outline, &points, &word) || !outline || points < 3 ||
      !room::GetWalls(room, &walls, &wallCount) || !walls || wallCount != points)
    return false;
  for (uint32_t i = 0; i < points; ++i) {
    floor->outline.push_back(RTFVector2D{outline[i].x, outline[i].z});
    floor->walls.push_back(walls[i] != 0);
  }
  room::GetPathfindingGroup(room, &floor->group);
  return true;
}

}  // namespace

bool RoomFloor::Holds(const RTFVector2D& p) const {
  int winding = 0;
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const RTFVector2D& a = outline[i];
    const RTFVector2D& b = outline[(i + 1) % n];
    const double cross = double(b.x - a.x) * (double(p.y) - a.y) - double(b.y - a.y) * (double(p.x) - a.x);
    if (a.y <= p.y && b.y > p.y && cross > 0) ++winding;
    if (a.y > p.y && b.y <= p.y && cross < 0) --winding;
  }
  return winding != 0;
}

bool operator==(const FloorPlan& a, const FloorPlan& b) {
  const auto sameRoom = [](const RoomFloor& p, const RoomFloor& q) { return Same(p, q); };
  const auto sameBox = [](const FloorBox& p, const FloorBox& q) { return Same(p, q); };
  return std::equal(a.rooms.begin(), a.rooms.end(), b.rooms.begin(), b.rooms.end(), sameRoom) &&
         std::equal(a.obstacles.begin(), a.obstacles.end(), b.obstacles.begin(), b.obstacles.end(), sameBox);
}

FloorPlan GatherFloorPlan(RTInstance tree) {
  FloorPlan plan;
  List* rooms = nullptr;
  if (!scene_tree::GetRoomList(tree, &rooms)) return plan;
  for (RTInstance room : ListItems<RTInstanceRecord>(rooms)) {
    RoomFloor floor;
    if (!RoomTakesPart(room) || !ReadRoom(room, &floor)) continue;
    plan.rooms.push_back(std::move(floor));
    // A node that moves by itself (the gym's elliptical trainer swings about its place) takes up
    // the square it turns in, so that the plan stays the same from one plan to the next as it swings.
    ForEachObstacle(room, nullptr, [&](const FloorBox& box, RTInstance node) {
      FloorBox square;
      plan.obstacles.push_back(MovesByItself(node) && TurningSquareOf(node, &square) ? square : box);
    });
  }
  return plan;
}

float DistanceToSegment(const RTFVector2D& p, const RTFVector2D& a, const RTFVector2D& b) {
  const double dx = double(b.x) - a.x, dz = double(b.y) - a.y;
  const double length = dx * dx + dz * dz;
  const double t =
      length > 0 ? std::clamp(((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dz) / length, 0.0, 1.0) : 0.0;
  return static_cast<float>(std::hypot(a.x + t * dx - p.x, a.y + t * dz - p.y));
}

}  // namespace tesk::actor
