// The world lists of the game record: made by Startup, emptied by ResetC and the world teardown.
#pragma once

#include <span>
#include <string>

#include "game_record.h"

namespace tesk::game {

// The thirteen lists as one span, in record order.
std::span<kivo::List*, kWorldListCount> WorldListSlots(GamePrivateData& game);
// Makes each of the thirteen lists that does not exist yet; false when one cannot be made.
bool CreateMissingWorldLists(GamePrivateData& game);
// Destroys the thirteen lists, the patient entries and roster names with them.
void DestroyWorldLists(GamePrivateData& game);

// A patient entry of patientList: a PatientListEntry (patient_entry.h), whose first word is the
// patient's wrapper.
RTTeskActorWrapper* PatientWrapper(const void* entry);
// Empties patientList, freeing its entries; none of them is a newbie's any more.
void ClearPatients(GamePrivateData& game);
// Takes every entry of the wrapper out of patientList, freeing it.
void RemovePatientsOf(GamePrivateData& game, const RTTeskActorWrapper* wrapper);

// The wrapper's script object; null for a null wrapper (a list link may hold none).
ScriptObject ObjectOf(const RTTeskActorWrapper* wrapper);

// The link of the first wrapper of a list of wrappers whose script object is the object, or null (a
// null object finds none); position, when given, receives the link's place in the list.
kivo::ListLink* LinkOfWrapperObject(const kivo::List* list, const void* object, uint32_t* position = nullptr);
// That link's wrapper, or null.
RTTeskActorWrapper* WrapperOfObject(const kivo::List* list, const void* object, uint32_t* position = nullptr);

// The name of the room the actor stands in (its frame's position), by the scene tree; false
// without a scene tree, a room or a name.
bool ActorRoomName(const GamePrivateData& game, const RTTeskActorWrapper& wrapper, std::u16string* name);

// RemoveActor gives the wrapper it unregisters a script object of the game's own that no script
// object has, so no lookup by object finds the wrapper again and holders of the live wrapper can
// tell that its actor is gone.
void MarkActorRemoved(RTTeskActorWrapper* wrapper);
bool ActorRemoved(const RTTeskActorWrapper* wrapper);

}  // namespace tesk::game
