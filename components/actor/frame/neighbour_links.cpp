#include "neighbour_links.h"

#include <functional>

#include "kivo/support/core_memory.h"
#include "kivo/support/list.h"

namespace tesk::actor {

namespace {

using namespace kivo;

bool Owns(const RTTeskActorWrapper& w, const ListLink* link) {
  const std::less<const ListLink*> before;
  return w.NeighbourLinks && !before(link, w.NeighbourLinks) && before(link, w.NeighbourLinks + w.NeighbourLinkCount);
}

// Empties both lists; the own links stay in the array.
void EmptyLists(RTTeskActorWrapper& w) {
  for (List* list : {w.NeighbourList, w.FreeNeighbourList}) {
    if (!list) continue;
    // The own links are written afresh when they are taken again: only the plain ones need freeing.
    for (ListLink* link = list->first; link;) {
      ListLink* next = link->next;
      if (!Owns(w, link)) CoreFree(link);
      link = next;
    }
    *list = List{};
  }
}

}  // namespace

void ClearNeighbours(RTTeskActorWrapper& w, size_t count) {
  EmptyLists(w);
  if (count <= w.NeighbourLinkCount) return;
  // Twice what is needed, so that a neighbourhood a little larger than any before allocates nothing.
  const size_t grown = 2 * count;
  auto* links = static_cast<ListLink*>(CoreAlloc(grown * sizeof(ListLink)));
  if (!links) return;
  CoreFree(w.NeighbourLinks);
  w.NeighbourLinks = links;
  w.NeighbourLinkCount = static_cast<uint32_t>(grown);
}

void ForgetNeighbour(RTTeskActorWrapper& w, const RTTeskActorWrapper* going) {
  for (List* list : {w.NeighbourList, w.FreeNeighbourList}) {
    ListLink* link = nullptr;
    while (ListFind(list, going, &link, nullptr)) {
      if (Owns(w, link))
        ListDetachOwned(list, link);
      else
        ListRemoveLink(list, link);
    }
  }
}

void FreeNeighbourLinks(RTTeskActorWrapper& w) {
  EmptyLists(w);
  CoreFree(w.NeighbourLinks);
  w.NeighbourLinks = nullptr;
  w.NeighbourLinkCount = 0;
}

}  // namespace tesk::actor
