// Where an actor can stand and walk: a navigation mesh of a floor plan (floor_plan.h) for actors
// whose body reaches `clearance` from their centre, made with Recast tile by tile (walkable_tile.h)
// and queried with Detour. The floor is every room's footprint; a wall, a doorway's jamb or an
// obstacle's box takes the floor within `clearance` of it away, so that every point of the mesh and
// every straight line across it keeps an actor of that clearance off them. Each polygon lies on one
// room's floor, so that a way can keep to the rooms a route names. A change of the plan's obstacles
// makes again only the tiles it touches, in place: polygons of other tiles keep their references.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "floor_tiling.h"
#include "walkable_tile.h"

class dtNavMesh;
using dtPolyRef = unsigned int;

namespace tesk::actor {

// How near a polygon a point must lie to count as on the floor: a hair, for the rounding of a
// point that the mesh itself gave.
inline constexpr float kOnTheFloor = 0.01f;

// A way across the mesh: the polygons it crosses, in order (the corridor that steering keeps to),
// and its corners after its start, the last its end.
struct FloorWay {
  std::vector<dtPolyRef> polygons;
  std::vector<RTFVector2D> corners;
};

class WalkableMesh {
 public:
  // The mesh of the plan; null, with the reason in *why, when the plan leaves no floor or the
  // libraries fail.
  static std::unique_ptr<WalkableMesh> Build(const FloorPlan& plan, float clearance, const char16_t** why);
  ~WalkableMesh();
  WalkableMesh(const WalkableMesh&) = delete;
  WalkableMesh& operator=(const WalkableMesh&) = delete;

  // The tiles within the clearance of the boxes: those that a change of the boxes changes.
  std::vector<TileIndex> TilesNear(const std::vector<FloorBox>& boxes) const;
  // Makes the tile again from the plan as it stands now (the same rooms, other obstacles), in place
  // of the one it has until then; false, with the reason in *why, where it cannot be made (it is
  // left without floor).
  bool Remake(const FloorPlan& plan, const TileIndex& tile, const char16_t** why);
  // The same in two halves, for two frames: the first lays the tile's cells in `making`, the mesh
  // unchanged; the second puts the tile they make in place of the one it has until then.
  bool BeginRemake(const FloorPlan& plan, TileMaking& making, const char16_t** why) const;
  bool FinishRemake(const FloorPlan& plan, TileMaking& making, const char16_t** why);

  float clearance() const { return clearance_; }

  // Whether the point lies on the mesh: within kOnTheFloor of a polygon, PolygonUnder's.
  bool OnFloor(const RTFVector2D& p) const;
  // The polygon under the point of the mesh (the nearest within kOnTheFloor); 0 off the mesh.
  dtPolyRef PolygonUnder(const RTFVector2D& p) const;
  // The point of the mesh nearest p, no farther than `reach` from it in x or z; none without one.
  std::optional<RTFVector2D> Nearest(const RTFVector2D& p, float reach) const;
  // The same on the floor of the plan's room of index `room` alone: never a point beyond its walls.
  std::optional<RTFVector2D> NearestIn(const RTFVector2D& p, float reach, size_t room) const;
  // The same on the floor of the plan's room that holds p; for a point outside every room, anywhere.
  std::optional<RTFVector2D> NearestInItsRoom(const FloorPlan& plan, const RTFVector2D& p, float reach) const;
  // Whether the straight line from a to b, points of the mesh, stays on it.
  bool LineClear(const RTFVector2D& a, const RTFVector2D& b) const;
  // How far the straight line from a, a point of the mesh, toward b stays on it: the line's length
  // where it stays on all the way; 0 where a is no point of the mesh.
  float ReachToward(const RTFVector2D& a, const RTFVector2D& b) const;
  // Where a step from a toward b ends on the mesh: at b where the line stays on it, else slid along
  // the mesh's edge that it meets; none where a is no point of the mesh.
  std::optional<RTFVector2D> MoveAlong(const RTFVector2D& a, const RTFVector2D& b) const;
  // The shortest way across the mesh from a to b, points of it; none where b cannot be reached from
  // a. Rooms whose group is among `groups` (or is -1) are crossed before any other, so that the way
  // keeps to a route's rooms where it can; an empty list prefers none. (The preference is written
  // into the polygons' areas, which mean nothing else once the mesh is made.)
  std::optional<FloorWay> Way(const RTFVector2D& a, const RTFVector2D& b, const std::vector<int32_t>& groups) const;
  // Whether the polygon is still one of the mesh's (its tile not made again since).
  bool Valid(dtPolyRef polygon) const;
  // The index in the plan of the room whose floor holds the point of the mesh; none off the mesh.
  std::optional<size_t> RoomAt(const RTFVector2D& p) const;
  // The point of the mesh nearest `goal` that a way from `start` reaches within the plan's room of
  // index `room`; none where no such floor is reached.
  std::optional<RTFVector2D> NearestReachedIn(const RTFVector2D& start, const RTFVector2D& goal, size_t room) const;
  // Where a goal is moved onto the mesh: the point of its room's floor nearest it within `reach`
  // (NearestInItsRoom), the goal itself on the floor; off the floor, where floor that a way from
  // `start` reaches lies as near (within a floor cell, which the mesh's edges round to), the nearest
  // such point instead: the goal may lie as near a pocket that props wall in as the floor beside it.
  std::optional<RTFVector2D> GoalOnFloor(const FloorPlan& plan, const RTFVector2D& start, const RTFVector2D& goal,
                                         float reach) const;

  // The doorways of the plan: every footprint edge that is no wall, once.
  const std::vector<FloorBox>& doorways() const { return doorways_; }

  // Detour's mesh, for the crowd that walks on it; it lives as long as this.
  dtNavMesh* detour() const;

  // The mesh's polygons, each its corners in order; for the tests and the benchmarks.
  std::vector<std::vector<RTFVector2D>> Polygons() const;

 private:
  struct Detour;
  WalkableMesh(float clearance, const FloorPlan& plan, std::unique_ptr<Detour> detour);

  float clearance_;
  FloorTiling tiling_;
  std::vector<unsigned char> colours_;  // each room's, by index in the plan
  std::vector<int32_t> roomGroups_;     // each room's pathfinding group, by index in the plan
  std::vector<FloorBox> doorways_;      // each a box of no breadth
  std::unique_ptr<Detour> detour_;
};

}  // namespace tesk::actor
