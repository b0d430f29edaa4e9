// Every image of the game's texture table, drawn: plain readable art of gradients, framed panels,
// digit strips and pictures that say what they are, each canvas with the labels it writes. "PPL_SHADOW", the soft disc
// the actor component lays under every character, has ordinary alpha.
//
// Alpha. The game draws some images with the blend (1 - source alpha, source alpha): the digit
// strips, "INTERFACE_PLATE_A", the loading backdrop "LOADING_A" and the area-of-interest rings
// "AOI_OUTER" and "AOI_INNER" (their blend unless "AOI_ADDITIVE"). For those, alpha 0 is where the
// art shows and alpha 255 where what lies beneath shows through ("inverted" below); every other
// image has ordinary alpha.
//
// Orientation. Texture coordinates count v (t) from an image's bottom row up, as GL does: the HUD
// draws its sheets with t0 = (B - y1) / D (y from the sheet's top), so sheets are stored upright.
// The loading screen's quads put v = 0 at their top edge, so its two images are stored upside down
// ("Flipped" below) and show upright; BuildIconAtlasTable's v = row x 57 / 256 counts the powers'
// rows from the bottom.
//
// Layouts the game's tables rely on:
// - "AOI_POWERS": 256 x 256, a 4 x 4 grid of 57-texel cells from the bottom left (the cell of
//   column c and row r spans u from c x 57 / 256 and v from r x 57 / 256, BuildIconAtlasTable),
//   each super power's picture at the cell aoi_power_cells.h gives it.
// - The HUD's icon sheets (the plates, "MAIN_A" to "MAIN_D", "PERK_ICONS", "LEFT_BUTTONS",
//   "RIGHT_BUTTONS", "GENERAL_ICONS", "PORTAL_BALLS_A" and "_B"): D x D texels of the HUD's sheet
//   table (128 x 128 for "INTERFACE_PLATE_B" and "PERK_ICONS", else 256 x 256), each sprite of the
//   HUD icon table drawn at its rectangle (hud_sheet_art.cpp); "CONV_TOPICS" a grid of 32-pixel
//   cells, each a framed square of its own colour.
// - The GUI skin's images, "1024_ELEMENTS" among them (element_art.cpp), which also holds the
//   HUD's sprites of sheet code 18 between the skin's pieces.
// - Digit strips: 16 cells side by side over the whole width, 16 x 16 ("NUMBERS", "RED_NUMBERS",
//   "GREEN_NUMBERS") or 32 x 32 ("BIG_..."); cell n shows n for n = 0 to 10.
// - "LOADING_A": 512 x 512, of which the loading screen shows v from 0 to 0.75 stretched over the
//   window (a 512 x 384 layout, window row y at v = y / 512); alpha 0 everywhere but the window's
//   rows 268 to 373, the band where the sprite runs, which have alpha 255. "LOADING_B": the
//   sprite, 64 x 128, of which v from 0 to 0.75 shows.
// - The start-up screen: four tiles of one 1024 x 768 picture, each 512 x 512: "STARTUP_TL" and
//   "STARTUP_TR" the top 512 rows, "STARTUP_BL" and "STARTUP_BR" the last 256 rows in their upper
//   half (t from 0.5 to 1); the "STARTUP_800_" tiles the same in the colours of the 800-pixel
//   variant.
// - "MINIMAP_OVERLAY_1024": 512 x 256, the minimap's three floor plans at the u and v ranges of its
//   level table, each a frame, a grid and the level's name over clear texels. The minimap puts the
//   first v of a range at the top of its quad, so each plan is stored upside down to read upright.
#pragma once

#include <vector>

#include "element_art.h"

namespace tesk::art {

std::vector<NamedImage> GameImages();
// The start-up picture that the four "STARTUP_" (or "STARTUP_800_") tiles are cut from, whole,
// with its labels: 1024 x 768, the 800-pixel variant's 800 x 600 at its top left.
Canvas StartupPicture(bool narrow);

}  // namespace tesk::art
