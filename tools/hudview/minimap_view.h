// hudview's minimap: the sample level's scene tree loaded as scene-view loads it, the game's
// minimap built over it, and characters of each kind placed by the tool on the ground floor.
#pragma once

#include <string>

#include "hud_game.h"

namespace hudview {

// Writes minimap-level-0.png to minimap-level-2.png (each level as the HUD shows it),
// minimap-hovered.png (a ground-floor room under the pointer, with its tool tip) and
// minimap-flash-0.png and minimap-flash-1.png (that room flashing at the start of each phase) into
// the folder. Prints a line a picture, "<picture> scale <s> centre <x> <z> rooms <entries drawn
// with a floor>" and for the hovered and flashing ones the room's name, then a line a pointer
// position: "pick <x> <y> -> <result> at <world point> hovered <names>". False with the reason when
// the scene tree or the overlay is missing or a picture cannot be written.
bool DrawMiniMapPictures(HudGame& game, const std::string& folder, std::string* error);

}  // namespace hudview
