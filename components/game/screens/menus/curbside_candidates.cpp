// The doctors offered for a curbside consult on the patient menu: those always available, and
// those available, idle or waiting (behaviour 1 or 16) and skilled enough for the patient's
// specialty and severity, best first.
#include "actor_menus.h"
#include "game_context.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/format.h"
#include "list_box.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

// The problem code for a patient with several problems; the worst one's specialty and severity
// then come from the problem lists at "highestProbIndex".
constexpr int32_t kSeveralProblems = 10;
// Only specialties 0 to 10 are accepted; any other code makes FillCurbsideList fail after its list
// and candidates have been emptied.
constexpr int32_t kLastSpecialty = 10;
constexpr int32_t kIdleBehaviour = 1;
constexpr int32_t kWaitingBehaviour = 16;
constexpr char16_t kNoneAvailable[] = u"None Available";

// A null doctor or a missing attribute reads as skill 0.
int32_t Skill(GamePrivateData& game, const RTTeskActorWrapper* doctor, int32_t specialty) {
  const auto object = static_cast<ScriptObject>(doctor ? doctor->ScriptObject : nullptr);
  return NumberOrZero(game, object, u"skills", static_cast<uint32_t>(specialty));
}

// An always-available doctor passes every check; any other needs the consult flag as the script
// spells it, behaviour 1 or 16, and skill at least the severity, so skill 3 against severity 4 is
// left out.
bool Offered(GamePrivateData& game, const RTTeskActorWrapper& doctor, int32_t specialty, int32_t severity) {
  const auto object = static_cast<ScriptObject>(doctor.ScriptObject);
  if (NumberOrZero(game, object, u"bAlwaysAvailableForConsults")) return true;
  const int32_t behaviour = NumberOrZero(game, object, u"currentBehavior");
  return NumberOrZero(game, object, u"bAvaliableForConsults") &&
         (behaviour == kIdleBehaviour || behaviour == kWaitingBehaviour) && Skill(game, &doctor, specialty) >= severity;
}

}  // namespace

// A bubble sort by falling skill that swaps the data between links; only a strictly higher next
// skill swaps, so equal skills keep their list order. An unreachable element ends that pass.
void SortCurbsideCandidates(GamePrivateData& game, kivo::List* candidates, int32_t specialty) {
  const uint32_t count = candidates ? candidates->count : 0;
  for (uint32_t i = 0; i + 1 < count; ++i) {
    for (uint32_t j = 0; j + 1 < count - i; ++j) {
      kivo::ListLink* at = nullptr;
      kivo::ListLink* next = nullptr;
      if (!kivo::ListElementAt(candidates, j, &at) || !kivo::ListElementAt(candidates, j + 1, &next)) break;
      if (Skill(game, static_cast<const RTTeskActorWrapper*>(next->data), specialty) >
          Skill(game, static_cast<const RTTeskActorWrapper*>(at->data), specialty))
        kivo::ListSwapData(candidates, at, next);
    }
  }
}

RTSuccess FillCurbsideList(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  gui::TeskListBox* list = Control<gui::TeskListBox>(game->forms.patientMenu, u"PM_CURBSIDE_LIST");
  if (list) {
    list->Clear();
    list->DeselectAll();
  }
  // Emptied before any check, so a failure return leaves no stale candidates behind.
  kivo::ListClear(game->curbsideCandidates);
  const ScriptObject patient = game->selectedActor;
  int32_t specialty = NumberOrZero(*game, patient, u"problem");
  int32_t severity = NumberOrZero(*game, patient, u"problem_severity");
  if (specialty == kSeveralProblems) {
    const int32_t worst = NumberOrZero(*game, patient, u"highestProbIndex");
    int32_t listed = -1;
    // A worst problem outside the lists reads as none: no specialty.
    specialty = ReadWholeNumber(*game, patient, u"problemList", static_cast<uint32_t>(worst), &listed) ? listed : -1;
    // The severity comes from the same worst index, even when its specialty could not be read.
    severity = NumberOrZero(*game, patient, u"problemSeverityList", static_cast<uint32_t>(worst));
  }
  if (specialty < 0 || specialty > kLastSpecialty) return kRTFailure;
  for (RTTeskActorWrapper* doctor : kivo::ListItems<RTTeskActorWrapper>(game->lists.doctorList))
    if (doctor && Offered(*game, *doctor, specialty, severity)) kivo::ListAppend(game->curbsideCandidates, doctor);
  SortCurbsideCandidates(*game, game->curbsideCandidates, specialty);
  if (!list) return kRTSuccess;
  // With no candidates the list gets the single "None Available" row, which matches no candidate;
  // otherwise row k is candidate k.
  if (!game->curbsideCandidates->count) {
    list->AddItem(kNoneAvailable);
    return kRTSuccess;
  }
  for (const RTTeskActorWrapper* doctor : kivo::ListItems<RTTeskActorWrapper>(game->curbsideCandidates)) {
    const std::u16string name = ReadText(*game, static_cast<ScriptObject>(doctor->ScriptObject), u"name");
    // Each row is the skill and then the name, such as "7" followed by the doctor's name.
    list->AddItem(kivo::Format(u"%d %s", Skill(*game, doctor, specialty), name.c_str()).c_str());
  }
  return kRTSuccess;
}

// Removes each link holding this doctor together with the row at the same index, keeping rows and
// candidates aligned; emptying the last candidate brings back the "None Available" row.
void ForgetCurbsideCandidate(GamePrivateData& game, const RTTeskActorWrapper* doctor) {
  gui::TeskListBox* list = Control<gui::TeskListBox>(game.forms.patientMenu, u"PM_CURBSIDE_LIST");
  kivo::ListLink* link = nullptr;
  uint32_t row = 0;
  bool removed = false;
  // Repeats until the doctor is no longer found, so a doctor listed twice is removed both times.
  while (doctor && kivo::ListFind(game.curbsideCandidates, doctor, &link, &row)) {
    kivo::ListRemoveLink(game.curbsideCandidates, link);
    if (list) list->RemoveItem(row);
    removed = true;
  }
  if (removed && list && !game.curbsideCandidates->count) list->AddItem(kNoneAvailable);
}

}  // namespace tesk::game
