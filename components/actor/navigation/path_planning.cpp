#include "path_planning.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <cstring>
#include <optional>
#include <vector>

#include "actor_frame.h"
#include "actor_vectors.h"
#include "game_link.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/core_memory.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "crowd_walking.h"
#include "degrees.h"
#include "doorway_passes.h"
#include "floor_following.h"
#include "floor_obstacles.h"
#include "path_store.h"
#include "people_circles.h"
#include "standing_place.h"
#include "tesk/game_slots.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_frame.h"
#include "vehicle_turns.h"
#include "walkable_meshes.h"
#include "wide_corners.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kDirectWidth = 0.25f;
constexpr float kLegWidth = kClearanceMargin;  // a leg's width: as far as the steering may swing off it
constexpr float kCornerRoom = 0.5f;            // how far the steering cuts inside a corner, at most
// How far a point may lie off the floor an actor can stand on and still be moved onto it.
constexpr float kReach = 2.0f;
// How far from a click a vehicle's goal is moved, to floor it fits on, before the move is said.
constexpr float kVehicleGoalMoved = 0.5f;
// How many of its lengths from its goal a trailing vehicle's way may turn onto the line it comes to
// the goal along, where it cannot turn at a corner of that line.
constexpr int kMostLeads = 4;
// How far across its line a lead may lie from where it lies on the line, and in what steps.
constexpr float kLeadReach = 0.3f;
constexpr float kLeadTolerance = 0.1f;
// The line across a turn's way on that a lead may lie on: the floor's longest through the goal within
// this many degrees of square across, sought in kLineDirections steps each way.
constexpr float kAcrossSpread = 30.0f;
constexpr int kLineDirections = 12;
// How far apart along its track the places lie that a vehicle backing out to room to turn plans on from.
constexpr float kBackOutsApart = 1.0f;
using kivo::actor::kAmbulanceDriver;
using kivo::actor::kGurneyDriver;
using kivo::actor::kOnFoot;
using kivo::actor::kUnfollowedGroup;
using kivo::actor::kWheelchairPusher;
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

bool StorePoints(RTTeskActorWrapper& w, const std::vector<PathPoint>& path) {
  auto* points = static_cast<PathPoint*>(CoreAlloc(path.size() * sizeof(PathPoint)));
  if (!points) return false;
  std::memcpy(points, path.data(), path.size() * sizeof(PathPoint));
  const PathPoint& end = path.back();
  StorePath(w, points, static_cast<uint32_t>(path.size()), RTFVector3D{end.x, end.y, end.z, end.w});
  return true;
}

// The groups of the rooms that hold the route's points, the start and the goal: the rooms the way
// keeps to where it can.
std::vector<int32_t> RouteGroups(RTInstance tree, RTInstance planner, const PlanRooms& rooms) {
  std::vector<int32_t> groups{rooms.startGroup, rooms.goalGroup};
  InstanceRef pathway;
  PathPoint* route = nullptr;
  uint32_t n = 0;
  if (!route_planner::GetPath(planner, pathway.out()) || !pathway.get() ||
      !path_follower::GetPoints(pathway.get(), &route, &n) || !route)
    return groups;
  for (uint32_t i = 0; i < n; ++i) {
    const RTFVector3D at{route[i].x, 0.0f, route[i].z, 0.0f};
    InstanceRef room;
    int32_t group = route_planner::kAllGroups;
    if (scene_tree::GetRoomByPoint(tree, &at, room.out()) && room.get() && room::GetPathfindingGroup(room.get(), &group))
      groups.push_back(group);
  }
  return groups;
}

// The nearest node, of any group and not blocked, that a straight leg from the position reaches
// without meeting a wall; null when every node lies behind one.
const RTRoutePlannerNode* NearestNodeInReach(const FloorPlan& plan, RTInstance planner, const RTFVector3D& position) {
  RTRoutePlannerNode* nodes = nullptr;
  uint32_t count = 0;
  if (!route_planner::GetAStarNodePool(planner, &nodes, &count) || !nodes) return nullptr;
  const RTRoutePlannerNode* nearest = nullptr;
  float best = 0.0f;
  for (uint32_t i = 0; i < count; ++i) {
    const float d = Vec3DistanceSquared(nodes[i].position, position);
    if (nodes[i].blocked || (nearest && d >= best) ||
        plan.WallBetween(FloorPoint(position), FloorPoint(nodes[i].position)))
      continue;
    nearest = &nodes[i];
    best = d;
  }
  return nearest;
}

// The search runs from the node nearest the position in the container's group. An actor outside
// every room starts it from the node he reaches in a clear leg, where there is one: the container he
// last stood in may have its nodes behind a wall from where he stands.
bool FindRoute(const FloorPlan& plan, RTInstance planner, const PlanRooms& rooms, const RTFVector3D& position,
               const RTFVector3D& goal) {
  const RTRoutePlannerNode* inReach = rooms.outsideEveryRoom ? NearestNodeInReach(plan, planner, position) : nullptr;
  const RTFVector3D start = inReach ? inReach->position : position;
  const int32_t startGroup = inReach ? inReach->group : rooms.startGroup;
  return route_planner::CanPathAStar(planner, start, startGroup, goal, rooms.goalGroup) ||
         route_planner::CanPathAStar(planner, start, route_planner::kAllGroups, goal, route_planner::kAllGroups);
}

// Where the way to the goal is taken for now (a vehicle parked across it, no floor wide enough), a
// walker goes to the nearest floor he reaches in the goal's room, saying so; none where he reaches
// none of it.
std::optional<FloorWay> WayIntoGoalRoom(const ActorControllerData& actor, const WalkableMesh& floor,
                                        const FloorPlan& plan, const RTTeskActorWrapper& w, const RTFVector2D& start,
                                        RTFVector3D* goal, const std::vector<int32_t>& groups) {
  const RoomFloor* room = plan.RoomHolding(FloorPoint(*goal));
  if (!room) return std::nullopt;
  std::optional<RTFVector2D> reached =
      floor.NearestReachedIn(start, FloorPoint(*goal), static_cast<size_t>(room - plan.rooms.data()));
  if (reached) reached = StandingPlace(floor, plan, *reached, w.Radius, StandingCircles(ListedActors(actor), &w));
  std::optional<FloorWay> way = reached ? floor.Way(start, *reached, groups) : std::nullopt;
  if (!way) return std::nullopt;
  RaiseFormatted(kLevelError,
                 u"RTTeskActor::PlanPath(): No way wide enough leads to <%.2f, %.2f, %.2f> for now; the actor goes to "
                 u"the nearest floor of its room he reaches, <%.2f, %.2f, %.2f>.",
                 goal->x, goal->y, goal->z, reached->x, 0.0f, reached->y);
  *goal = GroundPoint(*reached, goal->w);
  return way;
}

// A lead onto the line a trailing vehicle comes to its goal along, and the floor's way on from it to
// the goal (the goal its last point).
struct Lead {
  RTFVector2D at;
  std::vector<RTFVector2D> onward;

  // Whether p lies on the way on from the lead.
  bool Holds(const RTFVector2D& p) const {
    RTFVector2D from = at;
    for (const RTFVector2D& to : onward) {
      if (FloorBox::Segment(from, to).DistanceTo(p) < kOnTheFloor) return true;
      from = to;
    }
    return false;
  }
};

// Whether the way from p through the corners bends at none of them by more than the steering cone
// (`cone`, a cosine) lets the vehicle steer round.
bool BendsWithin(const RTFVector2D& p, const std::vector<RTFVector2D>& corners, float cone) {
  RTFVector2D before = p;
  for (size_t i = 0; i + 1 < corners.size(); ++i) {
    if (Dot(Unit(before, corners[i]), Unit(corners[i], corners[i + 1])) < cone) return false;
    before = corners[i];
  }
  return true;
}

// The point of the floor at `at` or as near it as kLeadReach across the line it lies on (`across`),
// from which the floor's way to the goal runs straight, or bends within the steering cone (`cone`, a
// cosine): a strip narrower on one part than another leaves a goal off a straight line from a lead
// on its narrow part. None where none is, and none beyond a wall: the way from there comes round
// through other rooms, its bends as gentle (from beyond Main Exam's east wall, out and round through
// its north doorway, a way searched across the level for each of the points across the line).
std::optional<Lead> LeadTo(const FloorPlan& plan, const WalkableMesh& floor, const WayBetween& between,
                           const RTFVector2D& at, const RTFVector2D& across, const RTFVector2D& goal, float cone) {
  for (float off = 0.0f; off <= kLeadReach; off += kLeadTolerance)
    for (const float side : {1.0f, -1.0f}) {
      const RTFVector2D p{at.x + across.x * off * side, at.y + across.y * off * side};
      if (!floor.OnFloor(p) || plan.WallBetween(p, goal)) continue;
      if (floor.LineClear(p, goal)) return Lead{p, {goal}};
      if (std::optional<std::vector<RTFVector2D>> way = between(p, goal); way && BendsWithin(p, *way, cone))
        return Lead{p, std::move(*way)};
    }
  return std::nullopt;
}

// How far the floor reaches from p straight along the direction, up to `most`, to a tenth of a metre:
// the sum of the halvings of `most` down to that which the floor's reach holds.
float ReachAlong(const WalkableMesh& floor, const RTFVector2D& p, const RTFVector2D& direction, float most) {
  const float clear = floor.ReachToward(p, RTFVector2D{p.x + direction.x * most, p.y + direction.y * most});
  float reached = 0.0f;
  for (float step = most; step >= kLeadTolerance; step *= 0.5f)
    if (reached + step <= clear) reached += step;
  return reached;
}

// The direction, within kAcrossSpread of `near`, of the longest straight line of the floor through p
// (both ways from it, up to `most` each): along the strip p lies in.
RTFVector2D LongestLineThrough(const WalkableMesh& floor, const RTFVector2D& p, const RTFVector2D& near, float most) {
  RTFVector2D longest = near;
  float best = -1.0f;
  for (int k = -kLineDirections; k <= kLineDirections; ++k) {
    const RTFVector2D d = Turned(near, RadiansOf(kAcrossSpread * static_cast<float>(k) / kLineDirections));
    // Measured through p or beside it (p may lie at the strip's edge, where a line along it strays off).
    float reach = 0.0f;
    for (float off = 0.0f; off <= kLeadReach; off += kLeadTolerance)
      for (const float side : {1.0f, -1.0f}) {
        const RTFVector2D q{p.x - d.y * off * side, p.y + d.x * off * side};
        if (floor.OnFloor(q))
          reach = std::max(reach, ReachAlong(floor, q, d, most) + ReachAlong(floor, q, {-d.x, -d.y}, most));
      }
    if (reach > best) {
      best = reach;
      longest = d;
    }
  }
  return longest;
}

// A vehicle's way shaped for its drive: doorways taken square on through their middles and far
// enough that what it trails behind or pushes ahead passes them straight (what it trails, before
// the steering cuts into the turn after them, where that turn still has room), every corner moved
// out of its turn, which the steering cuts, and its sharp corners and its goal moved on to where it
// has room to turn; a vehicle that trails behind its driver (a gurney) turning into floor without
// such room only where its body makes the turn among the walls and props (CornerItCannotTurn). Where
// the shortest way leaves it none, the way that keeps to floor with room to turn is shaped instead,
// its ways to and from the doorways kept to such floor too; where neither has it, the shortest way
// on which the vehicle drives round its sharp corners without room as it can (GiveRoomToTurn's
// drivingRound), or else, for a trailing vehicle, one that comes onto the line to the goal elsewhere.
// False where none has it, with the corner where the shortest has none in *caughtAt.
bool ShapeForVehicle(RTInstance tree, const RTTeskActorWrapper& w, WalkableMeshes& meshes, const WalkableMesh& floor,
                     const RTFVector2D& start, const std::vector<int32_t>& groups, std::vector<RTFVector2D>* corners,
                     RTFVector2D* caughtAt) {
  const float length = std::fabs(VehicleSegmentLength(w.VehicleMode));
  if (length == 0.0f) return true;
  const WalkableMesh* turning = meshes.MeshFor(TurningRoom(w), FloorUse::kDriving);
  const WayBetween shortestBetween = Remembering([&](const RTFVector2D& a, const RTFVector2D& b) {
    const std::optional<FloorWay> way = floor.Way(a, b, groups);
    return way ? std::optional<std::vector<RTFVector2D>>(way->corners) : std::nullopt;
  });
  const WayBetween keptToRoom = Remembering([&](const RTFVector2D& a, const RTFVector2D& b) {
    return WayKeepingRoomToTurn(meshes.plan(FloorUse::kDriving), floor, *turning, a, b, groups);
  });
  // Between two points of a way kept to floor with room to turn, such a way where one leads.
  const WayBetween roomyBetween = [&](const RTFVector2D& a, const RTFVector2D& b) {
    const std::optional<std::vector<RTFVector2D>> way = keptToRoom(a, b);
    return way ? way : shortestBetween(a, b);
  };
  // A vehicle trailing its far end behind its driver (a gurney) swings that end out as it steers, and
  // its steering cuts the turn after a doorway's pass by up to kCornerRoom: begun with the far end
  // still in the doorway, the swing would bring it, and the driver at its handles, against a jamb. So
  // its pass runs on by that much past its length where the ways on still have room to turn; else by
  // its length alone.
  const bool trails = VehicleSegmentLength(w.VehicleMode) < 0.0f;
  const float trailingCut = trails ? kCornerRoom : 0.0f;
  // What it trails swings across the corners it turns into a strip: each such turn is judged by its
  // body's own moves, once while the level stands as it is.
  const auto turnsRound = [&](const CornerTurn& turn) {
    return meshes.judgedTurns.Turns(w.VehicleMode, turn, [&] { return TurnsRoundCorner(tree, w, turn); });
  };
  // Where a way has no room to turn: the corner, and its turn where that was judged.
  struct Caught {
    RTFVector2D at{};
    std::optional<CornerTurn> turn;
  };
  const float cone = std::cos(RadiansOf(std::fabs(w.SteeringConstraint)));
  const auto shaped = [&](std::vector<RTFVector2D>* way, const WayBetween& between, bool drivingRound,
                          Caught* caught) {
    const auto runningOn = [&](float runOn) {
      std::vector<RTFVector2D> tried =
          WidenCorners(floor, start, SquareThroughDoorways(floor, start, *way, length, runOn, between), kCornerRoom, cone);
      if (!GiveRoomToTurn(w, floor, turning, start, drivingRound, &tried, &caught->at)) return false;
      if (trails)
        if (const std::optional<CornerTurn> stuck = CornerItCannotTurn(w, turning, start, tried, turnsRound)) {
          *caught = Caught{stuck->corner, stuck};
          return false;
        }
      *way = std::move(tried);
      return true;
    };
    return runningOn(trailingCut) || (trailingCut > 0.0f && runningOn(0.0f));
  };
  std::vector<RTFVector2D> shortest = *corners;
  Caught caught;
  if (shaped(&shortest, shortestBetween, false, &caught)) {
    *corners = std::move(shortest);
    return true;
  }
  Caught caughtAgain;
  std::optional<std::vector<RTFVector2D>> roomy = turning ? keptToRoom(start, corners->back()) : std::nullopt;
  if (roomy && shaped(&*roomy, roomyBetween, false, &caughtAgain)) {
    *corners = std::move(*roomy);
    return true;
  }
  // Where neither has room to turn at a sharp corner, the shortest way on which the vehicle drives
  // round such a corner as it can, coming soon after it to room to turn.
  std::vector<RTFVector2D> drivenRound = *corners;
  if (shaped(&drivenRound, shortestBetween, true, &caughtAgain)) {
    *corners = std::move(drivenRound);
    return true;
  }
  // A sharp corner it cannot turn leaves what it trails (a gurney) another way to the goal: along the
  // line the corner turns onto, or across it (a strip the corner's way crosses), from a lead on that
  // line a length or a few off the goal, on either side: over the goal's far side and back (the
  // corner too near the goal for what it trails to come straight behind it), or through the corner
  // straight, from where the way to the lead turns onto the line elsewhere (a strip entered at its
  // other end). Without a turn judged, the line is the one from the corner to the goal.
  const RTFVector2D goalAt = corners->back();
  if (trails && Apart(caught.at, goalAt) >= kOnTheFloor) {
    std::vector<RTFVector2D> lines{caught.turn ? caught.turn->onward[0].heading : Unit(caught.at, goalAt)};
    if (caught.turn)
      lines.push_back(LongestLineThrough(floor, goalAt, {-lines[0].y, lines[0].x}, length * kMostLeads));
    for (const RTFVector2D& along : lines)
      for (int k = 1; k <= kMostLeads; ++k)
        for (const float side : {1.0f, -1.0f}) {
          const float by = side * length * static_cast<float>(k);
          const std::optional<Lead> lead =
              LeadTo(meshes.plan(FloorUse::kDriving), floor, shortestBetween,
                     {goalAt.x + along.x * by, goalAt.y + along.y * by}, {-along.y, along.x}, goalAt, cone);
          std::optional<std::vector<RTFVector2D>> fromLead = lead ? shortestBetween(start, lead->at) : std::nullopt;
          if (!fromLead) continue;
          fromLead->insert(fromLead->end(), lead->onward.begin(), lead->onward.end());
          // Ways found again on it (to and from the doorways it takes square on) keep to the lead.
          const WayBetween viaLead = [&](const RTFVector2D& a, const RTFVector2D& b) {
            if (Apart(b, goalAt) >= kOnTheFloor || lead->Holds(a)) return shortestBetween(a, b);
            std::optional<std::vector<RTFVector2D>> way = shortestBetween(a, lead->at);
            if (way) way->insert(way->end(), lead->onward.begin(), lead->onward.end());
            return way;
          };
          if (shaped(&*fromLead, viaLead, true, &caughtAgain)) {
            *corners = std::move(*fromLead);
            return true;
          }
        }
  }
  *caughtAt = caught.at;
  return false;
}

// The vehicle's way shaped for its drive from where it stands (ShapeForVehicle); where none has room
// to turn, one that backs out along its track to room to turn first and goes on from there (a gurney
// facing along a strip it has no way out of ahead): from the nearest such room it comes to, else from
// farther ones kBackOutsApart apart (in a crossing of two strips the room may be none to turn onto the
// way on). False, said, where neither has.
bool ShapeDrive(RTInstance tree, const RTTeskActorWrapper& w, WalkableMeshes& meshes, const WalkableMesh& floor,
                const RTFVector2D& start, const std::vector<int32_t>& groups, std::vector<RTFVector2D>* corners,
                const RTFVector3D& goal) {
  RTFVector2D caughtAt{};
  if (ShapeForVehicle(tree, w, meshes, floor, start, groups, corners, &caughtAt)) return true;
  const std::vector<TrackPoint> backOut = BackOutWay(w, meshes.MeshFor(TurningRoom(w), FloorUse::kDriving));
  std::optional<RTFVector2D> tried;
  for (const TrackPoint& point : backOut) {
    if (!point.roomToTurn || Apart(point.at, start) < kOnTheFloor || (tried && Apart(point.at, *tried) < kBackOutsApart))
      continue;
    tried = point.at;
    // The path backs along the floor's way there, which its track keeps to.
    const std::optional<FloorWay> back = floor.Way(start, point.at, groups);
    const std::optional<FloorWay> on = back ? floor.Way(point.at, corners->back(), groups) : std::nullopt;
    if (!on) continue;
    std::vector<RTFVector2D> onward = on->corners;
    RTFVector2D caughtOnward{};
    if (!ShapeForVehicle(tree, w, meshes, floor, point.at, groups, &onward, &caughtOnward)) continue;
    *corners = back->corners;
    corners->insert(corners->end(), onward.begin(), onward.end());
    return true;
  }
  RaiseFormatted(kLevelError,
                 u"RTTeskActor::PlanPath(): The vehicle would have no room to turn at <%.2f, %.2f, %.2f> on its way "
                 u"to <%.2f, %.2f, %.2f>.",
                 caughtAt.x, 0.0f, caughtAt.y, goal.x, goal.y, goal.z);
  return false;
}

// Where and how a plan was asked: what a stored path's move starts from.
struct PlanStart {
  RTFVector3D position;
  RTFVector3D heading;
  int32_t kind;
};

// Stores the path, its move starting from where the plan was asked; a walker's crowd takes the way's
// corridor, or, without one, finds his legs as he goes. Nothing of the actor changes before: a plan
// refused leaves a move under way going on.
bool Store(const ActorControllerData& actor, RTTeskActorWrapper& w, const PlanStart& start,
           const std::vector<PathPoint>& path, const std::optional<FloorWay>& way) {
  if (!StorePoints(w, path)) return false;
  if (!w.Moving) {
    w.Velocity = RTFVector3D{};
    w.Steering = RTFVector3D{};
    w.Acceleration = RTFVector3D{};
    w.SmoothedSteering = RTFVector3D{};
  }
  w.MoveStartPosition = start.position;
  w.MoveStartHeading = start.heading;
  w.BrakeAtGoal = 1;
  w.PlanKind = start.kind;
  if (w.VehicleMode != kOnFoot) w.PlanPathOption = 1;
  if (actor.crowds && UseOf(w) == FloorUse::kWalking) {
    if (way)
      actor.crowds->GiveWay(w, way->polygons, way->corners.back());
    else
      actor.crowds->DropWay(w);
  }
  return true;
}

// How near the shape (a step, or a point as a box of no size) comes to a wall or a prop of the plan.
float NearestShape(const FloorPlan& plan, const FloorBox& shape) {
  float nearest = FLT_MAX;
  for (const RoomFloor& room : plan.rooms)
    for (size_t e = 0; e < room.outline.size(); ++e) {
      const FloorSegment edge = room.EdgeFrom(e);
      if (room.walls[e]) nearest = std::min(nearest, Distance(shape, FloorBox::Segment(edge.a, edge.b)));
    }
  for (const FloorBox& box : plan.obstacles) nearest = std::min(nearest, Distance(shape, box));
  return nearest;
}

// Whether an actor's step from where he stands onto the floor keeps his body off every wall and
// prop: it comes no nearer one than his radius, or than he stands already.
bool StepKeepsClear(const FloorPlan& plan, const RTFVector2D& from, const RTFVector2D& to, float radius) {
  FloorBox here;
  here.centre = from;
  const float standing = NearestShape(plan, here);
  return NearestShape(plan, FloorBox::Segment(from, to)) >= std::min(radius, standing) - kOnTheFloor;
}

RTSuccess RefuseNoRoomAtGoal(const RTFVector3D& goal) {
  RaiseFormatted(kLevelError, u"RTTeskActor::PlanPath(): Unable to get room at the goal position <%.2f, %.2f, %.2f>.",
                 goal.x, goal.y, goal.z);
  return kRTFailure;
}

// Whether the goal lies in the box of the node the actor is headed for, which his walk may enter.
bool InTargetNode(const RTTeskActorWrapper& w, const RTFVector3D& goal, float clearance) {
  FloorBox box;
  return w.TargetNode && ObstacleBoxOf(w.TargetNode, nullptr, &box) && box.Grown(clearance).Holds(FloorPoint(goal));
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
  // The plan runs on the floor the actor's width can stand on, as the level stands now; a goal off
  // it is moved onto it (onto floor he reaches where that lies as near as any: GoalOnFloor), and a
  // walker's off the doorways and clear of the people standing.
  if (!actor.walkableMeshes) return kRTFailure;
  FollowFloorPlan(actor, w);
  WalkableMeshes& meshes = *actor.walkableMeshes;
  const FloorPlan& plan = meshes.plan(UseOf(w));
  const float clearance = ClearanceOf(w);
  const WalkableMesh* floor = meshes.MeshFor(w);
  if (!floor) return kRTFailure;
  const bool walker = UseOf(w) == FloorUse::kWalking;
  const RTFVector3D asked = *goal;
  const RoomFloor* goalRoom = plan.RoomHolding(FloorPoint(*goal));
  if (!goalRoom) return RefuseNoRoomAtGoal(*goal);
  const std::optional<RTFVector2D> startOnFloor = floor->NearestInItsRoom(plan, FloorPoint(position), kReach);
  // Between two rooms, one of them walled all round, no way leads whatever the width, nor whatever
  // floor lies near the goal.
  const RoomFloor* startRoom = startOnFloor ? plan.RoomHolding(*startOnFloor) : nullptr;
  const auto walled = [&](const RoomFloor* room) {
    return !plan.HasDoorway(static_cast<size_t>(room - plan.rooms.data()));
  };
  if (startRoom && startRoom != goalRoom && (walled(startRoom) || walled(goalRoom))) {
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): No doorway leads from the actor's room into that of <%.2f, %.2f, %.2f>.",
                   goal->x, goal->y, goal->z);
    return kRTFailure;
  }
  std::optional<RTFVector2D> goalOnFloor =
      floor->GoalOnFloor(plan, startOnFloor.value_or(FloorPoint(position)), FloorPoint(*goal), kReach);
  // A walker's goal where he may not stand (off the floor, in a doorway, or where people stand) is
  // none he walks to: he goes to the nearest place of its room where he may, a hair inside the
  // floor's edge.
  bool standable = true;
  if (goalOnFloor && walker) {
    const RTFVector2D near = Apart(*goalOnFloor, FloorPoint(*goal)) < kOnTheFloor ? *goalOnFloor : FloorPoint(*goal);
    const std::optional<RTFVector2D> place =
        StandingPlace(*floor, plan, near, w.Radius, StandingCircles(ListedActors(actor), &w));
    standable = place.has_value();
    if (place) goalOnFloor = place;
  }
  if (!goalOnFloor) {
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): No floor the actor can stand on lies within %.1f of the goal position "
                   u"<%.2f, %.2f, %.2f>.",
                   kReach, goal->x, goal->y, goal->z);
    return kRTFailure;
  }
  if (!walker && Apart(*goalOnFloor, FloorPoint(*goal)) > kVehicleGoalMoved)
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): The vehicle does not fit at <%.2f, %.2f, %.2f>; it goes to the nearest "
                   u"floor it fits on, <%.2f, %.2f, %.2f>.",
                   goal->x, goal->y, goal->z, goalOnFloor->x, goal->y, goalOnFloor->y);
  if (Apart(*goalOnFloor, FloorPoint(*goal)) >= kOnTheFloor) *goal = GroundPoint(*goalOnFloor, goal->w);
  if (!startOnFloor) {
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): No floor the actor can stand on lies within %.1f of his position "
                   u"<%.2f, %.2f, %.2f>.",
                   kReach, position.x, position.y, position.z);
    return kRTFailure;
  }
  if (!scene_tree::GetRoomByPoint(tree.get(), goal, rooms.goal.out())) return RefuseNoRoomAtGoal(*goal);
  room::GetPathfindingGroup(rooms.goal.get(), &rooms.goalGroup);

  const PlanStart start{position, Row(*root, kForwardRow), kind};

  // An actor off the floor steps onto it first: never through a wall, as he might from outside every
  // room, where the nearest floor lies beyond one.
  const bool onFloor = Apart(*startOnFloor, FloorPoint(position)) < kOnTheFloor;
  if (!onFloor && plan.WallBetween(FloorPoint(position), *startOnFloor)) {
    RaiseFormatted(kLevelError, u"RTTeskActor::PlanPath(): The route to <%.2f, %.2f, %.2f> would cross a wall.",
                   goal->x, goal->y, goal->z);
    return kRTFailure;
  }
  // Nor past a prop nearer than his body fits, as out of a corner that a prop closes narrower than his
  // clearance.
  if (!onFloor && !StepKeepsClear(plan, FloorPoint(position), *startOnFloor, w.Radius)) {
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): The actor's step onto the floor at <%.2f, %.2f, %.2f> would pass a wall "
                   u"or a prop nearer than his body fits.",
                   startOnFloor->x, 0.0f, startOnFloor->y);
    return kRTFailure;
  }
  std::vector<PathPoint> path{PointOf(position, kDirectWidth)};
  // A vehicle's way is always planned, its turns shaped; a walker's goes straight where nothing is in it.
  const bool straight = w.VehicleMode == kOnFoot && !w.PlanPathOption;
  if (onFloor && standable && straight && floor->LineClear(FloorPoint(position), *goalOnFloor)) {
    path.push_back(PointOf(*goal, kDirectWidth));
    return Store(actor, w, start, path, floor->Way(*startOnFloor, *goalOnFloor, {})) ? kRTSuccess : kRTFailure;
  }

  InstanceRef planner;
  // A driver's graph follows its vehicle's zone.
  const int32_t zone = w.Vehicle ? static_cast<int32_t>(w.Vehicle->zone) : kNoZone;
  const int32_t chosen = PathfindingKind(kind, w.VehicleMode, zone, rooms.defaultKind);
  if (!actor.game || !game::call::GetPathfindingObject(actor.game, chosen, planner.out()) || !planner.get()) {
    RaiseFormatted(kLevelError, u"RTTeskActor::PlanPath(): The game has no pathfinding graph of kind %d.", chosen);
    return kRTFailure;
  }
  if (!FindRoute(plan, planner.get(), rooms, position, *goal)) {
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): No route of the pathfinding graph of kind %d leads to <%.2f, %.2f, %.2f>.",
                   chosen, goal->x, goal->y, goal->z);
    return kRTFailure;
  }
  const std::vector<int32_t> groups = RouteGroups(tree.get(), planner.get(), rooms);
  std::optional<FloorWay> way = standable ? floor->Way(*startOnFloor, *goalOnFloor, groups) : std::nullopt;
  if (!way && walker) way = WayIntoGoalRoom(actor, *floor, plan, w, *startOnFloor, goal, groups);
  if (!way) {
    RaiseFormatted(kLevelError, u"RTTeskActor::PlanPath(): No way wide enough for the actor leads to <%.2f, %.2f, %.2f>.",
                   goal->x, goal->y, goal->z);
    return kRTFailure;
  }
  std::vector<RTFVector2D> corners = way->corners;
  if (!walker && !ShapeDrive(tree.get(), w, meshes, *floor, *startOnFloor, groups, &corners, *goal)) return kRTFailure;
  *goal = GroundPoint(corners.back(), goal->w);
  path.front().width = kLegWidth;
  if (!onFloor) path.push_back(PointOf(GroundPoint(*startOnFloor, position.w), kLegWidth));
  for (const RTFVector2D& corner : corners) path.push_back(PointOf(GroundPoint(corner, goal->w), kLegWidth));
  if (InTargetNode(w, asked, clearance)) {
    path.push_back(PointOf(asked, kLegWidth));
    *goal = asked;
  }
  return Store(actor, w, start, path, way) ? kRTSuccess : kRTFailure;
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
