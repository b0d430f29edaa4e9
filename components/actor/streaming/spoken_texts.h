// A character's spoken texts in its saved block, after the talk bubble: u32 count (at most three),
// then each, newest first: the text, float the game clock when it was said, float its duration.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

RTSuccess WriteSpokenTexts(const RTTeskActorWrapper& wrapper, RTInstance stream);

// The texts read go to the end of the wrapper's speech list (a fresh wrapper's is empty); a count
// above three or a damaged text changes nothing.
RTSuccess ReadSpokenTexts(RTTeskActorWrapper& wrapper, RTInstance stream);

}  // namespace tesk::actor
