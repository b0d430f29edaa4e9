// The HUD's digital clock in the top right-hand corner: the time of day from the master icons'
// "CLOCK_0".."CLOCK_9", "CLOCK_COLON" and, in the 12-hour form, "CLOCK_A"/"CLOCK_P" and "CLOCK_M"
// below; digits and colon red during the minutes 06:00 and 18:00. Drawn by the HUD stage's hook.
#pragma once

#include <cstdint>

#include "game_record.h"
#include "kivo/types.h"

namespace tesk::game {

// Draws the clock for the game's clock and leaves the alert, the minute digit, and the corner
// (ClockLeft, ClockBottom) its clicks fall in; a new minute digit ticks the edicts' count-downs.
// Returns 1.
RTSuccess DrawClock(RTInstance game);
// The glyph of a digit 0..9 at (x, y), red while the clock's alert is set. Returns 1.
RTSuccess DrawClockDigit(RTInstance game, uint32_t digit, int32_t x, int32_t y);

// Whether a click at (x, y) falls on the clock (right of ClockLeft and above ClockBottom) or
// strictly inside the timer dial's square, as their last drawing left them: the HUD takes it.
bool ClockOrDialTakesClick(const GamePrivateData& game, int32_t x, int32_t y);

}  // namespace tesk::game
