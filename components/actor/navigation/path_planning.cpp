#include "path_planning.h"

#include <cstring>
#include <vector>

#include "actor_frame.h"
#include "actor_vectors.h"
#include "game_link.h"
#include "ground_sweep.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/core_memory.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "obstacle_detours.h"
#include "path_store.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"
#include "wall_crossing.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kDirectWidth = 0.25f;
using kivo::actor::kAmbulanceDriver;
using kivo::actor::kGurneyDriver;
using kivo::actor::kOnFoot;
using kivo::actor::kUnfollowedGroup;
using kivo::actor::kWheelchairPusher;
constexpr int32_t kOwnKind = -1;
constexpr int32_t kNoZone = -1;
constexpr int32_t kZoneKinds[] = {2, 6, 7};

// The rooms and groups a plan runs between; the rooms are held until the plan ends. An actor that no
// room holds keeps the room he last stood in as his container.
struct PlanRooms {
  InstanceRef container;
  InstanceRef goal;
  int32_t startGroup = route_planner::kAllGroups;
  int32_t goalGroup = route_planner::kAllGroups;
  int32_t defaultKind = 0;
  bool outsideEveryRoom = false;
};

PathPoint PointOf(const RTFVector3D& v, float width) { return PathPoint{v.x, v.y, v.z, v.w, width}; }

void DropPath(RTTeskActorWrapper& w) {
  w.PathPointCount = 0;
  CoreFree(w.PathPoints);
  w.PathPoints = nullptr;
}

// Whether nothing stands between the position and the goal: the actor's sphere swept along the
// ground from one to the other meets nothing short of the goal. Only tested when the goal's room
// is the container or reachable from it; otherwise the line counts as blocked.
bool StraightLineClear(RTInstance tree, const PlanRooms& rooms, const RTTeskActorWrapper& w,
                       const RTFVector3D& position, const RTFVector3D& goal) {
  RTBool reachable = rooms.container.get() == rooms.goal.get();
  if (!reachable) room::IsRoomReachable(rooms.container.get(), rooms.goal.get(), &reachable);
  if (!reachable) return false;
  InstanceRef hitNode;
  const GroundSweep s = SweepActorSphere(tree, rooms.container.get(), w, position, goal, hitNode.out());
  if (!s.hit) return true;
  const RTFVector3D reach{s.move.x * s.distance, s.move.y * s.distance, s.move.z * s.distance, 0.0f};
  return Vec3LengthSquared(reach) >= Vec3DistanceSquared(position, goal);
}

// The direct path of two nodes from the position to the goal.
bool StoreDirectPath(RTTeskActorWrapper& w, const RTFVector3D& position, const RTFVector3D& goal) {
  auto* points = static_cast<PathPoint*>(CoreAlloc(2 * sizeof(PathPoint)));
  if (!points) return false;
  points[0] = PointOf(position, kDirectWidth);
  points[1] = PointOf(goal, kDirectWidth);
  StorePath(w, points, 2, goal);
  return true;
}

RTFVector3D Spot(const PathPoint& p) { return RTFVector3D{p.x, p.y, p.z, p.w}; }

// The planner's route joined to the position and the goal: the position, the route's points, the
// goal. The route's first point gives way to the position where the line from the position to the
// point after it is clear (it crosses no wall and runs into no obstacle), then its last point to the
// goal where the line from the point before it is (a route of one point gives way to both where the
// position sees the goal); node 0 keeps the width of the route's first point and the goal that of
// its last. The path is then kept out of the obstacles (KeepOutOfObstacles), which may end it short
// of the goal, where its goal then stands. A path one of whose legs would still cross a wall is
// refused (false, with a message), as is a route whose points cannot be read or copied.
bool StoreRoute(RTInstance tree, const ObstacleField& obstacles, RTTeskActorWrapper& w, RTInstance planner,
                const RTFVector3D& position, const RTFVector3D& goal) {
  InstanceRef pathway;
  PathPoint* route = nullptr;
  uint32_t n = 0;
  if (!route_planner::GetPath(planner, pathway.out()) || !pathway.get() ||
      !path_follower::GetPoints(pathway.get(), &route, &n) || !route || n == 0)
    return false;
  std::vector<PathPoint> path;
  path.reserve(n + 2);
  path.push_back(PointOf(position, route[0].width));
  path.insert(path.end(), route, route + n);
  path.push_back(PointOf(goal, route[n - 1].width));
  const auto giveWay = [&](size_t i) {
    if (WallBetween(tree, Spot(path[i - 1]), Spot(path[i + 1])) ||
        obstacles.EntryAlong(FloorPoint(path[i - 1]), FloorPoint(path[i + 1])))
      return;
    path.erase(path.begin() + static_cast<std::ptrdiff_t>(i));
  };
  giveWay(1);
  if (path.size() > 2) giveWay(path.size() - 2);
  KeepOutOfObstacles(obstacles, &path);
  for (size_t i = 1; i < path.size(); ++i)
    if (WallBetween(tree, Spot(path[i - 1]), Spot(path[i]))) {
      RaiseFormatted(kLevelError, u"RTTeskActor::PlanPath(): The route to <%.2f, %.2f, %.2f> would cross a wall.",
                     goal.x, goal.y, goal.z);
      return false;
    }
  auto* points = static_cast<PathPoint*>(CoreAlloc(path.size() * sizeof(PathPoint)));
  if (!points) return false;
  std::memcpy(points, path.data(), path.size() * sizeof(PathPoint));
  StorePath(w, points, static_cast<uint32_t>(path.size()), Spot(path.back()));
  return true;
}

// The nearest node, of any group and not blocked, that a straight leg from the position reaches
// without meeting a wall; null when every node lies behind one.
const RTRoutePlannerNode* NearestNodeInReach(RTInstance tree, RTInstance planner, const RTFVector3D& position) {
  RTRoutePlannerNode* nodes = nullptr;
  uint32_t count = 0;
  if (!route_planner::GetAStarNodePool(planner, &nodes, &count) || !nodes) return nullptr;
  const RTRoutePlannerNode* nearest = nullptr;
  float best = 0.0f;
  for (uint32_t i = 0; i < count; ++i) {
    const float d = Vec3DistanceSquared(nodes[i].position, position);
    if (nodes[i].blocked || (nearest && d >= best) || WallBetween(tree, position, nodes[i].position)) continue;
    nearest = &nodes[i];
    best = d;
  }
  return nearest;
}

// The search runs from the node nearest the position in the container's group. An actor outside
// every room starts it from the node he reaches in a clear leg, where there is one: the container he
// last stood in may have its nodes behind a wall from where he stands.
bool FindRoute(RTInstance tree, RTInstance planner, const PlanRooms& rooms, const RTFVector3D& position,
               const RTFVector3D& goal) {
  const RTRoutePlannerNode* inReach = rooms.outsideEveryRoom ? NearestNodeInReach(tree, planner, position) : nullptr;
  const RTFVector3D start = inReach ? inReach->position : position;
  const int32_t startGroup = inReach ? inReach->group : rooms.startGroup;
  return route_planner::CanPathAStar(planner, start, startGroup, goal, rooms.goalGroup) ||
         route_planner::CanPathAStar(planner, start, route_planner::kAllGroups, goal, route_planner::kAllGroups);
}

}  // namespace

int32_t PathfindingKind(int32_t callerKind, uint32_t vehicleMode, int32_t vehicleZone, int32_t roomKind) {
  if (callerKind != kOwnKind) return callerKind;
  switch (vehicleMode) {
    case kGurneyDriver:
    case kWheelchairPusher:
      return vehicleZone >= 0 && vehicleZone < 3 ? kZoneKinds[vehicleZone] : roomKind;
    case kUnfollowedGroup:
      return 3;
    case kAmbulanceDriver:
      return 5;
    default:
      return roomKind;
  }
}

RTSuccess PlanPath(RTInstance, const ActorControllerData& actor, RTTeskActorWrapper& w, RTFVector3D* goal,
                   int32_t kind) {
  goal->y = 0.0f;
  const RTFMatrix4x4* root = nullptr;
  PlanRooms rooms;
  if (!scene_node::GetLocalMatrix(w.RootNode, &root) ||
      !tesk_scene_node::GetNodeRoom(w.RootNode, rooms.container.out()) || !rooms.container.get()) {
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): Actor did not have a container room in order to start pathfinding.");
    return kRTFailure;
  }
  const RTFVector3D position = Row(*root, kPositionRow);
  const InstanceRef tree = SceneTreeOf(actor);
  if (!tree.get()) return kRTFailure;
  InstanceRef under;
  rooms.outsideEveryRoom = !scene_tree::GetRoomByPoint(tree.get(), &position, under.out());
  if (rooms.outsideEveryRoom)
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): The current actor position of <%.2f, %.2f, %.2f> is not in a valid room.",
                   position.x, position.y, position.z);
  under.Reset();
  room::GetPathfindingGroup(rooms.container.get(), &rooms.startGroup);
  room::GetDefaultPathfindingKind(rooms.container.get(), &rooms.defaultKind);
  // A goal in an obstacle is moved beside it; one with no free floor beside it is refused.
  const ObstacleField obstacles(tree.get(), w, position);
  if (!FreePoint(obstacles, goal)) {
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): The goal position <%.2f, %.2f, %.2f> lies in an obstacle with no free "
                   u"floor beside it.",
                   goal->x, goal->y, goal->z);
    return kRTFailure;
  }
  if (!scene_tree::GetRoomByPoint(tree.get(), goal, rooms.goal.out())) {
    RaiseFormatted(kLevelError, u"RTTeskActor::PlanPath(): Unable to get room at the goal position <%.2f, %.2f, %.2f>.",
                   goal->x, goal->y, goal->z);
    return kRTFailure;
  }
  room::GetPathfindingGroup(rooms.goal.get(), &rooms.goalGroup);

  if (!w.Moving) {
    w.Velocity = RTFVector3D{};
    w.Steering = RTFVector3D{};
    w.Acceleration = RTFVector3D{};
    w.SmoothedSteering = RTFVector3D{};
  }
  w.MoveStartPosition = position;
  w.MoveStartHeading = Row(*root, kForwardRow);
  w.BrakeAtGoal = 1;
  DropPath(w);
  if (w.VehicleMode != kOnFoot) w.PlanPathOption = 1;

  if (StraightLineClear(tree.get(), rooms, w, position, *goal) && !w.PlanPathOption)
    return StoreDirectPath(w, position, *goal) ? kRTSuccess : kRTFailure;

  InstanceRef planner;
  // A driver's graph follows its vehicle's zone.
  const int32_t zone = w.Vehicle ? static_cast<int32_t>(w.Vehicle->zone) : kNoZone;
  const int32_t chosen = PathfindingKind(kind, w.VehicleMode, zone, rooms.defaultKind);
  if (!actor.game || !game::call::GetPathfindingObject(actor.game, chosen, planner.out()) || !planner.get())
    return kRTFailure;
  if (!FindRoute(tree.get(), planner.get(), rooms, position, *goal)) return kRTFailure;
  return StoreRoute(tree.get(), obstacles, w, planner.get(), position, *goal) ? kRTSuccess : kRTFailure;
}

RTSuccess ReplanPath(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  RTTeskActorWrapper* w = WrapperOf(self, object);
  if (!w) return kRTFailure;
  RTFVector3D goal = w->Goal;
  const RTSuccess planned = PlanPath(self, *StateOf(self), *w, &goal, kOwnKind);
  if (result) result->value.number = planned ? 1 : 0;
  return kRTSuccess;
}

RTSuccess FindActorsNearPoint(RTInstance self, const ActorControllerData& actor, const RTFVector3D& point, float radius,
                              List* found) {
  const InstanceRef tree = SceneTreeOf(actor);
  List* nodes = nullptr;
  if (!tree.get() || !scene_tree::QTQueryRadiusByPoint(tree.get(), &point, radius, &nodes) || !nodes) return kRTFailure;
  bool any = false;
  for (RTInstance node : ListItems<RTInstanceRecord>(nodes)) {
    void* object = nullptr;
    RTTeskActorWrapper* other =
        tesk_scene_node::GetScriptObject(node, &object) && object ? WrapperOf(self, object) : nullptr;
    const RTFMatrix4x4* world = nullptr;
    ListLink* listed = nullptr;
    if (!other || !scene_node::GetWorldMatrix(node, &world) || ListFind(found, other, &listed, nullptr)) continue;
    const float reach = radius + other->Radius;
    if (Vec3DistanceSquared(Row(*world, kPositionRow), point) < reach * reach && ListAppend(found, other)) any = true;
  }
  return any ? kRTSuccess : kRTFailure;
}

}  // namespace tesk::actor
