// Opening the info screen, and the script's calls that prepare it: the page the next opening
// shows and the experience page's hint.
#include "game_context.h"
#include "game_methods.h"
#include "form_drawing.h"
#include "icon_family.h"
#include "info_screen.h"
#include "info_skill_rows.h"
#include "refresh_super_powers.h"
#include "screen_controls.h"
#include "super_powers.h"
#include "tab_panel.h"
#include "text_box.h"

namespace tesk::game {

namespace {

// The stats page's affinity row, by specialty: the icon replaced, then the label and the small
// icon drawn over it.
struct AffinityRow {
  const char16_t* icon;
  const char16_t* label;
  const char16_t* smallIcon;
};
// Indexed by skill in the order PlayerAffinity uses, so ShowAffinityRow reads entry n for skill n;
// it has kSkillCount entries, one per specialty.
constexpr AffinityRow kAffinityRows[kSkillCount] = {
    {u"CAR_AFF_ICON", u"SP_STATS_CAR", u"SP_STATS_CAR_ICN"}, {u"TOX_AFF_ICON", u"SP_STATS_TOX", u"SP_STATS_TOX_ICN"},
    {u"NEU_AFF_ICON", u"SP_STATS_NEU", u"SP_STATS_NEU_ICN"}, {u"GEN_AFF_ICON", u"SP_STATS_SUR", u"SP_STATS_SUR_ICN"},
    {u"PED_AFF_ICON", u"SP_STATS_PED", u"SP_STATS_PED_ICN"}, {u"ORT_AFF_ICON", u"SP_STATS_ORT", u"SP_STATS_ORT_ICN"},
};

// The value of openingTab that requests no page. OpenInfoScreenC puts it back after using a
// request, so a request made by SetOpeningInfoTab affects only the next opening.
constexpr int32_t kNoOpeningTab = -1;

// Walks the skills up to the shorter of the player's "affinities" list and kSkillCount. For
// example, a list of 4 updates only skills 0 to 3. A skill whose icon control is missing, whose
// affinity can't be read or whose icon can't be set is skipped, and its label and small icon are
// not moved.
void ShowAffinityRow(RTInstance self, GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.info;
  const uint32_t rows = ListLength(game, game.playerObject, u"affinities");
  for (uint32_t n = 0; n < rows && n < kSkillCount; ++n) {
    const AffinityRow& row = kAffinityRows[n];
    int32_t affinity = 0;
    gui::TeskIcon* icon = Control<gui::TeskIcon>(form, row.icon);
    if (!icon || !PlayerAffinity(game, n, &affinity) || !SetAffinityIcon(self, icon, affinity, row.icon, nullptr))
      continue;
    // The label and the small icon are moved to the top one after the other, so both end up drawn
    // over the icon that SetAffinityIcon just replaced.
    for (const char16_t* over : {row.label, row.smallIcon})
      if (gui::TeskIWidget* widget = AnyControl(form, over)) MoveToTop(widget);
  }
}

// The current page's event, or its one fill of this opening.
void EnterCurrentPage(RTInstance self, GamePrivateData& game) {
  InfoScreenState& info = game.menus.info;
  // Both fill flags are cleared on every entry, so only the page entered now is marked as filled
  // for this opening.
  info.pdaFilled = 0;
  info.staffFilled = 0;
  const auto* tabs = Control<gui::TeskTabPanel>(game.forms.info, u"IN_TAB");
  const gui::TeskPanel* page = tabs ? tabs->GetCurrentPage() : nullptr;
  if (!page) return;
  // Pages are matched by pointer against the tab panel's four known pages. Any other current page
  // only gets the cleared flags.
  if (page == tabs->PageAt(kInfoPageExperience)) {
    RaisePlayerEvent(game, u"OnExperienceScreen");
  } else if (page == tabs->PageAt(kInfoPageStats)) {
    RaisePlayerEvent(game, u"OnStatsScreen");
  } else if (page == tabs->PageAt(kInfoPagePda)) {
    // The flag is set before the list is filled.
    info.pdaFilled = 1;
    FillPdaList(self);
  } else if (page == tabs->PageAt(kInfoPageStaff)) {
    info.staffFilled = 1;
    FillStaffList(self);
  }
}

}  // namespace

// Does nothing and still returns success when there is no game record or the player's "bHandsOff"
// is non-zero. Otherwise it records the mode to return to, resets the overlays and values, selects
// any requested page, and runs that page's event or fill before the refreshes. The game is paused
// last.
RTSuccess OpenInfoScreenC(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game || NumberOrZero(*game, game->playerObject, u"bHandsOff") != 0) return kRTSuccess;
  const gui::TeskForm* form = game->forms.info;
  PlayInterfaceSound(*game, u"INTERFACE_INFO");
  // Opened again while open: the mode to go back to stays the one from before the first opening.
  if (game->ScreenMode != ScreenInfo) game->previousScreenMode = game->ScreenMode;
  game->ScreenMode = ScreenInfo;
  // The hint, confirmation and super-power list panels are hidden, so a reopened screen starts
  // without overlays left over from before.
  for (const char16_t* panel : {u"TI_HINT_PNL", u"CONFIRM_PANEL", u"IN_TAB_EXP_SP_LIST_PANEL"})
    ShowPanel(form, panel, false);
  // The script must compute "reqExp" before it is read. A missing value reads as 0.
  RunMethod(*game, game->playerObject, u"ComputeRequiredExp");
  game->menus.info.requiredExp = static_cast<uint32_t>(NumberOrZero(*game, game->playerObject, u"reqExp"));
  SetListSelection(Control<gui::TeskListBox>(form, u"IN_TAB_EXP_REQ_LIST"), 0);
  SetTextBox(form, u"SP_PERK_DESC", u"");
  InfoScreenState& info = game->menus.info;
  // A pending request is applied before EnterCurrentPage, so the event or fill matches the page
  // actually shown. For example, SetOpeningInfoTab(2) selects page 2 on the next opening only.
  if (info.openingTab != kNoOpeningTab) {
    if (auto* tabs = Control<gui::TeskTabPanel>(form, u"IN_TAB")) tabs->SelectPage(static_cast<uint32_t>(info.openingTab));
    info.openingTab = kNoOpeningTab;
  }
  EnterCurrentPage(self, *game);
  ShowAffinityRow(self, *game);
  // Only these four controls are enabled here. The controls that ShowExpScreenHint disables are
  // not enabled again by this method.
  EnableControls(form, {u"IN_TAB_SP1_ICON", u"IN_TAB_SP2_ICON", u"IN_TAB_SP3_ICON", u"SP_PERK_DEL"}, true);
  RefreshExpScreen(self);
  RefreshStatsTab(self);
  FillObjectivesList(self);
  ShowSuperPowerRequirements(self);
  RefreshSuperPowers(self);
  method::PauseC(self);
  return kRTSuccess;
}

namespace method {

// Fails only when there is no game record. Otherwise it passes on OpenInfoScreenC's result.
TESK_GAME_SCRIPT_METHOD(OpenInfoScreen) { return RecordOf(self) ? OpenInfoScreenC(self) : kRTFailure; }

TESK_GAME_SCRIPT_METHOD(SetOpeningInfoTab) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> tab = read.Integer(0);
  // The argument is read before the record is checked, so a refused argument fails even without a
  // record. A missing integer stores page 0, and the value is not range-checked here.
  if (!game || read.refused()) return kRTFailure;
  game->menus.info.openingTab = tab.value_or(0);
  return kRTSuccess;
}

// Only the hint takes clicks until its OK.
TESK_GAME_SCRIPT_METHOD(ShowExpScreenHint) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  // The hint panel is shown, then the panels, the tabs and the OK and Cancel buttons are disabled,
  // which leaves the hint as the only thing that responds.
  ShowPanel(game->forms.info, u"TI_HINT_PNL", true);
  EnableControls(game->forms.info, {u"EXP_SPENDER_PANEL", u"IN_TAB_EXP_SAR_PNL", u"IN_TAB", u"IN_OK", u"IN_CANCEL"},
                 false);
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
