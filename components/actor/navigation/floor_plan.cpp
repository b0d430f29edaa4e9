#include "floor_plan.h"

#include <algorithm>

#include "floor_obstacles.h"
#include "kivo/scene/bone_model_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/class_handle.h"
#include "kivo/support/list.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// A node drawn without an obstacle box stands in the way when the box it is drawn in reaches the
// floor and rises at least to a walker's knees: a mat, a ball or a lamp overhead does not.
// How far beyond a room's edge another room's floor is looked for: well inside a neighbour's
// footprint, well short of its far side.
constexpr float kBeyondAnEdge = 0.01f;
constexpr float kReachesTheFloor = 0.3f;
constexpr float kRisesToTheKnees = 0.3f;
// A figure drawn with a skin (a person standing by, walking in place) takes up a person's square,
// whatever pose it is drawn in: its drawn box changes from frame to frame.
constexpr float kFigureReach = 0.3f;

ClassHandle gRenderableClass(renderable::kClassName);
ClassHandle gSkinClass(bone_model::kClassName);

bool SameRoom(const RoomFloor& a, const RoomFloor& b) {
  return a.group == b.group && a.walls == b.walls &&
         std::equal(a.outline.begin(), a.outline.end(), b.outline.begin(), b.outline.end(),
                    [](const RTFVector2D& p, const RTFVector2D& q) { return p.x == q.x && p.y == q.y; });
}

// The room's footprint with its walls; false for a room that gives none, or one of fewer than three
// points.
bool ReadRoom(RTInstance room, RoomFloor* floor) {
  RoomOutline outline;
  if (!ReadOutline(room, &outline) || outline.count < 3) return false;
  for (uint32_t i = 0; i < outline.count; ++i) {
    floor->outline.push_back(FloorPoint(outline.points[i]));
    floor->walls.push_back(outline.walls[i] != 0);
  }
  room::GetPathfindingGroup(room, &floor->group);
  return true;
}

// The box the node's own entity is drawn in, on the floor, when it stands there in the way: not one
// marked passable. (An actor's own node draws nothing: his body hangs below it.)
bool DrawnBoxOf(RTInstance node, FloorBox* box) {
  RTInstance entity = nullptr;
  RTFVector3D min{}, max{};
  const RTFMatrix4x4* world = nullptr;
  if (!scene_node::GetEntity(node, &entity) || !entity || !gRenderableClass.IsKindOf(entity) || !BlocksWalks(node) ||
      !renderable::GetBoundingBox(entity, &min, &max) || min.x >= max.x || min.z >= max.z ||
      !scene_node::GetWorldMatrix(node, &world) || !world)
    return false;
  const float base = world->m[3][1];
  if (base + min.y > kReachesTheFloor || base + max.y < kRisesToTheKnees) return false;
  if (gSkinClass.IsKindOf(entity)) {
    *box = FloorBox{};
    box->centre = RTFVector2D{world->m[3][0], world->m[3][2]};
    box->halfAcross = box->halfAlong = kFigureReach;
    return true;
  }
  *box = PlacedBox(*world, min, max);
  return true;
}

// The node's box on the floor: its obstacle box (the square it turns in, for one that moves by
// itself), else the box it is drawn in.
bool FloorBoxOf(RTInstance node, FloorBox* box) {
  if (ObstacleBoxOf(node, nullptr, box)) {
    if (MovesByItself(node)) TurningSquareOf(node, box);
    return true;
  }
  RTBool has = 0;
  RTFVector3D min{}, max{};
  const bool carriesBox = scene_node::GetObstacleBox(node, &has, &min, &max) && has;
  return !carriesBox && DrawnBoxOf(node, box);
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

bool RoomFloor::HasOpening() const { return std::find(walls.begin(), walls.end(), false) != walls.end(); }

bool FloorPlan::WallBetween(const RTFVector2D& a, const RTFVector2D& b) const {
  const FloorSegment walk{a, b};
  for (const RoomFloor& room : rooms)
    for (size_t i = 0; i < room.outline.size(); ++i)
      if (room.walls[i] && SegmentsMeet(walk, room.EdgeFrom(i))) return true;
  return false;
}

const RoomFloor* FloorPlan::RoomHolding(const RTFVector2D& p) const {
  for (const RoomFloor& room : rooms)
    if (room.Holds(p)) return &room;
  return nullptr;
}

std::optional<size_t> FloorPlan::RoomBeyond(size_t room, size_t edge) const {
  const FloorSegment e = rooms[room].EdgeFrom(edge);
  const RTFVector2D middle{(e.a.x + e.b.x) * 0.5f, (e.a.y + e.b.y) * 0.5f};
  const RTFVector2D along = Unit(e.a, e.b);
  for (const float side : {kBeyondAnEdge, -kBeyondAnEdge}) {
    const RTFVector2D p{middle.x - along.y * side, middle.y + along.x * side};
    if (rooms[room].Holds(p)) continue;
    for (size_t other = 0; other < rooms.size(); ++other)
      if (other != room && rooms[other].Holds(p)) return other;
  }
  return std::nullopt;
}

bool FloorPlan::HasDoorway(size_t room) const {
  const RoomFloor& floor = rooms[room];
  for (size_t e = 0; e < floor.outline.size(); ++e)
    if (!floor.walls[e] && RoomBeyond(room, e)) return true;
  return false;
}

bool SameRooms(const FloorPlan& a, const FloorPlan& b) {
  return std::equal(a.rooms.begin(), a.rooms.end(), b.rooms.begin(), b.rooms.end(), SameRoom);
}

FloorSegment RoomOutline::EdgeFrom(uint32_t i) const {
  return FloorSegment{FloorPoint(points[i]), FloorPoint(points[(i + 1) % count])};
}

bool ReadOutline(RTInstance room, RoomOutline* outline) {
  uint32_t word = 0, wallCount = 0;
  return room::GetFootprint(room, &outline->points, &outline->count, &word) && outline->points &&
         room::GetWalls(room, &outline->walls, &wallCount) && outline->walls && wallCount == outline->count;
}

bool RoomTakesPart(RTInstance room) {
  uint32_t flags = 0;
  return room::GetFlags(room, &flags) && !(flags & (room::kOutOfQuadTree | room::kDisabled));
}

FloorPlan GatherFloorPlan(RTInstance tree) {
  FloorPlan plan;
  List* rooms = nullptr;
  if (!scene_tree::GetRoomList(tree, &rooms)) return plan;
  for (RTInstance room : ListItems<RTInstanceRecord>(rooms)) {
    RoomFloor floor;
    if (!RoomTakesPart(room) || !ReadRoom(room, &floor)) continue;
    plan.rooms.push_back(std::move(floor));
    List* nodes = nullptr;
    if (!room::GetNodeList(room, &nodes)) continue;
    FloorBox box;
    for (RTInstance node : ListItems<RTInstanceRecord>(nodes))
      if (FloorBoxOf(node, &box)) plan.obstacles.push_back(box);
  }
  return plan;
}

}  // namespace tesk::actor
