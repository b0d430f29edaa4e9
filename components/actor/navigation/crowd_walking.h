// Walking on foot among the people. Every actor on foot that walks a path (and is not turning on
// the spot to face it first) is a walker of the crowd of his clearance's mesh (walker_crowd.h):
// the crowd moves him along the corridor of his plan, or leg by leg along a script's list of points,
// steering round the others; everyone else stands in every crowd as circles the walkers steer round
// (a person by his radius, a driver by circles along his vehicle). A walker's last half metre to the
// end of his path is his own: he walks it straight, slowing at his brake, steps round whoever stands
// in it and waits for whoever walks in it; so is his way back onto the floor where he stands off it.
// Each step he takes is followed as his path's progress, his headway (walk_ending.h) and his
// SteeringState; once he has been held up (come no kHeldReach nearer the end of his way) for
// kAskAside seconds, everyone standing in his way ahead is to be asked to make way (Signal), and
// again each time as long again has passed; of two walkers in each other's way, the one of lower
// rank steps aside for the other (to the place a person asked to make way steps to) and goes on with
// his walk once the other has passed.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/list.h"
#include "walker_crowd.h"

namespace tesk::actor {

class WalkableMeshes;

class Crowds {
 public:
  Crowds();
  ~Crowds();
  // The walker's plan: its corridor across his clearance's mesh (its polygons) to its last point on
  // that mesh. The crowd takes it when he walks.
  void GiveWay(const RTTeskActorWrapper& w, std::vector<dtPolyRef> corridor, const RTFVector2D& end);
  // The walker's path is a script's list of points: he goes leg by leg.
  void DropWay(const RTTeskActorWrapper& w);
  // The actor is gone: his walk with him (another may be made where he was).
  void Forget(const RTTeskActorWrapper& w);
  // One sub-step of dt seconds for every actor of the list: the walkers move, the rest stand.
  void Step(RTInstance self, const ActorControllerData& actor, kivo::List* actors, float dt);
  // Who is to be asked to make way for whom after the last step.
  struct MakeWayAsk {
    RTTeskActorWrapper* standing;
    RTTeskActorWrapper* walker;
  };
  const std::vector<MakeWayAsk>& asks() const { return asks_; }

 private:
  struct Walk;
  WalkerCrowd* CrowdFor(WalkableMeshes& meshes, float clearance);
  Walk& WalkOf(const RTTeskActorWrapper& w);
  bool WayOf(const WalkerCrowd& crowd, const RTTeskActorWrapper& w, Walk& walk, CrowdWay* way);
  void StepStraight(const std::vector<RTTeskActorWrapper*>& placed, const WalkableMesh& floor, const FloorPlan& plan,
                    RTTeskActorWrapper& w, Walk& walk, float dt);
  static void Arrived(RTTeskActorWrapper& w, Walk& walk, const RTFVector2D& end);
  void AskAside(RTInstance self, const ActorControllerData& actor, const std::vector<RTTeskActorWrapper*>& placed,
                RTTeskActorWrapper& w, Walk& walk);
  bool StepAside(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w,
                 const RTTeskActorWrapper& passing);
  void WaitAside(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w, Walk& walk, float dt);
  void FollowStep(RTInstance self, const ActorControllerData& actor, const std::vector<RTTeskActorWrapper*>& placed,
                  RTTeskActorWrapper& w, Walk& walk, const WalkerCrowd::Stepped& stepped, float dt);

  uint32_t generation_ = 0;
  uint32_t pass_ = 0;
  std::map<int, std::unique_ptr<WalkerCrowd>> crowds_;  // by clearance in millimetres
  std::unordered_map<const RTTeskActorWrapper*, std::unique_ptr<Walk>> walks_;
  std::vector<MakeWayAsk> asks_;
};

}  // namespace tesk::actor
