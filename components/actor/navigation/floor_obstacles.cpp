/*
 * Turns scene nodes into boxes on the floor. A node counts when it is a scene node with an
 * obstacle box and a world matrix, is not the left-out node or below it, and is not a game node
 * marked passable. Its box corners are placed through its world matrix. A node that moves by
 * itself can be given the square that covers its box at any heading.
 */
#include "floor_obstacles.h"

#include <algorithm>
#include <cmath>

#include "kivo/rigid/rigid_calls.h"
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
ClassHandle gMotionPlayerClass(rigid::kClassName);

// The node's obstacle box in its own space and the matrix that places it in the world; false where it
// carries none.
bool BoxAndPlacement(RTInstance node, RTFVector3D* min, RTFVector3D* max, const RTFMatrix4x4** world) {
  RTBool has = 0;
  return scene_node::GetObstacleBox(node, &has, min, max) && has && scene_node::GetWorldMatrix(node, world) && *world;
}

}  // namespace

bool BlocksWalks(RTInstance node) {
  uint32_t state = 0;
  // Anything that is not a game node blocks, as does a game node whose state word cannot be read.
  return !gGameNodeClass.IsKindOf(node) || !tesk_scene_node::GetStateWord(node, &state) || !(state & kPassableNode);
}

bool ObstacleBoxOf(RTInstance node, RTInstance leftOut, FloorBox* box) {
  RTFVector3D min{}, max{};
  const RTFMatrix4x4* world = nullptr;
  if (!gSceneNodeClass.IsKindOf(node) || !BoxAndPlacement(node, &min, &max, &world) ||
      (leftOut && (node == leftOut || IsBelow(node, leftOut))) || !BlocksWalks(node))
    return false;
  *box = PlacedBox(*world, min, max);
  return true;
}

FloorBox PlacedBox(const RTFMatrix4x4& world, const RTFVector3D& min, const RTFVector3D& max) {
  // The corners are in order round the box, so `across` follows the node's own x axis.
  const RTFVector3D corners[4] = {
      {min.x, 0, min.z, 0}, {max.x, 0, min.z, 0}, {max.x, 0, max.z, 0}, {min.x, 0, max.z, 0}};
  RTFVector2D placed[4];
  for (int i = 0; i < 4; ++i) {
    RTFVector3D at{};
    Mat4TransformPoint(world, corners[i], &at);
    placed[i] = FloorPoint(at);
  }
  return FloorBox::FromCorners(placed);
}

bool TurningSquareOf(RTInstance node, FloorBox* square) {
  RTFVector3D min{}, max{};
  const RTFMatrix4x4* world = nullptr;
  if (!BoxAndPlacement(node, &min, &max, &world)) return false;
  // Measured in the node's own space, so that the square is the same whatever its heading.
  const float reachX = std::max(std::fabs(min.x), std::fabs(max.x));
  const float reachZ = std::max(std::fabs(min.z), std::fabs(max.z));
  *square = FloorBox{};
  // The centre is the world matrix's translation in x and z.
  square->centre = RTFVector2D{world->m[3][0], world->m[3][2]};
  // The half-size is the farthest the box's corner reaches from the node's origin, so the square
  // holds the box at every heading. Its axes stay the world's defaults.
  square->halfAcross = square->halfAlong = std::hypot(reachX, reachZ);
  return true;
}

bool MovesByItself(RTInstance node) {
  const RTInstance* modifiers = nullptr;
  uint32_t count = 0;
  if (!scene_node::GetModifierList(node, &modifiers, &count) || !modifiers) return false;
  for (uint32_t i = 0; i < count; ++i)
    if (gMotionPlayerClass.IsKindOf(modifiers[i])) return true;
  return false;
}

}  // namespace tesk::actor
