// The patient list's section (little-endian, through the stream helpers):
//
//   u32   entry count n
//   per entry:
//     u32   position of the entry's actor in the actor list, or 0xFFFFFFFF (nothing follows; older
//           files hold it for an entry that was leaving the bar, the writer now leaves those out)
//     u8    1: the entry has a nurse bar, else 0
//
// The reader checks the count against the bytes left, reads every entry into a temporary and
// changes the list only once the whole section has been read and checked.
#include "patient_section.h"

#include <vector>

#include "game_context.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/list.h"
#include "kivo/support/stream_values.h"
#include "patient_entry.h"

namespace tesk::game {

namespace {

constexpr uint32_t kNotListed = 0xFFFFFFFFu;
constexpr uint32_t kShortestEntryBytes = 4;

struct SavedEntry {
  uint32_t position;
  bool nurseBar;
};

RTSuccess Fail(const char16_t* what) {
  Report(kivo::Format(u"RTTeskGame: patient list section: %s", what));
  return kRTFailure;
}

// The section's entries, each naming one of the first `characters` places of the actor list.
RTSuccess ReadEntries(RTInstance stream, uint32_t characters, std::vector<SavedEntry>* saved) {
  uint32_t count = 0;
  if (!kivo::StreamReadUInt(stream, &count)) return Fail(u"no entry count");
  if (!kivo::StreamHolds(stream, uint64_t{count} * kShortestEntryBytes)) return Fail(u"shorter than its count");
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t position = 0, nurseBar = 0;
    if (!kivo::StreamReadUInt(stream, &position)) return Fail(u"an entry is cut short");
    if (position == kNotListed) continue;
    if (position >= characters)
      return Fail(kivo::Format(u"entry %u names actor %u, which is not listed", i, position).c_str());
    if (!kivo::StreamReadByte(stream, &nurseBar)) return Fail(u"an entry is cut short");
    saved->push_back({position, nurseBar != 0});
  }
  return kRTSuccess;
}

}  // namespace

RTSuccess WritePatientSection(const GamePrivateData& game, RTInstance stream) {
  // A leaving entry, or one whose actor is not listed, is left out rather than written as
  // 0xFFFFFFFF: the reader would skip it, and a save of the loaded game would differ from its file.
  struct Written {
    uint32_t position;
    bool nurseBar;
  };
  std::vector<Written> written;
  for (const PatientListEntry* entry : kivo::ListItems<PatientListEntry>(game.lists.patientList)) {
    const int32_t index = entry->isRemoved ? -1 : ActorIndexOf(game, entry->actor);
    if (index >= 0) written.push_back({static_cast<uint32_t>(index), entry->nurseBar != nullptr});
  }
  if (!kivo::StreamWriteUInt(stream, static_cast<uint32_t>(written.size()))) return kRTFailure;
  for (const Written& entry : written)
    if (!kivo::StreamWriteUInt(stream, entry.position) || !kivo::StreamWriteByte(stream, entry.nurseBar ? 1 : 0))
      return kRTFailure;
  return kRTSuccess;
}

RTSuccess ReadPatientSection(GamePrivateData& game, RTInstance stream) {
  std::vector<SavedEntry> saved;
  const uint32_t characters = game.lists.actorList ? game.lists.actorList->count : 0;
  if (!ReadEntries(stream, characters, &saved)) return kRTFailure;
  if (!game.lists.patientList) return Fail(u"no patient list");
  std::vector<PatientListEntry*> made;
  for (const SavedEntry& entry : saved) {
    PatientListEntry* fresh = NewPatientEntry(ActorAt(game, entry.position), entry.nurseBar);
    if (!fresh) {
      for (PatientListEntry* undone : made) ReleasePatientEntry(undone);
      return Fail(u"out of memory");
    }
    fresh->animFrame = -1;
    made.push_back(fresh);
  }
  for (size_t i = 0; i < made.size(); ++i) {
    ActorAt(game, saved[i].position)->AvoidPriority = kPatientRole;
    if (!kivo::ListAppend(game.lists.patientList, made[i])) ReleasePatientEntry(made[i]);
  }
  game.newbiePatientCount = 0;
  return kRTSuccess;
}

RTSuccess CheckPatientSection(RTInstance stream, uint32_t characters) {
  std::vector<SavedEntry> saved;
  return ReadEntries(stream, characters, &saved);
}

}  // namespace tesk::game
