/*
 * Trims the path's end where it runs into an obstacle. ClipPathAtObstacle predicts where the actor
 * will be after time t and places that point on the path. Only when the actor has advanced does it
 * sweep a sphere of his radius along the current leg, from node PathSegment to node PathNode. A
 * blocking hit before the leg's end, on the last segment, moves the last path point and the goal
 * to the hit. It then recomputes the path length and writes the new end to the script's
 * targetLocation.
 */
#include "path_clip.h"

#include "floor_obstacles.h"
#include "game_link.h"
#include "ground_sweep.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/vector.h"
#include "path_geometry.h"
#include "steering.h"
#include "tesk/scene/scene_tree_calls.h"
#include "varno/call_cells.h"
#include "varno/scripting_calls.h"

namespace tesk::actor {

namespace {

using namespace kivo;
namespace scripting = varno::scripting;

constexpr char16_t kTargetLocation[] = u"targetLocation";

bool Blocks(uint32_t wordA, RTInstance hitNode) {
  // A hit on a node that does not block walks is ignored; any other kind of hit, or a hit with no
  // node, blocks.
  return wordA != room::kHitObstacle || !hitNode || BlocksWalks(hitNode);
}

bool WriteTargetLocation(const ActorControllerData& actor, const RTTeskActorWrapper& w, RTFVector3D end) {
  varno::RTVarnoConstantValue value{};
  value.type = varno::kTypeVector3;
  // The attribute value points at the local copy `end`, so it is only valid during this call.
  value.value.vector = &end;
  return actor.script && actor.vm &&
         scripting::SymbolWriteAttribute(actor.script, static_cast<scripting::VM>(actor.vm),
                                         static_cast<scripting::Symbol>(w.ScriptObject), kTargetLocation,
                                         scripting::kWholeAttribute, &value);
}

}  // namespace

RTSuccess ClipPathAtObstacle(const ActorControllerData& actor, RTTeskActorWrapper& w, float t, bool* lastSegment) {
  RTFVector3D future{};
  ComputeFuturePosition(w, t, &future);
  PathProgress progress;
  float outside = 0.0f;
  RTFVector3D nearest{};
  MapPointToPathTracked(w, future, &outside, &nearest, &progress);
  *lastSegment = progress.lastSegment;
  // *lastSegment is set even when the actor has not advanced and no sweep is run.
  if (!progress.advanced) return kRTSuccess;
  const InstanceRef tree = SceneTreeOf(actor);
  if (!tree.get()) return kRTFailure;
  const RTFVector3D from = PathNodeAt(w, w.PathSegment);
  const RTFVector3D to = PathNodeAt(w, w.PathNode);
  const RTFVector3D segment{to.x - from.x, 0.0f, to.z - from.z, 0.0f};
  // The sweep starts at the leg's first node, raised to radius plus kProbeLift; the direction has
  // no height, so it moves level.
  const RTFVector3D start{from.x, w.Radius + kProbeLift, from.z, from.w};
  float fraction = 0.0f;
  RTFVector3D point{}, normal{};
  uint32_t wordA = 0;
  InstanceRef hitNode;
  scene_tree::SetHitTestFilter(tree.get(), w.TargetNode);
  const bool hit = scene_tree::SphereHitTest(tree.get(), nullptr, &start, &segment, w.Radius, &fraction, &point,
                                             &normal, &wordA, hitNode.out()) != 0;
  // The filter is cleared right after the sweep, so it applies to this one test only.
  scene_tree::SetHitTestFilter(tree.get(), nullptr);
  if (!hit || fraction >= 1.0f || !Blocks(wordA, hitNode.get()) || !progress.lastSegment) return kRTSuccess;
  // For example, a 5 m leg from x=0 with fraction 0.4 ends at x=2 on the ground, keeping the
  // goal's w.
  const RTFVector3D end{start.x + segment.x * fraction, 0.0f, start.z + segment.z * fraction, w.Goal.w};
  PathPoint& last = w.PathPoints[w.PathPointCount - 1];
  last.x = end.x;
  last.y = end.y;
  last.z = end.z;
  w.Goal.x = end.x;
  w.Goal.y = end.y;
  w.Goal.z = end.z;
  // The remaining distance is measured from the path's start: the total is the whole clipped path.
  w.PathLength = PathTotalLength(w);
  // The path and goal stay clipped even when the script write fails.
  return WriteTargetLocation(actor, w, end) ? kRTSuccess : kRTFailure;
}

}  // namespace tesk::actor
