/*
 * A doubly linked list of untyped data pointers with a count, plus a spare list whose links can be
 * reused. Fresh links are made by Link, which allocates a link already pointing at its neighbours
 * and lets Attach repoint those neighbours or the list's ends; Detach does the reverse. The
 * recycled calls move links between a list and a spare without freeing them, so a later append can
 * take a link from the spare instead of allocating. Links own nothing: clearing and removing free
 * links, never the data.
 */
#include "kivo/support/list.h"

#include <utility>

#include "kivo/support/core_memory.h"

namespace kivo {

namespace {

ListLink* NewLink(void* data, ListLink* previous, ListLink* next) {
  auto* link = static_cast<ListLink*>(CoreAlloc(sizeof(ListLink)));
  if (link) *link = ListLink{data, previous, next};
  return link;
}

// Assumes the link already points at previous and next; a null neighbour makes the link that end
// of the list.
void Attach(List* list, ListLink* link, ListLink* previous, ListLink* next) {
  (previous ? previous->next : list->first) = link;
  (next ? next->previous : list->last) = link;
  ++list->count;
}

void Detach(List* list, ListLink* link) {
  (link->previous ? link->previous->next : list->first) = link->next;
  (link->next ? link->next->previous : list->last) = link->previous;
  --list->count;
}

// Puts a fresh link between `previous` and `next` (either may be null at an end).
RTSuccess Link(List* list, void* data, ListLink* previous, ListLink* next) {
  ListLink* link = NewLink(data, previous, next);
  if (!link) return kRTFailure;
  Attach(list, link, previous, next);
  return kRTSuccess;
}

}  // namespace

RTSuccess ListCreate(List** out) {
  *out = static_cast<List*>(CoreAlloc(sizeof(List)));
  if (!*out) return kRTFailure;
  **out = List{nullptr, nullptr, 0};
  return kRTSuccess;
}

RTSuccess ListDestroy(List* list) {
  if (!list) return kRTFailure;
  ListClear(list);
  CoreFree(list);
  return kRTSuccess;
}

RTSuccess ListClear(List* list) {
  if (!list) return kRTFailure;
  for (ListLink* link = list->first; link;) {
    ListLink* next = link->next;
    CoreFree(link);
    link = next;
  }
  *list = List{nullptr, nullptr, 0};
  return kRTSuccess;
}

RTSuccess ListPrepend(List* list, void* data) {
  if (!list) return kRTFailure;
  return Link(list, data, nullptr, list->first);
}

RTSuccess ListAppend(List* list, void* data) {
  if (!list) return kRTFailure;
  return Link(list, data, list->last, nullptr);
}

// Unlike prepend and append, null data is refused here.
RTSuccess ListInsertBefore(List* list, ListLink* link, void* data) {
  if (!list || !link || !data) return kRTFailure;
  return Link(list, data, link->previous, link);
}

// Finds the first link holding data, compared by pointer; index, if given, counts from 0.
RTSuccess ListFind(List* list, const void* data, ListLink** out, uint32_t* index) {
  if (!list) return kRTFailure;
  uint32_t position = 0;
  for (ListLink* link = list->first; link; link = link->next, ++position) {
    if (link->data != data) continue;
    *out = link;
    if (index) *index = position;
    return kRTSuccess;
  }
  return kRTFailure;
}

RTSuccess ListRemoveLink(List* list, ListLink* link) {
  if (!list || !link) return kRTFailure;
  Detach(list, link);
  CoreFree(link);
  return kRTSuccess;
}

// Unlinks without freeing and zeroes the link, which stays the caller's to reuse or free.
RTSuccess ListDetachOwned(List* list, ListLink* link) {
  if (!list || !link) return kRTFailure;
  Detach(list, link);
  *link = ListLink{};
  return kRTSuccess;
}

RTSuccess ListRemove(List* list, const void* data) {
  ListLink* link = nullptr;
  return ListFind(list, data, &link, nullptr) ? ListRemoveLink(list, link) : kRTFailure;
}

// Moves every link of list onto the end of spare in constant time; list is left empty, and an
// empty list changes nothing.
RTSuccess ListRecycle(List* list, List* spare) {
  if (!list || !spare) return kRTFailure;
  if (!list->first) return kRTSuccess;
  list->first->previous = spare->last;
  (spare->last ? spare->last->next : spare->first) = list->first;
  spare->last = list->last;
  spare->count += list->count;
  *list = List{nullptr, nullptr, 0};
  return kRTSuccess;
}

// Takes spare's first link when there is one, else allocates as ListAppend does.
RTSuccess ListAppendRecycled(List* list, List* spare, void* data) {
  if (!list || !spare) return kRTFailure;
  ListLink* link = spare->first;
  if (!link) return ListAppend(list, data);
  Detach(spare, link);
  *link = ListLink{data, list->last, nullptr};
  Attach(list, link, list->last, nullptr);
  return kRTSuccess;
}

RTSuccess ListRemoveRecycled(List* list, const void* data, List* spare) {
  ListLink* link = nullptr;
  return spare && ListFind(list, data, &link, nullptr) ? ListRemoveLinkRecycled(list, link, spare) : kRTFailure;
}

// The link keeps its memory and goes to the end of spare with its data cleared.
RTSuccess ListRemoveLinkRecycled(List* list, ListLink* link, List* spare) {
  if (!list || !link || !spare) return kRTFailure;
  Detach(list, link);
  *link = ListLink{nullptr, spare->last, nullptr};
  Attach(spare, link, spare->last, nullptr);
  return kRTSuccess;
}

// Walks from the front, one step per index; an index at or past count fails with out set to null.
RTSuccess ListElementAt(List* list, uint32_t index, ListLink** out) {
  *out = nullptr;
  if (!list || index >= list->count) return kRTFailure;
  ListLink* link = list->first;
  while (index--) link = link->next;
  *out = link;
  return kRTSuccess;
}

RTSuccess ListDataAt(List* list, uint32_t index, void** out) {
  ListLink* link = nullptr;
  const RTSuccess found = ListElementAt(list, index, &link);
  *out = found ? link->data : nullptr;
  return found;
}

// Swaps only the data; the links keep their places.
RTSuccess ListSwapData(List* list, ListLink* a, ListLink* b) {
  if (!list || !a || !b) return kRTFailure;
  std::swap(a->data, b->data);
  return kRTSuccess;
}

}  // namespace kivo
