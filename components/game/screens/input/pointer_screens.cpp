// The pointer over the screens that take it whole: the options' sliders, the specials' and the perk
// swap's descriptions, the info screen's perk icons and boost list, and the lit icons of the menus.
#include <initializer_list>

#include "game_context.h"
#include "icon.h"
#include "menu_screens.h"
#include "pointer_groups.h"
#include "screen_controls.h"
#include "super_power_table.h"

namespace tesk::game {

namespace {

constexpr int32_t kDescriptionDrop = 30;  // the specials' tips stand this far below the pointer
constexpr int32_t kListTipRise = 40;      // the boost list's tips stand this far above the list
// Passed as the delay of every tip this file shows.
constexpr float kNoDelay = -1.0f;
// Pixel width shared by every description tip shown here.
constexpr int32_t kDescriptionWidth = 300;
// The info screen's four perk icons; icon n shows element n of the player's "perkList", and the
// array's length bounds the loop that hit-tests them.
constexpr const char16_t* kPerkIcons[] = {u"SP_PERK_01", u"SP_PERK_02", u"SP_PERK_03", u"SP_PERK_04"};

// Every tip in this file goes through here with the same delay and width; ShowToolTip keeps the
// start time while the text is unchanged, so hovering one row for several moves keeps one tip
// running.
void ShowDescription(PointerMove& move, int32_t x, int32_t y, const std::u16string& text) {
  ShowToolTip(move.game, x, y, text.c_str(), kNoDelay, kDescriptionWidth);
}

// The list box's hover row, or -1 (also for a control of another kind).
int32_t HoverRow(const gui::TeskForm* form, const char16_t* name) {
  const gui::TeskListBox* list = Control<gui::TeskListBox>(form, name);
  return list ? list->GetHoverIndex() : -1;
}

// A name that Control resolves to null is skipped, so a form lacking an icon does nothing.
void Highlight(const gui::TeskForm* form, const char16_t* name, bool lit) {
  if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, name)) icon->SetHighlight(lit ? 1 : 0);
}

// The hit one of the icons lit, the others dark; all dark without a hit.
void LightOne(const gui::TeskForm* form, const std::u16string& hit, std::initializer_list<const char16_t*> icons) {
  // Every listed icon is rewritten on each move, so the previously lit one goes dark without being
  // remembered.
  for (const char16_t* icon : icons) Highlight(form, icon, Is(hit, icon));
}

// index is the slot number 0..3; a slot beyond the player's "perkList" length shows nothing.
void ShowPerkDescription(PointerMove& move, uint32_t index) {
  GamePrivateData& game = move.game;
  if (index >= ListLength(game, game.playerObject, u"perkList")) return;
  ShowDescription(move, move.x, move.y + kDescriptionDrop,
                  ElementText(game, game.playerObject, u"perkList", index, u"description"));
}

void ShowPowerDescription(PointerMove& move, const gui::TeskListBox* list) {
  const int32_t row = list ? list->GetHoverIndex() : -1;
  // row is -1 for a null list, so the row < 0 test returns before list is used; filler items get
  // no tip.
  if (row < 0 || static_cast<uint32_t>(row) >= list->ItemCount() || IsFiller(list->ItemAt(row))) return;
  int32_t power = -1;
  SuperPowerIndex(move.self, list->ItemAt(row)->GetText(), &power);
  const char16_t* description = nullptr;
  SuperPowerDescription(move.self, power, &description);
  // A power whose description stays null shows no tip.
  if (description) ShowDescription(move, move.x, move.y + kDescriptionDrop, description);
}

// One side of the perk swap: the side's text box shows the hovered perk of its owner.
void ShowSwapSide(GamePrivateData& game, const std::u16string& hit, const char16_t* list, ScriptObject owner,
                  const char16_t* box) {
  // Each side checks its own list name, so at most one side is filled on a move.
  if (!Is(hit, list)) return;
  const int32_t row = HoverRow(game.forms.perkSwap, list);
  // Rows past the owner's "perkList" length leave the box as the caller cleared it.
  if (row < 0 || static_cast<uint32_t>(row) >= ListLength(game, owner, u"perkList")) return;
  SetTextBox(game.forms.perkSwap, box, ElementText(game, owner, u"perkList", row, u"description").c_str());
}

// The boost list of the info screen: a heading row, the player's boosts, a heading, the cliques.
// Whether a tip was shown.
bool ShowBoostTip(PointerMove& move, int32_t row) {
  GamePrivateData& game = move.game;
  const gui::TeskIWidget* list = AnyControl(game.forms.info, u"SP_INFO_CLQ_LIST");
  const int32_t x = list->AbsoluteX();
  const int32_t y = list->AbsoluteY() - kListTipRise;
  const uint32_t boosts = ListLength(game, game.playerObject, u"boosts");
  // Row 0 is the boosts' heading, so rows 1..boosts map to boost row-1; with 3 boosts, rows 1..3
  // give boosts 0..2.
  if (boosts && row >= 1 && static_cast<uint32_t>(row) <= boosts) {
    ShowDescription(move, x, y, ElementText(game, game.playerObject, u"boosts", row - 1, u"tooltip"));
    return true;
  }
  const uint32_t cliques = ListLength(game, game.playerObject, u"cliques");
  if (!cliques) return false;
  // With 3 boosts, row 4 is the cliques' heading and row 5 gives clique 1 (element 0); with no
  // boosts there is no boost heading, so row 1 is clique 1.
  const int32_t clique = row - static_cast<int32_t>(boosts) - (boosts ? 1 : 0);
  if (clique < 1 || static_cast<uint32_t>(clique) > cliques) return false;
  ShowDescription(move, x, y, ElementText(game, game.playerObject, u"cliques", clique - 1, u"tooltip"));
  return true;
}

}  // namespace

// Always returns kGoOn, so the handlers after it still run; the left-button state decides whether
// a slider is dragged.
StepResult PointerOverOptions(PointerMove& move) {
  if (move.game.ScreenMode != ScreenOptions) return kGoOn;
  DragOptionsSliders(move.game, move.x, move.y, move.left);
  SetCursor(move, kArrowCursor);
  return kGoOn;
}

// Returns kRTSuccess on the specials screen whatever the pointer is over, ending the dispatch
// there.
StepResult PointerOverSpecials(PointerMove& move) {
  GamePrivateData& game = move.game;
  if (game.ScreenMode != ScreenSpecials) return kGoOn;
  const std::u16string hit = HitControl(game.forms.specials, move.x, move.y, kHoverButtons);
  constexpr const char16_t* kSlots[] = {u"PERK_1", u"PERK_2", u"PERK_3", u"PERK_4"};
  constexpr const char16_t* kLabels[] = {u"PERK_LBL_1", u"PERK_LBL_2", u"PERK_LBL_3", u"PERK_LBL_4"};
  // i is both the slot's position and the perk index passed on.
  for (uint32_t i = 0; i < std::size(kSlots); ++i) {
    if (!Is(hit, kSlots[i])) continue;
    const gui::TeskLabel* label = Control<gui::TeskLabel>(game.forms.specials, kLabels[i]);
    // A slot shows its perk unless its label exists and holds filler text; a missing label still
    // shows it.
    if (!label || !IsFillerText(label->GetText())) ShowPerkDescription(move, i);
  }
  if (Is(hit, u"SP_LIST")) ShowPowerDescription(move, Control<gui::TeskListBox>(game.forms.specials, u"SP_LIST"));
  return kRTSuccess;
}

// Both boxes are cleared on every move and only the hovered side is refilled, so leaving both
// lists empties them.
StepResult PointerOverPerkSwap(PointerMove& move) {
  GamePrivateData& game = move.game;
  if (game.ScreenMode != ScreenPerkSwap) return kGoOn;
  SetCursor(move, kArrowCursor);
  const std::u16string hit = HitControl(game.forms.perkSwap, move.x, move.y, kHoverButtons);
  SetTextBox(game.forms.perkSwap, u"PS_LEFT_TEXTBOX", u"");
  SetTextBox(game.forms.perkSwap, u"PS_RIGHT_TEXTBOX", u"");
  ShowSwapSide(game, hit, u"PS_PLR_LIST", game.playerObject, u"PS_LEFT_TEXTBOX");
  ShowSwapSide(game, hit, u"PS_PTR_LIST", game.menus.perkSwap.partner, u"PS_RIGHT_TEXTBOX");
  return kRTSuccess;
}

StepResult PointerOverInfoScreen(PointerMove& move) {
  GamePrivateData& game = move.game;
  if (game.ScreenMode != ScreenInfo) return kGoOn;
  SetCursor(move, kArrowCursor);
  const gui::TeskForm* form = game.forms.info;
  // Hit-tests with 0 for the button mask, unlike the other screens here, which pass kHoverButtons
  // or nothing.
  const std::u16string hit = HitControl(game.forms.info, move.x, move.y, 0);
  // All four icons go dark first; only a perk icon with a perk behind it is lit again below.
  for (const char16_t* icon : kPerkIcons) Highlight(form, icon, false);
  if (hit.empty()) {
    SetTextBox(form, u"SP_PERK_DESC", u"");
    SetLabel(form, u"SP_PERK_NAME", u"");
    return kGoOn;
  }
  for (uint32_t n = 0; n < std::size(kPerkIcons); ++n) {
    if (!Is(hit, kPerkIcons[n])) continue;
    // An icon with no perk behind it returns kRTFailure, with the icons dark and the name and
    // description left as they were.
    if (ListLength(game, game.playerObject, u"perkList") <= n) return kRTFailure;
    Highlight(form, kPerkIcons[n], true);
    SetTextBox(form, u"SP_PERK_DESC", ElementText(game, game.playerObject, u"perkList", n, u"description").c_str());
    SetLabel(form, u"SP_PERK_NAME", ElementText(game, game.playerObject, u"perkList", n, u"name").c_str());
    return kGoOn;
  }
  if (Is(hit, u"SP_INFO_CLQ_LIST")) {
    const int32_t row = HoverRow(form, u"SP_INFO_CLQ_LIST");
    // kRTSuccess only when a boost or clique tip was shown; a heading row or a row past the lists
    // falls through to kGoOn.
    if (row != -1 && ShowBoostTip(move, row)) return kRTSuccess;
  }
  return kGoOn;
}

StepResult PointerOverMenuIcons(PointerMove& move) {
  GamePrivateData& game = move.game;
  switch (game.ScreenMode) {
    case ScreenMainMenu: {
      SetCursor(move, kArrowCursor);
      const std::u16string hit = HitControl(game.forms.mainIcons, move.x, move.y);
      // While the confirm panel shows and the pointer is over a control, the icons keep their
      // current lighting.
      if (!hit.empty() && PanelShown(game.forms.mainIcons, u"CONFIRM_PANEL")) return kRTSuccess;
      LightOne(game.forms.mainIcons, hit, {u"MS_NG_ICN", u"MS_LG_ICN", u"MS_GO_ICN", u"MS_CR_ICN", u"MS_EG_ICN"});
      return kRTSuccess;
    }
    case ScreenStartGame:
      SetCursor(move, kArrowCursor);
      LightOne(game.forms.startGame, HitControl(game.forms.startGame, move.x, move.y),
               {u"SG_SEL_SG_ICN", u"SG_SEL_PT_ICN"});
      return kRTSuccess;
    case ScreenGameMenu:
      SetCursor(move, kArrowCursor);
      LightOne(game.forms.mainMenu, HitControl(game.forms.mainMenu, move.x, move.y),
               {u"SL_SEL_SVG_ICN", u"SL_SEL_LDG_ICN", u"MM_SEL_GMO_ICN", u"MM_SEL_EXG_ICN"});
      return kRTSuccess;
    // Other screens are not handled here; kGoOn lets later handlers see the move.
    default:
      return kGoOn;
  }
}

}  // namespace tesk::game
