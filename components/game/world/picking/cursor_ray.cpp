/*
 * Builds the pick ray for a screen pixel from the camera node's world matrix and the lens's view
 * volume. It then tests that ray against a scene node's box in the node's own space. MakeCursorRay
 * gives the eye, an unnormalised direction and the floor crossing. RayMeetsNode takes that ray and
 * returns the entry parameter along it.
 */
#include "cursor_ray.h"

#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/renderable_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/geometry.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"

namespace tesk::game {

namespace r = kivo::rasterizer;
namespace scene_node = kivo::scene_node;

namespace {

// The six bounds, in the order GetViewVolume fills them.
struct ViewVolume {
  float left, bottom, nearZ, right, top, farZ;
};

// The lens's view volume, read while it is the current camera.
std::optional<ViewVolume> LensVolume(RTInstance rasterizer, RTInstance lens) {
  kivo::InstanceRef earlier;
  if (!r::GetCurrentCamera(rasterizer, earlier.out()) || !r::SetCurrentCamera(rasterizer, lens)) return std::nullopt;
  ViewVolume v{};
  const bool read = r::GetViewVolume(rasterizer, &v.left, &v.bottom, &v.nearZ, &v.right, &v.top, &v.farZ);
  // The earlier camera is restored before the read's result is checked, so a failed read still
  // leaves it current.
  r::SetCurrentCamera(rasterizer, earlier.get());
  if (!read) return std::nullopt;
  return v;
}

}  // namespace

std::optional<CursorRay> MakeCursorRay(const GamePrivateData& game, uint32_t x, uint32_t y) {
  const RTInstance eyeNode = game.environment.cameraNode;
  const RTFMatrix4x4* eye = nullptr;
  if (!eyeNode || !game.environment.cameraLens || !game.rasterizer || !game.screenWidth || !game.screenHeight ||
      !scene_node::GetWorldMatrix(eyeNode, &eye) || !eye)
    return std::nullopt;
  const std::optional<ViewVolume> v = LensVolume(game.rasterizer, game.environment.cameraLens);
  if (!v) return std::nullopt;
  const float width = static_cast<float>(game.screenWidth);
  const float height = static_cast<float>(game.screenHeight);
  const float aspect = width / height;
  // Only the horizontal bounds take the aspect: a left and right of -1 and 1 on an 800x600 panel
  // become -1.333 and 1.333.
  const float left = v->left * aspect;
  const float right = v->right * aspect;
  // x runs from left to right and y from top to bottom, since row 0 is the top. For a symmetric
  // volume, x = 400 of 800 gives 0, and y = 0 gives top.
  const RTFVector3D onNearPlane{(right - left) * (static_cast<float>(x) / width) + left,
                                (v->bottom - v->top) * (static_cast<float>(y) / height) + v->top, v->nearZ, 0.0f};
  CursorRay ray{};
  RTFVector3D point{};
  kivo::Mat4TransformPoint(*eye, onNearPlane, &point);
  // The eye is the translation row m[3] of its world matrix.
  ray.eye = RTFVector3D{eye->m[3][0], eye->m[3][1], eye->m[3][2], 0.0f};
  ray.direction = kivo::Vec3Subtract(point, ray.eye);
  ray.meetsFloor = ray.direction.y < 0.0f;
  if (ray.meetsFloor) {
    // With E.y = 10 and D.y = -2, t = 5 and the floor point is E + 5D.
    const float t = -ray.eye.y / ray.direction.y;
    ray.floor = RTFVector3D{ray.eye.x + ray.direction.x * t, 0.0f, ray.eye.z + ray.direction.z * t, 0.0f};
  }
  return ray;
}

std::optional<float> RayMeetsNode(RTInstance node, const CursorRay& ray, bool obstacleBoxToo) {
  RTFVector3D min{}, max{};
  kivo::InstanceRef model;
  if (!node || !scene_node::GetEntity(node, model.out())) return std::nullopt;
  // A node whose entity is null falls back to the obstacle box.
  if (model.get()) {
    if (!kivo::renderable::GetBoundingBox(model.get(), &min, &max)) return std::nullopt;
  } else {
    RTBool has = 0;
    if (!obstacleBoxToo || !scene_node::GetObstacleBox(node, &has, &min, &max) || !has) return std::nullopt;
  }
  const RTFMatrix4x4* toLocal = nullptr;
  if (!scene_node::GetInverseWorldMatrix(node, &toLocal) || !toLocal) return std::nullopt;
  RTFVector3D origin{}, direction{};
  kivo::Mat4TransformPoint(*toLocal, ray.eye, &origin);
  // The direction is rotated and not translated. Because the map is linear, M(E + tD) = ME +
  // t(MD), so the t found locally is the same parameter along the world ray.
  kivo::Mat4RotateVector(*toLocal, ray.direction, &direction);
  float t = 0.0f;
  if (!kivo::IntersectRayBox(origin, direction, min, max, &t)) return std::nullopt;
  return t;
}

}  // namespace tesk::game
