// What the minimap keeps in the game's record (its scale, centre and override are the game's
// properties miniMapScale, miniMapCenter and miniMapOverride). The entries are fixed: their names,
// levels and flash words live from the record's making; each environment load builds the rest.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "kivo/support/math_types.h"

struct RTPrimitive;

namespace tesk::game {

inline constexpr uint32_t kMiniMapEntryCount = 38;
inline constexpr uint32_t kMiniMapLevelCount = 3;

struct MiniMapEntry {
  const char16_t* name;  // the room name, the key shared with the scene's rooms
  uint32_t level;        // 0, 1 or 2
  float colour[4];       // fill colour, set at each load
  RTPrimitive* triangles;  // the rooms' floor triangles, indices into the shared vertex array
  uint32_t flash;          // non-zero while the room flashes (saved)
  uint32_t flashPhase;     // 1 while the brightness rises, 0 while it falls (saved)
  float phaseTime;         // core seconds of the last phase change
  float halfPeriod;        // seconds
  std::vector<std::vector<RTFVector2D>> polygons;  // each matching room's floor outline in world (x, z)
  uint32_t hovered;  // the last pointer move lay inside one of the polygons
};

// The projection box of the last draw (of the load until then), in world units of the view.
struct MiniMapBox {
  float left, right, top, bottom, nearZ, farZ;
};

struct MiniMapState {
  // The screen rectangle, pixels with y from the top: the load's, then the last draw's.
  uint32_t x, y, width, height;
  uint32_t overlayTexture;  // 0: none
  MiniMapBox box;
  RTFMatrix4x4 world;
  RTFMatrix4x4 camera;  // the view's placement: rotation to look down, translation (cx, 0, cz)
  uint32_t level;       // current level, 0 to 2
  bool built;           // the entries are set up: the last load got as far as its texture
  uint32_t narrow[kMiniMapLevelCount];  // the overlay was loaded while the screen was narrower than 1024
  std::vector<RTFVector3D> vertices;    // (x, 0, z, 0) of every room of every level
  std::array<MiniMapEntry, kMiniMapEntryCount> entries;  // in table order
};

// The entries' names, levels, flash phase 1 and half period; the rest zero.
void InitMiniMapEntries(MiniMapState& state);

}  // namespace tesk::game
