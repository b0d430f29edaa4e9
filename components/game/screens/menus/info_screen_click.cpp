// A press on the open info screen: stars spent on the skills and taken back, the spending
// committed or dropped, the super powers chosen and their requirements shown, perks selected and
// deleted, the tabs, the hint and the screen's buttons.
#include <iterator>

#include "game_context.h"
#include "game_methods.h"
#include "icon_family.h"
#include "info_screen.h"
#include "info_skill_rows.h"
#include "kivo/support/wide_string.h"
#include "list_box_item.h"
#include "panel.h"
#include "power_choice.h"
#include "refresh_super_powers.h"
#include "screen_controls.h"
#include "super_powers.h"
#include "tab_panel.h"
#include "text_box.h"

namespace tesk::game {

namespace {

// What follows a row: the level-up arrows and 1, or an end at once with the result.
struct Outcome {
  // When true, ExpScreenClick redraws the level-up arrows and returns their result.
  bool arrows;
  // Returned directly when `arrows` is false.
  RTSuccess result;
};
constexpr Outcome kArrows{true, kRTSuccess};
constexpr Outcome kEnd{false, kRTSuccess};
// The only outcome that reports a refused press (0) to the caller.
constexpr Outcome kEndRefused{false, kRTFailure};

// Positions 0 to 3 match indices into the player's "perkList".
constexpr const char16_t* kPerkIcons[] = {u"SP_PERK_01", u"SP_PERK_02", u"SP_PERK_03", u"SP_PERK_04"};
// Selection lives only in the icon colours. SelectedPerk reads the red component back, so only
// kPerkSelected may use a red of exactly 1.
constexpr gui::Colour kPerkSelected = {1.0f, 1.0f, 1.0f, 0.0f};
constexpr gui::Colour kPerkUnselected = {0.65f, 0.65f, 0.65f, 0.0f};

// The controls a perk deletion's question holds back.
constexpr std::initializer_list<const char16_t*> kBehindQuestion = {
    u"SP_PERKS", u"IN_TAB_EXP_SPA_PNL", u"IN_TAB_SAP_STA_PNL", u"IN_TAB", u"IN_OK", u"IN_CANCEL"};

bool GameFlag(GamePrivateData& game, const char16_t* name) { return NumberOrZero(game, game.gameObject, name) != 0; }

// A slot label's text; empty for a missing label.
std::u16string SlotText(const gui::TeskForm* form, const char16_t* name) { return OrEmpty(LabelText(form, name)); }

// The selected row of the form's list; null without a selection or when it names no row.
const gui::TeskListBoxItem* SelectedRow(const gui::TeskForm* form, const char16_t* list) {
  // With no list the index is -1. A selection past the rows makes ItemAt's result decide whether a
  // row comes back.
  const gui::TeskListBox* box = Control<gui::TeskListBox>(form, list);
  const int32_t selected = box ? box->GetSelectedIndex() : -1;
  return selected >= 0 ? box->ItemAt(static_cast<uint32_t>(selected)) : nullptr;
}

int32_t PowerIndex(RTInstance self, const char16_t* text) {
  // Stays -1 unless SuperPowerIndex writes an index for the text.
  int32_t index = -1;
  SuperPowerIndex(self, text, &index);
  return index;
}

// The selected perk's position (its icon's first colour component is 1), or -1.
int32_t SelectedPerk(const gui::TeskForm* form) {
  for (uint32_t n = 0; n < std::size(kPerkIcons); ++n) {
    const gui::TeskIcon* icon = Control<gui::TeskIcon>(form, kPerkIcons[n]);
    // Returns the first icon whose red is exactly 1. UnselectPerks runs before any perk is
    // coloured, so at most one should match.
    if (icon && gui::TeskIconGetColor(icon).r == 1.0f) return static_cast<int32_t>(n);
  }
  return -1;
}

void SetPerkColour(const gui::TeskForm* form, uint32_t n, const gui::Colour& colour) {
  if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, kPerkIcons[n])) gui::TeskIconSetColor(icon, colour);
}

void UnselectPerks(const gui::TeskForm* form) {
  for (uint32_t n = 0; n < std::size(kPerkIcons); ++n) SetPerkColour(form, n, kPerkUnselected);
}

void CloseScreen(RTInstance self, GamePrivateData& game, const char16_t* sound) {
  // Returns to the world and unpauses before playing the sound.
  game.ScreenMode = ScreenWorld;
  method::UnPauseC(self);
  PlayInterfaceSound(game, sound);
}

// The stars left, then the pending experience of general surgery, neurosurgery, orthopedics,
// pediatrics, cardiology and toxicology.
void CommitSpending(RTInstance self, GamePrivateData& game) {
  const int32_t* e = game.skillExp;
  // skillExp is in the skill table's order, while SetExp takes its arguments in the order given
  // above. The index mapping must stay paired with that order.
  RunMethod(game, game.playerObject, u"SetExp", {StarCount(game), e[3], e[2], e[5], e[4], e[0], e[1]});
  CloseScreen(self, game, u"INTERFACE_OK");
}

// The list of powers opens for the slot, its bottom level with the slot icon's.
void OpenPowerList(RTInstance self, GamePrivateData& game, uint32_t slot) {
  const gui::TeskForm* form = game.forms.info;
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"IN_TAB_EXP_SP_LIST");
  if (list) FillSuperPowerList(self, list);
  ShowPanel(form, u"IN_TAB_EXP_SP_LIST_PANEL", true);
  gui::TeskIWidget* listPanel = AnyControl(form, u"IN_TAB_EXP_SP_LIST_PANEL");
  const gui::TeskIWidget* slotPanel = AnyControl(form, kPowerSlotControls[slot].panel);
  const gui::TeskIWidget* icon = AnyControl(form, kPowerSlotControls[slot].chooser);
  if (listPanel && slotPanel && icon && list)
    listPanel->SetY(slotPanel->GetY() + icon->GetY() - list->GetHeight() + icon->GetHeight());
  // Choosers up to and including this slot are disabled. ChoosePower enables all three again.
  for (uint32_t n = 0; n <= slot; ++n) EnableControls(form, {kPowerSlotControls[n].chooser}, false);
  // The perk-delete button is disabled except when the chosen slot is the last one.
  if (slot < kEquippedPowerCount - 1) EnableControls(form, {u"SP_PERK_DEL"}, false);
  // Remembered so that ChoosePower knows which slot's label to write.
  game.menus.info.choosingSlot = slot;
}

Outcome ChoosePower(RTInstance self, GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.info;
  const gui::TeskListBoxItem* row = SelectedRow(form, u"IN_TAB_EXP_SP_LIST");
  // A press on the list without a selected row is reported as refused.
  if (!row) return kEndRefused;
  const std::u16string text = row->GetText() ? row->GetText() : u"";
  const uint32_t choosing = game.menus.info.choosingSlot;
  // When MayChoosePower turns the choice down, the list stays open and the arrows are not redrawn.
  if (!MayChoosePower(self, game, form, &PowerSlotControls::infoLabel, choosing, text.c_str(), u"INTERFACE_CHECKBOX"))
    return kEnd;
  const char16_t* choosingLabel = kPowerSlotControls[choosing].infoLabel;
  SetLabel(form, choosingLabel, text.c_str());
  ShowPanel(form, u"IN_TAB_EXP_SP_LIST_PANEL", false);
  if (gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"IN_TAB_EXP_SP_LIST")) list->DeselectAll();
  EnableControls(form, {u"IN_TAB_SP1_ICON", u"IN_TAB_SP2_ICON", u"IN_TAB_SP3_ICON", u"SP_PERK_DEL"}, true);
  for (uint32_t n = 0; n < kEquippedPowerCount; ++n) {
    // Every slot is re-read from its label, not only the one just chosen. The equipped indices and
    // icons therefore always match what the labels show.
    const int32_t index = PowerIndex(self, SlotText(form, kPowerSlotControls[n].infoLabel).c_str());
    game.equippedPowers[n].index = index;
    if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, kPowerSlotControls[n].infoIcon))
      SetSuperPowerIcon(self, icon, index, kPowerSlotControls[n].infoIcon, nullptr);
  }
  // A leading 1, then the slots' power indices from the last slot to the first.
  RaisePlayerEvent(game, u"UpdatePowers",
                   {1, game.equippedPowers[2].index, game.equippedPowers[1].index, game.equippedPowers[0].index});
  return kArrows;
}

// A row naming no power changes nothing.
Outcome ShowRequirements(RTInstance self, GamePrivateData& game) {
  const gui::TeskListBoxItem* row = SelectedRow(game.forms.info, u"IN_TAB_EXP_REQ_LIST");
  if (!row) return kEnd;
  PlayInterfaceSound(game, u"INTERFACE_CHECKBOX");
  const char16_t* description = nullptr;
  // The text box changes only when a description comes back for the row's power.
  SuperPowerDescription(self, PowerIndex(self, row->GetText()), &description);
  if (description) SetTextBox(game.forms.info, u"SAR_DESC_TXT", description);
  ShowSuperPowerRequirements(self);
  return kArrows;
}

Outcome SelectPerk(GamePrivateData& game, uint32_t n) {
  const gui::TeskForm* form = game.forms.info;
  // A position at or past the length of "perkList" is refused, so empty perk icons cannot be
  // selected.
  if (ListLength(game, game.playerObject, u"perkList") <= n) return kEndRefused;
  const bool wasSelected = SelectedPerk(form) == static_cast<int32_t>(n);
  UnselectPerks(form);
  // Pressing the selected perk again clears it, because the icon stays in the unselected colour.
  if (!wasSelected) SetPerkColour(form, n, kPerkSelected);
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  return kArrows;
}

Outcome AskToDeletePerk(GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.info;
  // Deleting is blocked by the "bGamePerkSwapOnly" game flag and needs a selected perk.
  if (GameFlag(game, u"bGamePerkSwapOnly") || SelectedPerk(form) < 0) return kEnd;
  ShowPanel(form, u"CONFIRM_PANEL", true);
  // The controls behind the question are disabled until CONFIRM_YES or CONFIRM_NO enables them
  // again.
  EnableControls(form, kBehindQuestion, false);
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  return kArrows;
}

// The perk at the selected icon; none when the list has become shorter.
Outcome DeletePerk(RTInstance self, GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.info;
  const int32_t selected = SelectedPerk(form);
  if (selected < 0) return kEnd;
  ShowPanel(form, u"CONFIRM_PANEL", false);
  EnableControls(form, kBehindQuestion, true);
  // ReadObject yields nothing when the list no longer reaches the selected position. The question
  // is still closed and the selection cleared.
  if (const ScriptObject perk = ReadObject(game, game.playerObject, u"perkList", static_cast<uint32_t>(selected)))
    RunMethodWithObject(game, game.playerObject, u"DeletePerk", perk);
  UnselectPerks(form);
  PlayInterfaceSound(game, u"INTERFACE_OK");
  // The stats page is refilled, so the perk panel shows the list after the deletion.
  RefreshStatsTab(self);
  return kArrows;
}

// `filled` is set and `row` reset before filling. Later visits to the tab keep the list and the
// row.
void FillOnce(RTInstance self, uint32_t& filled, uint32_t& row, RTSuccess (*fill)(RTInstance)) {
  if (filled) return;
  row = 0;
  filled = 1;
  fill(self);
}

void SwitchTab(RTInstance self, GamePrivateData& game) {
  PlayInterfaceSound(game, u"INTERFACE_SWITCH1");
  // Runs after the tab control has taken the press, so the current page is already the one that
  // was clicked.
  const auto* tabs = Control<gui::TeskTabPanel>(game.forms.info, u"IN_TAB");
  const gui::TeskPanel* page = tabs ? tabs->GetCurrentPage() : nullptr;
  if (!page) return;
  InfoScreenState& info = game.menus.info;
  if (page == tabs->PageAt(kInfoPageExperience)) {
    // The experience and stats pages are refreshed each time they are shown. The PDA and staff
    // pages go through FillOnce.
    RaisePlayerEvent(game, u"OnExperienceScreen");
    RefreshSuperPowers(self);
  } else if (page == tabs->PageAt(kInfoPageStats)) {
    RefreshStatsTab(self);
    RaisePlayerEvent(game, u"OnStatsScreen");
  } else if (page == tabs->PageAt(kInfoPagePda)) {
    FillOnce(self, info.pdaFilled, info.pdaRow, FillPdaList);
  } else if (page == tabs->PageAt(kInfoPageStaff)) {
    FillOnce(self, info.staffFilled, info.staffRow, FillStaffList);
  }
}

Outcome Act(RTInstance self, GamePrivateData& game, const std::u16string& hit) {
  const gui::TeskForm* form = game.forms.info;
  // The plus buttons and then the minus buttons are checked before anything else. Only a star
  // actually moved leads to redrawing the arrows.
  for (const uint32_t skill : kSkillButtonOrder)
    if (Is(hit, kSkillControls[skill].plus)) return SpendStar(self, game, skill) ? kArrows : kEnd;
  for (const uint32_t skill : kSkillButtonOrder)
    if (Is(hit, kSkillControls[skill].minus)) return TakeBackStar(self, game, skill) ? kArrows : kEnd;
  if (Is(hit, u"IN_OK")) {
    CommitSpending(self, game);
  } else if (Is(hit, u"IN_CANCEL")) {
    CloseScreen(self, game, u"INTERFACE_CANCEL");
  } else if (Is(hit, u"IN_MENU")) {
    // Only the mode changes here. The game is not unpaused.
    game.ScreenMode = ScreenGameMenu;
  } else if (Is(hit, u"IN_TAB_EXP_SP_LIST")) {
    return ChoosePower(self, game);
  } else if (Is(hit, u"IN_TAB_EXP_REQ_LIST")) {
    return ShowRequirements(self, game);
  } else if (Is(hit, u"SP_PERK_DEL")) {
    return AskToDeletePerk(game);
  } else if (Is(hit, u"CONFIRM_YES")) {
    return DeletePerk(self, game);
  } else if (Is(hit, u"CONFIRM_NO")) {
    ShowPanel(form, u"CONFIRM_PANEL", false);
    EnableControls(form, kBehindQuestion, true);
    PlayInterfaceSound(game, u"INTERFACE_CANCEL");
  } else if (Is(hit, u"IN_TAB")) {
    SwitchTab(self, game);
  } else if (Is(hit, u"TI_HINT_OK")) {
    ShowPanel(form, u"TI_HINT_PNL", false);
    EnableControls(form, {u"EXP_SPENDER_PANEL", u"IN_TAB_EXP_SAR_PNL", u"IN_TAB", u"IN_OK", u"IN_CANCEL"}, true);
    PlayInterfaceSound(game, u"INTERFACE_OK");
  } else if (Is(hit, u"SP_INFO_CLQ_LIST")) {
    PlayInterfaceSound(game, u"INTERFACE_CHECKBOX");
  } else {
    // A chooser press does not return at once. It falls through to the perk loop and then to
    // kArrows.
    for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot)
      if (Is(hit, kPowerSlotControls[slot].chooser)) OpenPowerList(self, game, slot);
    for (uint32_t n = 0; n < std::size(kPerkIcons); ++n)
      if (Is(hit, kPerkIcons[n])) return SelectPerk(game, n);
  }
  return kArrows;
}

}  // namespace

RTSuccess ExpScreenClick(RTInstance self, int32_t x, int32_t y) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  const std::u16string hit = HitControl(game->forms.info, x, y);
  if (!hit.empty()) {
    // With "bGameExpScreenDisabled" set, any control whose upper-cased name contains "EXP_" is
    // ignored, such as "EXP_SPENDER_PANEL". The two power lists are the only exceptions.
    const bool locked = GameFlag(*game, u"bGameExpScreenDisabled") &&
                        kivo::WideStrUpper(hit).find(u"EXP_") != std::u16string::npos &&
                        !IsAny(hit, {u"IN_TAB_EXP_REQ_LIST", u"IN_TAB_EXP_SP_LIST"});
    if (locked) return kRTSuccess;
    const Outcome outcome = Act(self, *game, hit);
    // An outcome without arrows ends here with its own result.
    if (!outcome.arrows) return outcome.result;
  }
  // A press on no control still redraws the arrows.
  return RefreshLevelUpArrows(self);
}

}  // namespace tesk::game
