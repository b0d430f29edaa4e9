// hudview's perk swap screen: the form as the frame draws it, centred, after the script opened it
// in swap mode and in receive mode, a PNG each in a folder.
#pragma once

#include <string>

#include "hud_game.h"

namespace hudview {

// Writes perk-swap.png (StartPerkSwap) and perk-receive.png (StartRecievePerk) into the folder and
// prints each list's rows; false with the reason when the script side cannot be made or a picture
// cannot be written.
bool DrawPerkSwapScreens(HudGame& game, const std::string& folder, std::string* error);

}  // namespace hudview
