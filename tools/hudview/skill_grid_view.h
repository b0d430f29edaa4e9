// hudview's skill grid and disposition meter: the bars' rows as a table, and pictures of the grid
// and of the meter of the started game, drawn through the HUD stage's hooks.
#pragma once

#include <cstdint>
#include <string>

#include "hud_game.h"

namespace hudview {

// Prints "H r F E" for the bar heights H 25 and 30 and the experience r 0 to 499 within a level:
// the rows the experience fills and the empty rows above them.
void PrintExpBars();
// Writes grid-numbers.png (the numbers in their styles, Toxicology hovered) and grid-bars.png (the
// experience bars, Pediatrics hovered) over the HUD panel into the folder; prints a line a picture:
// "<name> mode <SkillGridExpMode>". False with the reason when a picture cannot be written.
bool DrawSkillGridPictures(HudGame& game, const std::string& folder, std::string* error);
// Writes meter-<D>.png into the folder: the conversation HUD with the meter at the disposition D,
// its sector settled; prints "meter-<D> shown <DispositionShown> level <PortalNumber>". False with
// the reason when the picture cannot be written.
bool DrawMeterPicture(HudGame& game, const std::string& folder, int32_t disposition, std::string* error);

}  // namespace hudview
