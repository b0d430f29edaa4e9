#include "wall_crossing.h"

#include <algorithm>

#include "kivo/scene/room_calls.h"
#include "kivo/support/list.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Which side of the line a-b the point p lies on: 1 left, -1 right, 0 on it (x and z).
int Side(const RTFVector3D& a, const RTFVector3D& b, const RTFVector3D& p) {
  const double cross = double(b.x - a.x) * (double(p.z) - a.z) - double(b.z - a.z) * (double(p.x) - a.x);
  return (cross > 0) - (cross < 0);
}

// Whether p, on the line a-b, lies between a and b (ends included).
bool Within(const RTFVector3D& a, const RTFVector3D& b, const RTFVector3D& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.z, b.z) <= p.z &&
         p.z <= std::max(a.z, b.z);
}

// Whether the walk from one point to the other and the wall a-b share a point (x and z).
bool Meets(const RTFVector3D& from, const RTFVector3D& to, const RTFVector3D& a, const RTFVector3D& b) {
  const int fromSide = Side(a, b, from), toSide = Side(a, b, to);
  const int aSide = Side(from, to, a), bSide = Side(from, to, b);
  if (fromSide * toSide < 0 && aSide * bSide < 0) return true;
  return (fromSide == 0 && Within(a, b, from)) || (toSide == 0 && Within(a, b, to)) ||
         (aSide == 0 && Within(from, to, a)) || (bSide == 0 && Within(from, to, b));
}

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

bool RoomTakesPart(RTInstance room) {
  uint32_t flags = 0;
  return room::GetFlags(room, &flags) && !(flags & (room::kOutOfQuadTree | room::kDisabled));
}

bool WallBetween(RTInstance tree, const RTFVector3D& from, const RTFVector3D& to) {
  return AnyWall(tree, [&](const RTFVector3D& a, const RTFVector3D& b) { return Meets(from, to, a, b); });
}

}  // namespace tesk::actor
