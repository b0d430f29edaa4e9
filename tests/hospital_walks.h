// The doctor walking and driving in the sample hospital as a player sends him, in the staged store's
// hospital with the actor controller (actor-blocks' world), stepped frame by frame at 60 frames a
// second as the game steps him: floor clicks planned as the sample's doctor plans them, each walk or
// drive followed to its end with the first step that brought him or his vehicle into a wall, a jamb
// or a prop, and the debug output's reasons for refusals and stops.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "floor_geometry.h"
#include "kivo/actor/actor_calls.h"
#include "sample_hospital.h"
#include "sweep_log.h"

namespace tesk::testing {

inline constexpr uint32_t kFrameMilliseconds = 16;
inline constexpr float kFrameSeconds = kFrameMilliseconds / 1000.0f;
// How near its point a walk ends on foot and a drive ends, where it arrives.
inline constexpr float kOnFootNear = 0.3f;
inline constexpr float kDrivingNear = 1.0f;

std::string Text(const RTFVector2D& p);
RTFVector2D WorldAt(RTInstance node);
// The length of the way from `from` through the corners.
float Length(const RTFVector2D& from, const std::vector<RTFVector2D>& corners);
// What a vehicle takes up on the floor, as it is drawn: the box of its root's bounds where it stands.
std::optional<FloorQuad> PlacedBox(RTInstance root);

// What one walk or drive came to.
struct Outcome {
  bool planned = false;
  int frames = 0;
  float walked = 0.0f;      // by his middle (HospitalWalks::Middle)
  float pathLength = 0.0f;  // of the path planned
  RTFVector2D end{};        // his placement
  int shakes = 0;           // how often a vehicle's speed turned from forward to back or back again
                            // after it went less than 0.1 m (backing out and driving on is no shake)
  std::string fault;        // the first step that came into a wall or a prop
};
// A drive shakes where its speed turns between forward and backward after a few centimetres more
// often than this.
inline constexpr int kMostShakes = 2;

class HospitalWalks : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  // The world cleared, the doctor alone at (4.5, 3) in the exam room.
  void SetUp() override;
  void TearDown() override;

  void PlaceAt(const RTFVector2D& p);
  // Takes the vehicle that `add` makes where he stands, by the script method `use`.
  void TakeVehicle(RTSuccess (*add)(RTInstance, const RTFVector3D*, uint32_t*), varno::NativeMethodSlot use);
  // A floor click's plan, as the sample's doctor makes it on the walkers' graph (kind 0); true when
  // a path was made.
  bool PlanTo(const RTFVector2D& goal);
  std::vector<RTFVector2D> PathPoints() const;
  // Half way between his placement and his body, a walker's place; driving, the middle of his
  // vehicle's segment: a gurney's middle (he walks at its handles, his placement at its front), a
  // wheelchair's seat ahead of him. A vehicle turning on the spot about its middle moves that least.
  RTFVector2D Middle() const;
  // A floor click's walk or drive to the point, followed for at most `frames` frames.
  Outcome GoTo(const RTFVector2D& goal, int frames) { return Go(PlanTo(goal), frames); }
  // The walk or drive of the plan just made (PlanTo; none where it was refused), followed so.
  Outcome Go(bool planned, int frames);
  // Frames until the walk ends or `frames` have passed.
  Outcome Follow(Outcome outcome, int frames);

  static actorblocks::BlockWorld* world_;
  static HospitalShapes shapes_;
  SweepLog log_;
  actorblocks::Symbol doctor_ = nullptr;
  RTTeskActorWrapper* w_ = nullptr;

 private:
  // The first of the step's faults: the doctor's body (a driver's at his vehicle's handles) or his
  // vehicle come into a wall's or a prop's reach, his body moved through a wall, or a driver's arms
  // reaching from his body to the handles came into a wall.
  std::string StepFault(const RTFVector2D& bodyBefore) const;
};

}  // namespace tesk::testing
