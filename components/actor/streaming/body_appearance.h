// A character's appearance in its saved block: a byte that says whether its body node wears an
// appearance of its own (a character on an assembled body, whose parts and tone were chosen for
// it), and when it does (byte 1), the body its body node draws and its head render (instance
// paths), then that appearance: the skin tone, then the variants of the four part groups two to a
// word (groups 0 and 1 in the first, 2 and 3 in the second, each word's low half first).
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

RTSuccess WriteBodyAppearance(const RTTeskActorWrapper& wrapper, RTInstance stream);
// With `apply`, the body node takes the appearance read, or wears none of its own when the block
// says so; a damaged item changes nothing.
RTSuccess ReadBodyAppearance(const RTTeskActorWrapper& wrapper, RTInstance stream, bool apply);

}  // namespace tesk::actor
