// Conversation bubbles rising over a speaker: a gambit (a topic, a named character's head or a kind
// of its own) and gossip (three texts, two names and their heads). The overlay drawing advances
// them along the wrapper's bubble path.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// A duration not above 0 gives this one, as for spoken lines.
inline constexpr float kDefaultBubbleDuration = 5.0f;

// Arguments: 0 listener, 1 kind, 2 sub-kind, 3 value, 4 name, 5 duration (real), 6 alternate head.
// The result cell gets 0 for a named gambit without a name or head render, else 1.
RTSuccess SendGambit(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// Arguments: 0 listener, 1-3 texts, 4-5 names, 6 duration (real), 7 alternate head.
RTSuccess SendGossip(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// Ends both bubbles.
RTSuccess ReleaseGambit(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

// Frees the stored gossip copies.
void FreeGossipTexts(RTTeskActorWrapper* wrapper);

}  // namespace tesk::actor
