// A press on the perk swap screen: its action buttons (a greyed one refuses), the two list boxes
// whose selection sets the buttons, OK and the hints' OK buttons.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "button.h"
#include "game_context.h"
#include "kivo/support/format.h"
#include "perk_swap.h"
#include "perk_swap_sides.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

bool Greyed(const gui::TeskForm* form, const char16_t* name) {
  const gui::TeskButton* button = Control<gui::TeskButton>(form, name);
  return button && button->IsDimmed();
}

// Whether the selection (among each side's first four rows) leaves both sides within capacity;
// with `explain` the result text says which side would overflow.
bool SwapFits(GamePrivateData& game, bool explain) {
  const uint32_t taken = SelectedPerks(SideList(game, PerkSide::kPartner), kPerkCapacity);
  const uint32_t given = SelectedPerks(SideList(game, PerkSide::kPlayer), kPerkCapacity);
  const uint32_t playerPerks = PerkCount(game, PerkSide::kPlayer);
  const uint32_t partnerPerks = PerkCount(game, PerkSide::kPartner);
  const gui::TeskForm* form = game.forms.perkSwap;
  if (playerPerks - given + taken > kPerkCapacity) {
    if (explain)
      SetTextBox(form, u"PS_RESULT_TXT", u"You do not have enough room to hold all the Perks you've requested");
    return false;
  }
  if (partnerPerks - taken + given > kPerkCapacity) {
    if (explain)
      SetTextBox(form, u"PS_RESULT_TXT",
                 kivo::Format(u"They can currently accept only %d more Perk(s) than they would give up.",
                              static_cast<int32_t>(partnerPerks < kPerkCapacity ? kPerkCapacity - partnerPerks : 0))
                     .c_str());
    return false;
  }
  return true;
}

RTSuccess Swap(RTInstance, GamePrivateData& game) {
  if (!SwapFits(game, true)) return kRTFailure;
  AskPerkSwap(game);
  return kRTSuccess;
}

// The rows of the side's selected perks, the last first: acting on one may take it out of the
// side's "perkList", which leaves the rows still to come where they were.
std::vector<uint32_t> SelectedRowsLastFirst(GamePrivateData& game, PerkSide side) {
  std::vector<uint32_t> rows;
  const gui::TeskListBox* box = SideList(game, side);
  for (uint32_t row = box ? std::min(box->ItemCount(), PerkCount(game, side)) : 0; row-- > 0;)
    if (IsSelectedPerk(box->ItemAt(row))) rows.push_back(row);
  return rows;
}

// After an action: both lists refilled, the sides acted on deselected and every action greyed.
void EndAction(RTInstance self, GamePrivateData& game, std::initializer_list<PerkSide> deselected) {
  RefreshPerkSwapLists(self);
  for (PerkSide side : deselected) DeselectSide(game, side);
  GreyAllActions(game.forms.perkSwap);
}

RTSuccess Drop(RTInstance self, GamePrivateData& game) {
  for (uint32_t row : SelectedRowsLastFirst(game, PerkSide::kPlayer))
    RunMethodWithObject(game, game.playerObject, u"DeletePerk", PerkAt(game, PerkSide::kPlayer, row));
  EndAction(self, game, {PerkSide::kPlayer});
  PlayInterfaceSound(game, u"INTERFACE_CANCEL");
  return kRTSuccess;
}

RTSuccess Give(RTInstance self, GamePrivateData& game) {
  const std::vector<uint32_t> rows = SelectedRowsLastFirst(game, PerkSide::kPlayer);
  if (PerkCount(game, PerkSide::kPartner) + rows.size() > kPerkCapacity) return kRTFailure;
  for (uint32_t row : rows) {
    const ScriptObject perk = PerkAt(game, PerkSide::kPlayer, row);
    RunMethodWithObject(game, game.menus.perkSwap.partner, u"GivePerkPresent", perk);
    RunMethodWithObject(game, game.playerObject, u"DeletePerk", perk);
  }
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  EndAction(self, game, {PerkSide::kPlayer, PerkSide::kPartner});
  return kRTSuccess;
}

// Receive mode: each selected perk of the partner, the last first, goes to the player through
// "GivePerk"; the partner's list then loses it unless the script has already moved it.
RTSuccess Receive(RTInstance self, GamePrivateData& game) {
  const std::vector<uint32_t> rows = SelectedRowsLastFirst(game, PerkSide::kPartner);
  if (PerkCount(game, PerkSide::kPlayer) + rows.size() > kPerkCapacity) return kRTFailure;
  const ScriptObject partner = game.menus.perkSwap.partner;
  for (uint32_t row : rows) {
    const ScriptObject perk = PerkAt(game, PerkSide::kPartner, row);
    RunMethodWithObject(game, game.playerObject, u"GivePerk", perk);
    if (perk && PerkAt(game, PerkSide::kPartner, row) == perk)
      scripting::ListRemoveElementN(game.varno, ReadList(game, partner, u"perkList"), row);
  }
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  EndAction(self, game, {PerkSide::kPartner});
  return kRTSuccess;
}

RTSuccess Take(RTInstance self, GamePrivateData& game) {
  if (game.menus.perkSwap.receiveMode) return Receive(self, game);
  if (!SwapFits(game, false)) return kRTFailure;
  AskPerkSwap(game);
  return kRTSuccess;
}

RTSuccess Close(RTInstance self, GamePrivateData& game) {
  RaisePlayerEvent(game, u"OnDonePerkSwap");
  PlayInterfaceSound(game, u"INTERFACE_OK");
  game.ScreenMode = game.previousScreenMode;
  method::UnPauseC(self);
  return kRTSuccess;
}

RTSuccess CloseHint(RTInstance, GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.perkSwap;
  EnableControls(form, kHintBlockedControls, true);
  ShowPanel(form, u"PS_HINT_PNL", false);
  ShowPanel(form, u"PS_HINT_PNL2", false);
  PlayInterfaceSound(game, u"INTERFACE_OK");
  return kRTSuccess;
}

// A selected "empty" row clears the list box's selection; the click sounds unless it picked one.
void DropFillerSelection(GamePrivateData& game, gui::TeskListBox* box) {
  bool fillerSelected = false;
  for (uint32_t row = 0; row < box->ItemCount(); ++row)
    if (box->ItemAt(row)->IsSelected() && IsFiller(box->ItemAt(row))) fillerSelected = true;
  const int32_t clicked = box->GetSelectedIndex();
  const gui::TeskListBoxItem* clickedItem = clicked >= 0 ? box->ItemAt(static_cast<uint32_t>(clicked)) : nullptr;
  const bool clickedFiller = clickedItem && clickedItem->IsSelected() && IsFiller(clickedItem);
  if (fillerSelected) box->DeselectAll();
  if (!clickedFiller) PlayInterfaceSound(game, u"INTERFACE_MOUSEOVER1");
}

// The action buttons that fit the selection: own perks alone drop (and, in swap mode, give) unless
// the game allows swaps only, which leaves those two as they were; the partner's alone are taken;
// both sides swap in swap mode.
void SetActionsForSelection(GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.perkSwap;
  const bool own = SelectedPerks(SideList(game, PerkSide::kPlayer)) > 0;
  const bool theirs = SelectedPerks(SideList(game, PerkSide::kPartner)) > 0;
  const bool swapOnly = NumberOrZero(game, game.gameObject, u"bGamePerkSwapOnly") != 0;
  const bool receiving = game.menus.perkSwap.receiveMode != 0;
  if (own && !theirs) {
    GreyActions(form, {u"PS_TAKE_PERK", u"PS_SWAP_PERK"}, true);
    if (receiving) GreyActions(form, {u"PS_GIVE_PERK"}, true);
    if (!swapOnly) GreyActions(form, {u"PS_DEL_PERK"}, false);
    if (!swapOnly && !receiving) GreyActions(form, {u"PS_GIVE_PERK"}, false);
    return;
  }
  GreyAllActions(form);
  if (!own && theirs) GreyActions(form, {u"PS_TAKE_PERK"}, false);
  if (own && theirs && !receiving) GreyActions(form, {u"PS_SWAP_PERK"}, false);
}

RTSuccess PickInList(GamePrivateData& game, PerkSide side) {
  gui::TeskListBox* box = SideList(game, side);
  if (!box) return kRTSuccess;
  DropFillerSelection(game, box);
  SetActionsForSelection(game);
  TellSelectedPerks(game, side);
  return kRTSuccess;
}

RTSuccess PickOwn(RTInstance, GamePrivateData& game) { return PickInList(game, PerkSide::kPlayer); }
RTSuccess PickTheirs(RTInstance, GamePrivateData& game) { return PickInList(game, PerkSide::kPartner); }

struct PerkSwapControl {
  const char16_t* name;
  bool action;  // a greyed button refuses the press
  RTSuccess (*run)(RTInstance self, GamePrivateData& game);
};

constexpr PerkSwapControl kControls[] = {
    {u"PS_SWAP_PERK", true, Swap},      {u"PS_DEL_PERK", true, Drop},     {u"PS_GIVE_PERK", true, Give},
    {u"PS_TAKE_PERK", true, Take},      {u"PS_OK", false, Close},         {u"PS_PLR_LIST", false, PickOwn},
    {u"PS_PTR_LIST", false, PickTheirs}, {u"PS_HINT_OK", false, CloseHint}, {u"PS_HINT_OK2", false, CloseHint},
};

}  // namespace

RTSuccess HandlePerkSwapClick(RTInstance self, int32_t x, int32_t y) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const std::u16string hit = HitControl(game->forms.perkSwap, x, y);
  for (const PerkSwapControl& control : kControls) {
    if (!Is(hit, control.name)) continue;
    if (control.action && Greyed(game->forms.perkSwap, control.name)) return kRTFailure;
    return control.run(self, *game);
  }
  return kRTSuccess;
}

}  // namespace tesk::game
