// The pop-ups the frame draws straight from the game: a master icon where it is asked for, and the
// doctor and patient tool tips. A tool tip is a fresh copy of its form's "STT_MAIN" panel, filled
// from the actor's script object, drawn above the point and destroyed.
#include <algorithm>
#include <iterator>

#include "form_drawing.h"
#include "game_context.h"
#include "game_methods.h"
#include "hud_state.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/wide_string.h"
#include "screen_controls.h"
#include "widget_stream.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;
namespace scripting = varno::scripting;

// A problem of 10 means the patient's lists are read instead of its single problem and severity.
constexpr int32_t kMultipleProblems = 10;
// The rows are INJURY1 to INJURY3; problems beyond the third are not shown.
constexpr uint32_t kRows = 3;
constexpr int32_t kGapAbovePoint = 20;
// "SKILL1" to "SKILL6" show these elements of the doctor's "skills".
constexpr uint32_t kSkillLabelElements[kSkillCount] = {3, 1, 2, 0, 4, 5};

// The copy of the form's "STT_MAIN", or null.
gui::TeskPanel* CloneToolTip(const gui::TeskForm* form) {
  const gui::TeskPanel* main = Control<gui::TeskPanel>(form, u"STT_MAIN");
  gui::TeskIWidget* copy = nullptr;
  // A failed clone gives null. A clone that is not a panel is destroyed here, and a returned panel
  // belongs to the caller; DrawAndRelease destroys it.
  if (!main || !gui::CloneWidget(main, &copy)) return nullptr;
  if (gui::TeskPanel* panel = gui::OfKind<gui::TeskPanel>(copy)) return panel;
  gui::DestroyWidgetTree(copy);
  return nullptr;
}

// Draws the widget at origin (0, 0) with the two scene switches off.
void DrawFlat(const GamePrivateData& game, gui::TeskIWidget* widget) {
  r::EnableDepthTest(game.rasterizer, 0);
  r::EnableDepthWrite(game.rasterizer, 0);
  widget->Draw(0, 0, game.rasterizer);
  // Both switches are set back to on afterwards, not to what they were before.
  r::EnableDepthTest(game.rasterizer, 1);
  r::EnableDepthWrite(game.rasterizer, 1);
}

// Centred above the point, drawn, then destroyed.
void DrawAndRelease(const GamePrivateData& game, gui::TeskPanel* tip, int32_t pixelX, int32_t pixelY) {
  const int32_t x = OverlayCoordinate(pixelX);
  const int32_t y = OverlayCoordinate(pixelY);
  // A 120 x 60 tip at overlay point (400, 300) lands at x 340, y 220, with its bottom 20 pixels
  // above the point.
  tip->SetX(x - tip->GetWidth() / 2);
  tip->SetY(y - tip->GetHeight() - kGapAbovePoint);
  DrawFlat(game, tip);
  // The tip is gone after this call, and callers must not touch it again.
  gui::DestroyWidgetTree(tip);
}

// A missing label is skipped; centring is only ever switched on here.
void SetText(const gui::TeskPanel* tip, const char16_t* name, const std::u16string& text, bool centred = false) {
  gui::TeskLabel* label = Control<gui::TeskLabel>(tip, name);
  if (!label) return;
  label->SetText(text.c_str());
  if (centred) label->SetCentred(1);
}

// Classes 0 to 2 are named; any other value, negative ones too, reads as Doctor.
const char16_t* StaffClassName(int32_t staffClass) {
  switch (staffClass) {
    case 0:
      return u"Security";
    case 1:
      return u"Tech";
    case 2:
      return u"Nurse";
    default:
      return u"Doctor";
  }
}

bool IsName(const std::u16string& name, const char16_t* other) {
  // A zero from the case-blind compare means the names match.
  return kivo::WideStrEqualNoCase(name.c_str(), other) == 0;
}

// A problem row of the patient tool tip: the problem's skill icon, its severity and, unless
// `showSkill` is false, the doctor's skill in it.
void FillProblemRow(RTInstance self, GamePrivateData& game, const gui::TeskPanel* tip, uint32_t row, int32_t problem,
                    int32_t severity, ScriptObject doctor, bool showSkill) {
  const std::u16string icon = kivo::Format(u"INJURY%d_ICON", row);
  // The same name, e.g. INJURY2_ICON, names both the control and the template it is set from.
  SetSkillIconTemplate(self, problem, Control<gui::TeskIcon>(tip, icon.c_str()), icon.c_str());
  SetText(tip, kivo::Format(u"INJURY%d_SEVERITY", row).c_str(), kivo::Format(u"%d", severity));
  if (!showSkill) return;
  // A negative problem shows skill 0 without reading the doctor's skills list.
  const int32_t skill = problem >= 0 ? NumberOrZero(game, doctor, u"skills", static_cast<uint32_t>(problem)) : 0;
  SetText(tip, kivo::Format(u"INJURY%d_SKILL", row).c_str(), kivo::Format(u"%d", skill));
}

// The row of problem i of n: the middle one alone, the outer two for two.
uint32_t ProblemRow(int32_t n, int32_t i) {
  // One problem goes in row 2, two in rows 1 and 3, and three in rows 1 to 3.
  if (n == 1) return 2;
  if (n == 2) return i == 0 ? 1 : 3;
  return static_cast<uint32_t>(i + 1);
}

void FillProblems(RTInstance self, GamePrivateData& game, const gui::TeskPanel* tip, ScriptObject patient,
                  ScriptObject doctor, const std::u16string& doctorName) {
  const int32_t problem = NumberOrZero(game, patient, u"problem");
  if (problem != kMultipleProblems) {
    // A single problem always fills the middle row, with the skill shown.
    FillProblemRow(self, game, tip, 2, problem, NumberOrZero(game, patient, u"problem_severity"), doctor, true);
    return;
  }
  const int32_t known = NumberOrZero(game, patient, u"numKnownProblems");
  // The skill column keeps the template's text when the doctor's name matches "unnamed actor" in
  // any case.
  const bool showSkill = !IsName(doctorName, u"unnamed actor");
  for (int32_t i = 0; i < known && static_cast<uint32_t>(i) < kRows; ++i) {
    const auto element = static_cast<uint32_t>(i);
    FillProblemRow(self, game, tip, ProblemRow(known, i), NumberOrZero(game, patient, u"problemList", element),
                   NumberOrZero(game, patient, u"problemSeverityList", element), doctor, showSkill);
  }
}

ScriptObject ObjectAttribute(GamePrivateData& game, ScriptObject object, const char16_t* name) {
  varno::RTVarnoConstantValue value{};
  // A failed read gives null rather than whatever value holds.
  return ReadAttribute(game, object, name, varno::kFirstClassType, &value) ? static_cast<ScriptObject>(value.value.pointer)
                                                                             : nullptr;
}

}  // namespace

namespace method {

RTSuccess DrawMasterIcon(RTInstance self, const char16_t* name, int32_t x, int32_t y, int32_t width, int32_t height) {
  GamePrivateData* game = RecordOf(self);
  // The form's own icon is moved and sized, not a copy, so these changes stay on it after drawing;
  // a width or height of 0 or less keeps the current one.
  gui::TeskIWidget* icon = game && name ? FormWidget(game->forms.icons, name) : nullptr;
  if (!icon) return kRTSuccess;
  icon->SetX(x);
  icon->SetY(y);
  if (width > 0) icon->SetWidth(width);
  if (height > 0) icon->SetHeight(height);
  DrawFlat(*game, icon);
  return kRTSuccess;
}

RTSuccess DrawDoctorToolTip(RTInstance self, RTTeskActorWrapper* wrapper, int32_t x, int32_t y) {
  GamePrivateData* game = RecordOf(self);
  // A missing game or actor draws nothing but still reports success.
  if (!game || !wrapper) return kRTSuccess;
  const auto doctor = static_cast<ScriptObject>(wrapper->ScriptObject);
  int32_t stats[kStatCount] = {};
  const char16_t* statNames[kStatCount] = {u"hygiene", u"energy", u"composure"};
  for (uint32_t i = 0; i < kStatCount; ++i)
    if (!ReadWholeNumber(*game, doctor, statNames[i], scripting::kWholeAttribute, &stats[i])) return kRTFailure;
  gui::TeskPanel* tip = CloneToolTip(game->forms.doctorToolTip);
  if (!tip) return kRTSuccess;
  SetText(tip, u"DSTT_DOC_NAME", ReadText(*game, doctor, u"name"), true);
  const char16_t* statLabels[kStatCount] = {u"HYG", u"ENG", u"COM"};
  // A stat of 75 shows as "75%".
  for (uint32_t i = 0; i < kStatCount; ++i) SetText(tip, statLabels[i], kivo::Format(u"%d%%", stats[i]));
  const int32_t staffClass = NumberOrZero(*game, doctor, u"staffClass");
  SetText(tip, u"DSTT_DOC", StaffClassName(staffClass), true);
  // Only class numbers above 2 fill the skill labels; the other classes keep the template's text
  // there.
  for (uint32_t i = 0; staffClass > 2 && i < kSkillCount; ++i)
    SetText(tip, kivo::Format(u"SKILL%d", i + 1).c_str(),
            kivo::Format(u"%d", NumberOrZero(*game, doctor, u"skills", kSkillLabelElements[i])));
  DrawAndRelease(*game, tip, x, y);
  return kRTSuccess;
}

RTSuccess DrawPatientToolTip(RTInstance self, RTTeskActorWrapper* wrapper, int32_t x, int32_t y) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !wrapper) return kRTSuccess;
  gui::TeskPanel* tip = CloneToolTip(game->forms.patientToolTip);
  if (!tip) return kRTSuccess;
  FillPatientToolTip(self, *game, tip, static_cast<ScriptObject>(wrapper->ScriptObject));
  DrawAndRelease(*game, tip, x, y);
  return kRTSuccess;
}

}  // namespace method

void FillPatientToolTip(RTInstance self, GamePrivateData& game, const gui::TeskPanel* tip, ScriptObject patient) {
  const ScriptObject doctor = ObjectAttribute(game, patient, u"attendingDoc");
  // A null doctor is never the player, even when playerObject is null too.
  const bool byPlayer = doctor && doctor == game.playerObject;
  // The player is named by playerName and anyone else by last name; this name also decides the
  // skill column in FillProblems.
  const std::u16string doctorName = ReadText(game, doctor, byPlayer ? u"playerName" : u"lastName");
  SetText(tip, u"STT_PAT_NAME", ReadText(game, patient, u"name"), true);
  std::u16string shownDoctor;
  // Empty or placeholder names leave the doctor label blank.
  if (doctorName.empty() || IsName(doctorName, u"Unnamed Actor") || IsName(doctorName, u".!p@@p!."))
    shownDoctor.clear();
  else if (byPlayer)
    shownDoctor = doctorName;
  else
    shownDoctor = kivo::Format(u"%s %s", ReadText(game, doctor, u"firstName").c_str(), doctorName.c_str());
  SetText(tip, u"STT_DOC_NAME", shownDoctor, true);
  // A nonzero bDiagnosisFailure leaves every problem row as the template has it.
  if (NumberOrZero(game, patient, u"bDiagnosisFailure") == 0)
    FillProblems(self, game, tip, patient, doctor, doctorName);
}

}  // namespace tesk::game
