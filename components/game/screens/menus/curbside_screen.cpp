// The curbside request screen: who asks, the patient, where the patient is and up to three of the
// patient's known problems with their severities; the player accepts or declines.
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/format.h"
#include "menu_screens.h"
#include "screen_controls.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

constexpr int32_t kMultipleProblems = 10;
constexpr uint32_t kRows = 3;
constexpr const char16_t* kShortNames[kSkillCount] = {u"Cardio", u"Toxic", u"Neuro", u"Surg", u"Pedia", u"Ortho"};

const char16_t* ShortName(int32_t specialty) {
  return specialty >= 0 && static_cast<uint32_t>(specialty) < kSkillCount ? kShortNames[specialty] : u"";
}

std::u16string RowName(const char16_t* format, uint32_t row) { return kivo::Format(format, row); }

// The room the patient stands in, by the scene tree; "Unknown" without a wrapper or a room.
std::u16string PatientLocation(const GamePrivateData& game, ScriptObject patient) {
  const RTTeskActorWrapper* wrapper = WrapperOfObject(game.lists.actorList, patient);
  std::u16string name;
  return wrapper && ActorRoomName(game, *wrapper, &name) ? name : u"Unknown";
}

// Up to three known problems: severities into the number cells, short names into the problem cells.
void FillKnownProblems(GamePrivateData& game, const gui::TeskForm* form, ScriptObject patient) {
  int32_t known = 0;
  ReadWholeNumber(game, patient, u"numKnownProblems", scripting::kWholeAttribute, &known);
  for (uint32_t row = 1; row <= kRows && static_cast<int32_t>(row) <= known; ++row) {
    int32_t severity = 0;
    if (ReadWholeNumber(game, patient, u"problemSeverityList", row - 1, &severity))
      SetLabel(form, RowName(u"CURB_PROB_DIS%d_NUM", row).c_str(), kivo::Format(u"%d", severity).c_str());
    int32_t problem = 0;
    if (ReadWholeNumber(game, patient, u"problemList", row - 1, &problem))
      SetLabel(form, RowName(u"CURB_PROB_DIS%d", row).c_str(), ShortName(problem));
  }
}

// The player's answer to the request: 1 accepted, -1 declined.
void Answer(RTInstance self, GamePrivateData& game, int32_t answer, const char16_t* sound) {
  PlayInterfaceSound(game, sound);
  RaisePlayerEvent(game, u"ConsultInput", {answer});
  game.ScreenMode = ScreenWorld;
  method::UnPauseC(self);
}

}  // namespace

RTSuccess ClickCurbside(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  const std::u16string hit = HitControl(game.forms.curbside, press.x, press.y);
  if (Is(hit, u"CURB_ACCEPT")) Answer(self, game, 1, u"INTERFACE_OK");
  if (Is(hit, u"CURB_DECLINE")) Answer(self, game, -1, u"INTERFACE_CANCEL");
  return kRTSuccess;
}

namespace method {

TESK_GAME_SCRIPT_METHOD(OpenCurbsideScreen) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* requester = read.Text(0);
  // No patient leaves the patient's labels empty.
  const ScriptObject patient = read.ObjectOrNull(1).value_or(nullptr);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  game->ScreenMode = ScreenCurbside;
  PauseC(self);
  const gui::TeskForm* form = game->forms.curbside;
  SetTextBox(form, u"CURB_TEXTBOX",
             kivo::Format(u"%s has requested a curbside.  Will you accept?", OrEmpty(requester)).c_str());
  for (uint32_t row = 1; row <= kRows; ++row) {
    SetLabel(form, RowName(u"CURB_PROB_DIS%d", row).c_str(), u"");
    SetLabel(form, RowName(u"CURB_PROB_DIS%d_NUM", row).c_str(), u"");
  }
  SetLabel(form, u"CURB_PAT_NAME_FIRST", ReadText(*game, patient, u"name").c_str());
  SetLabel(form, u"CURB_LOC", PatientLocation(*game, patient).c_str());
  int32_t diagnosed = 0;
  ReadWholeNumber(*game, patient, u"bDiagnosed", scripting::kWholeAttribute, &diagnosed);
  int32_t problem = 0;
  ReadWholeNumber(*game, patient, u"problem", scripting::kWholeAttribute, &problem);
  if (!diagnosed) {
    SetLabel(form, u"CURB_PROB_DIS1", u"Undiagnosed");
  } else if (problem == kMultipleProblems) {
    FillKnownProblems(*game, form, patient);
  } else {
    int32_t severity = 0;
    ReadWholeNumber(*game, patient, u"problem_severity", scripting::kWholeAttribute, &severity);
    SetLabel(form, u"CURB_PROB_DIS1", ShortName(problem));
    SetLabel(form, u"CURB_PROB_DIS1_NUM", kivo::Format(u"%d", severity).c_str());
  }
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
