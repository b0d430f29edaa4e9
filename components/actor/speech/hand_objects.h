// Objects held in a character's hands: a mesh of the controller's mesh folder shown by the hand's
// attach node, which follows the hand bone at the offset of the attach node of the same name.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// Steps shared with loading a saved actor: 1 when the name is empty or null (the hand is emptied)
// or the object is in hand; 0 with a message when the object or its attach node is not found,
// the hand left as it was; 0 for a body without hand nodes.
RTSuccess AttachLeftHandObject(RTInstance self, RTTeskActorWrapper* wrapper, const char16_t* name);
RTSuccess AttachRightHandObject(RTInstance self, RTTeskActorWrapper* wrapper, const char16_t* name);

// Script methods: argument 0 the object's name.
RTSuccess AttachLHObject(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
RTSuccess AttachRHObject(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
