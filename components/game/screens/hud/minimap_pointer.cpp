// The pointer over the minimap: a screen point goes back through the projection box and the camera
// placement of the last draw to a world point, which marks the rooms under it or is handed to the
// script; and the switch between the three levels.
#include "game_context.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/geometry.h"
#include "kivo/support/instance_ref.h"
#include "minimap.h"
#include "minimap_mapping.h"
#include "sound_effects.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::game {

namespace {

constexpr float kSoundVolume = 0.5f;
constexpr uint32_t kUnclickableRoom = kivo::room::kOutOfQuadTree | kivo::room::kNoMapClicks;

}  // namespace

RTSuccess UpdateMiniMapHover(RTInstance self, float x, float y) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  RTFVector3D world{};
  const bool mapped = MiniMapWorldPoint(game->miniMap, x, y, &world);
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
  if (!game || !game->sceneTree || !MiniMapWorldPoint(game->miniMap, x, y, &world)) return kRTFailure;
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
