// The extended bounding volume of a pair of characters: the wrapper's sphere node, standing in the
// room at the middle of the two with a sphere that encloses both.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// The smallest radius the pair's sphere takes.
inline constexpr float kMinimumPairRadius = 0.5f;

// Argument 0 enable (bool), 1 the other character's script object. Enabled: the sphere node takes
// the pair's sphere (offset (0, 0.5, 0)) and moves into the room at their middle, leaving the room
// it stood in; disabled: it leaves its room and its sphere is cleared. 0 when either character has
// no wrapper, or there is no scene tree or no room.
RTSuccess EnableExtendedBV(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

// The sphere node out of the room that holds it; false when no room holds it.
bool LeaveExtendedBVRoom(RTTeskActorWrapper& w);

}  // namespace tesk::actor
