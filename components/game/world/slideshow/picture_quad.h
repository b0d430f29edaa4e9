// A BMP picture of the game's data folder as a full-screen quad: its texture (the picture in the
// top-left corner of a 1024 x 1024 texture) and the corners that show it over the whole screen.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::game {
struct GamePrivateData;
}

namespace tesk::game::slideshow {

inline constexpr uint32_t kPictureSide = 1024;  // the texture's side, and the largest picture's

struct ScreenQuad {
  uint32_t texture;
  struct Corner {
    float s, t;  // texture coordinates
    float x, y;  // screen position
  } corners[4];
};

// The picture data root + `name` as a texture and its quad; false, reported, for a file that cannot
// be opened ("Couldn't load BMP to display"), decoded ("Invalid BMP file?") or is larger than the
// texture ("Image dimensions should be <= 1024x1024!"). Nothing is left behind on failure.
bool LoadBMPTexture(GamePrivateData& game, RTInstance rasterizer, const char16_t* name, ScreenQuad* quad);
// Draws the quad with its texture.
void DrawScreenQuad(const ScreenQuad& quad, RTInstance rasterizer);

}  // namespace tesk::game::slideshow
