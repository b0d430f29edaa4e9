// The shortest ways a body of a clearance has over a floor plan, found on a visibility graph. A
// shortest way keeping clear of walls and boxes runs straight from point to point and bends only
// round a wall's end or a box's corner, along an arc of the clearance's radius about it. Each arc is
// taken as the corners of a polygon of kBendSteps sides about the corner point, just outside the
// circle; a way bends only at those corners, and only where its two legs leave the polygon on one
// side (where they touch it as a string pulled taut would), which keeps the graph small. Legs are
// measured exactly against the walls, boxes and floor edges (floor_shapes.h).
//
// Accuracy: the polygon's corners stand `slack` = (clearance + kBendMargin) / cos(180 deg /
// kBendSteps) - clearance outside the circle (4.5 mm for a clearance of 0.4 m), and legs are allowed
// that close to the shapes within the clearance, so a gap exactly the body's width still lets it
// through at any angle. A way found differs from the exact shortest by at most `slack` for each
// radian it turns round corners: a few centimetres on any way, well under 1% of one 5 m long. A
// way that bends round the corner of a floor edge with no wall at it is not found: no corner is
// taken there.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "floor_shapes.h"

namespace tesk::testing {

inline constexpr int kBendSteps = 24;
inline constexpr float kBendMargin = 1e-3f;

class ClearWays {
 public:
  // The plan and the shapes must outlive the ways.
  ClearWays(const actor::FloorPlan& plan, const FloorShapes& shapes, float clearance);

  // The length of the shortest way from one point, where the body stands free, to another; none
  // where no way keeps its clearance.
  std::optional<float> Length(const RTFVector2D& from, const RTFVector2D& to) const;
  // The same from one point to each of many, found in one search.
  std::vector<std::optional<float>> Lengths(const RTFVector2D& from, const std::vector<RTFVector2D>& to) const;

 private:
  struct Bend {
    RTFVector2D at;
    RTFVector2D centre;         // the point it bends round
    RTFVector2D before, after;  // the polygon's neighbouring corners, whether free or not
  };
  struct Leg {
    size_t to;
    float length;
  };

  // Whether the line from the bend toward the point leaves the bend's polygon on one side, or the
  // point lies within the polygon's circle (as a free point may, the clearance from its centre),
  // whence no line is taut.
  bool Taut(const Bend& bend, const RTFVector2D& toward) const;
  // Whether the body moves straight from one point to the other keeping its clearance less `slack`.
  bool Clear(const RTFVector2D& a, const RTFVector2D& b) const;
  // The legs from the bend to every other bend, found on first need.
  const std::vector<Leg>& LegsFrom(size_t bend) const;
  // The legs from the point to every bend it reaches taut, found once for each point.
  const std::vector<Leg>& LegsOf(const RTFVector2D& p) const;

  const FloorShapes& shapes_;
  float clearance_ = 0.0f, radius_ = 0.0f, slack_ = 0.0f;
  std::vector<Bend> bends_;
  mutable std::vector<std::optional<std::vector<Leg>>> legs_;
  mutable std::map<std::pair<float, float>, std::vector<Leg>> pointLegs_;
};

}  // namespace tesk::testing
