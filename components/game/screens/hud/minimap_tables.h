// The minimap's fixed tables: the 38 rooms with their level and fill colour, and the three levels
// with their scales, centres and parts of the overlay image.
#pragma once

#include <cstdint>

#include "minimap_state.h"

namespace tesk::game {

struct MiniMapRoom {
  const char16_t* name;
  uint32_t level;
  uint8_t red, green, blue;  // 255ths
  float alpha;
};
extern const MiniMapRoom kMiniMapRooms[kMiniMapEntryCount];

struct MiniMapLevel {
  float scale1024;    // world units per pixel on a screen 1024 pixels wide
  float scaleNarrow;  // ... on a narrower one
  float center[4];    // world x, world z, 0, 1: copied into the game's miniMapCenter
  // The overlay quad's corners in the order top-left, bottom-left, top-right, bottom-right.
  RTFVector2D texCoords[4];
};
extern const MiniMapLevel kMiniMapLevels[kMiniMapLevelCount];

}  // namespace tesk::game
