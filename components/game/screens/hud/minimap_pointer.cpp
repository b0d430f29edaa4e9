// The pointer over the minimap: a screen point goes back through the projection box and the camera
// placement of the last draw to a world point, which marks the rooms under it or is handed to the
// script; and the switch between the three levels.
#include "game_context.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/geometry.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/matrix.h"
#include "minimap.h"
#include "minimap_state.h"
#include "sound_effects.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::game {

namespace {

constexpr float kSoundVolume = 0.5f;
constexpr uint32_t kUnclickableRoom = kivo::room::kOutOfQuadTree | kivo::room::kNoMapClicks;

// The world point under the pointer; false while the minimap is not built or its rectangle has no
// area.
bool WorldPoint(const MiniMapState& state, float mouseX, float mouseY, RTFVector3D* world) {
  if (!state.built || state.width == 0 || state.height == 0) return false;
  const MiniMapBox& box = state.box;
  const float lx = mouseX - static_cast<float>(state.x);
  const float ly = mouseY - static_cast<float>(state.y);
  const float vx = box.left + (box.right - box.left) * lx / static_cast<float>(state.width);
  const float vz = box.bottom + (box.top - box.bottom) * ly / static_cast<float>(state.height);
  kivo::Mat4TransformPoint(state.camera, {vx, -vz, 0.0f, 0.0f}, world);
  return true;
}

}  // namespace

RTSuccess UpdateMiniMapHover(RTInstance self, float x, float y) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  RTFVector3D world{};
  const bool mapped = WorldPoint(game->miniMap, x, y, &world);
  for (MiniMapEntry& entry : game->miniMap.entries) {
    entry.hovered = 0;
    for (const std::vector<RTFVector2D>& polygon : entry.polygons)
      if (mapped && kivo::PointInPolygon2D(polygon.data(), static_cast<uint32_t>(polygon.size()), {world.x, world.z}))
        entry.hovered = 1;
  }
  return kRTSuccess;
}

RTSuccess PickMiniMapPosition(RTInstance self, float x, float y) {
  GamePrivateData* game = RecordOf(self);
  RTFVector3D world{};
  if (!game || !game->sceneTree || !WorldPoint(game->miniMap, x, y, &world)) return kRTFailure;
  kivo::InstanceRef room;
  uint32_t flags = 0;
  if (!scene_tree::GetRoomByPoint(game->sceneTree, &world, room.out()) || !room.get() ||
      !kivo::room::GetFlags(room.get(), &flags) || (flags & kUnclickableRoom))
    return kRTFailure;
  RaiseGameEvent(*game, u"OnSelectedPosition", {world});
  PlaySoundByName(*game, u"INTERFACE_MOUSEOVER1", kSoundVolume, 0, nullptr);
  return kRTSuccess;
}

void SelectMiniMapLevel(RTInstance self, int32_t level) {
  GamePrivateData* game = RecordOf(self);
  if (!game || level < 0 || level >= static_cast<int32_t>(kMiniMapLevelCount)) return;
  game->miniMap.level = static_cast<uint32_t>(level);
  PlaySoundByName(*game, u"INTERFACE_SWITCH1", kSoundVolume, 0, nullptr);
}

}  // namespace tesk::game
