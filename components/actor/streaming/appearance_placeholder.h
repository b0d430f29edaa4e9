// Stands in for a custom-headed character's appearance record in its saved block until assembled
// bodies keep one per character: two instance references and three words, written from the body
// flags the wrapper has (AssembledBody, CustomHead) and read back, checked, without changing it.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

RTSuccess WriteAppearancePlaceholder(const RTTeskActorWrapper& wrapper, RTInstance stream);
RTSuccess ReadAppearancePlaceholder(RTInstance stream);

}  // namespace tesk::actor
