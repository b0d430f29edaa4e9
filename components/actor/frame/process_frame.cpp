#include "process_frame.h"

#include "actor_frame.h"
#include "actor_vectors.h"
#include "body_animation.h"
#include "crowd_walking.h"
#include "floor_following.h"
#include "game_link.h"
#include "signals.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/module_core.h"
#include "kivo/support/vector.h"
#include "step_navigation.h"
#include "sub_steps.h"
#include "tesk/game_slots.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr float kLongestFrame = 5.0f;
constexpr float kHeadingBlend = 0.4f;

// The placement takes the new heading (at once after SetViewDirection, else blended toward the
// frame's forward) and, as pending movement, the frame's position.
void PlaceRoot(RTTeskActorWrapper& w, const RTFMatrix4x4& placement) {
  RTFMatrix4x4 m = placement;
  RTFVector3D forward = Row(m, kForwardRow);
  if (w.ViewDirectionSet)
    forward = Row(w.Frame, kForwardRow);
  else
    Vec3LerpClamped(kHeadingBlend, Row(w.Frame, kForwardRow), &forward);
  SetHeading(&m, forward);
  SetRow(&m, kPositionRow, Row(w.Frame, kPositionRow));
  scene_node::SetLocalMatrix(w.RootNode, &m);
  w.ViewDirectionSet = 0;
}

// The root node's placement; null for an actor whose root node has none, which does not move.
const RTFMatrix4x4* PlacementOf(const RTTeskActorWrapper& w) {
  const RTFMatrix4x4* local = nullptr;
  return scene_node::GetLocalMatrix(w.RootNode, &local) ? local : nullptr;
}

// Every actor takes each sub-step before any takes the next: the drivers one at a time, each meeting
// the others where they stand at that time, then the walkers together in their crowd, whatever the
// order of the list and the length of the frame. The floor they go on follows the level first.
void MoveActors(RTInstance self, ActorControllerData& actor, List* actors, float now, float elapsed) {
  for (RTTeskActorWrapper* w : ListItems<RTTeskActorWrapper>(actors)) {
    w->GoalInCorner = 0;
    w->GoalTooCloseToWall = 0;
    if (const RTFMatrix4x4* placement = PlacementOf(*w)) SetRow(&w->Frame, kPositionRow, Row(*placement, kPositionRow));
  }
  // The quad tree files nothing again until the transform update after this frame.
  actor.filedActors.Hold();
  if (actor.walkableMeshes && actor.crowds) FollowFloorPlanInFrame(actor, elapsed);
  RunSubSteps(static_cast<float>(actor.lastFrameTime), elapsed, [&](float, float dt) {
    for (RTTeskActorWrapper* w : ListItems<RTTeskActorWrapper>(actors))
      if (PlacementOf(*w)) StepNavigation(self, actor, *w, dt);
    if (actor.crowds) {
      actor.crowds->Step(self, actor, actors, dt);
      for (const Crowds::MakeWayAsk& ask : actor.crowds->asks()) AskToMakeWay(self, actor, *ask.standing, *ask.walker);
    }
    actor.filedActors.NextSubStep();
  });
  actor.filedActors.Drop();
  for (RTTeskActorWrapper* w : ListItems<RTTeskActorWrapper>(actors)) {
    const RTFMatrix4x4* placement = PlacementOf(*w);
    if (!placement) continue;
    PlaceRoot(*w, *placement);
    UpdateBodyAnimation(*w, now);
  }
}

// The actors move by the game's own list from now on.
List* ActorListOf(ActorControllerData& actor) {
  List* actors = nullptr;
  if (!game::call::GetActorList(actor.game, &actors) || !actors) return nullptr;
  if (actor.actorListOwned) ListDestroy(actor.actorList);
  actor.actorListOwned = 0;
  actor.actorList = actors;
  return actors;
}

}  // namespace

// The frame's time is the difference of two readings of the clock in seconds, taken unrounded:
// rounded to floats, late in a long game (8,000 s and on) it would be off by a good part of a frame.
RTSuccess ProcessC(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !actor->game) return kRTFailure;
  double now = 0.0;
  if (!game::call::GetClockSeconds(actor->game, &now)) return kRTFailure;
  if (now == actor->lastFrameTime) return kRTSuccess;
  const double elapsed = now - actor->lastFrameTime;
  if (elapsed > kLongestFrame) {
    ModuleCore()->DebugPrint(nullptr, u"************ Too much time elapsed in TeskActor.");
  } else if (elapsed < 0.0) {
    ModuleCore()->DebugPrint(nullptr, u"************ The game clock went back in TeskActor.");
  } else if (List* actors = ActorListOf(*actor)) {
    MoveActors(self, *actor, actors, static_cast<float>(now), static_cast<float>(elapsed));
  }
  game::call::GetClockSeconds(actor->game, &actor->lastFrameTime);
  ++actor->frameCounter;
  actor->frameParity = 1 - actor->frameParity;
  return kRTSuccess;
}

RTSuccess Process(RTInstance, ScriptObject, uint32_t, Cell*, Cell*, VM) { return kRTSuccess; }

RTSuccess PrepareFloor(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !EnsureGame(*actor)) return kRTFailure;
  FollowLoadedLevel(*actor);
  return kRTSuccess;
}

}  // namespace tesk::actor
