// The links of an actor's two neighbour lists (NeighbourList and FreeNeighbourList). They live in
// one array of the wrapper's, the nearby actor at index k taking link k, so that both lists run
// forward through a small block of memory: the avoidance steps walk them for every actor, every
// sub-step. A link that anyone else appended (a plain list link) is freed when it leaves.
#pragma once

#include <cstddef>

#include "kivo/actor/actor_calls.h"
#include "kivo/support/list.h"

namespace tesk::actor {

// Empties both lists, the array growing to hold `count` nearby actors when it is shorter (a failed
// allocation keeps the old array, and the entries past it take plain links).
void ClearNeighbours(RTTeskActorWrapper& w, size_t count);
// Appends `other`, the nearby actor at `index`, to the list: by the wrapper's own link when the
// array reaches that far, else by a plain one.
inline void AppendNeighbour(RTTeskActorWrapper& w, kivo::List* list, size_t index, RTTeskActorWrapper* other) {
  if (index < w.NeighbourLinkCount)
    kivo::ListAppendOwned(list, &w.NeighbourLinks[index], other);
  else
    kivo::ListAppend(list, other);
}
// Takes every entry of `going` out of both lists.
void ForgetNeighbour(RTTeskActorWrapper& w, const RTTeskActorWrapper* going);
// Empties the lists and frees the array (the lists themselves stay).
void FreeNeighbourLinks(RTTeskActorWrapper& w);

}  // namespace tesk::actor
