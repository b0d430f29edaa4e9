/*
 * Finds what lies under a cursor ray by walking scene lists and testing each node with
 * RayMeetsNode. The nearest searches keep the smallest distance below a starting reach.
 * NearestActor walks the actor list, NearestProp the highlightable props in pickable rooms, and
 * ObstacleOnRay a room's node list. FloorBlocked and DistanceToPlayer build on these for the world
 * click, while the two cursor picks wrap ray making for hover.
 */
#include "picks.h"

#include <cmath>

#include "game_context.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/vector.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::game {

namespace {

namespace room = kivo::room;
namespace tesk_scene_node = kivo::tesk_scene_node;

// Starting best distances: only hits strictly nearer count, so of two equal hits the earlier in
// list order is kept.
constexpr float kActorReach = 100000000.0f;
constexpr float kPropReach = 1000000.0f;
constexpr uint32_t kRoomNoPicks = 0x80;
constexpr uint32_t kObstacleNode = 0x1;
constexpr uint32_t kObstacleExempt = 0x8;

// Flags stay 0 when the room does not answer, so such a room counts as pickable.
uint32_t RoomFlags(RTInstance r) {
  uint32_t flags = 0;
  room::GetFlags(r, &flags);
  return flags;
}

// A node in no room of the scene is not drawn; a room flagged 0x80 takes no picks.
bool ShownInPickableRoom(RTInstance node) {
  kivo::InstanceRef r;
  return tesk_scene_node::GetNodeRoom(node, r.out()) && r.get() && !(RoomFlags(r.get()) & kRoomNoPicks);
}

// The translation row of the node's world matrix.
std::optional<RTFVector3D> WorldPosition(RTInstance node) {
  // A null node, a failed call or a null matrix gives no position; the fourth component is set to
  // 0.
  const RTFMatrix4x4* world = nullptr;
  if (!node || !kivo::scene_node::GetWorldMatrix(node, &world) || !world) return std::nullopt;
  return RTFVector3D{world->m[3][0], world->m[3][1], world->m[3][2], 0.0f};
}

bool IsObstacleNode(RTInstance node) {
  uint32_t state = 0;
  // A node whose state word cannot be read is never an obstacle.
  return tesk_scene_node::GetStateWord(node, &state) && (state & kObstacleNode) && !(state & kObstacleExempt);
}

}  // namespace

RTTeskActorWrapper* NearestActor(const GamePrivateData& game, const CursorRay& ray) {
  RTTeskActorWrapper* nearest = nullptr;
  float best = kActorReach;
  for (RTTeskActorWrapper* actor : kivo::ListItems<RTTeskActorWrapper>(game.lists.actorList)) {
    // Null entries in the actor list are skipped.
    const std::optional<float> t = actor ? RayMeetsNode(actor->BodyNode, ray, false) : std::nullopt;
    if (t && *t < best) {
      best = *t;
      nearest = actor;
    }
  }
  return nearest;
}

kivo::InstanceRef NearestProp(const GamePrivateData& game, const CursorRay& ray) {
  RTInstance nearest = nullptr;
  float best = kPropReach;
  for (RTInstance node : kivo::ListItems<RTInstanceRecord>(game.highlightProps)) {
    if (!node || !ShownInPickableRoom(node)) continue;
    const std::optional<float> t = RayMeetsNode(node, ray, true);
    if (t && *t < best) {
      best = *t;
      nearest = node;
    }
  }
  // Only a found prop is resolved before being wrapped; no hit returns an empty reference.
  if (nearest) Core().ResolveHandle(nullptr, nearest);
  return kivo::InstanceRef(nearest);
}

bool ObstacleOnRay(RTInstance floorRoom, const CursorRay& ray) {
  kivo::List* nodes = nullptr;
  if (!room::GetNodeList(floorRoom, &nodes)) return false;
  for (RTInstance node : kivo::ListItems<RTInstanceRecord>(nodes)) {
    // Unlike the nearest searches, this returns at the first obstacle hit within kPropReach, in
    // node-list order.
    const std::optional<float> t = node && IsObstacleNode(node) ? RayMeetsNode(node, ray, true) : std::nullopt;
    if (t && *t < kPropReach) return true;
  }
  return false;
}

uint32_t FloorBlocked(const GamePrivateData& game, const CursorRay& ray) {
  kivo::InstanceRef r;
  // Every missing piece counts as blocked, so the answer is 0 only when a room holds the floor
  // point and passes both checks.
  if (!ray.meetsFloor || !game.sceneTree || !scene_tree::GetRoomByPoint(game.sceneTree, &ray.floor, r.out()) ||
      !r.get())
    return 1;
  if (RoomFlags(r.get()) & kRoomNoPicks) return 1;
  return ObstacleOnRay(r.get(), ray) ? 1 : 0;
}

float DistanceToPlayer(const GamePrivateData& game, const RTTeskActorWrapper& actor) {
  const std::optional<RTFVector3D> at = WorldPosition(actor.BodyNode);
  const std::optional<RTFVector3D> player = WorldPosition(game.firstActor ? game.firstActor->BodyNode : nullptr);
  // INFINITY when either position is missing, which is larger than kMenuReach and so keeps the
  // character out of reach.
  return at && player ? kivo::Vec3Distance(*at, *player) : INFINITY;
}

std::optional<ScriptObject> BoundObject(RTInstance node) {
  void* object = nullptr;
  // An unanswering node gives nullopt; an answer holding no object gives a null ScriptObject
  // inside the optional.
  if (!node || !kivo::tesk_scene_node::GetScriptObject(node, &object)) return std::nullopt;
  return static_cast<ScriptObject>(object);
}

RTTeskActorWrapper* PickActorAtCursor(const GamePrivateData& game, uint32_t x, uint32_t y) {
  // Each hover pick builds its own ray; no ray gives null or an empty reference.
  const std::optional<CursorRay> ray = MakeCursorRay(game, x, y);
  return ray ? NearestActor(game, *ray) : nullptr;
}

kivo::InstanceRef PickPropAtCursor(const GamePrivateData& game, uint32_t x, uint32_t y) {
  const std::optional<CursorRay> ray = MakeCursorRay(game, x, y);
  return ray ? NearestProp(game, *ray) : kivo::InstanceRef();
}

}  // namespace tesk::game
