// A ray against a box in a scene node's own space: the clicks on vehicles and the avoidance of a
// driven vehicle test their rays this way.
#pragma once

#include <optional>

#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/geometry.h"
#include "kivo/support/matrix.h"

namespace tesk::actor {

// The ray (world origin and direction) taken into the node's space, against the box there; the
// distance along the ray when it meets the box.
inline std::optional<float> RayMeetsNodeBox(RTInstance node, const RTFVector3D& origin, const RTFVector3D& direction,
                                            const RTFVector3D& min, const RTFVector3D& max) {
  const RTFMatrix4x4* toLocal = nullptr;
  if (!kivo::scene_node::GetInverseWorldMatrix(node, &toLocal) || !toLocal) return std::nullopt;
  RTFVector3D from{}, along{};
  kivo::Mat4TransformPoint(*toLocal, origin, &from);
  kivo::Mat4RotateVector(*toLocal, direction, &along);
  float t = 0.0f;
  if (!kivo::IntersectRayBox(from, along, min, max, &t)) return std::nullopt;
  return t;
}

}  // namespace tesk::actor
