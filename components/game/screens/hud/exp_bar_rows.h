// The rows of a specialty's experience bar on the skill grid: of a bar `height` rows tall, the
// rows filled by the experience gathered within the current 500 points, and the empty rows above.
#pragma once

#include <cstdint>

namespace tesk::game {

struct ExpBarRows {
  int32_t filled;  // F: trunc(height x (r x 0.002)) in extended precision, r = experience mod 500
  int32_t empty;   // E: height - F - 2, at least 0
};

// 0.002 is held as its nearest extended value, just below 0.002, so where height x r is a multiple
// of 500 F can fall one short of height x r / 500 (25 rows at r = 100 fill 4, not 5).
ExpBarRows SpecialtyExpBarRows(int32_t experience, int32_t height);

}  // namespace tesk::game
