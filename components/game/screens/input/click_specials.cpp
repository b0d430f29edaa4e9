// The specials bar over the HUD: its perks used, its three super-power slots chosen from a drop
// list, and the bar closed.
#include <array>
#include <string>

#include "click_screens.h"
#include "form.h"
#include "game_context.h"
#include "game_methods.h"
#include "icon_family.h"
#include "kivo/support/wide_string.h"
#include "label.h"
#include "list_box.h"
#include "perk_bar.h"
#include "screen_controls.h"
#include "super_power_table.h"
#include "super_powers.h"

namespace tesk::game {

namespace {

constexpr int32_t kListBelowArrow = 6;  // the drop list's bottom lies this far below the arrow's

constexpr const char16_t* kPerkButtons[] = {u"PERK_1", u"PERK_2", u"PERK_3", u"PERK_4"};
constexpr const char16_t* kSlotArrows[kEquippedPowerCount] = {u"SP_ARW_ICON_1", u"SP_ARW_ICON_2", u"SP_ARW_ICON_3"};
constexpr const char16_t* kSlotLabels[kEquippedPowerCount] = {u"SP_LBL_1", u"SP_LBL_2", u"SP_LBL_3"};
constexpr const char16_t* kSlotIcons[kEquippedPowerCount] = {u"SP_ICON_1", u"SP_ICON_2", u"SP_ICON_3"};

void Close(RTInstance self, GamePrivateData& game) {
  game.ScreenMode = ScreenWorld;
  method::UnPauseC(self);
}

// Whether the press lies in the panel's rectangle, its edges included; false without the panel.
bool InsidePanel(const gui::TeskForm* form, const char16_t* name, const ClickPress& press) {
  const gui::TeskIWidget* panel = AnyControl(form, name);
  if (!panel) return false;
  const int32_t left = panel->AbsoluteX(), top = panel->AbsoluteY();
  return press.x >= left && press.x <= left + panel->GetWidth() && press.y >= top &&
         press.y <= top + panel->GetHeight();
}

std::u16string SlotText(const gui::TeskForm* form, uint32_t slot) {
  const gui::TeskLabel* label = Control<gui::TeskLabel>(form, kSlotLabels[slot]);
  return label && label->GetText() ? label->GetText() : u"";
}

// The drop list opens beside the slot's arrow, its bottom a little below the arrow's.
void OpenPowerList(RTInstance self, GamePrivateData& game, uint32_t slot) {
  const gui::TeskForm* form = game.forms.specials;
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"SP_LIST");
  FillSuperPowerList(self, list);
  ShowPanel(form, u"SP_LIST_PANEL", true);
  gui::TeskIWidget* panel = AnyControl(form, u"SP_LIST_PANEL");
  const gui::TeskIWidget* arrow = AnyControl(form, kSlotArrows[slot]);
  const gui::TeskIWidget* group = AnyControl(form, u"SANDP_PANEL");
  if (panel && arrow && list && group) {
    const gui::TeskIWidget* drop = AnyControl(form, u"SP_DROP");
    panel->SetY(arrow->AbsoluteY() + arrow->GetHeight() - list->GetHeight() + kListBelowArrow - group->GetY() -
                form->GetY() - (drop ? drop->GetY() : 0));
  }
  SetPerkBarEnabled(self, 0);
  game.fillingPowerSlot = slot;
}

bool SameText(const std::u16string& a, const std::u16string& b) {
  return kivo::WideStrEqualNoCase(a.c_str(), b.c_str()) == 0;
}

// The other tier of the power: an even index is the base tier, the odd one after it the advanced.
int32_t OtherTier(int32_t power) { return power % 2 != 0 ? power - 1 : power + 1; }

// The other tier of the chosen power in a slot other than the one being filled: the player must
// free it first.
bool OtherTierEquipped(RTInstance self, GamePrivateData& game, const std::u16string& chosen) {
  int32_t power = -1;
  SuperPowerIndex(self, chosen.c_str(), &power);
  const int32_t other = OtherTier(power);
  const char16_t* otherName = nullptr;
  SuperPowerName(self, other, &otherName);
  bool equipped = false;
  for (const EquippedPower& slot : game.equippedPowers) equipped = equipped || slot.index == other;
  if (!equipped || SameText(SlotText(game.forms.specials, game.fillingPowerSlot), otherName)) return false;
  const std::u16string text =
      kivo::Format(u"You must deactivate %s before activating %s.", otherName, chosen.c_str());
  OpenConfirmationScreenC(self, game, text.c_str());  // over the specials bar, which it returns to
  return true;
}

void ChoosePower(RTInstance self, GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.specials;
  PlayInterfaceSound(game, u"INTERFACE_CHECKBOX");
  gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"SP_LIST");
  const int32_t row = list ? list->GetSelectedIndex() : -1;
  const gui::TeskListBoxItem* item = row >= 0 ? list->ItemAt(static_cast<uint32_t>(row)) : nullptr;
  if (!item) return;
  const std::u16string chosen = item->GetText() ? item->GetText() : u"";
  std::array<std::u16string, kEquippedPowerCount> shown;
  for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot) shown[slot] = SlotText(form, slot);
  Report(kivo::Format(u"Previous Abilities are: %s %s %s", shown[0].c_str(), shown[1].c_str(), shown[2].c_str()));
  for (const std::u16string& text : shown)
    if (SameText(text, chosen) && !IsFillerText(chosen.c_str())) return;
  if (OtherTierEquipped(self, game, chosen)) return;
  SetLabel(form, kSlotLabels[game.fillingPowerSlot], chosen.c_str());
  list->DeselectAll();
  ShowPanel(form, u"SP_LIST_PANEL", false);
  SetPerkBarEnabled(self, 1);
  for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot) {
    const std::u16string name = SlotText(form, slot);
    SuperPowerIndex(self, name.c_str(), &game.equippedPowers[slot].index);
    Report(kivo::Format(u"Ability %d: %s", slot + 1, name.c_str()));
    if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, kSlotIcons[slot]))
      SetSuperPowerIcon(self, icon, game.equippedPowers[slot].index, kSlotIcons[slot], nullptr);
  }
  PlayInterfaceSound(game, u"INTERFACE_SPECABLITY");
  RaisePlayerEvent(game, u"UpdatePowers",
                   {1, game.equippedPowers[2].index, game.equippedPowers[1].index, game.equippedPowers[0].index});
}

}  // namespace

RTSuccess ClickSpecials(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  const gui::TeskForm* form = game.forms.specials;
  const std::u16string hit = HitControl(game.forms.specials, press.x, press.y);
  if (PanelShown(form, u"SP_LIST_PANEL") && !Is(hit, u"SP_LIST")) {
    SetPerkBarEnabled(self, 1);
    ShowPanel(form, u"SP_LIST_PANEL", false);
  }
  if (hit.empty()) {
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
  for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot)
    if (Is(hit, kSlotArrows[slot])) OpenPowerList(self, game, slot);
  if (Is(hit, u"SP_LIST")) ChoosePower(self, game);
  return kRTSuccess;
}

}  // namespace tesk::game
