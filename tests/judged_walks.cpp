/*
 * Gathers the sample hospital's floor plan once per suite and keeps one SweepJudge per clearance
 * of the doctor, built from that plan. GatherPlan gathers the plan again and empties the judge
 * cache, so later Judge calls build judges against the new plan. Judge reads whether the doctor
 * drives; Facing gives the vehicle's heading on the floor.
 */
#include "judged_walks.h"

#include <cmath>

#include "actor_frame.h"
#include "kivo/actor/vehicle_record.h"
#include "sample_hospital.h"
#include "standing_place.h"
#include "vehicle_reach.h"
#include "walkable_meshes.h"

namespace tesk::testing {

actor::FloorPlan JudgedWalks::plan_;

void JudgedWalks::SetUpTestSuite() {
  HospitalWalks::SetUpTestSuite();
  // With no world from the base suite, the plan is left ungathered.
  if (!world_) return;
  const kivo::InstanceRef tree = SampleHospitalTree();
  plan_ = actor::GatherFloorPlan(tree.get());
}

void JudgedWalks::GatherPlan() {
  const kivo::InstanceRef tree = SampleHospitalTree();
  plan_ = actor::GatherFloorPlan(tree.get());
  judges_.clear();
}

SweepJudge& JudgedWalks::Judge() {
  const float clearance = actor::ClearanceOf(*w_);
  // Judges are keyed by the exact clearance value, so each distinct clearance gets its own judge.
  std::unique_ptr<SweepJudge>& judge = judges_[clearance];
  if (!judge) {
    const bool driving = w_->Vehicle != nullptr;
    const float radius = clearance - actor::kClearanceMargin;
    JudgedBody body;
    body.clearance = clearance;
    body.radius = radius;
    body.longest = driving ? kLongestDrive : kLongestWalk;
    body.near = driving ? kDrivingNear : kOnFootNear;
    body.standOff = radius + actor::kClearOfDoorway;
    if (driving) {
      body.vehicle = w_->VehicleMode == kivo::actor::kGurneyDriver ? GurneyShape() : WheelchairShape();
      // His middle, whose way is measured, along the vehicle's heading from its placement.
      const RTFVector2D root = WorldAt(w_->RootNode), middle = Middle(), facing = *Facing();
      // This projects middle minus root onto the unit heading: root (0, 0), middle (1, 0.5) and
      // facing (1, 0) give 1.
      body.measured = (middle.x - root.x) * facing.x + (middle.y - root.y) * facing.y;
    }
    judge = std::make_unique<SweepJudge>(plan_, body);
  }
  return *judge;
}

std::optional<RTFVector2D> JudgedWalks::Facing() const {
  if (!w_->Vehicle) return std::nullopt;
  const float x = w_->Frame.m[actor::kForwardRow][0], z = w_->Frame.m[actor::kForwardRow][2];
  // The forward row's x and z components give a floor-plane heading that is scaled to unit length.
  const float length = std::hypot(x, z);
  return RTFVector2D{x / length, z / length};
}

}  // namespace tesk::testing
