/*
 * Fills the four perk slots of the specials bar and their copies on the info screen from the
 * player's "perkList", and switches the bar's controls on or off. Each slot gets a label and an
 * icon copied from the template that GetPerkIconName finds for the perk's name. Slots past the
 * last perk show the filler text and pass no perk name.
 */
#include "perk_bar.h"

#include <string>

#include "game_context.h"
#include "form_drawing.h"
#include "game_methods.h"
#include "icon_replacement.h"
#include "kivo/support/format.h"
#include "perk_icons.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

constexpr uint32_t kPerkSlots = 4;

// Slot n's icon on the form becomes a copy of the template under its own name.
void ReplaceSlotIcon(RTInstance self, const gui::TeskForm* form, const std::u16string& name,
                     const gui::TeskIcon* templateIcon) {
  gui::TeskIcon* icon = Control<gui::TeskIcon>(form, name.c_str());
  // Without a template icon, or without the named control, the slot keeps whatever icon it had.
  if (icon && templateIcon) ReplaceIconFromTemplate(self, icon, templateIcon, name.c_str());
}

void ShowSlot(RTInstance self, const GamePrivateData& game, uint32_t slot, const char16_t* label,
              const char16_t* perkName) {
  SetLabel(game.forms.specials, kivo::Format(u"PERK_LBL_%d", slot).c_str(), label);
  gui::TeskIcon* templateIcon = nullptr;
  GetPerkIconName(self, perkName, &templateIcon);
  ReplaceSlotIcon(self, game.forms.specials, kivo::Format(u"PERK_ICON_%d", slot), templateIcon);
  // Slot numbers run from 1 to 4, so the info screen's names come out as SP_PERK_01 to SP_PERK_04.
  ReplaceSlotIcon(self, game.forms.info, kivo::Format(u"SP_PERK_0%d", slot), templateIcon);
}

}  // namespace

RTSuccess DrawPerkListPanel(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  uint32_t shown = 0;
  for (; shown < kPerkSlots; ++shown) {
    const ScriptObject perk = ReadObject(*game, game->playerObject, u"perkList", shown);
    // Reading stops at the first missing perk; with two perks, slots 1 and 2 are filled here and
    // the next loop blanks slots 3 and 4.
    if (!perk) break;
    const std::u16string name = ReadText(*game, perk, u"name");
    ShowSlot(self, *game, shown + 1, name.c_str(), name.c_str());
  }
  for (uint32_t slot = shown + 1; slot <= kPerkSlots; ++slot) ShowSlot(self, *game, slot, kFiller, nullptr);
  if (gui::TeskIWidget* list = AnyControl(game->forms.specials, u"SP_LIST_PANEL")) MoveToTop(list);
  return kRTSuccess;
}

RTSuccess SetPerkBarEnabled(RTInstance self, uint32_t enabled) {
  const GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  auto set = [&](const std::u16string& name) { EnableControls(game->forms.specials, {name.c_str()}, enabled != 0); };
  set(u"BOLT_ICON");
  // Slots 1 to 3 also switch a power icon and an arrow icon; for slot 4 only its perk button and
  // icon are switched.
  for (int32_t n = 1; n <= 3; ++n)
    for (const char16_t* pattern : {u"PERK_%d", u"PERK_ICON_%d", u"SP_ICON_%d", u"SP_ARW_ICON_%d"})
      set(kivo::Format(pattern, n));
  set(u"PERK_4");
  set(u"PERK_ICON_4");
  return kRTSuccess;
}

namespace method {

// Fails only when the instance has no game record.
TESK_GAME_SCRIPT_METHOD(UpdatePerks) { return RecordOf(self) ? DrawPerkListPanel(self) : kRTFailure; }

}  // namespace method

}  // namespace tesk::game
