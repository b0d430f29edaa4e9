// The hygiene, energy and composure bars of the HUD panel: each slides one pixel per tenth of a
// second of game clock toward its stat's share of the "STAT_MARKER" control's width, in four
// colour bands by its length, and blinks its row's green (rising) or red (falling) arrow of the
// panel for a few seconds after it starts to move; the first frame of a new or loaded game draws
// each bar at its level at once. Drawn by the HUD stage's hook.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::game {

// Steps and draws the three bars; nothing while the basketball scoreboard is up. Returns 1.
RTSuccess DrawStatMarkers(RTInstance game);

// A stat's level as the nearest whole percent: the script sets each stat as its percentage times
// 0.01 in a float, which truncating would show one less for many (5 reads 4).
int32_t WholePercent(float level);

}  // namespace tesk::game
