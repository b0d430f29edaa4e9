// The specials bar over the HUD: its perks used, its three super-power slots chosen from a drop
// list, and the bar closed.
#include <array>
#include <string>

#include "click_screens.h"
#include "form.h"
#include "game_context.h"
#include "game_methods.h"
#include "icon_family.h"
#include "list_box.h"
#include "perk_bar.h"
#include "power_choice.h"
#include "screen_controls.h"
#include "super_power_table.h"
#include "super_powers.h"

namespace tesk::game {

namespace {

constexpr int32_t kListBelowArrow = 6;  // the drop list's bottom lies this far below the arrow's

// A button's index in this array is the perk number sent with "DoUsePerk", so a press on "PERK_1"
// sends 0 and one on "PERK_4" sends 3.
constexpr const char16_t* kPerkButtons[] = {u"PERK_1", u"PERK_2", u"PERK_3", u"PERK_4"};

void Close(RTInstance self, GamePrivateData& game) {
  game.ScreenMode = ScreenWorld;
  method::UnPauseC(self);
}

// Whether the press lies in the panel's rectangle, its edges included; false without the panel.
bool InsidePanel(const gui::TeskForm* form, const char16_t* name, const ClickPress& press) {
  const gui::TeskIWidget* panel = AnyControl(form, name);
  if (!panel) return false;
  // Absolute coordinates are used because the press is in screen coordinates. Both far edges count
  // as inside: a panel at left 100 and 50 wide takes x from 100 through 150.
  const int32_t left = panel->AbsoluteX(), top = panel->AbsoluteY();
  return press.x >= left && press.x <= left + panel->GetWidth() && press.y >= top &&
         press.y <= top + panel->GetHeight();
}

// `slot` indexes kPowerSlotControls, so it must be below kEquippedPowerCount.
std::u16string SlotText(const gui::TeskForm* form, uint32_t slot) {
  return OrEmpty(LabelText(form, kPowerSlotControls[slot].hudLabel));
}

// The drop list opens beside the slot's arrow, its bottom a little below the arrow's.
void OpenPowerList(RTInstance self, GamePrivateData& game, uint32_t slot) {
  const gui::TeskForm* form = game.forms.specials;
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"SP_LIST");
  FillSuperPowerList(self, list);
  ShowPanel(form, u"SP_LIST_PANEL", true);
  gui::TeskIWidget* panel = AnyControl(form, u"SP_LIST_PANEL");
  const gui::TeskIWidget* arrow = AnyControl(form, kPowerSlotControls[slot].hudArrow);
  const gui::TeskIWidget* group = AnyControl(form, u"SANDP_PANEL");
  if (panel && arrow && list && group) {
    const gui::TeskIWidget* drop = AnyControl(form, u"SP_DROP");
    // This converts the wanted absolute top into the panel's local Y. For example, with the arrow
    // at 400 and 20 tall and the list 150 tall, the top is 400+20-150+6 = 276. With the group at
    // 50, the form at 100 and no "SP_DROP", SetY gets 126.
    panel->SetY(arrow->AbsoluteY() + arrow->GetHeight() - list->GetHeight() + kListBelowArrow - group->GetY() -
                form->GetY() - (drop ? drop->GetY() : 0));
  }
  // The perk bar stays disabled while the list is open. It is enabled again by ChoosePower, or by
  // ClickSpecials when a press falls outside the list. `fillingPowerSlot` tells ChoosePower which
  // label to set.
  SetPerkBarEnabled(self, 0);
  game.fillingPowerSlot = slot;
}

void ChoosePower(RTInstance self, GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.specials;
  PlayInterfaceSound(game, u"INTERFACE_CHECKBOX");
  gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"SP_LIST");
  const int32_t row = list ? list->GetSelectedIndex() : -1;
  const gui::TeskListBoxItem* item = row >= 0 ? list->ItemAt(static_cast<uint32_t>(row)) : nullptr;
  // When no row is picked, nothing changes and the list stays open.
  if (!item) return;
  const std::u16string chosen = item->GetText() ? item->GetText() : u"";
  std::array<std::u16string, kEquippedPowerCount> shown;
  for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot) shown[slot] = SlotText(form, slot);
  Report(kivo::Format(u"Previous Abilities are: %s %s %s", shown[0].c_str(), shown[1].c_str(), shown[2].c_str()));
  // If MayChoosePower refuses, the label is left unchanged. The panel also stays shown, because
  // ClickSpecials keeps it open for presses on "SP_LIST".
  if (!MayChoosePower(self, game, form, &PowerSlotControls::hudLabel, game.fillingPowerSlot, chosen.c_str())) return;
  SetLabel(form, kPowerSlotControls[game.fillingPowerSlot].hudLabel, chosen.c_str());
  list->DeselectAll();
  ShowPanel(form, u"SP_LIST_PANEL", false);
  SetPerkBarEnabled(self, 1);
  // Every slot's index and icon are rebuilt from its label text, not only the slot just filled.
  for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot) {
    const std::u16string name = SlotText(form, slot);
    SuperPowerIndex(self, name.c_str(), &game.equippedPowers[slot].index);
    Report(kivo::Format(u"Ability %d: %s", slot + 1, name.c_str()));
    const char16_t* iconName = kPowerSlotControls[slot].hudIcon;
    if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, iconName))
      SetSuperPowerIcon(self, icon, game.equippedPowers[slot].index, iconName, nullptr);
  }
  PlayInterfaceSound(game, u"INTERFACE_SPECABLITY");
  // After the leading 1, the indices go in reverse slot order: slot 2 first and slot 0 last.
  RaisePlayerEvent(game, u"UpdatePowers",
                   {1, game.equippedPowers[2].index, game.equippedPowers[1].index, game.equippedPowers[0].index});
}

}  // namespace

RTSuccess ClickSpecials(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  const gui::TeskForm* form = game.forms.specials;
  const std::u16string hit = HitControl(game.forms.specials, press.x, press.y);
  // An open list closes before the press is handled further. A press on another arrow therefore
  // reopens the list at that arrow's slot.
  if (PanelShown(form, u"SP_LIST_PANEL") && !Is(hit, u"SP_LIST")) {
    SetPerkBarEnabled(self, 1);
    ShowPanel(form, u"SP_LIST_PANEL", false);
  }
  if (hit.empty()) {
    // A press on no control inside "SPECIALS_PANEL" is ignored; one outside the panel closes the
    // bar without a sound.
    if (!InsidePanel(form, u"SPECIALS_PANEL", press)) Close(self, game);
    return kRTSuccess;
  }
  if (Is(hit, u"BOLT_ICON")) {
    PlayInterfaceSound(game, u"INTERFACE_CANCEL");
    Close(self, game);
    return kRTSuccess;
  }
  for (int32_t perk = 0; perk < static_cast<int32_t>(std::size(kPerkButtons)); ++perk) {
    if (!Is(hit, kPerkButtons[perk])) continue;
    RaisePlayerEvent(game, u"DoUsePerk", {perk});
    Close(self, game);
    return kRTSuccess;
  }
  // There is no return after OpenPowerList. A press on "SP_LIST" is handled by the line that
  // follows.
  for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot)
    if (Is(hit, kPowerSlotControls[slot].hudArrow)) OpenPowerList(self, game, slot);
  if (Is(hit, u"SP_LIST")) ChoosePower(self, game);
  return kRTSuccess;
}

}  // namespace tesk::game
