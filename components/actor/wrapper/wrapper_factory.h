// Building a wrapper (RTTeskActor::ActorWrapperFactory): its scene nodes, skin or assembled body,
// head render, motion player with the built-in motions, hand nodes and defaults, registered in the
// scene tree's quad tree. A construction that fails raises "TeskActor.Initialize (<skin or body
// path>) -- FAILED" and gives back everything it made.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// The library's flag: 1 when it is loaded and after ResetStates; the next wrapper built gets the
// hand effect and clears it.
void SetHandEffectPending();

// A wrapper for the script object with the named skin or, when one is given, the assembled body
// (then the skin name is not used): the body's variants are chosen at random into the body node's
// appearance, its tone is the body's own, and it gets no hand nodes but the hand effect's.
RTSuccess ActorWrapperFactory(RTInstance self, RTTeskActorWrapper** wrapper, const char16_t* skinName, RTInstance body,
                              void* object);

// Whether the factory finds what it builds a character from: the assembled body when one is given
// (a bone model), else the named skin among the skins (a bone model). Reported when not.
bool LookFound(const char16_t* skinName, RTInstance body);

}  // namespace tesk::actor
