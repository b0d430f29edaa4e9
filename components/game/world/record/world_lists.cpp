/*
 * Helpers over the game record's world lists: making and destroying the thirteen list slots
 * together, releasing the patient entries and roster names the lists hold, finding actor wrappers
 * by script object, marking removed actors and naming the room an actor stands in.
 * DestroyWorldLists frees list contents before the lists themselves.
 */
#include "world_lists.h"

#include "kivo/actor/actor_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/module_core.h"
#include "patient_entry.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::game {

using kivo::List;

namespace {

// Only its address matters. No script object can share it, so a wrapper pointing at it reads as
// removed.
const char kRemovedActor = 0;

}  // namespace

// Views the thirteen List* fields starting at actorList as one array, which holds only while those
// fields stay adjacent and in record order.
std::span<List*, kWorldListCount> WorldListSlots(GamePrivateData& game) {
  return std::span<List*, kWorldListCount>(&game.lists.actorList, kWorldListCount);
}

// Lists that already exist are kept. A failure returns at once, leaving the earlier lists made and
// the later ones null.
bool CreateMissingWorldLists(GamePrivateData& game) {
  for (List*& list : WorldListSlots(game))
    if (!list && !kivo::ListCreate(&list)) return false;
  return true;
}

RTTeskActorWrapper* PatientWrapper(const void* entry) {
  return entry ? *static_cast<RTTeskActorWrapper* const*>(entry) : nullptr;
}

// Entries are released while their links still reach them, then the list is cleared.
void ClearPatients(GamePrivateData& game) {
  for (PatientListEntry* entry : kivo::ListItems<PatientListEntry>(game.lists.patientList))
    ReleasePatientEntry(entry);
  kivo::ListClear(game.lists.patientList);
  game.newbiePatientCount = 0;
}

void RemovePatientsOf(GamePrivateData& game, const RTTeskActorWrapper* wrapper) {
  List* patients = game.lists.patientList;
  if (!patients) return;
  // next is read before the link is removed so that the walk can continue. Every matching entry
  // goes, not only the first.
  for (kivo::ListLink* link = patients->first; link;) {
    kivo::ListLink* next = link->next;
    if (PatientWrapper(link->data) == wrapper) {
      ReleasePatientEntry(static_cast<PatientListEntry*>(link->data));
      kivo::ListRemoveLink(patients, link);
    }
    link = next;
  }
}

kivo::ListLink* LinkOfWrapperObject(const List* list, const void* object, uint32_t* position) {
  if (!object) return nullptr;
  uint32_t place = 0;
  // place counts links from 0, so a match on the third link reports 2.
  for (kivo::ListLink* link = list ? list->first : nullptr; link; link = link->next, ++place) {
    if (static_cast<const RTTeskActorWrapper*>(link->data)->ScriptObject != object) continue;
    if (position) *position = place;
    return link;
  }
  return nullptr;
}

ScriptObject ObjectOf(const RTTeskActorWrapper* wrapper) {
  return wrapper ? static_cast<ScriptObject>(wrapper->ScriptObject) : nullptr;
}

RTTeskActorWrapper* WrapperOfObject(const List* list, const void* object, uint32_t* position) {
  kivo::ListLink* link = LinkOfWrapperObject(list, object, position);
  return link ? static_cast<RTTeskActorWrapper*>(link->data) : nullptr;
}

void MarkActorRemoved(RTTeskActorWrapper* wrapper) { wrapper->ScriptObject = const_cast<char*>(&kRemovedActor); }

bool ActorRemoved(const RTTeskActorWrapper* wrapper) { return wrapper->ScriptObject == &kRemovedActor; }

// Patient entries and roster names are freed while their lists still exist. Each slot is then
// destroyed and nulled, so CreateMissingWorldLists can make it again.
void DestroyWorldLists(GamePrivateData& game) {
  if (game.lists.patientList) ClearPatients(game);
  for (void* name : kivo::ListItems<void>(game.lists.rosterList)) kivo::ModuleCore()->ArrayFree(nullptr, name);
  for (List*& list : WorldListSlots(game)) {
    kivo::ListDestroy(list);
    list = nullptr;
  }
}

bool ActorRoomName(const GamePrivateData& game, const RTTeskActorWrapper& wrapper, std::u16string* name) {
  constexpr uint32_t kRoomNameUnits = 512;
  // Row 3 of the wrapper's frame gives the point used for the room lookup.
  const auto& at = wrapper.Frame.m[3];
  const RTFVector3D point{at[0], at[1], at[2], 0.0f};
  kivo::InstanceRef room;
  char16_t text[kRoomNameUnits] = {};
  if (!game.sceneTree || !scene_tree::GetRoomByPoint(game.sceneTree, &point, room.out()) || !room.get() ||
      !kivo::ModuleCore()->GetInstanceName(nullptr, room.get(), text, kRoomNameUnits))
    return false;
  // Sets the last unit to a terminator in case the name fills the whole buffer.
  text[kRoomNameUnits - 1] = 0;
  *name = text;
  return true;
}

}  // namespace tesk::game
