// A floor plan's shapes as a body keeps clear of them, measured exactly: its walls (each a box of no
// breadth) and its obstacle boxes, and the edges of its floor where an opening leads onto no room's
// floor (a body may come up to such an edge but not cross it).
#pragma once

#include <vector>

#include "floor_plan.h"
#include "floor_tiling.h"

namespace tesk::testing {

class FloorShapes {
 public:
  // The plan is kept by reference: it must outlive the shapes.
  explicit FloorShapes(const actor::FloorPlan& plan);

  // The walls and the obstacle boxes.
  const std::vector<actor::FloorBox>& shapes() const { return shapes_; }

  // Whether a body of the clearance stands free at the point: on a room's floor, at least its
  // clearance from every shape.
  bool Free(const RTFVector2D& p, float clearance) const;
  // How far the point lies from the nearest wall or obstacle box.
  float Clearance(const RTFVector2D& p) const;
  // Whether it moves straight from a to b keeping at least its clearance from every shape.
  bool KeepsClear(const RTFVector2D& a, const RTFVector2D& b, float clearance) const;
  // The same, crossing no edge of the floor.
  bool Clear(const RTFVector2D& a, const RTFVector2D& b, float clearance) const;

 private:
  const actor::FloorPlan& plan_;
  std::vector<actor::FloorBox> shapes_;
  std::vector<actor::FloorRect> bounds_;  // the rectangle about each shape
  std::vector<actor::FloorSegment> floorEdges_;
};

}  // namespace tesk::testing
