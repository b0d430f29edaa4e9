// The game's script methods of the patient list. Each answers 1 whatever happens; a patient without
// an entry is no error.
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "patient_list.h"
#include "patient_script.h"
#include "percent_bar.h"

namespace tesk::game::method {

namespace {

// The displayed countdown is capped here while the full count is kept: a count of 90 stores 90
// seconds and 60 shown, and a count of 45 stores 45 for both.
constexpr uint32_t kLongestCountDownShown = 60;
// The script's ETA is multiplied by this before it is stored, so an ETA of 0.4 is kept as 40.
constexpr float kEtaToPercent = 100.0f;

// A null patient gives null without a search; otherwise the result is what FindPatientEntry
// returns for an entry whose script object equals the patient.
PatientListEntry* EntryOfObject(const GamePrivateData& game, ScriptObject patient) {
  if (!patient) return nullptr;
  return FindPatientEntry(game, [patient](const PatientListEntry& e) { return PatientObject(e) == patient; });
}

// The leaving animation starts.
void StartLeaving(PatientListEntry* entry) {
  // A patient with no entry is ignored, which is why removing an unlisted patient still succeeds.
  if (!entry) return;
  StartPatientAnimation(*entry);
  // The save writer leaves out entries with this mark, so a leaving patient is not saved.
  entry->isRemoved = 1;
}

}  // namespace

TESK_GAME_SCRIPT_METHOD(AddPatient) {
  const std::optional<ScriptObject> patient = Arguments(__func__, count, arguments).ObjectOrNull(0);
  // Only an unreadable first argument fails; a missing game record still answers success.
  if (!patient) return kRTFailure;
  if (GamePrivateData* game = RecordOf(self)) AddPatientEntry(*game, *patient);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(RemovePatient) {
  const std::optional<ScriptObject> patient = Arguments(__func__, count, arguments).ObjectOrNull(0);
  if (!patient) return kRTFailure;
  if (GamePrivateData* game = RecordOf(self)) StartLeaving(EntryOfObject(*game, *patient));
  return kRTSuccess;
}

// This is the native counterpart of RemovePatient: it matches the entry by its actor wrapper
// instead of its script object, and a null game or wrapper does nothing.
RTSuccess RemovePatientC(RTInstance self, RTTeskActorWrapper* wrapper) {
  GamePrivateData* game = RecordOf(self);
  if (game && wrapper)
    StartLeaving(FindPatientEntry(*game, [wrapper](const PatientListEntry& e) { return e.actor == wrapper; }));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(StartCountDown) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> countDown = read.Integer(0);
  // The refusal is checked after the read, so a readable but absent count runs on as 0 seconds.
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  const auto seconds = static_cast<uint32_t>(countDown.value_or(0));
  game->countDown.seconds = seconds;
  game->countDown.shown = seconds < kLongestCountDownShown ? seconds : kLongestCountDownShown;
  // All three fields are set before StampCountDown runs.
  game->countDown.start = static_cast<float>(game->gameClock);
  StampCountDown(*game);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ReSortPatientList) {
  if (GamePrivateData* game = RecordOf(self)) SortPatientList(*game);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetBackFromTesting) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<ScriptObject> patient = Arguments(__func__, count, arguments).ObjectOrNull(0);
  if (!patient) return kRTFailure;
  // With no game record or no entry, neither the animation nor the flag is touched.
  if (PatientListEntry* entry = game ? EntryOfObject(*game, *patient) : nullptr) {
    StartPatientAnimation(*entry);
    entry->isBackFromTesting = 1;
  }
  return kRTSuccess;
}

// Arguments: the patient, the ETA, a number the bar does not use, the alert.
TESK_GAME_SCRIPT_METHOD(UpdateNurseETA) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<ScriptObject> patient = read.ObjectOrNull(0);
  const std::optional<float> eta = read.Real(1);
  const std::optional<int32_t> alert = read.Integer(3);
  // A refusal of any of the three reads fails; an absent ETA or alert counts as 0.
  if (!patient || read.refused()) return kRTFailure;
  PatientListEntry* entry = game ? EntryOfObject(*game, *patient) : nullptr;
  if (!entry) return kRTSuccess;
  entry->nurseEta = eta.value_or(0.0f) * kEtaToPercent;
  entry->nurseAlert = static_cast<uint32_t>(alert.value_or(0));
  // A nonzero alert turns the bar red and zero turns it green; an entry without a bar only keeps
  // the values.
  if (entry->nurseBar) {
    if (entry->nurseAlert)
      entry->nurseBar->SetColor(1.0f, 0.0f, 0.0f);
    else
      entry->nurseBar->SetColor(0.0f, 1.0f, 0.0f);
  }
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(UnreservePatients) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  // By position: a script may hold the list while members are written.
  for (uint32_t i = 0; const PatientListEntry* entry = PatientEntryAt(*game, i); ++i) {
    const ScriptObject patient = PatientObject(*entry);
    // Flag reads a missing member as false, so a patient without bSigPatient loses its
    // reservation; only a set bSigPatient keeps it.
    if (patient && !Flag(*game, patient, u"bSigPatient")) WriteFlag(*game, patient, u"bIsReserved", false);
  }
  return kRTSuccess;
}

}  // namespace tesk::game::method
