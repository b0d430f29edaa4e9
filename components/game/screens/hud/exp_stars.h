// The experience star in the top right-hand corner: the icon of the stars earned within the level
// with the level number beside it, a shake when the count changes and a grow-and-shrink full star
// when a level begins. The script reports the experience with RTTeskGame::SetGeneralExp
// (game_methods.h); the HUD stage's hook draws it.
#pragma once

#include "game_record.h"

namespace tesk::game {

// Steps and draws the star; leaves the drawn icon in the record for the click dispatcher.
// Returns 1.
RTSuccess DrawExpStars(RTInstance game);
// The star after the cheat panel sets the general experience as a real g: (trunc(g) mod 100) div 20
// stars and level trunc(0.01 g), the level-up star when 0.01 g (a real) passes the level while no
// star is earned. A g below 0 counts as 0, one past the integer range as the range's end.
void SetExpStarsFromReal(ExpStarState& star, float experience);
// Frees the level-up animation's copy of "EXP_STAR_FULL", if any; the drawn icon becomes null
// when it was that copy.
void ReleaseLevelUpStar(ExpStarState& star);

}  // namespace tesk::game
