/*
 * Script methods that build, start and read an actor's path. MoveTo makes the path, either from a
 * script list handed to StorePath or by PlanPath toward a scattered goal, but never starts the
 * actor. FinalizePath then measures it, may turn the actor toward the second node and sets it
 * moving; StartMoving resumes a kept path. Both go through BeginMove, which restarts the headway,
 * the move bound and the walk's start time. The readers report Moving, the node count and single
 * nodes from the wrapper's PathPoints.
 */
#include "path_methods.h"

#include "actor_control.h"
#include "actor_frame.h"
#include "actor_random.h"
#include "crowd_walking.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/core_memory.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/raise.h"
#include "kivo/support/vector.h"
#include "path_geometry.h"
#include "path_planning.h"
#include "path_store.h"
#include "steering.h"
#include "tesk/game_slots.h"
#include "varno/scripting_calls.h"
#include "walk_ending.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;
namespace scripting = varno::scripting;

// A vector3 carries no width, so every point from a script list gets this one.
constexpr float kListedWidth = 0.25f;
constexpr float kNearOrigin = 1.0f;
using kivo::actor::kOnFoot;

RTFVector3D RootTranslation(const RTTeskActorWrapper& w) {
  const RTFMatrix4x4* local = nullptr;
  return scene_node::GetLocalMatrix(w.RootNode, &local) ? Row(*local, kPositionRow) : RTFVector3D{};
}

// Only x and z are tested, strictly: a goal of (0.5, 10, -0.9) is refused, while (1, 0, 0) passes.
bool NearOrigin(const RTFVector3D& goal) {
  return -kNearOrigin < goal.x && goal.x < kNearOrigin && -kNearOrigin < goal.z && goal.z < kNearOrigin;
}

// The points of a script list as path points, in a new core array; null (reported) when an element
// is not a vector3 or memory runs out.
PathPoint* ReadPointList(const ActorControllerData& actor, scripting::List list, uint32_t count) {
  // MoveTo calls this only with count above 0. On success the array passes to StorePath; on any
  // failure it is freed here.
  auto* points = static_cast<PathPoint*>(CoreAlloc(sizeof(PathPoint) * count));
  if (!points) return nullptr;
  for (uint32_t i = 0; i < count; ++i) {
    varno::RTVarnoConstantValue* element = nullptr;
    // A null element or a vector3 element with no vector behind it fails the same way as a wrong
    // type.
    if (!scripting::ListRetrieveElementN(actor.script, list, i, &element) || !element ||
        element->type != varno::kTypeVector3 || !element->value.vector) {
      RaiseFormatted(kLevelError,
                     u"RTTeskActor::MoveTo(): element %u of the point list is not a vector3; the path is kept", i);
      CoreFree(points);
      return nullptr;
    }
    const RTFVector3D& v = *element->value.vector;
    // The point's fourth float is kept as its w.
    points[i] = PathPoint{v.x, v.y, v.z, v.w, kListedWidth};
  }
  return points;
}

// The list's points replace the path whole, its last point the goal; false (the old path kept) when
// they cannot be read.
bool TakePointList(const ActorControllerData& actor, RTTeskActorWrapper& w, scripting::List list, uint32_t count) {
  PathPoint* points = ReadPointList(actor, list, count);
  if (!points) return false;
  // count is at least 1 here, so the last point exists.
  const PathPoint& last = points[count - 1];
  StorePath(w, points, count, RTFVector3D{last.x, last.y, last.z, last.w});
  w.PlanKind = kOwnKind;
  // The crowd, when there is one, drops this wrapper's way once its path is replaced.
  if (actor.crowds) actor.crowds->DropWay(w);
  return true;
}

// A move starts: its headway measured and its bound set afresh, and the walk timed from now (the
// walking step stops a walker short of its end once the time a walk of its path takes has passed
// since its start).
void BeginMove(const ActorControllerData& actor, RTTeskActorWrapper& w) {
  RestartHeadway(w);
  BeginMoveBound(w);
  // Without a game, MoveStartTime keeps its previous value.
  if (actor.game) game::call::GetGameTimeC(actor.game, &w.MoveStartTime);
}

uint32_t ListCount(const ActorControllerData& actor, scripting::List list) {
  uint32_t count = 0;
  // A null list, a missing script or a failed count all give 0, which sends MoveTo down the
  // planning branch.
  if (!list || !actor.script || !scripting::ListGetElementCount(actor.script, list, &count)) return 0;
  return count;
}

// Plans toward the goal, scattered on the ground by the radius in a random direction.
bool PlanTowardGoal(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, const RTFVector3D& goal,
                    float radius, int32_t kind) {
  RTFVector3D target = goal;
  // With radius 0 the goal is used untouched. Otherwise, for goal (10, 3, 5), radius 2 and
  // direction (1, 0, 0), the target is (12, 0, 5) with the goal's w: the scattered target always
  // has y 0.
  if (radius != 0.0f) {
    RTFVector3D d{};
    RandomDirectionXZ(&d);
    target = RTFVector3D{goal.x + d.x * radius, 0.0f, goal.z + d.z * radius, goal.w};
  }
  return PlanPath(self, actor, w, &target, kind) != 0;
}

}  // namespace

RTSuccess MoveTo(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  RTTeskActorWrapper* w = WrapperOf(self, object);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const RTFVector3D* goal = read.Vector(0);
  // Every refusal below leaves the result at the 0 written next.
  if (!w || !goal || !result) return kRTFailure;
  const ActorControllerData& actor = *StateOf(self);
  result->value.number = 0;
  if (NearOrigin(*goal)) {
    const RTFVector3D at = RootTranslation(*w);
    RaiseFormatted(kLevelError,
                   u"RTTeskActor::PlanPath(): The goal position doesn't seem right?  goal = <%.2f, %.2f, %.2f>, "
                   u"position = <%.2f, %.2f, %.2f>",
                   goal->x, goal->y, goal->z, at.x, at.y, at.z);
    return kRTFailure;
  }
  // The plan reads the option; a refused goal leaves the move under way as it was.
  const uint32_t reverse = w->MoveReverse, option = w->PlanPathOption;
  w->MoveReverse = read.Integer(1).value_or(0) != 0;
  w->PlanPathOption = static_cast<uint32_t>(read.Integer(3).value_or(0));
  // The list argument is read a second time by TakePointList; when it has points, the scatter
  // radius and planning argument are never read.
  const uint32_t points = ListCount(actor, read.List(4));
  const bool made = points > 0 ? TakePointList(actor, *w, read.List(4), points)
                               : PlanTowardGoal(self, actor, *w, *goal, read.Real(2).value_or(0.0f),
                                                read.Integer(5).value_or(-1));
  // A path not made still returns success; the script sees the refusal only as result 0.
  if (!made) {
    w->MoveReverse = reverse;
    w->PlanPathOption = option;
    return kRTSuccess;
  }
  result->value.number = 1;
  // Moving is not set here; FinalizePath or StartMoving does that.
  w->LookAtClosestPending = 0;
  w->CanMove = 1;
  return kRTSuccess;
}

RTSuccess FinalizePath(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  RTTeskActorWrapper* w = WrapperOf(self, object);
  if (!w) return kRTFailure;
  ActorControllerData& actor = *StateOf(self);
  // The length is measured even when the path is empty, and BeginMove below runs either way.
  w->PathLength = PathTotalLength(*w);
  if (w->PathPoints && w->PathPointCount > 0) {
    // A path of one node has no second node to turn to; the walking step then stops the actor.
    if (HasPathSegment(*w) && w->VehicleMode == kOnFoot) {
      const RTFVector3D second = PathNodeAt(*w, 1);
      if (!w->Moving) {
        // Standing: the look request waits, and the Moving set below starts the walk.
        LookAtPointC(self, w, &second);
      } else if (!IsWithinSteeringCone(*w, w->SteeringConstraint, second)) {
        LookAtPointC(self, w, &second);
        // StopMovingC clears Moving and MoveAnimation and stops the actor; the Moving set just
        // below turns Moving back on while MoveAnimation stays 0.
        StopMovingC(self, w);
      }
    }
    w->Moving = 1;
  }
  BeginMove(actor, *w);
  return kRTSuccess;
}

RTSuccess StartMoving(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return OnWrapper(self, object, [self](RTTeskActorWrapper& w) {
    // An empty path changes nothing and still counts as handled.
    if (w.PathPointCount == 0) return;
    w.Moving = 1;
    w.MoveAnimation = 1;
    BeginMove(*StateOf(self), w);
  });
}

RTSuccess StopMoving(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return StopMovingC(self, WrapperOf(self, object));
}

RTSuccess Moving(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    if (result) result->value.number = static_cast<int32_t>(w.Moving);
  });
}

RTSuccess GetNumPathNodes(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    if (result) result->value.number = static_cast<int32_t>(w.PathPointCount);
  });
}

RTSuccess GetPathNodeN(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  const std::optional<int32_t> index = Arguments(__func__, count, arguments).Integer(0);
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    // A missing, negative or too-large index, or no point array, gives the zero vector: with 3
    // nodes, index 3 returns (0, 0, 0, 0).
    const bool inside = index && *index >= 0 && static_cast<uint32_t>(*index) < w.PathPointCount && w.PathPoints;
    WriteVectorResult(result, inside ? PathNodeAt(w, static_cast<uint32_t>(*index)) : RTFVector3D{});
  });
}

RTSuccess CloserToGoalThanProp(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> handle = read.Integer(0);
  const RTFVector3D* point = read.Vector(1);
  const RTFVector3D* goal = read.Vector(2);
  if (!WrapperOf(self, object) || !handle || !point || !goal || !result) return kRTFailure;
  const ActorControllerData& actor = *StateOf(self);
  InstanceRef prop;
  const RTFMatrix4x4* local = nullptr;
  // The prop's reference is released by its InstanceRef on every return.
  if (!actor.game || !game::call::ResolveSceneHandle(actor.game, static_cast<uint32_t>(*handle), prop.out()) ||
      !prop.get() || !scene_node::GetLocalMatrix(prop.get(), &local)) {
    RaiseFormatted(kLevelError, u"RTTeskActor::CloserToGoalThanProp(): no scene node has the handle %u",
                   static_cast<uint32_t>(*handle));
    return kRTFailure;
  }
  // The comparison is strict, so equal distances give 0; the prop's side uses the translation row
  // of its local matrix.
  result->value.number = Vec3Distance(*goal, *point) < Vec3Distance(*goal, Row(*local, kPositionRow)) ? 1 : 0;
  return kRTSuccess;
}

RTSuccess NoEffect(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  // The arguments are ignored; only the wrapper lookup decides the return.
  return WrapperOf(self, object) ? kRTSuccess : kRTFailure;
}

}  // namespace tesk::actor
