#include "vehicle_footprint.h"

#include <cmath>
#include <iterator>

#include "actor_frame.h"
#include "floor_obstacles.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/matrix.h"
#include "on_foot.h"
#include "tesk/scene/scene_tree_calls.h"
#include "vehicle_frame.h"
#include "floor_plan.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// How far the vehicle is kept off the boxes: its drawn heading follows the frame's with a lag (the
// root's placement blends toward it), which swings its ends a few centimetres behind in a turn.
constexpr float kDrawnLag = 0.06f;
constexpr float kRounding = 1e-6f;

RTFVector3D Raised(const RTFVector2D& p) { return RTFVector3D{p.x, 0.0f, p.y, 1.0f}; }

// The box of the vehicle's bounds in its driver's frame: its root placed by its own local matrix and
// those of the nodes that carry it under the driver's root (the vehicle holder, then the mount).
bool BodyInFrame(const RTTeskActorWrapper& w, FloorBox* body) {
  RTFVector3D min{}, max{};
  if (!w.Vehicle || !scene_node::GetBounds(w.Vehicle->root, &min, &max) || min.x > max.x || min.z > max.z)
    return false;
  RTFMatrix4x4 toFrame;
  Mat4Identity(&toFrame);
  for (RTInstance node : {w.Vehicle->root, w.CarryNode, w.MountNode}) {
    const RTFMatrix4x4* local = nullptr;
    if (!scene_node::GetLocalMatrix(node, &local) || !local) return false;
    const RTFMatrix4x4 below = toFrame;
    Mat4Multiply(below, *local, &toFrame);
  }
  const RTFVector2D corners[4] = {{min.x, min.z}, {max.x, min.z}, {max.x, max.z}, {min.x, max.z}};
  RTFVector2D placed[4];
  for (int i = 0; i < 4; ++i) {
    RTFVector3D at{};
    Mat4TransformPoint(toFrame, Raised(corners[i]), &at);
    placed[i] = FloorPoint(at);
  }
  *body = FloorBox::FromCorners(placed).Grown(kDrawnLag);
  return true;
}

// The floor axes of a driver's frame: his side, his forward and his placement. Frames stand upright
// (turned about the vertical alone), so a point given in the frame lands on the floor by these alone:
// the checks of a manoeuvre's search place the vehicle tens of thousands of times a plan.
struct FloorAxes {
  RTFVector2D side, forward, at;

  explicit FloorAxes(const RTFMatrix4x4& frame)
      : side(FloorPoint(Row(frame, kSideRow))),
        forward(FloorPoint(Row(frame, kForwardRow))),
        at(FloorPoint(Row(frame, kPositionRow))) {}
  RTFVector2D Turned(const RTFVector2D& local) const {
    return {side.x * local.x + forward.x * local.y, side.y * local.x + forward.y * local.y};
  }
  RTFVector2D Placed(const RTFVector2D& local) const {
    const RTFVector2D turned = Turned(local);
    return {at.x + turned.x, at.y + turned.y};
  }
};

// The box, given in the driver's frame, placed on the floor by the frame.
FloorBox Placed(const FloorBox& local, const FloorAxes& axes) {
  FloorBox box = local;
  box.centre = axes.Placed(local.centre);
  box.across = axes.Turned(local.across);
  box.along = axes.Turned(local.along);
  return box;
}

// The driver's arms in his frame, held out from his body to the vehicle's handles (the middle of its
// side nearest him), kArmsReach to either side: beyond the handles they lie within the vehicle's box,
// beyond his body within his sphere. His body stands at the segment's hind end: a gurney's driver at
// its far end, behind the gurney; a wheelchair's pusher at the placement, the chair ahead of him.
FloorBox ArmsInFrame(const FloorBox& vehicle, float length) {
  const RTFVector2D body{0.0f, std::fmin(length, 0.0f)};
  RTFVector2D handles{};
  for (int i = 0; i < 4; ++i) {
    const RTFVector2D a = vehicle.Corner(i), b = vehicle.Corner(i + 1);
    const RTFVector2D middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    if (i == 0 || Apart(middle, body) < Apart(handles, body)) handles = middle;
  }
  return FloorBox::Segment(body, handles).Grown(kArmsReach + kDrawnLag);
}

}  // namespace

SegmentSpheres SpheresOf(const RTTeskActorWrapper& w) {
  const float length = VehicleSegmentLength(w.VehicleMode);
  return SegmentSpheres{{{0.0f, kPlacementReach}, {length * 0.5f, kOnFootRadius}, {length, kOnFootRadius}}};
}

RTFVector3D AlongSegment(const RTFMatrix4x4& frame, float along) {
  RTFVector3D at{};
  Mat4TransformPoint(frame, RTFVector3D{0.0f, 0.0f, along, 1.0f}, &at);
  return at;
}

ObstaclesNearVehicle::ObstaclesNearVehicle(RTInstance tree, const RTTeskActorWrapper& w, float beyond)
    : ObstaclesNearVehicle(tree, w, PositionOf(w), beyond) {}

ObstaclesNearVehicle::ObstaclesNearVehicle(RTInstance tree, const RTTeskActorWrapper& w, const RTFVector3D& position,
                                           float beyond)
    : spheres_(SpheresOf(w)) {
  hasBody_ = BodyInFrame(w, &body_);
  bodyReach_ = std::hypot(body_.halfAcross, body_.halfAlong);
  const float length = VehicleSegmentLength(w.VehicleMode);
  hasArms_ = hasBody_ && length != 0.0f;
  if (hasArms_) arms_ = ArmsInFrame(body_, length);
  armsReach_ = std::hypot(arms_.halfAcross, arms_.halfAlong);
  middle_ = length * 0.5f;
  const RTFVector2D middle{0.0f, middle_};
  for (const SegmentSphere& sphere : spheres_.spheres)
    partsReach_ = std::fmax(partsReach_, std::fabs(sphere.along - middle_) + sphere.radius + kDrawnLag);
  for (int i = 0; i < 4; ++i) {
    if (hasBody_) partsReach_ = std::fmax(partsReach_, Apart(body_.Corner(i), middle));
    if (hasArms_) partsReach_ = std::fmax(partsReach_, Apart(arms_.Corner(i), middle));
  }
  const RTFVector2D at = FloorPoint(position);
  float reach = std::fabs(length) + kPlacementReach;
  if (hasBody_)
    reach = std::fmax(reach, std::hypot(body_.centre.x, body_.centre.y) + body_.halfAcross + body_.halfAlong);
  reach += beyond;
  const auto take = [&](RTInstance room) {
    if (!RoomTakesPart(room)) return;
    ForEachWall(room, [&](const FloorBox& wall) { KeepIfNear(wall, at, reach); });
    ForEachObstacle(room, w.TargetNode, [&](const FloorBox& box, RTInstance) { KeepIfNear(box, at, reach); });
  };
  InstanceRef room;
  if (!tree || !scene_tree::GetRoomByPoint(tree, &position, room.out()) || !room.get()) return;
  take(room.get());
  List* neighbours = nullptr;
  if (room::GetNeighbourRooms(room.get(), &neighbours))
    for (RTInstance neighbour : ListItems<RTInstanceRecord>(neighbours)) take(neighbour);
}

void ObstaclesNearVehicle::KeepIfNear(const FloorBox& box, const RTFVector2D& at, float reach) {
  const float apart = box.DistanceTo(at);
  if (apart > reach) return;
  uint32_t slot = count_;
  // Past the most it keeps, a nearer box takes the place of the farthest.
  if (count_ == kMostBoxes) {
    slot = 0;
    for (uint32_t i = 1; i < count_; ++i)
      if (kept_[i].apart > kept_[slot].apart) slot = i;
    if (kept_[slot].apart <= apart) return;
  } else {
    ++count_;
  }
  kept_[slot] = KeptBox{box, apart, std::hypot(box.halfAcross, box.halfAlong)};
}

float ObstaclesNearVehicle::BodyOverlap(const RTFMatrix4x4& frame) const {
  if (!hasBody_) return 0.0f;
  const FloorBox body = Placed(body_, FloorAxes(frame));
  float deepest = 0.0f;
  for (uint32_t i = 0; i < count_; ++i) deepest = std::fmax(deepest, Overlap(kept_[i].box, body));
  return deepest;
}

ObstaclesNearVehicle::PlacedParts ObstaclesNearVehicle::Place(const RTFMatrix4x4& frame) const {
  const FloorAxes axes(frame);
  PlacedParts parts{};
  for (size_t s = 0; s < std::size(parts.spheres); ++s) parts.spheres[s] = axes.Placed({0.0f, spheres_.spheres[s].along});
  parts.middle = axes.Placed({0.0f, middle_});
  if (hasBody_) parts.body = Placed(body_, axes);
  if (hasArms_) parts.arms = Placed(arms_, axes);
  return parts;
}

bool ObstaclesNearVehicle::Deeper(const RTFMatrix4x4& from, const RTFMatrix4x4& to, float leeway) const {
  return count_ != 0 && Deeper(Place(from), Place(to), leeway);
}

bool ObstaclesNearVehicle::Deeper(const PlacedParts& from, const PlacedParts& to, float leeway) const {
  // Deeper than a touch (and the leeway), and deeper than before by more than rounding: a part
  // already inside may move about as long as it goes no deeper. How deep it was before is only
  // looked at where it is in deeper than the touch after.
  const auto deeper = [leeway](float after, const auto& before) {
    return after > kFloorTouch + leeway && after > before() + kRounding;
  };
  for (uint32_t i = 0; i < count_; ++i) {
    const FloorBox& box = kept_[i].box;
    // No part meets a box out of reach where the move ends, so none goes deeper into it: the parts
    // together first, then each.
    const auto inReach = [&](const RTFVector2D& at, float partReach) {
      const float dx = box.centre.x - at.x, dz = box.centre.y - at.y, reach = partReach + kept_[i].reach;
      return dx * dx + dz * dz <= reach * reach;
    };
    if (!inReach(to.middle, partsReach_)) continue;
    for (size_t s = 0; s < std::size(to.spheres); ++s) {
      const float radius = spheres_.spheres[s].radius + kDrawnLag;
      if (inReach(to.spheres[s], radius) &&
          deeper(Overlap(box, to.spheres[s], radius), [&] { return Overlap(box, from.spheres[s], radius); }))
        return true;
    }
    if (hasBody_ && inReach(to.body.centre, bodyReach_) &&
        deeper(Overlap(box, to.body), [&] { return Overlap(box, from.body); }))
      return true;
    if (hasArms_ && inReach(to.arms.centre, armsReach_) &&
        deeper(Overlap(box, to.arms), [&] { return Overlap(box, from.arms); }))
      return true;
  }
  return false;
}

}  // namespace tesk::actor
