// The world click: a press that reached the 3-D world chooses perk targets, selects a character or
// a prop, opens a character's menu or sends the player to a point of the floor, and tells the
// player's script object with its events.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::game {

// 0 when there is no eye, or when a floor click finds no usable floor; else 1.
RTSuccess PickPerkTarget(RTInstance self, uint32_t left, uint32_t right, uint32_t x, uint32_t y);

}  // namespace tesk::game
