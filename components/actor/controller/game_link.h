// The controller's way to the game: the RTTeskGame singleton, its scene tree and its actors.
#pragma once

#include "actor_state.h"
#include "kivo/support/instance_ref.h"

namespace tesk::actor {

// The game of the controller: the singleton (made when there is none), held from its first need
// on. False when it cannot be had.
bool EnsureGame(ActorControllerData& actor);
// The game's scene tree with a reference; empty when the controller has no game or the game no
// tree.
kivo::InstanceRef SceneTreeOf(const ActorControllerData& actor);
// The actors as the game lists them now (its list is made anew with each world); the controller's
// own list while the game has none.
kivo::List* ListedActors(const ActorControllerData& actor);

}  // namespace tesk::actor
