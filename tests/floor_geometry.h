// The sample hospital's walls and props as plain shapes on the floor (x and z), measured by the
// tests on their own: how near a point, a leg or a box comes to a wall, a doorway's jamb or a prop.
#pragma once

#include <string>
#include <vector>

#include "floor_boxes.h"
#include "kivo/support/math_types.h"
#include "sample_hospital.h"

namespace tesk::testing {

using actor::FloorSegment;

// A box on the floor, its corners in order round it.
struct FloorQuad {
  RTFVector2D corners[4];
};

class HospitalShapes {
 public:
  // The walls of every room of the hospital that takes part (the footprints' edges that are no
  // openings) and its obstacles' boxes.
  static HospitalShapes Gather();

  // How far the point, the leg or the box lies from the nearest wall or prop (0 for one inside a
  // prop or crossing a wall; 2 m where nothing lies nearer), and the name of what is nearest
  // ("wall" for a wall).
  float Clearance(const RTFVector2D& p, std::string* nearest = nullptr) const;
  float Clearance(const FloorSegment& leg, std::string* nearest = nullptr) const;
  float Clearance(const FloorQuad& box, std::string* nearest = nullptr) const;

  const std::vector<FloorSegment>& walls() const { return walls_; }

  // A rectangle about a shape, aligned with the axes.
  struct Bounds {
    float x0, z0, x1, z1;
  };

 private:
  std::vector<FloorSegment> walls_;
  std::vector<Bounds> wallBounds_;  // one for each wall, made once: a step measures against them all
  std::vector<Obstacle> obstacles_;
};

// 0 where the two cross.
float SegmentDistance(const FloorSegment& s, const FloorSegment& t);

}  // namespace tesk::testing
