#include "walkable_meshes.h"

#include <cmath>

#include "vehicle_frame.h"
#include "kivo/support/raise.h"

namespace tesk::actor {

float ClearanceOf(const RTTeskActorWrapper& w) {
  return w.Radius + kClearanceMargin + (VehicleSegmentLength(w.VehicleMode) < 0.0f ? kTrailingSwing : 0.0f);
}

void WalkableMeshes::Take(RTInstance tree, const std::vector<FloorBox>& parked) {
  FloorPlan plan = GatherFloorPlan(tree);
  plan.obstacles.insert(plan.obstacles.end(), parked.begin(), parked.end());
  if (tree == tree_ && plan == plan_) return;
  meshes_.clear();
  tree_ = tree;
  plan_ = std::move(plan);
}

const WalkableMesh* WalkableMeshes::For(float clearance) {
  const int key = KeyOf(clearance);
  auto found = meshes_.find(key);
  if (found == meshes_.end()) {
    const char16_t* why = u"";
    found = meshes_.emplace(key, WalkableMesh::Build(plan_, clearance, &why)).first;
    if (!found->second)
      kivo::RaiseFormatted(kivo::kLevelError, u"RTTeskActor: no walkable floor for a clearance of %.2f: %s", clearance,
                           why);
  }
  return found->second.get();
}

const WalkableMesh* WalkableMeshes::Made(float clearance) const {
  const auto found = meshes_.find(KeyOf(clearance));
  return found == meshes_.end() ? nullptr : found->second.get();
}

int WalkableMeshes::KeyOf(float clearance) { return static_cast<int>(std::lround(clearance * 1000.0f)); }

}  // namespace tesk::actor
