// The info screen's experience page: the unspent stars, each skill's affinity, level icon and bar,
// the level-up arrows, and a star spent on a skill or taken back.
#include "game_context.h"
#include "icon_family.h"
#include "icon_replacement.h"
#include "info_screen.h"
#include "info_skill_rows.h"
#include "kivo/support/format.h"
#include "kivo/support/numeric.h"
#include "kivo/support/raise.h"
#include "master_glyphs.h"
#include "percent_bar.h"
#include "progress_bar.h"
#include "screen_controls.h"
#include "super_powers.h"

namespace tesk::game {

namespace {

// The maximum of this bar stores the count of unspent stars. Both StarCount and SetStarCount go
// through it.
gui::TeskProgressBar* EarnedBar(const GamePrivateData& game) {
  return Control<gui::TeskProgressBar>(game.forms.info, u"EXP_EARNED_BAR");
}

// `skill` indexes kSkillControls, so callers must keep it below kSkillCount. A missing bar is
// skipped.
void ShowProgress(const GamePrivateData& game, uint32_t skill, int32_t percent) {
  if (auto* bar = Control<gui::TeskPercentBar>(game.forms.info, kSkillControls[skill].bar)) bar->SetPercent(percent);
}

void ShowLevel(RTInstance self, const GamePrivateData& game, uint32_t skill, int32_t level) {
  if (gui::TeskIcon* icon = Control<gui::TeskIcon>(game.forms.info, kSkillControls[skill].level))
    SetSkillLevelIcon(self, icon, level, nullptr);
}

// After a star moved: the new count, "OnUsedExpStar" for a star spent on a skill (not for one taken
// back), the click sound and the selected power's requirement rows.
void StarMoved(RTInstance self, GamePrivateData& game, int32_t stars, int32_t spentOn) {
  SetStarCount(game, stars);
  if (spentOn >= 0) RaisePlayerEvent(game, u"OnUsedExpStar", {spentOn});
  PlayInterfaceSound(game, u"INTERFACE_MAINCLICK");
  ShowSuperPowerRequirements(self);
}

}  // namespace

// Reads the star count back from the bar's maximum. It is 0 when the bar is missing, which also
// makes SpendStar refuse.
int32_t StarCount(const GamePrivateData& game) {
  const gui::TeskProgressBar* bar = EarnedBar(game);
  return bar ? bar->GetMax() : 0;
}

void SetStarCount(GamePrivateData& game, int32_t stars) {
  gui::TeskProgressBar* bar = EarnedBar(game);
  if (!bar) return;
  // The value is reset to 0 whenever the count changes. The label is formatted from GetMax, so it
  // shows what the bar actually holds.
  bar->SetMax(stars);
  bar->SetValue(0);
  SetLabel(game.forms.info, u"EXP_NUM_STARS_LBL", kivo::Format(u"%d", bar->GetMax()).c_str());
}

int32_t PlayerSkillNumber(GamePrivateData& game, const char16_t* list, uint32_t skill) {
  return NumberOrZero(game, game.playerObject, list, skill);
}

// "affinities" is a list of lists, and a skill's affinity is the first element of its inner list.
// A real is converted with FloatToInt. A missing list, an index past its end, a non-list entry, an
// empty inner list or any other element type returns false and leaves *affinity unchanged.
bool PlayerAffinity(GamePrivateData& game, uint32_t skill, int32_t* affinity) {
  const varno::scripting::List affinities = ReadList(game, game.playerObject, u"affinities");
  varno::RTVarnoConstantValue* entry = nullptr;
  if (!affinities || skill >= ListCount(game, affinities) ||
      !varno::scripting::ListRetrieveElementN(game.varno, affinities, skill, &entry) || !entry ||
      entry->type != varno::kTypeList)
    return false;
  const auto inner = static_cast<varno::scripting::List>(entry->value.pointer);
  varno::RTVarnoConstantValue* first = nullptr;
  if (ListCount(game, inner) == 0 || !varno::scripting::ListRetrieveElementN(game.varno, inner, 0, &first) || !first)
    return false;
  if (first->type == varno::kTypeNumber) *affinity = first->value.number;
  else if (first->type == varno::kTypeReal) *affinity = kivo::FloatToInt<int32_t>(first->value.real);
  else return false;
  return true;
}

bool SpendStar(RTInstance self, GamePrivateData& game, uint32_t skill) {
  const int32_t stars = StarCount(game);
  int32_t& experience = game.skillExp[skill];
  // Refused when no stars are left, when the script's base level is already at kTopBaseLevel, or
  // when the pending experience has reached kMostSkillExp.
  if (stars == 0 || PlayerSkillNumber(game, u"baseSkills", skill) >= kTopBaseLevel || experience >= kMostSkillExp)
    return false;
  // As an illustration, take kExpPerStar 40 and kExpPerLevel 100. Experience 70 gives (70 + 40) /
  // 100 = 1, which is more than 70 / 100 = 0. The branch below runs, and experience becomes 100
  // instead of 110.
  const int32_t level = (experience + kExpPerStar) / kExpPerLevel;
  if (level > experience / kExpPerLevel) {
    // Points past the level's start are dropped.
    ShowLevel(self, game, skill, level);
    ShowProgress(game, skill, 0);
    // Experience snaps to the exact start of the level, which matches the bar shown at 0.
    experience = level * kExpPerLevel;
  } else {
    experience += kExpPerStar;
    ShowProgress(game, skill, LevelProgress(experience));
  }
  // Passing the skill as `spentOn` makes StarMoved raise "OnUsedExpStar". The count drops by one.
  StarMoved(self, game, stars - 1, static_cast<int32_t>(skill));
  return true;
}

bool TakeBackStar(RTInstance self, GamePrivateData& game, uint32_t skill) {
  int32_t& experience = game.skillExp[skill];
  // The floor is "expSpecific", the value loaded at the last refresh. Only stars spent since then
  // can be taken back.
  if (PlayerSkillNumber(game, u"expSpecific", skill) >= experience) return false;
  experience -= kExpPerStar;
  // The level comes from integer division, so taking a star back across a level start lowers the
  // level icon again.
  ShowLevel(self, game, skill, experience / kExpPerLevel);
  ShowProgress(game, skill, LevelProgress(experience));
  // Passing -1 stops StarMoved from raising "OnUsedExpStar" for a returned star.
  StarMoved(self, game, StarCount(game) + 1, -1);
  return true;
}

RTSuccess RefreshExpScreen(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const gui::TeskForm* form = game->forms.info;
  // The stars come from "expGeneral", truncated to a whole number and divided by kExpPerStar. Any
  // remainder below one star is not shown.
  SetStarCount(*game, kivo::FloatToInt<int32_t>(RealOrZero(*game, game->playerObject, u"expGeneral")) / kExpPerStar);
  for (uint32_t skill = 0; skill < kSkillCount; ++skill) {
    const SkillControls& controls = kSkillControls[skill];
    int32_t affinity = 0;
    gui::TeskIcon* icon = Control<gui::TeskIcon>(form, controls.affinityIcon);
    // The affinity icon and label change only when the icon exists and the affinity can be read.
    // Otherwise the previous ones stay.
    if (icon && PlayerAffinity(*game, skill, &affinity))
      SetAffinityIconAndLabel(self, icon, affinity, controls.affinityIcon,
                              Control<gui::TeskLabel>(form, controls.affinityLabel), nullptr);
    const int32_t base = PlayerSkillNumber(*game, u"baseSkills", skill);
    // A base level below 1 raises an error text and leaves the level icon as it was.
    if (base < 1)
      kivo::RaiseText(u"RTTeskGameExpScreen player has 0 skills!?");
    else
      ShowLevel(self, *game, skill, base);
    // Pending experience is reloaded from the script, which discards any uncommitted spending,
    // just as the star count was reset above.
    game->skillExp[skill] = PlayerSkillNumber(*game, u"expSpecific", skill);
    ShowProgress(*game, skill, LevelProgress(game->skillExp[skill]));
  }
  // The arrows are drawn last, because they depend on both the new star count and the reloaded
  // skillExp.
  return RefreshLevelUpArrows(self);
}

RTSuccess RefreshLevelUpArrows(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const int32_t stars = StarCount(*game);
  for (const uint32_t skill : kSkillButtonOrder) {
    const int32_t experience = game->skillExp[skill];
    // This asks whether spending every star on this skill would cross a level start. With the
    // illustrative 40 per star and 100 per level, 2 stars and experience 30 give (80 + 30) / 100 =
    // 1, which is more than 0, so the arrow shows "LEVEL_UP_YES".
    const bool levelUp = (stars * kExpPerStar + experience) / kExpPerLevel > experience / kExpPerLevel;
    const char16_t* arrow = kSkillControls[skill].arrow;
    if (gui::TeskIcon* icon = Control<gui::TeskIcon>(game->forms.info, arrow))
      ReplaceIconFromTemplate(self, icon, MasterGlyph(*game, levelUp ? u"LEVEL_UP_YES" : u"LEVEL_UP_NO"), arrow);
  }
  return kRTSuccess;
}

}  // namespace tesk::game
