// A press on the cheat panel: the control hit, compared by name in a fixed order, edits a value on
// the panel, writes a page back into the script, forces an episode's end, a lost scenario or a
// refill, refills the page of a clicked tab, or closes the panel.
#include <algorithm>

#include "cheat_panel.h"
#include "exp_stars.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/wide_string.h"
#include "menu_screens.h"
#include "screen_controls.h"
#include "slider.h"
#include "tab_panel.h"

namespace tesk::game {

namespace {

constexpr int32_t kDispositionBound = 399;
constexpr int32_t kMostPrestige = 499;
constexpr int32_t kStep = 10;
constexpr int32_t kFullNeed = 100;
constexpr uint32_t kGeneralExperience = kCheatSpecialties;  // the experience row after the six specialties

// Label arithmetic wraps as the script's integers do.
int32_t Stepped(int32_t value, int32_t step) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(step));
}

// The script object of the staff member at the index of the staff list; null past its end.
ScriptObject StaffMember(const GamePrivateData& game, uint32_t index) {
  void* member = nullptr;
  if (!game.lists.staffList || !kivo::ListDataAt(game.lists.staffList, index, &member) || !member) return nullptr;
  return static_cast<ScriptObject>(static_cast<RTTeskActorWrapper*>(member)->ScriptObject);
}

int32_t SkillChosen(const gui::TeskForm* form, uint32_t specialty) {
  const gui::TeskSlider* slider = Control<gui::TeskSlider>(form, kCheatSpecialtyRows[specialty].slider);
  return slider ? slider->GetPosition() + 1 : 0;
}

void Close(RTInstance self, GamePrivateData& game, uint32_t) {
  game.ScreenMode = ScreenWorld;
  method::UnPauseC(self);
}

void MoveSkill(RTInstance, GamePrivateData& game, uint32_t specialty) {
  SetCheatLabelNumber(game.forms.cheat, kCheatSpecialtyRows[specialty].skill, SkillChosen(game.forms.cheat, specialty));
  SetHighlighted(game.forms.cheat, u"SK_SET_BUTTON", true);
}

// "SetSkills" takes Cardiology, General Surgery, Toxicology, Neurosurgery, Pediatrics, Orthopedics.
void SetSkills(RTInstance, GamePrivateData& game, uint32_t) {
  const gui::TeskForm* form = game.forms.cheat;
  RunMethod(game, game.playerObject, u"SetSkills",
            {SkillChosen(form, 0), SkillChosen(form, 3), SkillChosen(form, 1), SkillChosen(form, 2),
             SkillChosen(form, 4), SkillChosen(form, 5)});
  SetHighlighted(form, u"SK_SET_BUTTON", false);
  RaisePlayerEvent(game, u"OnSetSkillsCheatMenu");
}

void OpenStaffList(RTInstance, GamePrivateData& game, uint32_t) {
  ShowPanel(game.forms.cheat, u"DISP_STAFF_LIST_PANEL", true);
  EnableControls(game.forms.cheat, {u"DISP_ARW", u"DISP_SET_BUTTON", u"DISP_UP", u"DISP_DOWN"}, false);
}

// A row past the end of the staff list (which may have changed since it was filled) does nothing.
void PickStaff(RTInstance, GamePrivateData& game, uint32_t) {
  const gui::TeskForm* form = game.forms.cheat;
  gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"DISP_STAFF_LIST");
  const int32_t row = list ? list->GetSelectedIndex() : -1;
  if (row < 0) return;
  const ScriptObject member = StaffMember(game, static_cast<uint32_t>(row));
  if (!member) return;
  game.cheatStaffIndex = static_cast<uint32_t>(row);
  if (const gui::TeskListBoxItem* item = list->ItemAt(static_cast<uint32_t>(row)))
    SetLabel(form, u"DISP_NAME", item->GetText());
  int32_t disposition = 0;
  if (ReadWholeNumber(game, member, u"dispToPlayer", varno::scripting::kWholeAttribute, &disposition))
    SetCheatLabelNumber(form, u"DISP_VALUE", disposition);
  EnableControls(form, {u"DISP_ARW", u"DISP_SET_BUTTON"}, true);
  SetHighlighted(form, u"DISP_SET_BUTTON", false);
  EnableControls(form, {u"DISP_UP", u"DISP_DOWN"}, true);
  ShowPanel(form, u"DISP_STAFF_LIST_PANEL", false);
  list->DeselectAll();
}

// Only a lit button writes: the difference between the panel's value and the member's own goes to
// "AddDispositionToActor" with the player's name.
void SetDisposition(RTInstance, GamePrivateData& game, uint32_t) {
  const gui::TeskForm* form = game.forms.cheat;
  if (!Highlighted(form, u"DISP_SET_BUTTON")) return;
  const ScriptObject member = StaffMember(game, game.cheatStaffIndex);
  if (!member) return;
  SetHighlighted(form, u"DISP_SET_BUTTON", false);
  int32_t current = 0;
  if (!ReadWholeNumber(game, member, u"dispToPlayer", varno::scripting::kWholeAttribute, &current)) return;
  const std::u16string player = ReadText(game, game.playerObject, u"name");
  RunMethod(game, member, u"AddDispositionToActor",
            {Stepped(CheatLabelNumber(form, u"DISP_VALUE"), -current), player.c_str()});
}

// A step of a number label up to, or down to, its bound; the label's set button lights.
struct BoundedStep {
  const char16_t* label;
  const char16_t* setButton;
  int32_t step;
  int32_t bound;  // the most a step up gives, the least a step down gives
};

constexpr BoundedStep kBoundedSteps[] = {
    {u"DISP_VALUE", u"DISP_SET_BUTTON", kStep, kDispositionBound},
    {u"DISP_VALUE", u"DISP_SET_BUTTON", -kStep, -kDispositionBound},
    {u"PRES_LBL", u"PRES_SET_BUTTON", kStep, kMostPrestige},
    {u"PRES_LBL", u"PRES_SET_BUTTON", -kStep, 0},
};

void StepLabel(RTInstance, GamePrivateData& game, uint32_t row) {
  const BoundedStep& step = kBoundedSteps[row];
  const int32_t value = Stepped(CheatLabelNumber(game.forms.cheat, step.label), step.step);
  SetCheatLabelNumber(game.forms.cheat, step.label,
                      step.step > 0 ? std::min(value, step.bound) : std::max(value, step.bound));
  SetHighlighted(game.forms.cheat, step.setButton, true);
}

void SetPrestige(RTInstance, GamePrivateData& game, uint32_t) {
  RunMethod(game, game.playerObject, u"SetPrestige", {CheatLabelNumber(game.forms.cheat, u"PRES_LBL")});
  SetHighlighted(game.forms.cheat, u"PRES_SET_BUTTON", false);
}

const char16_t* ExperienceLabel(uint32_t row) {
  return row < kCheatSpecialties ? kCheatSpecialtyRows[row].experience : u"EXP_GENERAL";
}

// Experience has no bounds; the general experience loses its fraction.
void StepExperience(GamePrivateData& game, uint32_t row, int32_t step) {
  const int32_t value = CheatLabelNumber(game.forms.cheat, ExperienceLabel(row));
  SetCheatLabelNumber(game.forms.cheat, ExperienceLabel(row), Stepped(value, step));
  SetHighlighted(game.forms.cheat, u"EXP_SET_BUTTON", true);
}
void RaiseExperience(RTInstance, GamePrivateData& game, uint32_t row) { StepExperience(game, row, kStep); }
void LowerExperience(RTInstance, GamePrivateData& game, uint32_t row) { StepExperience(game, row, -kStep); }

// "SetExp" takes the general experience as a real, then General Surgery, Neurosurgery, Orthopedics,
// Pediatrics, Cardiology, Toxicology; the HUD's star follows the general experience.
void SetExperience(RTInstance, GamePrivateData& game, uint32_t) {
  const gui::TeskForm* form = game.forms.cheat;
  SetHighlighted(form, u"EXP_SET_BUTTON", false);
  const gui::TeskLabel* general = Control<gui::TeskLabel>(form, u"EXP_GENERAL");
  const float experience =
      general && general->GetText() ? static_cast<float>(kivo::WideStrToFloat(general->GetText())) : 0.0f;
  auto specialty = [&](uint32_t row) { return CheatLabelNumber(form, ExperienceLabel(row)); };
  RunMethod(game, game.playerObject, u"SetExp",
            {experience, specialty(3), specialty(2), specialty(5), specialty(4), specialty(0), specialty(1)});
  SetExpStarsFromReal(game.expStars, experience);
}

void EndEpisode(RTInstance self, GamePrivateData& game, uint32_t) {
  RaisePlayerEvent(game, u"DoEpisodeEndReset");
  RunMethod(game, game.gameObject, u"SetEpisodeEndStats");
  OpenBetweenEpisodeScreenC(self, game);
}

void LoseScenario(RTInstance self, GamePrivateData& game, uint32_t) {
  RaiseGameEvent(game, u"DoScenarioLost");
  Close(self, game, 0);
}

void RefillComposure(RTInstance, GamePrivateData& game, uint32_t) {
  RunMethod(game, game.playerObject, u"SetComposure", {kFullNeed});
}

void RefillEnergy(RTInstance, GamePrivateData& game, uint32_t) {
  RunMethod(game, game.playerObject, u"SetRestedEnergy", {kFullNeed});
  RunMethod(game, game.playerObject, u"SetSatiatedEnergy", {kFullNeed});
}

void RefillHygiene(RTInstance, GamePrivateData& game, uint32_t) {
  RunMethod(game, game.playerObject, u"SetLimbsHygiene", {kFullNeed});
  RunMethod(game, game.playerObject, u"SetTorsoHygiene", {kFullNeed});
}

// A tab was clicked: the page now current is filled again.
void RefillPage(RTInstance self, GamePrivateData& game, uint32_t) {
  const gui::TeskTabPanel* pages = Control<gui::TeskTabPanel>(game.forms.cheat, u"MAIN_PANEL");
  const gui::TeskPanel* current = pages ? pages->GetCurrentPage() : nullptr;
  if (!current) return;
  if (current == pages->PageAt(3)) {
    FillCheatDispositionPage(self);
    FillCheatPrestige(self);
  } else if (current == pages->PageAt(1)) {
    FillCheatPerksPage(self);
  } else if (current == pages->PageAt(2)) {
    FillCheatExperiencePage(self);
  } else if (current == pages->PageAt(0)) {
    FillCheatSkillsPage(self);
  }
}

struct CheatControl {
  const char16_t* name;
  void (*run)(RTInstance self, GamePrivateData& game, uint32_t argument);
  uint32_t argument;  // the specialty, experience row, perk slot or bounded step of the control
};

constexpr CheatControl kControls[] = {
    {u"OK", Close, 0},
    {u"CANCEL", Close, 0},
    {u"SK_CAR_SDR", MoveSkill, 0},
    {u"SK_TOX_SDR", MoveSkill, 1},
    {u"SK_NEU_SDR", MoveSkill, 2},
    {u"SK_GEN_SDR", MoveSkill, 3},
    {u"SK_PED_SDR", MoveSkill, 4},
    {u"SK_ORT_SDR", MoveSkill, 5},
    {u"SK_SET_BUTTON", SetSkills, 0},
    {u"DISP_ARW", OpenStaffList, 0},
    {u"DISP_STAFF_LIST", PickStaff, 0},
    {u"DISP_SET_BUTTON", SetDisposition, 0},
    {u"DISP_UP", StepLabel, 0},
    {u"DISP_DOWN", StepLabel, 1},
    {u"PERK_ARW_1", OpenCheatPerkList, 1},
    {u"PERK_ARW_2", OpenCheatPerkList, 2},
    {u"PERK_ARW_3", OpenCheatPerkList, 3},
    {u"PERK_ARW_4", OpenCheatPerkList, 4},
    {u"PERK_SET_BUTTON", SetCheatPerks, 0},
    {u"PERK_LIST", PickCheatPerk, 0},
    {u"PRES_UP", StepLabel, 2},
    {u"PRES_DOWN", StepLabel, 3},
    {u"PRES_SET_BUTTON", SetPrestige, 0},
    {u"EXP_CAR_UP", RaiseExperience, 0},
    {u"EXP_CAR_DOWN", LowerExperience, 0},
    {u"EXP_TOX_UP", RaiseExperience, 1},
    {u"EXP_TOX_DOWN", LowerExperience, 1},
    {u"EXP_NEU_UP", RaiseExperience, 2},
    {u"EXP_NEU_DOWN", LowerExperience, 2},
    {u"EXP_GEN_UP", RaiseExperience, 3},
    {u"EXP_GEN_DOWN", LowerExperience, 3},
    {u"EXP_PED_UP", RaiseExperience, 4},
    {u"EXP_PED_DOWN", LowerExperience, 4},
    {u"EXP_ORT_UP", RaiseExperience, 5},
    {u"EXP_ORT_DOWN", LowerExperience, 5},
    {u"EXP_GENERAL_UP", RaiseExperience, kGeneralExperience},
    {u"EXP_GENERAL_DOWN", LowerExperience, kGeneralExperience},
    {u"EXP_SET_BUTTON", SetExperience, 0},
    {u"NEXT_EP", EndEpisode, 0},
    {u"GAME_OVER", LoseScenario, 0},
    {u"COM_RESET", RefillComposure, 0},
    {u"ENG_RESET", RefillEnergy, 0},
    {u"HYG_RESET", RefillHygiene, 0},
    {u"MAIN_PANEL", RefillPage, 0},
};

}  // namespace

RTSuccess HandleCheatPanelClick(RTInstance self, uint32_t x, uint32_t y) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const std::u16string hit = HitControl(game->forms.cheat, static_cast<int32_t>(x), static_cast<int32_t>(y));
  for (const CheatControl& control : kControls) {
    if (!Is(hit, control.name)) continue;
    control.run(self, *game, control.argument);
    break;
  }
  return kRTSuccess;
}

RTSuccess ClickCheatPanel(RTInstance self, GamePrivateData&, const ClickPress& press) {
  return HandleCheatPanelClick(self, static_cast<uint32_t>(press.x), static_cast<uint32_t>(press.y));
}

}  // namespace tesk::game
