/*
 * Keeps the walkable meshes in step with a level's floor plans. Follow sorts the obstacles of the
 * walking and driving plans and compares them with those it followed before. On other rooms or
 * another tree it rebuilds every mesh keyed so far; otherwise it queues the tiles near the changed
 * boxes. MakeHalf takes a queued tile through BeginRemake on one call and FinishRemake on the
 * next, with making_ holding it in between. Meshes are keyed by use and by clearance rounded to
 * millimetres.
 */
#include "walkable_meshes.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "kivo/support/raise.h"
#include "people_circles.h"
#include "vehicle_footprint.h"
#include "vehicle_frame.h"

namespace tesk::actor {

namespace {

// Every field in turn gives a strict order on boxes, so that sorted obstacle lists can be compared
// with std::set_difference.
auto Tuple(const FloorBox& b) {
  return std::make_tuple(b.centre.x, b.centre.y, b.across.x, b.across.y, b.along.x, b.along.y, b.halfAcross,
                         b.halfAlong);
}

bool Before(const FloorBox& a, const FloorBox& b) { return Tuple(a) < Tuple(b); }

// The boxes of one sorted list that the other lacks.
std::vector<FloorBox> Lacking(const std::vector<FloorBox>& from, const std::vector<FloorBox>& in) {
  std::vector<FloorBox> lacking;
  // Both lists must be sorted by Before, as Follow sorts them; a box that appears more often in
  // `from` than in `in` is kept once for each extra copy.
  std::set_difference(from.begin(), from.end(), in.begin(), in.end(), std::back_inserter(lacking), Before);
  return lacking;
}

// The boxes that one plan has and the other lacks, either way.
std::vector<FloorBox> Changed(const FloorPlan& before, const FloorPlan& after) {
  // A moved box shows up twice, its old place as lacking and its new one as added, so the tiles
  // near both are made again.
  std::vector<FloorBox> changed = Lacking(before.obstacles, after.obstacles);
  const std::vector<FloorBox> added = Lacking(after.obstacles, before.obstacles);
  changed.insert(changed.end(), added.begin(), added.end());
  return changed;
}

void Raise(float clearance, const char16_t* why) {
  kivo::RaiseFormatted(kivo::kLevelError, u"RTTeskActor: no walkable floor for a clearance of %.2f: %s", clearance, why);
}

}  // namespace

float ClearanceOf(const RTTeskActorWrapper& w) {
  // A wheelchair or gurney passes where its breadth fits (its turns are checked apart); anyone else
  // where his radius does.
  const float segment = VehicleSegmentLength(w.VehicleMode);
  // Any vehicle mode with a nonzero segment uses kPlacementReach as its half breadth. A negative
  // segment adds the trailing swing: someone on foot of radius 0.3 gets 0.3 + 0.1 = 0.4.
  const float halfBreadth = segment != 0.0f ? kPlacementReach : w.Radius;
  return halfBreadth + kClearanceMargin + (segment < 0.0f ? kTrailingSwing : 0.0f);
}

FloorUse UseOf(const RTTeskActorWrapper& w) { return Drives(w.VehicleMode) ? FloorUse::kDriving : FloorUse::kWalking; }

void WalkableMeshes::Follow(RTInstance tree, FloorPlan plan, const std::vector<FloorBox>& standingWithDrivers) {
  FloorPlan walking = plan;
  walking.obstacles.insert(walking.obstacles.end(), standingWithDrivers.begin(), standingWithDrivers.end());
  // Index 0 is walking and 1 is driving, matching plans_ and Index.
  FloorPlan followed[2] = {std::move(walking), std::move(plan)};
  for (FloorPlan& p : followed) std::sort(p.obstacles.begin(), p.obstacles.end(), Before);
  // The walking plan only adds obstacles to the driving one, so comparing the driving plans' rooms
  // covers both.
  const bool sameRooms = tree == tree_ && SameRooms(followed[1], plans_[1]);
  const std::vector<FloorBox> changed[2] = {Changed(plans_[0], followed[0]), Changed(plans_[1], followed[1])};
  if (sameRooms && changed[0].empty() && changed[1].empty()) return;
  // The judged turns depend on the walls and props, so any change forgets them.
  judgedTurns.Forget();
  tree_ = tree;
  plans_[0] = std::move(followed[0]);
  plans_[1] = std::move(followed[1]);
  if (sameRooms)
    Queue(changed);
  else
    MakeAnew();
}

void WalkableMeshes::MakeAnew() {
  // The new number tells holders of earlier MeshFor pointers that those meshes are gone.
  ++generation_;
  // Queued and half-made tiles belong to the old meshes.
  queue_.clear();
  making_.reset();
  std::vector<Key> keys;
  // The keys are copied out first because meshes_ is cleared and then refilled through MeshFor.
  for (const auto& [key, mesh] : meshes_) keys.push_back(key);
  meshes_.clear();
  for (const Key& key : keys) MeshFor(ClearanceOfKey(key), key.first == 0 ? FloorUse::kWalking : FloorUse::kDriving);
}

void WalkableMeshes::Queue(const std::vector<FloorBox> (&changed)[2]) {
  for (auto& [key, mesh] : meshes_) {
    const size_t use = static_cast<size_t>(key.first);
    if (changed[use].empty()) continue;
    // A mesh that could not be made is built whole from the new plan, never tile by tile.
    if (!mesh) {
      // Tried again on the plan as it now stands.
      const char16_t* why = u"";
      mesh = WalkableMesh::Build(plans_[use], ClearanceOfKey(key), &why);
      if (!mesh) Raise(ClearanceOfKey(key), why);
      continue;
    }
    // The linear search keeps each key and tile in the queue once.
    for (const TileIndex& tile : mesh->TilesNear(changed[use]))
      if (std::find(queue_.begin(), queue_.end(), QueuedTile{key, tile}) == queue_.end())
        queue_.push_back(QueuedTile{key, tile});
  }
  // The walkers' floor first: most of the level's people plan and walk on it.
  std::stable_partition(queue_.begin(), queue_.end(),
                        [](const QueuedTile& queued) { return queued.key.first == static_cast<int>(Index(FloorUse::kWalking)); });
  if (loading_) MakeAllQueued();
}

void WalkableMeshes::MakeHalf() {
  const char16_t* why = u"";
  if (making_) {
    // Its mesh stands: the meshes made anew drop the tile half made.
    const auto found = meshes_.find(making_->key);
    if (!found->second->FinishRemake(plans_[static_cast<size_t>(making_->key.first)], making_->tile, &why))
      Raise(ClearanceOfKey(making_->key), why);
    making_.reset();
    return;
  }
  // Queued tiles whose mesh is gone or null are dropped. Each call does one half at most, so a
  // tile takes two calls.
  while (!queue_.empty()) {
    const QueuedTile queued = queue_.front();
    queue_.pop_front();
    const auto found = meshes_.find(queued.key);
    if (found == meshes_.end() || !found->second) continue;
    making_.reset(new Making{queued.key, TileMaking(queued.tile, ClearanceOfKey(queued.key))});
    if (!found->second->BeginRemake(plans_[static_cast<size_t>(queued.key.first)], making_->tile, &why)) {
      Raise(ClearanceOfKey(queued.key), why);
      // On failure the tile has already left the queue, and nothing stays half made.
      making_.reset();
    }
    return;
  }
}

void WalkableMeshes::MakeQueuedTiles(uint32_t steps) {
  loading_ = false;
  // For 3 steps with kTileHalvesPerStep at 1, this does 3 halves, one and a half tiles.
  for (size_t half = 0; half < kTileHalvesPerStep * steps; ++half) MakeHalf();
}

// queuedTiles counts the half-made tile, so that one is finished too.
void WalkableMeshes::MakeAllQueued() {
  while (queuedTiles() > 0) MakeHalf();
}

void WalkableMeshes::MakeQueuedOf(float clearance, FloorUse use) {
  const Key key = KeyOf(clearance, use);
  // A half-made tile of this key is finished first, before its other tiles are remade whole; tiles
  // of other keys stay queued.
  if (making_ && making_->key == key) MakeHalf();
  const auto found = meshes_.find(key);
  for (auto queued = queue_.begin(); queued != queue_.end();) {
    if (queued->key != key) {
      ++queued;
      continue;
    }
    const TileIndex tile = queued->tile;
    queued = queue_.erase(queued);
    const char16_t* why = u"";
    if (found != meshes_.end() && found->second && !found->second->Remake(plans_[Index(use)], tile, &why))
      Raise(ClearanceOfKey(key), why);
  }
}

void WalkableMeshes::LevelLoaded() {
  loading_ = true;
  MakeAllQueued();
}

const WalkableMesh* WalkableMeshes::MeshFor(float clearance, FloorUse use) {
  const Key key = KeyOf(clearance, use);
  auto found = meshes_.find(key);
  if (found == meshes_.end()) {
    const char16_t* why = u"";
    // A failed build is stored as null, so it is raised once here and tried again only by Queue
    // when its plan changes.
    found = meshes_.emplace(key, WalkableMesh::Build(plans_[Index(use)], ClearanceOfKey(key), &why)).first;
    if (!found->second) Raise(ClearanceOfKey(key), why);
  }
  return found->second.get();
}

WalkableMeshes::Key WalkableMeshes::KeyOf(float clearance, FloorUse use) {
  // Clearances of 0.4 and 0.4004 both key to 400 and share one mesh, which is built at 0.4.
  return Key{static_cast<int>(Index(use)), static_cast<int>(std::lround(clearance * 1000.0f))};
}

float WalkableMeshes::ClearanceOfKey(const Key& key) { return static_cast<float>(key.second) / 1000.0f; }

}  // namespace tesk::actor
