// A custom-headed character's appearance in its saved block: the body its body node draws and its
// head render (instance paths), then the appearance that the body node keeps for the character:
// the skin tone, then the variants of the four part groups two to a word (groups 0 and 1 in the
// first, 2 and 3 in the second, each word's low half first).
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

RTSuccess WriteBodyAppearance(const RTTeskActorWrapper& wrapper, RTInstance stream);
// The body node takes the appearance read; a damaged item changes nothing.
RTSuccess ReadBodyAppearance(const RTTeskActorWrapper& wrapper, RTInstance stream);

}  // namespace tesk::actor
