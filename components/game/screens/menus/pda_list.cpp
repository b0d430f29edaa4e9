// The info screen's PDA page: a row per patient that still needs care (name, place, doctor,
// portrait, diagnosed problems with their severities and the worst one's specialty icon), the
// doctors' patients first, each doctor's by severity, then the patients nobody attends.
#include <algorithm>
#include <iterator>

#include "game_context.h"
#include "icon_replacement.h"
#include "info_screen.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/format.h"
#include "master_glyphs.h"
#include "patient_list.h"
#include "screen_controls.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

// The staffClass value that marks a doctor among the staff.
constexpr int32_t kDoctorClass = 255;
// The name an unset attending doctor reads as; compared exactly.
constexpr char16_t kNoDoctor[] = u"Unnamed Actor";

struct Specialty {
  const char16_t* name;
  const char16_t* problemIcon;
};
// A specialty's number is its index here (0 "Cardio" … 5 "Ortho"); the name is also matched
// against the worst problem to choose the row's icon.
constexpr Specialty kSpecialties[] = {
    {u"Cardio", u"SKILL_PANEL_CARD_ICON"}, {u"Toxic", u"SKILL_PANEL_TOXI_ICON"}, {u"Neuro", u"SKILL_PANEL_NEUR_ICON"},
    {u"Surg", u"SKILL_PANEL_GSUR_ICON"},   {u"Pedia", u"SKILL_PANEL_PEDI_ICON"}, {u"Ortho", u"SKILL_PANEL_ORTH_ICON"},
};

struct BedName {
  const char16_t* node;
  const char16_t* shown;
};
// The exam rooms number their beds against the nodes' order.
constexpr BedName kBedNames[] = {
    {u"bed_t1_01", u"Trauma 1"},          {u"bed_t2_01", u"Trauma 2"},          {u"bed_e1_01", u"Exam 1, Bed 3"},
    {u"bed_e1_02", u"Exam 1, Bed 2"},     {u"bed_e1_03", u"Exam 1, Bed 1"},     {u"bed_e2_01", u"Exam 2, Bed 3"},
    {u"bed_e2_02", u"Exam 2, Bed 2"},     {u"bed_e2_03", u"Exam 2, Bed 1"},     {u"bed_mea_01", u"Main Exam, Bed 1"},
    {u"bed_mea_02", u"Main Exam, Bed 2"}, {u"bed_meb_02", u"Main Exam, Bed 3"}, {u"bed_med_01", u"Main Exam, Bed 5"},
    {u"bed_med_02", u"Main Exam, Bed 4"},
};

bool Flag(GamePrivateData& game, ScriptObject object, const char16_t* name) {
  return NumberOrZero(game, object, name) != 0;
}

bool NamedNoDoctor(const std::u16string& name) { return Is(name, kNoDoctor); }

// Returns whatever severity GetPatientProblem writes, starting from kNoSeverity.
int32_t SeverityOf(GamePrivateData& game, ScriptObject patient) {
  int32_t problem = kNoProblem, severity = kNoSeverity;
  GetPatientProblem(game, patient, &problem, &severity);
  return severity;
}

// The patient held by element n of the list; null for a missing element or one holding no object.
scripting::Symbol PatientAt(GamePrivateData& game, scripting::List list, uint32_t n) {
  varno::RTVarnoConstantValue* element = nullptr;
  // Elements whose type is below kFirstClassType, such as plain numbers, give null.
  if (!scripting::ListRetrieveElementN(game.varno, list, n, &element) || !element ||
      element->type < varno::kFirstClassType)
    return nullptr;
  return static_cast<scripting::Symbol>(element->value.pointer);
}

std::u16string Location(RTInstance self, GamePrivateData& game, ScriptObject patient) {
  // The testing room wins over any bed; a sought bed named "unnamed" shows "Unassigned", and a bed
  // outside the table shows "No Bed".
  if (Flag(game, patient, u"bInTestingRoom")) return u"Testing";
  const std::u16string bed = ReadText(game, ReadObject(game, patient, u"seekedBed"), u"name");
  if (Is(bed, u"unnamed")) return u"Unassigned";
  std::u16string shown;
  BedDisplayName(self, bed.c_str(), &shown);
  return shown;
}

std::u16string DoctorName(GamePrivateData& game, ScriptObject patient) {
  const ScriptObject doctor = ReadObject(game, patient, u"attendingDoc");
  // The player as doctor shows the player's name; "Unnamed Actor" shows "None".
  if (doctor && doctor == game.playerObject) return PlayerName(game);
  const std::u16string name = ReadText(game, doctor, u"name");
  return NamedNoDoctor(name) ? u"None" : name;
}

// The worst problem shown so far (the later one on a tie) and its specialty's name.
struct Worst {
  // Starts at 0, so a problem becomes worst only with a severity of 0 or more; severities 3, 5, 5
  // leave the third problem as worst.
  int32_t severity = 0;
  std::u16string name;
};

void ShowProblem(const gui::TeskPanel* row, uint32_t n, const std::u16string& name, int32_t severity, Worst& worst) {
  // Labels are numbered from 1: PD_PROB_1, PD_PROB_SEV_1 and on.
  SetLabel(row, kivo::Format(u"PD_PROB_%d", n).c_str(), name.c_str());
  SetLabel(row, kivo::Format(u"PD_PROB_SEV_%d", n).c_str(), kivo::Format(u"%d", severity).c_str());
  if (severity >= worst.severity) worst = Worst{severity, name};
}

// The problems shown: one per known problem of a patient with several, the one problem else. The
// count is bounded by both lists; a specialty outside the table shows an empty name.
uint32_t ShowProblems(RTInstance self, GamePrivateData& game, const gui::TeskPanel* row, ScriptObject patient,
                      Worst& worst) {
  // Undiagnosed or failed diagnosis shows no problems; the caller then writes "Undiagnosed".
  if (!Flag(game, patient, u"bDiagnosed") || Flag(game, patient, u"bDiagnosisFailure")) return 0;
  const int32_t problem = NumberOrZero(game, patient, u"problem");
  std::u16string name;
  if (problem != kSeveralProblems) {
    SpecialtyName(self, problem, &name);
    ShowProblem(row, 1, name, NumberOrZero(game, patient, u"problem_severity"), worst);
    return 1;
  }
  // A negative count is read as 0. Example: 4 known problems with lists of 3 and 3 shows 3 rows.
  const int32_t known = std::max(NumberOrZero(game, patient, u"numKnownProblems"), 0);
  const uint32_t count = std::min({static_cast<uint32_t>(known), ListLength(game, patient, u"problemList"),
                                   ListLength(game, patient, u"problemSeverityList")});
  for (uint32_t i = 0; i < count; ++i) {
    // Cleared each time because SpecialtyName leaves the name untouched outside the table.
    name.clear();
    SpecialtyName(self, NumberOrZero(game, patient, u"problemList", i), &name);
    ShowProblem(row, i + 1, name, NumberOrZero(game, patient, u"problemSeverityList", i), worst);
  }
  return count;
}

void ShowWorstIcon(RTInstance self, const GamePrivateData& game, gui::TeskPanel* row, const Worst& worst) {
  for (const Specialty& specialty : kSpecialties) {
    // Without a matching specialty the template icon stays.
    if (worst.name != specialty.name) continue;
    if (gui::TeskIcon* icon = Control<gui::TeskIcon>(row, u"PD_PROB_ICON"))
      ReplaceIconFromTemplate(self, icon, MasterGlyph(game, specialty.problemIcon), u"PD_PROB_ICON");
    return;
  }
}

}  // namespace

RTSuccess BedDisplayName(RTInstance, const char16_t* bed, std::u16string* shown) {
  *shown = u"No Bed";
  for (const BedName& entry : kBedNames)
    if (bed && Is(bed, entry.node)) *shown = entry.shown;
  return kRTSuccess;
}

RTSuccess SpecialtyName(RTInstance, int32_t specialty, std::u16string* name) {
  // An out-of-range specialty leaves `name` as the caller had it.
  if (specialty >= 0 && static_cast<size_t>(specialty) < std::size(kSpecialties)) *name = kSpecialties[specialty].name;
  return kRTSuccess;
}

// Sorts the script's list in place by descending severity with a bubble sort and hands back the
// same list. Equal severities keep their order. Example: 2, 5, 3 becomes 5, 2, 3 then 5, 3, 2.
RTSuccess SortPatientsBySeverity(RTInstance self, scripting::List list, scripting::List* sorted) {
  GamePrivateData* game = RecordOf(self);
  if (sorted) *sorted = list;
  if (!game || !list) return kRTSuccess;
  const uint32_t n = ListCount(*game, list);
  // With 0 or 1 elements no pass runs; writing `pass + 1 < n` keeps the unsigned count from
  // wrapping.
  for (uint32_t pass = 0; pass + 1 < n; ++pass) {
    for (uint32_t j = 0; j + 1 < n - pass; ++j) {
      const scripting::Symbol a = PatientAt(*game, list, j);
      const scripting::Symbol b = PatientAt(*game, list, j + 1);
      // A pass stops at the first element holding no object, leaving later elements unsorted in
      // that pass.
      if (!a || !b) break;
      if (SeverityOf(*game, a) >= SeverityOf(*game, b)) continue;
      varno::RTVarnoConstantValue* first = nullptr;
      varno::RTVarnoConstantValue* second = nullptr;
      scripting::ListRetrieveElementN(game->varno, list, j, &first);
      scripting::ListRetrieveElementN(game->varno, list, j + 1, &second);
      // Both hold objects: the values copy without owning anything.
      const varno::RTVarnoConstantValue held = *first;
      scripting::ListSetElementN(game->varno, list, j, second);
      scripting::ListSetElementN(game->varno, list, j + 1, &held);
    }
  }
  return kRTSuccess;
}

RTSuccess AddPdaRow(RTInstance self, gui::TeskListBox* list, ScriptObject patient) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !list) return kRTSuccess;
  // Each row is a copy of the patient data form's PD_MAIN panel.
  gui::TeskPanel* row = AddPanelRow(list, Control<gui::TeskPanel>(game->forms.patientData, u"PD_MAIN"));
  if (!row) return kRTSuccess;
  SetLabel(row, u"PD_NAME", ReadText(*game, patient, u"name").c_str());
  SetLabel(row, u"PD_LOCATION", Location(self, *game, patient).c_str());
  SetLabel(row, u"PD_DOC", DoctorName(*game, patient).c_str());
  const RTTeskActorWrapper* wrapper = WrapperOfObject(game->lists.actorList, patient);
  gui::TeskIcon* portrait = Control<gui::TeskIcon>(row, u"PD_ICON");
  // The portrait is set only when the patient has a wrapper in the actor list.
  if (wrapper && portrait) portrait->SetTexture(wrapper->HeadTexture);
  Worst worst;
  if (ShowProblems(self, *game, row, patient, worst) == 0) {
    SetLabel(row, u"PD_PROB_1", u"Undiagnosed");
    return kRTSuccess;
  }
  // PD_PROB_SEV carries the worst severity shown.
  SetLabel(row, u"PD_PROB_SEV", kivo::Format(u"%d", worst.severity).c_str());
  ShowWorstIcon(self, *game, row, worst);
  return kRTSuccess;
}

RTSuccess FillPdaList(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  gui::TeskListBox* list = game ? Control<gui::TeskListBox>(game->forms.info, u"IN_TAB_PDA_PDA_LIST") : nullptr;
  if (!list) return kRTSuccess;
  // The list is rebuilt from scratch, with no row left selected.
  list->Clear();
  list->DeselectAll();
  for (kivo::ListLink* link = game->lists.staffList ? game->lists.staffList->first : nullptr; link; link = link->next) {
    const ScriptObject object = ObjectOf(static_cast<const RTTeskActorWrapper*>(link->data));
    // Non-doctor staff and entries without an object are skipped.
    if (!object || NumberOrZero(*game, object, u"staffClass") != kDoctorClass) continue;
    scripting::List patients = nullptr;
    // Each doctor's patientList is sorted in place in the script's own list.
    SortPatientsBySeverity(self, ReadList(*game, object, u"patientList"), &patients);
    for (uint32_t n = 0; n < ListCount(*game, patients); ++n) {
      const ScriptObject patient = PatientAt(*game, patients, n);
      if (patient && !Flag(*game, patient, u"bTreated")) AddPdaRow(self, list, patient);
    }
  }
  for (kivo::ListLink* link = game->lists.actorList ? game->lists.actorList->first : nullptr; link; link = link->next) {
    const ScriptObject patient = ObjectOf(static_cast<const RTTeskActorWrapper*>(link->data));
    // Unattended patients are listed only with a problem, and neither treated nor dead; the
    // doctors' patients above are filtered on treatment alone.
    if (patient && NamedNoDoctor(ReadText(*game, ReadObject(*game, patient, u"attendingDoc"), u"name")) &&
        NumberOrZero(*game, patient, u"problem") != kNoProblem && !Flag(*game, patient, u"bTreated") &&
        !Flag(*game, patient, u"bIsDead"))
      AddPdaRow(self, list, patient);
  }
  return kRTSuccess;
}

}  // namespace tesk::game
