// The game clock as the HUD and the script read it: the time of day of a clock value (seconds, two
// to a game minute, game minute 0 being 06:00 of the first day) in the 12-hour form (hour 1 to 12
// and an am flag) or the 24-hour form (hour 0 to 23, the am flag always 1).
#pragma once

#include <cstdint>
#include <string>

#include "game_record.h"

namespace tesk::game {

struct ClockTime {
  uint32_t hour;
  uint32_t minute;
  uint32_t isAm;
};

// The whole game minutes of a clock value: the clock as a float over 2, truncated to u32 by the
// checked conversion (a negative or NaN clock reads 0, a huge one the largest minute).
uint32_t ClockMinutes(float clock);
ClockTime GameTimeTo12Hour(float clock);
ClockTime GameTimeTo24Hour(float clock);
// The form the game's clock style chooses, for a given clock value or the game's clock.
ClockTime GetClockTimeAt(const GamePrivateData& game, float clock);
ClockTime GetClockTime(const GamePrivateData& game);
// The time of a clock value as the game's clock style writes it: "6:00am" or, in the 24-hour form,
// "6:00".
std::u16string ClockText(const GamePrivateData& game, float clock);

}  // namespace tesk::game
