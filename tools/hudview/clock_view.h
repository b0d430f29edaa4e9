// hudview's clock pictures: the clock, the timer dial, the stat bars and the experience star of
// the started game, drawn through the HUD stage's hooks at chosen times and states, a PNG each in a
// folder.
#pragma once

#include <string>

#include "hud_game.h"

namespace hudview {

// Writes into the folder:
//   clock-<T>-12.png and clock-<T>-24.png for the game minutes T 0, 359, 360, 1079 and 1080;
//   dial-<M>.png, dial-<M>-fireable.png and dial-<M>-plain.png for the game minutes M 0, 48, 1440,
//   2880 and 2928, without a mark and with a mark at minute 1800;
//   bars-<n>.png with the three bars in band n (1 to 4) over the HUD panel;
//   star-shake.png, star-step-<n>.png for the level-up steps 3, 7 and 10, and star-level-<L>.png for
//   the levels 0, 5, 10 and 19;
// and prints a line a picture: "<name> <what the record shows>". False with the reason when a
// picture cannot be written.
bool DrawClockPictures(HudGame& game, const std::string& folder, std::string* error);

}  // namespace hudview
