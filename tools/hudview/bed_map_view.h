// hudview's bed map: the started game's HUD panel with the thirteen beds at "BEDMAP_ROOMS", one bed
// in each case of the map's table, in its steady and its flash phase, a PNG each in a folder.
#pragma once

#include <string>

#include "hud_game.h"

namespace hudview {

// Writes bed-map.png (the flickering beds in their steady phase) and bed-map-flash.png (in their
// flash phase) into the folder, and prints "bed-map origin <x> <y>", the map's top-left corner on the
// screen, then a line a bed: "bed-map <row> <bed> <case>". False with the reason when the beds
// cannot be made or a picture cannot be written.
bool DrawBedMapPictures(HudGame& game, const std::string& folder, std::string* error);

}  // namespace hudview
