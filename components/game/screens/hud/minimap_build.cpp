// Building the minimap from the environment's rooms: one shared vertex array of every room's floor
// outline, one triangle list per entry and each matching room's outline as a polygon of its entry,
// under the overlay texture from the component's resources. A load first releases what the last
// one built.
#include <string>

#include "game_context.h"
#include "game_resource.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/scene/room_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/core_arrays.h"
#include "minimap.h"
#include "minimap_tables.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr uint32_t kRepeat = 0x2901;
constexpr uint32_t kMinifyMipmapped = 0x2703;
constexpr uint32_t kFullWidth = 1024;
constexpr uint32_t kSkippedRoom = kivo::room::kOutOfQuadTree | kivo::room::kDisabled;

// The instance name of a room; empty when it has none.
std::u16string RoomName(RTInstance room) {
  char16_t* name = nullptr;
  if (!kivo::component::GetName(room, &name) || !name) return {};
  std::u16string copy = name;
  kivo::FreeArray(name);
  return copy;
}

MiniMapEntry* EntryNamed(MiniMapState& state, const std::u16string& name) {
  for (MiniMapEntry& entry : state.entries)
    if (name == entry.name) return &entry;
  return nullptr;
}

// The room's floor added to its entry: its outline as vertices (a, 0, -b) after those already
// there and as a polygon (a, -b) in world (x, z), its triangles offset by the first new vertex.
// A plan whose index count is no multiple of 3, or that names a point it lacks, adds nothing.
void AddRoomFloor(GamePrivateData& game, MiniMapEntry& entry, RTInstance room, const std::u16string& name) {
  const RTFVector2D* outline = nullptr;
  const uint32_t* indices = nullptr;
  uint32_t n = 0, m = 0;
  if (!kivo::room::GetFloorPlan(room, &outline, &n, &indices, &m)) return;
  bool trusted = m % 3 == 0;
  for (uint32_t i = 0; trusted && i < m; ++i) trusted = indices[i] < n;
  if (!trusted) {
    Report(u"RTTeskGame::LoadMiniMapOverlay() -- Room " + name + u" has a broken floor plan; left off the minimap");
    return;
  }
  RTPrimitive* list = entry.triangles;
  if (!list) return;
  const uint32_t before = list->count * 3;
  // The list grows first, so a failed resize leaves the vertices and polygons as they were.
  if (!r::ResizePrimitiveList(game.rasterizer, list, list->count + m / 3)) return;
  MiniMapState& state = game.miniMap;
  const uint32_t base = static_cast<uint32_t>(state.vertices.size());
  std::vector<RTFVector2D>& polygon = entry.polygons.emplace_back();
  for (uint32_t i = 0; i < n; ++i) {
    state.vertices.push_back({outline[i].x, 0.0f, -outline[i].y, 0.0f});
    polygon.push_back({outline[i].x, -outline[i].y});
  }
  for (uint32_t i = 0; i < m; ++i) list->indices[before + i] = indices[i] + base;
}

void AddRooms(GamePrivateData& game) {
  uint32_t count = 0;
  if (!game.sceneTree || !scene_tree::GetRoomCount(game.sceneTree, &count)) return;
  for (uint32_t i = 0; i < count; ++i) {
    kivo::InstanceRef room;
    uint32_t flags = 0;
    if (!scene_tree::GetRoomN(game.sceneTree, i, room.out()) || !room.get() ||
        !kivo::room::GetFlags(room.get(), &flags) || (flags & kSkippedRoom))
      continue;
    const std::u16string name = RoomName(room.get());
    if (MiniMapEntry* entry = name.empty() ? nullptr : EntryNamed(game.miniMap, name))
      AddRoomFloor(game, *entry, room.get(), name);
  }
}

// The entries' colours and empty triangle lists, made once the overlay is in; built only when
// every entry has its list.
void SetUpEntries(GamePrivateData& game) {
  for (uint32_t i = 0; i < kMiniMapEntryCount; ++i) {
    MiniMapEntry& entry = game.miniMap.entries[i];
    const MiniMapRoom& room = kMiniMapRooms[i];
    entry.colour[0] = room.red / 255.0f;
    entry.colour[1] = room.green / 255.0f;
    entry.colour[2] = room.blue / 255.0f;
    entry.colour[3] = room.alpha;
    r::CreatePrimitive(game.rasterizer, r::kTriangleList, &entry.triangles);
  }
  game.miniMap.built = true;
  for (const MiniMapEntry& entry : game.miniMap.entries) game.miniMap.built = game.miniMap.built && entry.triangles;
}

}  // namespace

void ReleaseMiniMap(GamePrivateData& game) {
  MiniMapState& state = game.miniMap;
  for (MiniMapEntry& entry : state.entries) {
    if (entry.triangles && game.rasterizer) r::DestroyPrimitive(game.rasterizer, entry.triangles);
    entry.triangles = nullptr;
    entry.polygons.clear();
    entry.hovered = 0;
  }
  if (state.overlayTexture && game.rasterizer) r::DestroyTexture(game.rasterizer, state.overlayTexture);
  state.overlayTexture = 0;
  state.vertices.clear();
  state.built = false;
}

RTSuccess LoadMiniMapOverlay(RTInstance self, uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ReleaseMiniMap(*game);
  MiniMapState& state = game->miniMap;
  state.x = x;
  state.y = y;
  state.width = width;
  state.height = height;
  game->miniMapOverride = 0;
  state.box = {-(width / 2.0f), width / 2.0f, height / 2.0f, -(height / 2.0f), -1.0f, 1.0f};
  for (uint32_t& narrow : state.narrow) narrow = game->screenWidth < kFullWidth;
  const kivo::InstanceRef stream = gui::OpenGameResource(u"MINIMAP_OVERLAY_1024");
  if (!stream.get()) {
    Report(u"RTTeskGame... Couldn't load MINIMAP_OVERLAY from resource!");
    return kRTFailure;
  }
  if (!game->rasterizer || !r::CreateTextureFromImage(game->rasterizer, stream.get(), &state.overlayTexture, kRepeat,
                                                      kRepeat, r::kLinear, kMinifyMipmapped, 1))
    return kRTFailure;
  SetUpEntries(*game);
  if (!state.built) {
    Report(u"RTTeskGame::LoadMiniMapOverlay() -- Couldn't make the minimap's triangle lists");
    ReleaseMiniMap(*game);
    return kRTFailure;
  }
  state.level = 1;
  AddRooms(*game);
  return kRTSuccess;
}

}  // namespace tesk::game
