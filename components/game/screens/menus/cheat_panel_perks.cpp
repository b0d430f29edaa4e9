// The cheat panel's perk page: the drop-down of the game's perks for one slot, and the slots written
// back into the player's "perkList".
#include <string>

#include "cheat_panel.h"
#include "game_context.h"
#include "kivo/support/wide_string.h"
#include "perk_bar.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

constexpr const char16_t* kArrows[kCheatPerkSlots] = {u"PERK_ARW_1", u"PERK_ARW_2", u"PERK_ARW_3", u"PERK_ARW_4"};

// Empties the list in place through the script's own list calls, the last element first.
void EmptyScriptList(GamePrivateData& game, scripting::List list) {
  for (uint32_t i = ListCount(game, list); i-- > 0;) scripting::ListRemoveElementN(game.varno, list, i);
}

}  // namespace

void EnableCheatPerkArrows(const gui::TeskForm* form, bool enabled) {
  EnableControls(form, {kArrows[0], kArrows[1], kArrows[2], kArrows[3]}, enabled);
}

// The list opens level with the slot's arrow.
void OpenCheatPerkList(RTInstance, GamePrivateData& game, uint32_t slot) {
  const gui::TeskForm* form = game.forms.cheat;
  ShowPanel(form, u"PERK_LIST_PNL", true);
  EnableCheatPerkArrows(form, false);
  const gui::TeskIWidget* arrow = AnyControl(form, kArrows[slot - 1]);
  gui::TeskPanel* list = Control<gui::TeskPanel>(form, u"PERK_LIST_PNL");
  if (arrow && list) {
    const gui::TeskIWidget* parent = arrow->GetParent();
    list->SetY(gui::PixelAdd(arrow->GetY(), parent ? parent->GetY() : 0));
  }
  game.pickTargetLabel = slot;
}

void PickCheatPerk(RTInstance, GamePrivateData& game, uint32_t) {
  const gui::TeskForm* form = game.forms.cheat;
  gui::TeskListBox* perks = Control<gui::TeskListBox>(form, u"PERK_LIST");
  const int32_t row = perks ? perks->GetSelectedIndex() : -1;
  if (row < 0) return;
  const gui::TeskListBoxItem* item = perks->ItemAt(static_cast<uint32_t>(row));
  if (item && game.pickTargetLabel >= 1 && game.pickTargetLabel <= kCheatPerkSlots)
    SetLabel(form, PerkSlotLabel(game.pickTargetLabel).c_str(), item->GetText());
  ShowPanel(form, u"PERK_LIST_PNL", false);
  EnableCheatPerkArrows(form, true);
  perks->DeselectAll();
  SetHighlighted(form, u"PERK_SET_BUTTON", true);
}

void SetCheatPerks(RTInstance self, GamePrivateData& game, uint32_t) {
  ApplyCheatPerks(self);
  SetHighlighted(game.forms.cheat, u"PERK_SET_BUTTON", false);
}

// The player's list is emptied in place first, so the script sees it empty when "SetPerkList" runs.
void ApplyCheatPerks(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  scripting::List chosen = nullptr;
  if (!game || !game->varno || !scripting::ListFactory(game->varno, &chosen)) return;
  EmptyScriptList(*game, ReadList(*game, game->playerObject, u"perkList"));
  for (uint32_t slot = 1; slot <= kCheatPerkSlots; ++slot) {
    const gui::TeskLabel* label = Control<gui::TeskLabel>(game->forms.cheat, PerkSlotLabel(slot).c_str());
    const char16_t* name = label ? label->GetText() : nullptr;
    ScriptObject perk = nullptr;
    if (name && kivo::WideStrEqualNoCase(name, kFiller) != 0 && FindGamePerkByName(self, name, &perk))
      scripting::ListAppendObject(game->varno, chosen, perk, &chosen);
  }
  // The call's argument takes a reference of its own; the one the list was made with goes.
  RunMethod(*game, game->playerObject, u"SetPerkList", {chosen});
  scripting::ListDestructor(game->varno, chosen);
  DrawPerkListPanel(self);
}

RTSuccess FindGamePerkByName(RTInstance self, const char16_t* name, ScriptObject* perk) {
  *perk = nullptr;
  GamePrivateData* game = RecordOf(self);
  if (!game || !name) return kRTFailure;
  const uint32_t count = ListCount(*game, ReadList(*game, game->gameObject, u"GamePerks"));
  for (uint32_t i = 0; i < count; ++i) {
    const ScriptObject candidate = ReadObject(*game, game->gameObject, u"GamePerks", i);
    if (!candidate || kivo::WideStrEqualNoCase(ReadText(*game, candidate, u"name").c_str(), name) != 0) continue;
    *perk = candidate;
    return kRTSuccess;
  }
  return kRTFailure;
}

}  // namespace tesk::game
