// hudview's perk pieces of the HUD: the specials bar as screen mode 16 shows it, the active perks'
// column with 0, 2 and 4 perks, and the edict rows over a minute of game clock, a PNG each in a
// folder.
#pragma once

#include <string>

#include "hud_game.h"

namespace hudview {

// Writes specials.png, active-perks-0.png, active-perks-2.png, active-perks-4.png and
// edicts-00.png, edicts-30.png, edicts-60.png (the clock's seconds) into the folder and prints what
// each shows; false with the reason when the script side cannot be made or a picture cannot be
// written.
bool DrawPerkBarPictures(HudGame& game, const std::string& folder, std::string* error);

}  // namespace hudview
