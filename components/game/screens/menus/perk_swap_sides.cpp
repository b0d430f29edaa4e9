/*
 * Maps each side of the perk swap screen to its list box and its character, reads that character's
 * "perkList", and counts and reports the selected rows. Counting through IsSelectedPerk skips
 * filler rows, while TellSelectedPerks reports every selected row. Selections reach the script as
 * newly made lists: AskPerkSwap pushes them as call arguments and TellSelectedPerks passes them
 * with an event. In both cases the reference the list was made with is released afterwards.
 */
#include "perk_swap_sides.h"

#include "button.h"
#include "game_context.h"
#include "menu_controls.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

// The four buttons GreyAllActions greys; PS_OK and the list boxes are not among them.
constexpr const char16_t* kActions[] = {u"PS_SWAP_PERK", u"PS_TAKE_PERK", u"PS_GIVE_PERK", u"PS_DEL_PERK"};

scripting::List SidePerks(GamePrivateData& game, PerkSide side) {
  return ReadList(game, SideOwner(game, side), u"perkList");
}

// A new script list of the side's selected perks in row order; null when none can be made.
scripting::List SelectedPerkList(GamePrivateData& game, PerkSide side) {
  scripting::List list = nullptr;
  if (!scripting::ListFactory(game.varno, &list)) return nullptr;
  const gui::TeskListBox* box = SideList(game, side);
  const uint32_t perks = PerkCount(game, side);
  // Only rows below the perk count are looked at, so filler rows never add to the list; without a
  // list box the list stays empty.
  for (uint32_t row = 0; box && row < perks; ++row) {
    const ScriptObject perk = IsSelectedPerk(box->ItemAt(row)) ? PerkAt(game, side, row) : nullptr;
    // The append hands the list back through its last argument, so `list` may be replaced.
    if (perk) scripting::ListAppendObject(game.varno, list, perk, &list);
  }
  return list;
}

// The call's argument takes a reference of its own; the one the list was made with goes.
void PushNewList(GamePrivateData& game, scripting::List list) {
  if (!list) return;
  scripting::ArgPushList(game.varno, game.vm, list);
  scripting::ListDestructor(game.varno, list);
}

}  // namespace

const char16_t* SideListName(PerkSide side) { return side == PerkSide::kPlayer ? u"PS_PLR_LIST" : u"PS_PTR_LIST"; }

ScriptObject SideOwner(const GamePrivateData& game, PerkSide side) {
  return side == PerkSide::kPlayer ? game.playerObject : game.menus.perkSwap.partner;
}

gui::TeskListBox* SideList(const GamePrivateData& game, PerkSide side) {
  return Control<gui::TeskListBox>(game.forms.perkSwap, SideListName(side));
}

void DeselectSide(const GamePrivateData& game, PerkSide side) {
  if (gui::TeskListBox* box = SideList(game, side)) box->DeselectAll();
}

uint32_t PerkCount(GamePrivateData& game, PerkSide side) { return ListCount(game, SidePerks(game, side)); }

ScriptObject PerkAt(GamePrivateData& game, PerkSide side, uint32_t row) {
  return ReadObject(game, SideOwner(game, side), u"perkList", row);
}

bool IsSelectedPerk(const gui::TeskListBoxItem* item) {
  return item && item->IsSelected() && !IsFiller(item);
}

// With `rows` at 4 and rows 1, 3 and 5 selected, only rows 1 and 3 are counted; a null box gives
// 0.
uint32_t SelectedPerks(const gui::TeskListBox* list, uint32_t rows) {
  uint32_t selected = 0;
  for (uint32_t row = 0; list && row < list->ItemCount() && row < rows; ++row)
    if (IsSelectedPerk(list->ItemAt(row))) ++selected;
  return selected;
}

void GreyActions(const gui::TeskForm* form, std::initializer_list<const char16_t*> names, bool greyed) {
  for (const char16_t* name : names) SetGreyed(form, name, greyed);
}

void GreyAllActions(const gui::TeskForm* form) {
  for (const char16_t* name : kActions) SetGreyed(form, name, true);
}

void AskPerkSwap(GamePrivateData& game) {
  const ScriptObject partner = game.menus.perkSwap.partner;
  if (!game.varno || !partner) return;
  // Argument order: the player's selection, the partner's selection, then the player object.
  PushNewList(game, SelectedPerkList(game, PerkSide::kPlayer));
  PushNewList(game, SelectedPerkList(game, PerkSide::kPartner));
  scripting::ArgPushObject(game.varno, game.vm, game.playerObject);
  scripting::RunMethodByName(game.varno, game.vm, partner, u"CheckPerkSwap", 1);
  // The pushed arguments are popped once the method has run.
  scripting::ArgPopStack(game.varno, game.vm);
}

void TellSelectedPerks(GamePrivateData& game, PerkSide side) {
  const gui::TeskListBox* box = SideList(game, side);
  scripting::List rows = nullptr;
  if (!game.varno || !game.playerObject || !box || !scripting::ListFactory(game.varno, &rows)) return;
  for (uint32_t row = 0; row < box->ItemCount(); ++row)
    if (box->ItemAt(row)->IsSelected()) scripting::ListAppendNumber(game.varno, rows, static_cast<int32_t>(row), &rows);
  RaisePlayerEvent(game, u"OnSelectedPerk", {rows, side == PerkSide::kPlayer ? 0 : 1});
  // The event's argument holds a reference of its own.
  scripting::ListDestructor(game.varno, rows);
}

}  // namespace tesk::game
