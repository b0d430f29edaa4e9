// The perk swap screen's opening, its refill and the script methods that open it, answer a swap
// and cover it with its hints.
#include "game_context.h"
#include "icon_family.h"
#include "master_glyphs.h"
#include "perk_bar.h"
#include "perk_icon_table.h"
#include "perk_icons.h"
#include "perk_swap.h"
#include "perk_swap_sides.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

void FillSide(RTInstance self, GamePrivateData& game, PerkSide side) {
  gui::TeskListBox* box = SideList(game, side);
  if (!box) return;
  // Each refill starts from an empty box with multiple selection on and nothing selected, so
  // earlier selections never survive a refill.
  box->Clear();
  box->SetMultiSelect(1);
  box->DeselectAll();
  box->SetFitIcons(0);
  const uint32_t perks = PerkCount(game, side);
  // One row per perk in "perkList" order, so row n stands for the perk PerkAt returns for n.
  for (uint32_t row = 0; row < perks; ++row) {
    const std::u16string name = ReadText(game, PerkAt(game, side, row), u"name");
    gui::TeskIcon* perkIcon = nullptr;
    GetPerkIconName(self, name.c_str(), &perkIcon);
    SetListItemIcon(box->AddItem(name.c_str()), perkIcon);
  }
  // Filler rows only pad up to four; a side with four or more perks gets none, and all of its
  // perks are listed.
  const gui::TeskIcon* filler = MasterGlyph(game, kQuestionMarkIcon);
  while (box->ItemCount() < kPerkCapacity) SetListItemIcon(box->AddItem(kFiller), filler);
}

void ShowHint(GamePrivateData& game, const char16_t* panel) {
  const gui::TeskForm* form = game.forms.perkSwap;
  ShowPanel(form, panel, true);
  // CloseHint in the click handler enables these controls again and hides both hint panels.
  EnableControls(form, kHintBlockedControls, false);
}

}  // namespace

RTSuccess RefreshPerkSwapLists(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  if (game->varno) scripting::ArgPopStack(game->varno, game->vm);
  RaisePlayerEvent(*game, u"OnPerkSwapRefresh");
  FillSide(self, *game, PerkSide::kPlayer);
  FillSide(self, *game, PerkSide::kPartner);
  // The specials bar is redrawn too, because an action on this screen may have changed the
  // player's perks.
  DrawPerkListPanel(self);
  return kRTSuccess;
}

RTSuccess OpenPerkSwapScreen(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  // Refusing a second open keeps previousScreenMode pointing at the screen before this one, which
  // Close restores.
  if (!game || game->ScreenMode == ScreenPerkSwap) return kRTFailure;
  PlayInterfaceSound(*game, u"INTERFACE_PERKS");
  game->previousScreenMode = game->ScreenMode;
  game->ScreenMode = ScreenPerkSwap;
  game->menus.perkSwap.pending = 0;
  // Close in the click handler unpauses the game and restores the saved screen mode.
  method::PauseC(self);
  const gui::TeskForm* form = game->forms.perkSwap;
  SetTextBox(form, u"PS_RIGHT_TEXTBOX", u" ");
  SetTextBox(form, u"PS_LEFT_TEXTBOX", u"");
  SetTextBox(form, u"PS_RESULT_TXT", u"");
  // Nothing is selected yet, so every action starts greyed.
  GreyAllActions(form);
  SetLabel(form, u"PS_PC_NAME", PlayerName(*game).c_str());
  SetLabel(form, u"PS_NPC_NAME", ReadText(*game, game->menus.perkSwap.partner, u"name").c_str());
  RefreshPerkSwapLists(self);
  return kRTSuccess;
}

namespace method {

TESK_GAME_SCRIPT_METHOD(StartPerkSwap) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<ScriptObject> partner = Arguments(__func__, count, arguments).ObjectOrNull(0);
  // A missing or null partner argument fails even when there is no game record.
  if (!partner) return kRTFailure;
  if (!game) return kRTSuccess;
  game->menus.perkSwap.partner = *partner;
  game->menus.perkSwap.receiveMode = 0;
  // The result is ignored: if the screen is already open, the new partner and mode are stored but
  // the lists are not refilled.
  OpenPerkSwapScreen(self);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(StartRecievePerk) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<ScriptObject> partner = Arguments(__func__, count, arguments).ObjectOrNull(0);
  // Unlike StartPerkSwap, an already open screen is refused before the partner or the mode
  // changes.
  if (!game || !partner || game->ScreenMode == ScreenPerkSwap) return kRTFailure;
  game->menus.perkSwap.partner = *partner;
  game->menus.perkSwap.receiveMode = 1;
  OpenPerkSwapScreen(self);
  // OpenPerkSwapScreen has already refilled once, so "OnPerkSwapRefresh" is raised twice here.
  RefreshPerkSwapLists(self);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(GetPerkSwapPartner) {
  GamePrivateData* game = RecordOf(self);
  // Fails when there is no result slot to write into.
  if (!game || !result) return kRTFailure;
  result->value.pointer = game->menus.perkSwap.partner;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetPerkSwapReaction) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> accepted = read.Integer(0);
  const char16_t* text = read.Text(1);
  // An argument that cannot be read fails the call; an absent integer counts as a refusal below.
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  const gui::TeskForm* form = game->forms.perkSwap;
  SetTextBox(form, u"PS_RESULT_TXT", OrEmpty(text));
  // On refusal only the script's text and a cancel sound change; the selection and the buttons
  // stay as they were for another try.
  if (!accepted.value_or(0)) {
    PlayInterfaceSound(*game, u"INTERFACE_MAINCANCEL");
    return kRTSuccess;
  }
  PlayInterfaceSound(*game, u"INTERFACE_PERKSWAP");
  // An accepted swap clears both selections, greys the buttons and refills both lists from the
  // characters' current perkLists.
  for (PerkSide side : {PerkSide::kPlayer, PerkSide::kPartner}) DeselectSide(*game, side);
  GreyAllActions(form);
  RefreshPerkSwapLists(self);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetPendingPerkSwapMode) {
  // OpenPerkSwapScreen clears this flag again.
  if (GamePrivateData* game = RecordOf(self)) game->menus.perkSwap.pending = 1;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ShowPerkSwapHint) {
  if (GamePrivateData* game = RecordOf(self)) ShowHint(*game, u"PS_HINT_PNL");
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ShowPerkSwapHint2) {
  if (GamePrivateData* game = RecordOf(self)) ShowHint(*game, u"PS_HINT_PNL2");
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
