// The disposition meter's sector, in hundredths of a full turn: its size for a disposition (one
// turn per 200 units from -200 to 199, per 100 units beyond), and its steps towards that size, one
// a frame, the short way or, when the level or the sign changes, the long way round through the
// top of the circle.
#pragma once

#include <cstdint>

#include "game_record.h"

namespace tesk::game {

// 0 to 99; a disposition above 399 counts as 399.
int32_t DispositionTarget(int32_t disposition);
// The frame's turn of the meter's state: the conversation portal's level (the previous one kept as
// its shown number), whether the sector wraps, and at most one step of DispositionShown.
void StepDispositionSector(GamePrivateData& game);

}  // namespace tesk::game
