/*
 * Turns GUI icons into copies of named templates looked up on the game's master glyphs. Each
 * setter picks a template name from a table, keyed by specialty, affinity band, experience level,
 * prestige tier or power. ReplaceIconFromTemplate then makes the swap and can hand back the new
 * icon through `replaced`. MasterIcon resolves the names through the game instance's record and
 * yields null when there is no record. SetListItemIcon differs: it clones a template that the
 * caller already holds into a list row. Index checks on specialty and tier return failure before
 * any table is read.
 */
#include "icon_family.h"

#include <iterator>

#include "form.h"
#include "form_drawing.h"
#include "kivo/support/format.h"
#include "game_record.h"
#include "icon_replacement.h"
#include "master_glyphs.h"
#include "perk_icon_table.h"
#include "super_power_table.h"
#include "widget_kind.h"
#include "widget_clone.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

// Indexed by specialty from 0 to kSkillCount - 1. SetSkillLabelIcon checks that range first.
constexpr const char16_t* kSkillLabelTemplates[kSkillCount] = {u"CAR_LBL_ICON", u"TOX_LBL_ICON", u"NEU_LBL_ICON",
                                                               u"GEN_LBL_ICON", u"PED_LBL_ICON", u"ORT_LBL_ICON"};

// One affinity band. A value belongs to the first band, in table order, whose `above` it exceeds.
struct AffinityLevel {
  int32_t above;  // the affinity must be greater than this
  const char16_t* word;
  const char16_t* templateName;
};
// The bands must stay ordered from the highest threshold down, because LevelOf stops at the first
// match. For example, 110 is not greater than 110 but is greater than 90, so it gives "Good". The
// INT32_MIN row catches every value except INT32_MIN itself.
constexpr AffinityLevel kAffinityLevels[] = {
    {120, u"Excellent", u"AFFINITY_EXCELLENT_LONG"},
    {110, u"Very Good", u"AFFINITY_VERY_GOOD_LONG"},
    {90, u"Good", u"AFFINITY_GOOD_LONG"},
    {80, u"Average", u"AFFINITY_AVERAGE_LONG"},
    {INT32_MIN, u"Below Avg.", u"AFFINITY_BELOW_AVERAGE_LONG"},
};

// Indexed by tier 0 to 4. SetPrestigeIcon rejects any tier of 5 or more.
constexpr const char16_t* kPrestigeTemplates[] = {u"PRESTIGE_BLACK", u"PRESTIGE_BLUE", u"PRESTIGE_BRONZE",
                                                  u"PRESTIGE_SILVER", u"PRESTIGE_GOLD"};

const AffinityLevel& LevelOf(int32_t affinity) {
  for (const AffinityLevel& level : kAffinityLevels)
    if (affinity > level.above) return level;
  // Reached only for INT32_MIN, which exceeds no threshold. It still gets the last band, "Below
  // Avg.".
  return kAffinityLevels[std::size(kAffinityLevels) - 1];
}

// Yields null when the instance has no game record.
gui::TeskIcon* MasterIcon(RTInstance game, const char16_t* name) {
  const GamePrivateData* record = RecordOf(game);
  return record ? MasterGlyph(*record, name) : nullptr;
}

}  // namespace

RTSuccess SetListItemIcon(gui::TeskListBoxItem* item, const gui::TeskIcon* templateIcon) {
  // A missing row or template returns success without doing anything, so callers cannot tell this
  // apart from a real change.
  if (!item || !templateIcon) return kRTSuccess;
  gui::TeskIcon* icon = gui::CloneOfKind(templateIcon);
  if (!icon) return kRTSuccess;
  // The copy is placed at the row's origin whatever the template's own position was. The
  // template's texture id is then copied onto it.
  icon->SetX(0);
  icon->SetY(0);
  icon->SetTextureId(templateIcon->GetTextureId());
  item->SetIcon(icon);
  return kRTSuccess;
}

RTSuccess SetSkillLabelIcon(RTInstance game, gui::TeskIcon* icon, int32_t specialty, const char16_t* name,
                            gui::TeskIcon** replaced) {
  // kSkillCount is cast to signed so that the negative check and the upper check both use int32
  // comparisons.
  if (specialty < 0 || specialty >= static_cast<int32_t>(kSkillCount)) return kRTFailure;
  return ReplaceIconFromTemplate(game, icon, MasterIcon(game, kSkillLabelTemplates[specialty]), name, replaced);
}

const char16_t* AffinityWord(int32_t affinity) { return LevelOf(affinity).word; }

RTSuccess SetAffinityIcon(RTInstance game, gui::TeskIcon* icon, int32_t affinity, const char16_t* name,
                          gui::TeskIcon** replaced) {
  return ReplaceIconFromTemplate(game, icon, MasterIcon(game, LevelOf(affinity).templateName), name, replaced);
}

RTSuccess SetAffinityIconAndLabel(RTInstance game, gui::TeskIcon* icon, int32_t affinity, const char16_t* name,
                                  gui::TeskLabel* label, gui::TeskIcon** replaced) {
  const RTSuccess result = SetAffinityIcon(game, icon, affinity, name, replaced);
  // The icon's result is returned whether or not a label is given. The label is only touched after
  // the icon has been replaced.
  if (!label) return result;
  label->SetText(AffinityWord(affinity));
  // The label is moved to the top after the icon swap, so it stays drawn over the new copy.
  MoveToTop(label);
  return result;
}

RTSuccess SetSkillLevelIcon(RTInstance game, gui::TeskIcon* icon, int32_t level, gui::TeskIcon** replaced) {
  if (!icon) return kRTFailure;
  // The template name is built from the level, so level 3 looks up "XP_SPEND_3". The icon keeps
  // its own name and takes the template's size.
  const std::u16string templateName = kivo::Format(u"XP_SPEND_%d", level);
  return ReplaceIconFromTemplate(game, icon, MasterIcon(game, templateName.c_str()), icon->GetName(), replaced,
                                 IconSize::kTemplate);
}

RTSuccess SetPrestigeIcon(RTInstance game, gui::TeskIcon* icon, uint32_t tier, const char16_t* name,
                          gui::TeskIcon** replaced) {
  // The tier is unsigned, so only the upper bound needs checking.
  if (tier >= std::size(kPrestigeTemplates)) return kRTFailure;
  return ReplaceIconFromTemplate(game, icon, MasterIcon(game, kPrestigeTemplates[tier]), name, replaced);
}

RTSuccess SetSuperPowerIcon(RTInstance game, gui::TeskIcon* icon, int32_t power, const char16_t* name,
                            gui::TeskIcon** replaced) {
  // Starts from the question-mark template. SuperPowerIconTemplate swaps in the power's own
  // template for a power in its table and leaves the question mark otherwise.
  gui::TeskIcon* templateIcon = MasterIcon(game, kQuestionMarkIcon);
  SuperPowerIconTemplate(game, power, &templateIcon);
  return ReplaceIconFromTemplate(game, icon, templateIcon, name, replaced);
}

}  // namespace tesk::game
