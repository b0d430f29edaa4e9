// Where a wheelchair or gurney can be driven on a floor plan, by its shape, measured from the plan's
// walls and obstacle boxes directly, apart from any walkable mesh. The vehicle is a row of discs along
// its axis (its body and what it pushes, each with a margin); it drives straight along its heading
// and turns on the spot about the points of its axis it turns about. Its poses are taken on a lattice
// (kReachCell in x and z, kHeadings headings), a pose free where every disc stands free (free_floor.h);
// two poses a step or a turn of one heading apart are joined where both are free, so that it passes
// any gap its width fits driven straight through and turns where the area its body sweeps fits. The
// poses it reaches from one are those joined to it; the shortest drive is the least way its measured
// point goes over the joined poses.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "floor_plan.h"
#include "floor_shapes.h"
#include "free_floor.h"

namespace tesk::testing {

inline constexpr float kReachCell = 0.1f;
inline constexpr int kHeadings = 64;

struct VehicleShape {
  struct Disc {
    float along = 0.0f;  // from the placement along the heading
    float radius = 0.0f;
  };
  std::vector<Disc> discs;
  std::vector<float> pivots;  // the points of its axis it turns about, along the heading

  // The same shape `by` wider all round.
  VehicleShape Wider(float by) const;
};

// The sample's vehicles as a margin of kShapeMargin round them keeps them: the gurney, pushed from
// its handles 2.4 m behind its placement, its mattress 0.7 m wide reaching 0.45 m ahead of the
// placement, its push bar 0.9 m wide at the handles (where its driver walks); it turns about its
// middle, its handles or its front. The wheelchair, 0.7 m wide, reaching from its pusher at the
// placement 0.7 m ahead; it turns about its middle, its front or its pusher.
inline constexpr float kShapeMargin = 0.1f;
VehicleShape GurneyShape();
VehicleShape WheelchairShape();

// A vehicle standing: its placement and the unit direction of its heading.
struct VehiclePose {
  RTFVector2D at;
  RTFVector2D heading;
};

class VehicleReach {
 public:
  // The plan must outlive the reach.
  VehicleReach(const actor::FloorPlan& plan, const VehicleShape& shape);
  ~VehicleReach();

  // The free pose of the lattice nearest the pose, within a few cells and headings; none where the
  // vehicle stands nowhere free near it.
  std::optional<uint32_t> PoseNear(const VehiclePose& pose) const;
  // The placement nearest `goal`, within `reach` of it and no wall between, of a pose joined to the
  // start; none where there is none.
  std::optional<RTFVector2D> NearestReached(uint32_t start, const RTFVector2D& goal, float reach) const;
  // The length of the shortest drive, by the way the point `measured` along its axis goes, from the
  // start to a pose placed within `within` of the goal (and heading, where one is given, within a
  // few headings of it), driving forward and turning (as it drives where it has room), else backing
  // too; none where it reaches none.
  std::optional<float> ShortestDrive(uint32_t start, const RTFVector2D& goal, float within, float measured,
                                     const std::optional<RTFVector2D>& heading = std::nullopt) const;

 private:
  struct Move {
    uint32_t to;
    float length;
  };
  RTFVector2D Centre(uint32_t cell) const;
  RTFVector2D Direction(int heading) const;
  std::optional<uint32_t> CellOf(const RTFVector2D& p) const;
  uint32_t Pose(uint32_t cell, int heading) const { return cell * kHeadings + static_cast<uint32_t>(heading); }
  bool Free(const RTFVector2D& at, int heading) const;
  // The free poses one step (forward, and back where `backing`) or one turn from the pose, each with
  // the way the point `measured` along the axis goes.
  void Moves(uint32_t pose, float measured, bool backing, std::vector<Move>* moves) const;
  std::optional<float> Shortest(uint32_t start, const RTFVector2D& goal, float within, float measured,
                                std::optional<int> heading, bool backing) const;
  // The lattice's heading nearest the unit direction.
  static int HeadingOf(const RTFVector2D& direction);
  uint32_t Root(uint32_t pose) const;

  const actor::FloorPlan& plan_;
  VehicleShape shape_;
  FloorShapes shapes_;
  std::vector<std::unique_ptr<FreeFloor>> floors_;  // for each disc
  float x0_ = 0.0f, z0_ = 0.0f;
  int columns_ = 0, rows_ = 0;
  std::vector<uint8_t> free_;
  mutable std::vector<uint32_t> parent_;  // the poses joined, by their roots
};

}  // namespace tesk::testing
