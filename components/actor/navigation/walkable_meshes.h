// The walkable meshes of a controller's level, one for each clearance its actors ask for and each
// use: walking on foot, or driving a wheelchair or gurney. Walkers keep out of the vehicles that
// stand with their drivers, which drivers do not (each would keep out of his own): the two uses are
// made on two floor plans, the drivers' without those vehicles. The level's plan is followed as it
// changes: on another level or other rooms (a scenario that disables some) every mesh is made anew,
// for each clearance and use it was made for; where only obstacles change (a vehicle parked, taken,
// stopped or driven off, a prop moved) each mesh makes again, in place, the tiles they touch. Those
// tiles wait in a queue, and each frame makes a bounded part of them (kTileHalvesPerStep): the
// meshes keep their old tiles until the new ones are in, so that no frame of play is stalled. A plan
// makes its own mesh's queued tiles first (MakeQueuedOf); by then the walkers keep out of a vehicle
// standing with its driver as the crowd's circles, and a walk whose corridor a new tile cuts goes
// on by its path's legs across the new floor. A mesh that cannot be made is said once, and tried
// again once its plan changes; a tile that cannot, once each time a change touches it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "corner_turns.h"
#include "floor_plan.h"
#include "kivo/actor/actor_calls.h"
#include "walkable_mesh.h"

namespace tesk::actor {

// How much farther from walls and props than his radius (a driver: his vehicle's half breadth) an
// actor's plans keep him: room for his steering to swing about his path.
inline constexpr float kClearanceMargin = 0.1f;

// How many halves of the queued tiles' making (TileMaking) a frame does for each step of the game's
// time it moves on by (at least one: a frame at the game's pace does this many): a tile takes about
// a millisecond, half of it each half. Bound to the game's time, the floor comes in as soon in it
// at any pace of the game.
inline constexpr size_t kTileHalvesPerStep = 1;

// How much wider than its driver's radius a vehicle trailing behind him (a gurney) swings, its far
// end cutting inside his turns.
inline constexpr float kTrailingSwing = 0.15f;

enum class FloorUse { kWalking, kDriving };

// The clearance of the actor's meshes: his radius (a wheelchair's or gurney's driver: its half
// breadth) and the margin, and a trailing vehicle's swing.
float ClearanceOf(const RTTeskActorWrapper& w);
// Driving for a driver (of an ambulance, a gurney or a wheelchair), else walking.
FloorUse UseOf(const RTTeskActorWrapper& w);

class WalkableMeshes {
 public:
  // What the plan was last gathered on, by which its follower tells whether it may have changed.
  struct Watch {
    RTInstance tree = nullptr;  // compared only, never called
    uint64_t obstacleChanges = 0;
    std::vector<FloorBox> vehicles;
  } watch;

  // Follows the tree's floor plan as it stands now: `plan` with the parked vehicles among its
  // obstacles, and the vehicles standing with their drivers. On another tree or other rooms the
  // meshes made so far are made anew; on other obstacles the tiles they touch are queued to be made
  // again (made at once while the level is loading: LevelLoaded).
  void Follow(RTInstance tree, FloorPlan plan, const std::vector<FloorBox>& standingWithDrivers);
  // Once a frame, with the steps of the game's time it moves on by (1 or more): does the next
  // kTileHalvesPerStep halves of the queued tiles' making for each step, from the plans as they
  // stand. The level's load ends with the first.
  void MakeQueuedTiles(uint32_t steps);
  // Makes every queued tile now: at a save, so that the game loaded from it plays on the floor that
  // the saved one had.
  void MakeAllQueued();
  // Makes the queued tiles of the mesh for the clearance and use now: a plan is made on the floor as
  // it stands, never through a vehicle just parked.
  void MakeQueuedOf(float clearance, FloorUse use);
  // The level has loaded: every queued tile is made now, and so are the changes until the first
  // frame's MakeQueuedTiles (the level's vehicles and people join its floor with that frame).
  void LevelLoaded();
  // How many tiles wait to be made again, the one half made among them.
  size_t queuedTiles() const { return queue_.size() + (making_ ? 1 : 0); }
  // The mesh for the clearance and use on the plan followed, made on first need; null, with a
  // message raised the first time, when none can be made.
  const WalkableMesh* MeshFor(float clearance, FloorUse use);
  // The actor's mesh (ClearanceOf, UseOf).
  const WalkableMesh* MeshFor(const RTTeskActorWrapper& w) { return MeshFor(ClearanceOf(w), UseOf(w)); }
  // The plan of a use.
  const FloorPlan& plan(FloorUse use) const { return plans_[Index(use)]; }
  // A number that changes whenever the meshes are made anew (not when tiles are made again): a
  // mesh pointer taken before stays good while it stays the same.
  uint32_t generation() const { return generation_; }
  // The turns of trailing vehicles judged (corner_turns.h) among the walls and props as they stand:
  // forgotten when the plans change.
  JudgedTurns judgedTurns;

 private:
  using Key = std::pair<int, int>;  // the use, the clearance in millimetres
  static Key KeyOf(float clearance, FloorUse use);
  static float ClearanceOfKey(const Key& key);
  static size_t Index(FloorUse use) { return use == FloorUse::kWalking ? 0 : 1; }
  struct QueuedTile {
    Key key;
    TileIndex tile;
    bool operator==(const QueuedTile&) const = default;
  };
  void MakeAnew();
  void Queue(const std::vector<FloorBox> (&changed)[2]);
  struct Making {
    Key key;
    TileMaking tile;
  };
  void MakeHalf();

  RTInstance tree_ = nullptr;  // compared only, never called
  FloorPlan plans_[2];         // walking, driving
  uint32_t generation_ = 0;
  std::map<Key, std::unique_ptr<WalkableMesh>> meshes_;  // null: it could not be made
  std::deque<QueuedTile> queue_;                          // each tile once, first queued first
  std::unique_ptr<Making> making_;                        // the tile half made, out of the queue
  bool loading_ = false;
};

}  // namespace tesk::actor
