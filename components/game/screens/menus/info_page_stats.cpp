// The info screen's stats page: the perks, the hygiene, energy and composure bars, each skill's
// level, the prestige title and wings, and the list of the player's boosts and cliques.
#include "game_context.h"
#include "hud_state.h"
#include "icon_family.h"
#include "info_screen.h"
#include "info_skill_rows.h"
#include "kivo/support/format.h"
#include "percent_bar.h"
#include "perk_bar.h"
#include "screen_controls.h"
#include "stat_markers.h"

namespace tesk::game {

namespace {

struct ConditionControls {
  const char16_t* bar;
  const char16_t* percent;
};
// Hygiene, energy and composure, the order of the stat markers.
constexpr ConditionControls kConditionControls[kStatCount] = {
    {u"SP_STATS_HYG_BAR", u"SP_STATS_HYG_PER"},
    {u"SP_STATS_ENG_BAR", u"SP_STATS_ENG_PER"},
    {u"SP_STATS_COM_BAR", u"SP_STATS_COM_PER"},
};

constexpr const char16_t* kPrestigeTitles[] = {u"Disgraced", u"Anonymous", u"Noteworthy", u"Highly Esteemed",
                                               u"Pre-Eminent"};

// A heading row and a row with the "name" of each element of the player's list; nothing for an
// empty list.
void AddNamedRows(GamePrivateData& game, gui::TeskListBox& list, const char16_t* heading, const char16_t* name) {
  const uint32_t count = ListLength(game, game.playerObject, name);
  if (count == 0) return;
  list.AddItem(heading);
  for (uint32_t element = 0; element < count; ++element)
    list.AddItem(ElementText(game, game.playerObject, name, element, u"name").c_str());
}

}  // namespace

RTSuccess RefreshStatsTab(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const gui::TeskForm* form = game->forms.info;
  DrawPerkListPanel(self);
  for (uint32_t stat = 0; stat < kStatCount; ++stat) {
    const int32_t percent = WholePercent(game->stats.markers[stat].level);
    if (auto* bar = Control<gui::TeskPercentBar>(form, kConditionControls[stat].bar)) bar->SetPercent(percent);
    SetLabel(form, kConditionControls[stat].percent, kivo::Format(u"%d%%", percent).c_str());
  }
  const uint32_t levels = ListLength(*game, game->playerObject, u"baseSkills");
  for (uint32_t skill = 0; skill < levels && skill < kSkillCount; ++skill)
    SetLabel(form, kSkillControls[skill].statsLevel,
             kivo::Format(u"Level %d", PlayerSkillNumber(*game, u"baseSkills", skill)).c_str());
  const uint32_t tier = PrestigeTier(game->prestige);
  SetLabel(form, u"SP_PRES_LEVEL", kPrestigeTitles[tier]);
  if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, u"SP_PRES_ICON"))
    SetPrestigeIcon(self, icon, tier, u"SP_PRES_ICON", nullptr);
  if (gui::TeskListBox* list = Control<gui::TeskListBox>(form, u"SP_INFO_CLQ_LIST")) {
    list->Clear();
    list->DeselectAll();
    AddNamedRows(*game, *list, u"Boosts:", u"boosts");
    AddNamedRows(*game, *list, u"Cliques:", u"cliques");
  }
  return kRTSuccess;
}

}  // namespace tesk::game
