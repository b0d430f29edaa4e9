/*
 * Keeps the patient list ordered and in step with the scripts. AddPatientEntry appends an entry
 * with its arrival animation, then calls SortPatientList. That sort bubble-sorts by a severity key
 * and then sweeps away entries that no longer belong, telling the player's script of each one.
 * FinishPatientRemoval ends a leaving entry in one of two ways: it drops the entry, or it hands
 * the patient to the player and adds a fresh entry. The sweep also recounts
 * game.newbiePatientCount, which the bar's layout reads.
 */
#include "patient_list.h"

#include <utility>
#include <vector>

#include "game_context.h"
#include "kivo/actor/actor_calls.h"
#include "percent_bar.h"
#include "patient_script.h"
#include "severity_colours.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

// The player's severity-2 patient keys 2 and a newbie's severity-9 patient keys -11, so the
// player's sorts first.
constexpr int32_t kOthersPatientPenalty = 20;
constexpr float kSeverityAlpha = 0.5f;

// An undiagnosed patient reads severity -1, keying -1 for the player's patient and -21 for another
// doctor's.
int32_t SortKey(GamePrivateData& game, const PatientListEntry& entry) {
  const ScriptObject patient = PatientObject(entry);
  int32_t problem = kNoSeverity, severity = kNoSeverity;
  GetPatientProblem(game, patient, &problem, &severity);
  return AttendedByPlayer(game, patient) ? severity : severity - kOthersPatientPenalty;
}

// Whether the sweep takes the entry off the bar; counts the newbies' patients.
bool SweptAway(GamePrivateData& game, const PatientListEntry& entry) {
  const ScriptObject patient = PatientObject(entry);
  const ScriptObject doctor = ReadObject(game, patient, u"attendingDoc");
  // The player's entries leave only on death, even while they are in their leaving animation.
  if (doctor && doctor == game.playerObject) return Flag(game, patient, u"bIsDead");
  // A newbie's patient always stays, dead or not, and is counted for the bar's layout.
  if (WrapperOfObject(game.lists.newbieList, doctor)) {
    ++game.newbiePatientCount;
    return false;
  }
  // Other doctors' entries, or entries with no doctor, leave now unless they are already leaving;
  // those are ended by FinishPatientRemoval when their animation ends.
  return !entry.isRemoved;
}

void Sweep(GamePrivateData& game) {
  game.newbiePatientCount = 0;
  // The count is re-read on each pass, and k-- rechecks the position after a drop, because the
  // script call below may change the list.
  for (uint32_t k = 0; k < PatientCount(game); ++k) {
    const PatientListEntry* entry = PatientEntryAt(game, k);
    if (!entry || !SweptAway(game, *entry)) continue;
    // The object is read before the drop, since the entry is gone afterwards.
    const ScriptObject patient = PatientObject(*entry);
    DropPatientEntry(game, k--);
    RunMethodWithObject(game, game.playerObject, u"RemoveFromPatList", patient);
  }
}

}  // namespace

ScriptObject PatientObject(const PatientListEntry& entry) {
  return entry.actor && !ActorRemoved(entry.actor) ? static_cast<ScriptObject>(entry.actor->ScriptObject) : nullptr;
}

void StartPatientAnimation(PatientListEntry& entry) {
  // Frame 1 marks a running animation; the bar sets it to -1 when the animation ends.
  entry.animFrame = 1;
  entry.animStamp = Now();
}

void SeverityColour(int32_t severity, RTFColorRGB* colour) {
  // A severity outside the table, such as -1 for an undiagnosed patient, keeps the caller's RGB;
  // RowColour passes its grey.
  if (severity >= 0 && severity < static_cast<int32_t>(std::size(kSeverityColours))) {
    const int32_t(&row)[3] = kSeverityColours[severity];
    colour->r = static_cast<float>(row[0]) / 255.0f;
    colour->g = static_cast<float>(row[1]) / 255.0f;
    colour->b = static_cast<float>(row[2]) / 255.0f;
  }
  colour->a = kSeverityAlpha;
}

void GetPatientProblem(GamePrivateData& game, ScriptObject patient, int32_t* problem, int32_t* severity) {
  if (!patient) return;
  if (!Flag(game, patient, u"bDiagnosed")) {
    *severity = kNoSeverity;
    return;
  }
  *problem = NumberOrZero(game, patient, u"problem");
  if (*problem != kSeveralProblems) {
    *severity = NumberOrZero(game, patient, u"problem_severity");
    return;
  }
  // A negative member becomes a huge unsigned index, which fails the read below and leaves
  // severity -1.
  const auto index = static_cast<uint32_t>(NumberOrZero(game, patient, u"highestProbIndex"));
  int32_t worst = 0, code = 0;
  if (ReadWholeNumber(game, patient, u"problemSeverityList", index, &worst) &&
      ReadWholeNumber(game, patient, u"problemList", index, &code)) {
    *severity = worst;
    *problem = code;
  } else {
    *severity = kNoSeverity;
  }
}

void SortPatientList(GamePrivateData& game) {
  kivo::List* list = game.lists.patientList;
  if (!list) return;
  // Keys are read once: no script runs while the entries change places.
  std::vector<kivo::ListLink*> links;
  std::vector<int32_t> keys;
  for (kivo::ListLink* link = list->first; link; link = link->next) {
    links.push_back(link);
    keys.push_back(SortKey(game, *static_cast<const PatientListEntry*>(link->data)));
  }
  const size_t n = links.size();
  // Swapping only on a strictly smaller key keeps equal keys in list order. ListSwapData moves the
  // data, not the links, so links[j] still names position j while the keys swap in step.
  for (size_t i = 0; i + 1 < n; ++i)
    for (size_t j = 0; j + 1 < n - i; ++j)
      if (keys[j] < keys[j + 1]) {
        std::swap(keys[j], keys[j + 1]);
        kivo::ListSwapData(list, links[j], links[j + 1]);
      }
  // The sweep runs after every sort, so each add or finished removal also recounts the newbies'
  // patients.
  Sweep(game);
}

bool AddPatientEntry(GamePrivateData& game, ScriptObject patient) {
  RTTeskActorWrapper* wrapper = WrapperOfObject(game.lists.actorList, patient);
  if (!wrapper || !game.lists.patientList) {
    Report(u"Trying to add a patient who doesn't exist in the actor list.");
    return false;
  }
  // A leaving entry does not count, so a patient being re-added can have two entries for a while.
  if (FindPatientEntry(game, [wrapper](const PatientListEntry& e) { return e.actor == wrapper && !e.isRemoved; }))
    return true;
  wrapper->AvoidPriority = kPatientRole;
  PatientListEntry* entry = NewPatientEntry(wrapper, true);
  if (!entry) return false;
  entry->isNew = 1;
  StartPatientAnimation(*entry);
  // The entry is released only if the append fails; once appended, the list holds it.
  if (!kivo::ListAppend(game.lists.patientList, entry)) {
    ReleasePatientEntry(entry);
    return false;
  }
  // The new entry starts at the tail, and the sort then moves it to its key's place.
  SortPatientList(game);
  return true;
}

void FinishPatientRemoval(GamePrivateData& game, uint32_t index) {
  const PatientListEntry* entry = PatientEntryAt(game, index);
  if (!entry) return;
  const ScriptObject patient = PatientObject(*entry);
  if (!Flag(game, patient, u"readdOnRemoved")) {
    DropPatientEntry(game, index);
    SortPatientList(game);
    return;
  }
  // The entry is not touched again: the scripts may change the list.
  RunMethodWithObject(game, ReadObject(game, patient, u"attendingDoc"), u"RemoveFromPatList", patient);
  RunMethodWithObject(game, game.playerObject, u"AddToPatList", patient);
  WriteFlag(game, patient, u"readdOnRemoved", false);
  // The doctor is rewritten before AddPatientEntry, so the sweep inside its sort treats the
  // patient as the player's and keeps it unless it is dead.
  WriteObject(game, patient, u"attendingDoc", game.playerObject);
  AddPatientEntry(game, patient);
}

void StampCountDown(GamePrivateData& game) {
  CountDown& countDown = game.countDown;
  // The phase toggles 0 to 1 and back; any other nonzero phase becomes 0.
  countDown.phase = countDown.phase == 0 ? 1 : 0;
  countDown.state = 1;
  countDown.stamp = Now();
}

}  // namespace tesk::game
