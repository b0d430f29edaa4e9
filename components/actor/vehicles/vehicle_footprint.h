// What a wheelchair or gurney with its driver takes up on the floor, and the obstacle boxes it may
// meet in a step (floor_obstacles.h). The vehicle takes up its segment (VehicleSegmentLength) from
// the driver's placement along his heading: a sphere of 0.45 at the placement (a gurney's front)
// and a person's at the segment's middle and far end; the box of the vehicle's own bounds, as the
// nodes that carry it under the driver place it; and his arms, held out from his body (at a gurney's
// far end, a wheelchair's placement) to the vehicle's handles, kArmsReach to either side.
#pragma once

#include <cstdint>
#include <iterator>

#include "floor_boxes.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// The sphere at the driver's placement: it takes in a gurney's mattress, which reaches 0.45 ahead of
// it and 0.35 to either side.
inline constexpr float kPlacementReach = 0.45f;
// How far a driver's arms, held out to the handles, reach to either side of the line from his body to them.
inline constexpr float kArmsReach = 0.2f;

struct SegmentSphere {
  float along;  // from the placement along the heading
  float radius;
};
struct SegmentSpheres {
  SegmentSphere spheres[3];
};
SegmentSpheres SpheresOf(const RTTeskActorWrapper& w);

// A point of the vehicle's segment, `along` its heading from the placement, under the frame.
RTFVector3D AlongSegment(const RTFMatrix4x4& frame, float along);

// How far beyond the vehicle's own reach a box is looked at for a step: a step moves it far less.
inline constexpr float kBeyondReach = 1.0f;

// The walls and obstacle boxes within `beyond` of a vehicle's reach where it stands (in the room
// under its placement and the rooms it links to, leaving out its driver's target node; the nearest
// kMostBoxes), with its footprint; or those about another place of its placement, `position`.
class ObstaclesNearVehicle {
 public:
  ObstaclesNearVehicle(RTInstance tree, const RTTeskActorWrapper& w, float beyond = kBeyondReach);
  ObstaclesNearVehicle(RTInstance tree, const RTTeskActorWrapper& w, const RTFVector3D& position, float beyond);
  // The vehicle's parts where a frame of its driver places them: placed once, they serve the checks
  // of the moves to and from that frame.
  struct PlacedParts {
    RTFVector2D spheres[std::size(SegmentSpheres{}.spheres)];
    RTFVector2D middle;  // of its segment
    FloorBox body, arms;
  };
  PlacedParts Place(const RTFMatrix4x4& frame) const;
  // Whether moving the driver's frame from `from` to `to` takes a part of the vehicle into a wall or
  // an obstacle's box, or deeper into one it is in already: by more than a touch and `leeway`.
  bool Deeper(const RTFMatrix4x4& from, const RTFMatrix4x4& to, float leeway = 0.0f) const;
  bool Deeper(const PlacedParts& from, const PlacedParts& to, float leeway = 0.0f) const;
  // How deep the vehicle's body, placed by the frame, reaches into the deepest wall or obstacle's
  // box it meets (0 or less for none).
  float BodyOverlap(const RTFMatrix4x4& frame) const;
  // The vehicle's segment spheres, as SpheresOf gives them.
  const SegmentSpheres& spheres() const { return spheres_; }

 private:
  void KeepIfNear(const FloorBox& box, const RTFVector2D& at, float reach);

  static constexpr uint32_t kMostBoxes = 256;
  SegmentSpheres spheres_;
  // A circle about the segment's middle that holds every part: a box farther from it than its own
  // reach cannot be met, and is passed over without the parts' checks.
  float middle_ = 0.0f;
  float partsReach_ = 0.0f;
  // And about the body's and arms' own centres.
  float bodyReach_ = 0.0f, armsReach_ = 0.0f;
  bool hasBody_ = false;
  FloorBox body_;  // in the driver's frame: x its side, y its forward
  bool hasArms_ = false;
  FloorBox arms_;  // in the driver's frame
  struct KeptBox {
    FloorBox box;
    float apart;  // from the vehicle's placement where it stood
    float reach;  // from the box's centre to its corners
  };
  KeptBox kept_[kMostBoxes];
  uint32_t count_ = 0;
};

}  // namespace tesk::actor
