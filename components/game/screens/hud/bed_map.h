// The bed map: one box per bed of the department, coloured by its state (free, taken, disabled,
// a dead patient's, a dying patient's flashing, the severity of a known problem), on the HUD panel
// and in the patient menu.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::game {

// The boxes of the skin's table with their top-left corner at (x, y), one for each bed of the
// environment's bed list up to thirteen, in row order; a bed whose row name is not found ends the
// map there with 0. Draws nothing on the 640 layout. Renews the flashing beds' "lastFlashTime".
RTSuccess DrawBedMap(RTInstance self, int32_t x, int32_t y);
// The HUD panel's "BEDMAP_ROOMS" shows the bed map at its place, or the minimap while the minimap
// is shown; always 1.
RTSuccess DrawBedMapRooms(RTInstance self);

}  // namespace tesk::game
