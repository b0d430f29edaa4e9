// A character's talk bubble in its saved block, after the appearance: a byte for the gambit's flag
// and one for the gossip's, and when either is 1 what the overlay drawing needs to draw the bubble
// again where it was: u32 kind, sub-kind, icon; float progress, rate, time of the last step; vector
// path points 0 to 3; the named gambit's name as a text (at most 63 units) and a byte: its head is
// the alternate one; the gossip's three texts and two names as texts, and a byte for each name's
// alternate head. Head textures belong to a run: the reader looks each name up again.
#pragma once

#include <functional>

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// `self` is the controller whose head cache gave the wrapper its head textures.
RTSuccess WriteTalkBubble(RTInstance self, const RTTeskActorWrapper& wrapper, RTInstance stream);

// The head texture of a name (alternate head or not); 0 for none.
using HeadLookup = std::function<uint32_t(const char16_t* name, RTBool alternate)>;

// The wrapper takes the bubble read, its heads found by `headOf`; a damaged item (a flag other than 0
// or 1, a text longer than its buffer or the bytes left) changes nothing.
RTSuccess ReadTalkBubble(RTTeskActorWrapper& wrapper, RTInstance stream, const HeadLookup& headOf);

}  // namespace tesk::actor
