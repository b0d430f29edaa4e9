#include "floor_obstacles.h"

#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/class_handle.h"
#include "kivo/support/held_children.h"
#include "kivo/support/matrix.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr uint32_t kPassableNode = 0x20 | 0x80;

ClassHandle gSceneNodeClass(scene_node::kClassName);
ClassHandle gGameNodeClass(tesk_scene_node::kClassName);

}  // namespace

bool BlocksWalks(RTInstance node) {
  uint32_t state = 0;
  return !gGameNodeClass.IsKindOf(node) || !tesk_scene_node::GetStateWord(node, &state) || !(state & kPassableNode);
}

bool ObstacleBoxOf(RTInstance node, RTInstance leftOut, FloorBox* box) {
  RTBool has = 0;
  RTFVector3D min{}, max{};
  const RTFMatrix4x4* world = nullptr;
  if (!gSceneNodeClass.IsKindOf(node) || !scene_node::GetObstacleBox(node, &has, &min, &max) || !has ||
      (leftOut && (node == leftOut || IsBelow(node, leftOut))) || !BlocksWalks(node) ||
      !scene_node::GetWorldMatrix(node, &world) || !world)
    return false;
  const RTFVector3D corners[4] = {
      {min.x, 0, min.z, 0}, {max.x, 0, min.z, 0}, {max.x, 0, max.z, 0}, {min.x, 0, max.z, 0}};
  RTFVector2D placed[4];
  for (int i = 0; i < 4; ++i) {
    RTFVector3D at{};
    Mat4TransformPoint(*world, corners[i], &at);
    placed[i] = FloorPoint(at);
  }
  *box = FloorBox::FromCorners(placed);
  return true;
}

}  // namespace tesk::actor
