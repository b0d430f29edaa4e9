// The cheat panel's opening and its four pages, each filled from the game script when it is shown.
#include <string>
#include <vector>

#include "cheat_panel.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/wide_string.h"
#include "screen_controls.h"
#include "slider.h"
#include "tab_panel.h"

namespace tesk::game {

namespace {

// The list box's rows replaced by one row for each text, none selected.
template <class Rows>
void RefillList(gui::TeskListBox* list, const Rows& texts) {
  if (!list) return;
  list->Clear();
  list->DeselectAll();
  for (const std::u16string& text : texts) list->AddItem(text.c_str());
}

// The "name" of each object of the game's "GamePerks", in order (empty for one without).
std::vector<std::u16string> GamePerkNames(GamePrivateData& game) {
  std::vector<std::u16string> names;
  const uint32_t count = ListCount(game, ReadList(game, game.gameObject, u"GamePerks"));
  for (uint32_t i = 0; i < count; ++i)
    names.push_back(ReadText(game, ReadObject(game, game.gameObject, u"GamePerks", i), u"name"));
  return names;
}

// The player's number attribute into the label with "%d"; a missing attribute leaves the label.
void ShowPlayerNumber(GamePrivateData& game, const char16_t* attribute, const char16_t* label) {
  int32_t number = 0;
  if (ReadWholeNumber(game, game.playerObject, attribute, varno::scripting::kWholeAttribute, &number))
    SetCheatLabelNumber(game.forms.cheat, label, number);
}

}  // namespace

int32_t CheatLabelNumber(const gui::TeskForm* form, const char16_t* label) {
  const gui::TeskLabel* control = Control<gui::TeskLabel>(form, label);
  const char16_t* text = control ? control->GetText() : nullptr;
  return text ? kivo::WideStrToInt(text) : 0;
}

void SetCheatLabelNumber(const gui::TeskForm* form, const char16_t* label, int32_t number) {
  SetLabel(form, label, kivo::Format(u"%d", number).c_str());
}

std::u16string PerkSlotLabel(uint32_t slot) { return kivo::Format(u"PERK_LBL_%u", slot); }

RTSuccess OpenCheatPanel(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  game->ScreenMode = ScreenCheat;
  method::PauseC(self);
  if (gui::TeskTabPanel* pages = Control<gui::TeskTabPanel>(game->forms.cheat, u"MAIN_PANEL")) pages->SelectPage(0);
  return FillCheatSkillsPage(self);
}

// A skill v shows at slider position v - 1 (the slider clamps it to its steps) and as "v".
RTSuccess FillCheatSkillsPage(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const gui::TeskForm* form = game->forms.cheat;
  for (uint32_t i = 0; i < kCheatSpecialties; ++i) {
    const int32_t skill = NumberOrZero(*game, game->playerObject, u"baseSkills", i);
    if (gui::TeskSlider* slider = Control<gui::TeskSlider>(form, kCheatSpecialtyRows[i].slider))
      slider->SetPosition(skill > 0 ? skill - 1 : 0);
    SetCheatLabelNumber(form, kCheatSpecialtyRows[i].skill, skill);
  }
  SetHighlighted(form, u"SK_SET_BUTTON", false);
  return kRTSuccess;
}

// The first four perks of the player's "perkList" by name, "empty" for the slots beyond the list; a
// longer list shows its first four.
RTSuccess FillCheatPerksPage(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const gui::TeskForm* form = game->forms.cheat;
  const uint32_t held = ListCount(*game, ReadList(*game, game->playerObject, u"perkList"));
  for (uint32_t slot = 1; slot <= kCheatPerkSlots; ++slot) {
    const std::u16string label = PerkSlotLabel(slot);
    const ScriptObject perk = slot <= held ? ReadObject(*game, game->playerObject, u"perkList", slot - 1) : nullptr;
    if (slot > held)
      SetLabel(form, label.c_str(), kFiller);
    else if (perk)
      SetLabel(form, label.c_str(), ReadText(*game, perk, u"name").c_str());
  }
  ShowPanel(form, u"PERK_LIST_PNL", false);
  FillCheatGamePerkList(self);
  EnableCheatPerkArrows(form, true);
  SetHighlighted(form, u"PERK_SET_BUTTON", false);
  return kRTSuccess;
}

void FillCheatGamePerkList(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (game) RefillList(Control<gui::TeskListBox>(game->forms.cheat, u"PERK_LIST"), GamePerkNames(*game));
}

// The general experience shows with "%04f": six decimals, the width never reached.
RTSuccess FillCheatExperiencePage(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const gui::TeskForm* form = game->forms.cheat;
  for (uint32_t i = 0; i < kCheatSpecialties; ++i)
    SetCheatLabelNumber(form, kCheatSpecialtyRows[i].experience,
                        NumberOrZero(*game, game->playerObject, u"expSpecific", i));
  varno::RTVarnoConstantValue general{};
  if (ReadAttribute(*game, game->playerObject, u"expGeneral", varno::kTypeReal, &general))
    SetLabel(form, u"EXP_GENERAL", kivo::Format(u"%04f", static_cast<double>(general.value.real)).c_str());
  SetHighlighted(form, u"EXP_SET_BUTTON", false);
  return kRTSuccess;
}

// The staff pick and the Set button's highlight stay as they were; up and down wait for a pick.
RTSuccess FillCheatDispositionPage(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const gui::TeskForm* form = game->forms.cheat;
  SetLabel(form, u"DISP_NAME", u"");
  SetLabel(form, u"DISP_VALUE", u"");
  ShowPlayerNumber(*game, u"prestige", u"PRES_LBL");
  FillCheatStaffList(self);
  ShowPanel(form, u"DISP_STAFF_LIST_PANEL", false);
  EnableControls(form, {u"DISP_ARW", u"DISP_SET_BUTTON"}, true);
  EnableControls(form, {u"DISP_UP", u"DISP_DOWN"}, false);
  ShowPanel(form, u"GAME_TIME_PANEL", false);
  return kRTSuccess;
}

// Row k names the staff member at index k of the staff list.
RTSuccess FillCheatStaffList(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  std::vector<std::u16string> names;
  for (RTTeskActorWrapper* member : kivo::ListItems<RTTeskActorWrapper>(game->lists.staffList))
    names.push_back(ReadText(*game, static_cast<ScriptObject>(member->ScriptObject), u"name"));
  RefillList(Control<gui::TeskListBox>(game->forms.cheat, u"DISP_STAFF_LIST"), names);
  return kRTSuccess;
}

RTSuccess FillCheatPrestige(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  ShowPlayerNumber(*game, u"prestige", u"PRES_LBL");
  SetHighlighted(game->forms.cheat, u"PRES_SET_BUTTON", false);
  return kRTSuccess;
}

}  // namespace tesk::game
