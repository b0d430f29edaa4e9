// The sample's things as its shots show them, lit by its lamps: the characters' scrubs, the dark
// skin tone, and the two tiles of its floors, told from its plaster walls; and how many pixels of a
// rectangle of a shot show one of them.
#pragma once

#include <cstdint>

#include "host/png_image.h"
#include "recorded_view.h"

namespace tesk::testing {

using PixelKind = bool (*)(const uint8_t* rgb);

// The scrubs' teal: green and blue both far above red, green above blue.
bool Scrubs(const uint8_t* rgb);
// The dark skin tone: a brown, red above green above blue, darker than the floor and the walls.
bool DarkSkin(const uint8_t* rgb);
// The floor's light tile: bright and nearly grey (the walls' plaster is as bright, but yellow).
bool LightTile(const uint8_t* rgb);
// The floor's blue-grey tile: green and blue a little above red.
bool BlueGreyTile(const uint8_t* rgb);

// The pixels of the rectangle that are of one of the kinds.
int CountPixels(const PngImage& shot, const ShotRect& rect, PixelKind kind, PixelKind orKind = nullptr);

}  // namespace tesk::testing
