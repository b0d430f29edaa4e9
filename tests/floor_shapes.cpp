/*
 * Gathers a plan's walls, as boxes of no breadth, and its obstacle boxes into one list with a
 * bounding rectangle each, and keeps apart the edges of openings that lead onto no room. Free
 * tests a point, KeepsClear a straight leg, and Clear adds that the leg crosses none of those
 * edges; each test skips shapes whose rectangle is too far off before measuring exactly.
 */
#include "floor_shapes.h"

#include <algorithm>
#include <limits>

namespace tesk::testing {

using actor::FloorBox;
using actor::FloorRect;
using actor::FloorSegment;

FloorShapes::FloorShapes(const actor::FloorPlan& plan) : plan_(plan) {
  for (size_t r = 0; r < plan.rooms.size(); ++r) {
    const actor::RoomFloor& room = plan.rooms[r];
    for (size_t e = 0; e < room.outline.size(); ++e) {
      const FloorSegment edge = room.EdgeFrom(e);
      // An opening onto another room's floor becomes neither a shape nor an edge, so a body passes
      // through it freely.
      if (room.walls[e])
        shapes_.push_back(FloorBox::Segment(edge.a, edge.b));
      else if (!plan.RoomBeyond(r, e))
        floorEdges_.push_back(edge);
    }
  }
  shapes_.insert(shapes_.end(), plan.obstacles.begin(), plan.obstacles.end());
  // The bounds are built after the obstacles are appended, so bounds_[i] always belongs to
  // shapes_[i].
  for (const FloorBox& shape : shapes_) bounds_.push_back(actor::ReachOf(shape, 0.0f));
}

bool FloorShapes::Free(const RTFVector2D& p, float clearance) const {
  if (!plan_.RoomHolding(p)) return false;
  const FloorRect reach{p.x - clearance, p.y - clearance, p.x + clearance, p.y + clearance};
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (reach.Overlaps(bounds_[i]) && shapes_[i].DistanceTo(p) < clearance) return false;
  return true;
}

float FloorShapes::Clearance(const RTFVector2D& p) const {
  float nearest = std::numeric_limits<float>::max();
  // With no shapes at all the result stays at the largest float.
  for (const FloorBox& shape : shapes_) nearest = std::min(nearest, shape.DistanceTo(p));
  return nearest;
}

bool FloorShapes::KeepsClear(const RTFVector2D& a, const RTFVector2D& b, float clearance) const {
  const FloorBox leg = FloorBox::Segment(a, b);
  const FloorRect reach = actor::ReachOf(leg, clearance);
  for (size_t i = 0; i < shapes_.size(); ++i)
    if (reach.Overlaps(bounds_[i]) && actor::Distance(leg, shapes_[i]) < clearance) return false;
  return true;
}

bool FloorShapes::Clear(const RTFVector2D& a, const RTFVector2D& b, float clearance) const {
  if (!KeepsClear(a, b, clearance)) return false;
  for (const FloorSegment& edge : floorEdges_)
    if (actor::SegmentsMeet(FloorSegment{a, b}, edge)) return false;
  return true;
}

}  // namespace tesk::testing
