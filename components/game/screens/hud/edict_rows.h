// The edicts' rows at the left edge of the HUD, from 100 pixels below the top, with their
// count-downs.
#pragma once

#include "game_record.h"

namespace tesk::game {

// The game minutes left until the expiry (expiry - clock x 0.5) as hours and minutes, each
// truncated toward zero; an expiry behind the clock leaves 0:00.
struct EdictTimeLeft {
  int32_t hours;
  int32_t minutes;
};
EdictTimeLeft TimeLeftOf(float expiry, double clock);

// The panel's "EDICT_NOFIRE_EXP" label (nothing without one) reads "Remaining: %d:%02d": the game
// minutes left until the expiry (expiry - clock x 0.5) as hours and minutes, each truncated toward
// zero; an expiry behind the clock reads "Remaining: 0:00".
void ShowEdictCountdown(const gui::TeskPanel* panel, float expiry, double clock);

// Draws the row of each edict that runs or ended less than 10 s of clock ago, from (5, 100) down
// by the height of the edict box's "EDICT_NOFIRE_PNL" plus 3 (no rows without that template). An
// edict ended 10 s ago or more retires: it moves in front of the first retired edict, or last, and
// the rows after it wait for the next frame. Returns 1.
RTSuccess DrawEdictNoFirePanel(RTInstance game);
// The right edge of the rows' column: where the row template ends (the column's left without it).
int32_t EdictRowsRight(const GamePrivateData& game);
// The edict row under the point (inside the rows' column, its left and top edges included, one
// row per row drawn: an edict retired, or ended 10 s ago or more, has none), or -1; -1 also
// without rows or without the row template.
int32_t EdictRowUnder(const GamePrivateData& game, int32_t x, int32_t y);
// Every running edict's "EDICT_NOFIRE_EXP" reads its remaining time. Returns 1.
RTSuccess UpdateEdictCountdowns(RTInstance game);

}  // namespace tesk::game
