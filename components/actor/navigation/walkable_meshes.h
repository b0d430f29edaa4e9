// The walkable meshes of a controller's level, one for each clearance its actors ask for: made on
// first need, and made again for the clearances asked after once the level's floor plan has changed
// (another level, a scenario that disables rooms, a prop moved, a vehicle parked or taken).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "floor_plan.h"
#include "kivo/actor/actor_calls.h"
#include "walkable_mesh.h"

namespace tesk::actor {

// How much farther from walls and props than his radius an actor's plans keep him (a driver's
// radius takes in his vehicle's breadth): room for his steering to swing about his path.
inline constexpr float kClearanceMargin = 0.1f;

// How much wider than its driver's radius a vehicle trailing behind him (a gurney) swings, its far
// end cutting inside his turns.
inline constexpr float kTrailingSwing = 0.15f;

// The clearance of the actor's meshes: his radius and the margin, and a trailing vehicle's swing.
float ClearanceOf(const RTTeskActorWrapper& w);

class WalkableMeshes {
 public:
  // Takes the tree's floor plan as it stands, the boxes of the vehicles parked on it among its
  // obstacles; the meshes made on another plan are given up.
  void Take(RTInstance tree, const std::vector<FloorBox>& parked);
  // The mesh for the clearance on the plan taken last, made on first need; null, with a message
  // raised, when none can be made.
  const WalkableMesh* For(float clearance);
  // The mesh for the clearance if it has been made on the plan taken last; null otherwise.
  const WalkableMesh* Made(float clearance) const;

 private:
  RTInstance tree_ = nullptr;  // compared only, never called
  FloorPlan plan_;
  static int KeyOf(float clearance);

  std::map<int, std::unique_ptr<WalkableMesh>> meshes_;  // by clearance in millimetres
};

}  // namespace tesk::actor
