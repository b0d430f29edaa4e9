// The characters' rows: every wrapper of the actor list with its skin and block, and the doctor,
// newbie and staff lists as places in the actor list.
#include <string>

#include "char_screen.h"
#include "game_context.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/list.h"
#include "kivo/support/stream_values.h"
#include "save_rows.h"

namespace tesk::game {

namespace {

namespace actor = kivo::actor;

constexpr uint32_t kSmallestCharacterBytes = 1 + 4 + 4;  // flag, empty text, version
constexpr int32_t kDoctorPriority = 1;

// The head of a character's entry: the assembled-body flag, then the skin's name or the assembled
// body's path, whose instance is found (a reference held).
struct CharacterEntry {
  uint32_t assembled = 0;
  std::u16string name;
  kivo::InstanceRef body;
};

// False when the head is cut short or an assembled body's path names no instance.
bool ReadEntry(SaveContext& load, CharacterEntry* entry) {
  char16_t* name = nullptr;
  if (!kivo::StreamReadByte(load.stream, &entry->assembled) ||
      !kivo::StreamReadWStringBounded(load.stream, kSavedPathUnits, &name))
    return false;
  entry->name = name ? name : u"";
  Core().ArrayFree(nullptr, name);
  return !entry->assembled ||
         (!entry->name.empty() && Core().GetInstanceByName(nullptr, entry->name.c_str(), entry->body.out(), 0));
}

// The skin the factory is given: none for an assembled body or an empty name.
const char16_t* SkinNameOf(const CharacterEntry& entry) {
  return entry.assembled || entry.name.empty() ? nullptr : entry.name.c_str();
}

// A character's entry checked: its skin or body found and its block checked, nothing made.
bool CheckCharacter(SaveContext& load) {
  CharacterEntry entry;
  return ReadEntry(load, &entry) &&
         actor::ActorWrapperStreamCheck(load.actors, SkinNameOf(entry), entry.body.get(), load.stream);
}

// A character as the factory makes it from its skin (or assembled body) and its block reads it;
// null when either is refused (a wrapper whose block is refused goes at once).
RTTeskActorWrapper* ReadCharacter(SaveContext& load) {
  CharacterEntry entry;
  RTTeskActorWrapper* wrapper = nullptr;
  if (!ReadEntry(load, &entry) ||
      !actor::ActorWrapperFactory(load.actors, &wrapper, SkinNameOf(entry), entry.body.get(), nullptr) || !wrapper)
    return nullptr;
  wrapper->AssembledBody = entry.assembled;
  if (actor::ActorWrapperStreamIn(load.actors, wrapper, load.stream, load.game.vm)) return wrapper;
  actor::DestroyLoneWrapper(load.actors, wrapper);
  return nullptr;
}

// Reads the places and hands each wrapper to `take`; a place past the actor list fails the row. A
// check sees each place among the file's characters and takes none.
template <class Take>
bool ReadPeople(SaveContext& load, Take take) {
  uint32_t count = 0;
  if (!kivo::StreamReadCount(load.stream, 4, &count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t index = 0;
    if (!kivo::StreamReadUInt(load.stream, &index)) return false;
    if (load.checking) {
      if (index >= load.characters) return false;
      continue;
    }
    RTTeskActorWrapper* wrapper = ActorAt(load.game, index);
    if (!wrapper || !take(wrapper)) return false;
  }
  return true;
}

bool Append(kivo::List* list, RTTeskActorWrapper* wrapper) { return list && kivo::ListAppend(list, wrapper); }

}  // namespace

bool WriteActors(SaveContext& save) {
  kivo::List* actors = save.game.lists.actorList;
  int32_t index = 0;
  for (RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(actors)) wrapper->SaveIndex = index++;
  if (!kivo::StreamWriteUInt(save.stream, static_cast<uint32_t>(index))) return false;
  for (RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(actors))
    if (!kivo::StreamWriteByte(save.stream, wrapper->AssembledBody ? 1 : 0) ||
        !kivo::StreamWriteWString(save.stream, wrapper->SkinName) ||
        !actor::ActorWrapperStreamOut(save.actors, wrapper, save.stream))
      return false;
  return true;
}

bool ReadActors(SaveContext& load) {
  uint32_t count = 0;
  if (!kivo::StreamReadCount(load.stream, kSmallestCharacterBytes, &count)) return false;
  if (load.checking) {
    for (uint32_t i = 0; i < count; ++i)
      if (!CheckCharacter(load)) return false;
    load.characters = count;
    return true;
  }
  for (uint32_t i = 0; i < count; ++i) {
    RTTeskActorWrapper* wrapper = ReadCharacter(load);
    if (!wrapper) return false;
    if (i == 0) {
      if (load.game.charScreen) CharScreenApply(*load.game.charScreen);
      actor::InitPlayerC(load.actors, wrapper);
    }
    wrapper->SaveIndex = static_cast<int32_t>(i);
  }
  return true;
}

void BindActors(SaveContext& load) {
  for (RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(load.game.lists.actorList))
    actor::ActorWrapperStreamInBind(load.actors, wrapper);
  if (RTTeskActorWrapper* player = ActorAt(load.game, 0)) actor::InitPlayerC(load.actors, player);
}

bool WritePeople(SaveContext& save, kivo::List* people) {
  if (!kivo::StreamWriteUInt(save.stream, people ? people->count : 0)) return false;
  for (const RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(people)) {
    const int32_t index = ActorIndexOf(save.game, wrapper);
    if (index < 0 || !kivo::StreamWriteUInt(save.stream, static_cast<uint32_t>(index))) return false;
  }
  return true;
}

bool ReadDoctors(SaveContext& load) {
  kivo::List* doctors = load.game.lists.doctorList;
  return ReadPeople(load, [&](RTTeskActorWrapper* wrapper) {
    wrapper->AvoidPriority = kDoctorPriority;
    return Append(doctors, wrapper);
  });
}

bool ReadNewbies(SaveContext& load) {
  if (!load.checking) load.game.newbiePatientCount = 0;
  kivo::List* newbies = load.game.lists.newbieList;
  return ReadPeople(load, [&](RTTeskActorWrapper* wrapper) { return Append(newbies, wrapper); });
}

bool ReadStaff(SaveContext& load) {
  kivo::List* staff = load.game.lists.staffList;
  return ReadPeople(load, [&](RTTeskActorWrapper* wrapper) { return Append(staff, wrapper); });
}

}  // namespace tesk::game
