// Where an actor can stand and walk: a navigation mesh of a floor plan (floor_plan.h) for actors
// whose body reaches `clearance` from their centre, made with Recast and queried with Detour. The
// floor is every room's footprint; a wall, a doorway's jamb or an obstacle's box takes the floor
// within `clearance` of it away, so that every point of the mesh and every straight line across it
// keeps an actor of that clearance off them. Each room's floor is an area of its own, so that a way
// can keep to the rooms a route names.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "floor_plan.h"

namespace tesk::actor {

class WalkableMesh {
 public:
  // The mesh of the plan; null, with the reason in *why, when the plan leaves no floor or the
  // libraries fail.
  static std::unique_ptr<WalkableMesh> Build(const FloorPlan& plan, float clearance, const char16_t** why);
  ~WalkableMesh();
  WalkableMesh(const WalkableMesh&) = delete;
  WalkableMesh& operator=(const WalkableMesh&) = delete;

  float clearance() const { return clearance_; }

  // The point of the mesh nearest p, no farther than `reach` from it in x or z; none without one.
  std::optional<RTFVector2D> Nearest(const RTFVector2D& p, float reach) const;
  // Whether the straight line from a to b, points of the mesh, stays on it.
  bool LineClear(const RTFVector2D& a, const RTFVector2D& b) const;
  // Where a step from a toward b ends on the mesh: at b where the line stays on it, else slid along
  // the mesh's edge that it meets; none where a is no point of the mesh.
  std::optional<RTFVector2D> MoveAlong(const RTFVector2D& a, const RTFVector2D& b) const;
  // The shortest way across the mesh from a to b, points of it: its corners after a, the last b;
  // none where b cannot be reached from a. Rooms whose group is among `groups` (or is -1) are
  // crossed before any other, so that the way keeps to a route's rooms where it can; an empty list
  // prefers none.
  std::optional<std::vector<RTFVector2D>> Way(const RTFVector2D& a, const RTFVector2D& b,
                                              const std::vector<int32_t>& groups) const;

  // The doorways of the plan: every footprint edge that is no wall, once.
  const std::vector<FloorBox>& doorways() const { return doorways_; }

  // The mesh's polygons, each its corners in order; for the tests and the benchmarks.
  std::vector<std::vector<RTFVector2D>> Polygons() const;

 private:
  struct Detour;
  WalkableMesh(float clearance, const FloorPlan& plan, std::unique_ptr<Detour> detour);

  float clearance_;
  std::vector<int32_t> areaGroups_;  // the group of each room's area, by area id - 1
  std::vector<FloorBox> doorways_;   // each a box of no breadth
  std::unique_ptr<Detour> detour_;
};

}  // namespace tesk::actor
