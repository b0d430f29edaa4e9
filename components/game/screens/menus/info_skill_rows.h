// What the info screen's experience and stats pages share: each skill's controls in specialty
// order, the order the plus and minus buttons are tested in, the star and level arithmetic and
// the reads of the player's per-skill lists.
#pragma once

#include <cstdint>

#include "game_record.h"
#include "super_power_table.h"

namespace tesk::game {

struct SkillControls {
  const char16_t* plus;
  const char16_t* minus;
  const char16_t* bar;
  const char16_t* level;
  const char16_t* affinityIcon;
  const char16_t* affinityLabel;
  const char16_t* arrow;
  const char16_t* statsLevel;
};
inline constexpr SkillControls kSkillControls[kSkillCount] = {
    {u"EXP_CAR_PLUS", u"EXP_CAR_MINUS", u"EXP_CAR_BAR", u"EXP_CAR_LVL", u"EXP_CAR_BUTTON", u"EXP_CAR_AFF_LBL",
     u"EXP_CAR_UP", u"SP_STATS_CAR_LVL"},
    {u"EXP_TOX_PLUS", u"EXP_TOX_MINUS", u"EXP_TOX_BAR", u"EXP_TOX_LVL", u"EXP_TOX_BUTTON", u"EXP_TOX_AFF_LBL",
     u"EXP_TOX_UP", u"SP_STATS_TOX_LVL"},
    {u"EXP_NEU_PLUS", u"EXP_NEU_MINUS", u"EXP_NEU_BAR", u"EXP_NEU_LVL", u"EXP_NEU_BUTTON", u"EXP_NEU_AFF_LBL",
     u"EXP_NEU_UP", u"SP_STATS_NEU_LVL"},
    {u"EXP_GEN_PLUS", u"EXP_GEN_MINUS", u"EXP_GEN_BAR", u"EXP_GEN_LVL", u"EXP_GEN_BUTTON", u"EXP_GEN_AFF_LBL",
     u"EXP_GEN_UP", u"SP_STATS_SUR_LVL"},
    {u"EXP_PED_PLUS", u"EXP_PED_MINUS", u"EXP_PED_BAR", u"EXP_PED_LVL", u"EXP_PED_BUTTON", u"EXP_PED_AFF_LBL",
     u"EXP_PED_UP", u"SP_STATS_PED_LVL"},
    {u"EXP_ORT_PLUS", u"EXP_ORT_MINUS", u"EXP_ORT_BAR", u"EXP_ORT_LVL", u"EXP_ORT_BUTTON", u"EXP_ORT_AFF_LBL",
     u"EXP_ORT_UP", u"SP_STATS_ORT_LVL"},
};
// Toxicology, cardiology, pediatrics, orthopedics, neurosurgery, general surgery.
inline constexpr uint32_t kSkillButtonOrder[kSkillCount] = {1, 0, 4, 5, 2, 3};

inline constexpr int32_t kExpPerStar = 100;
inline constexpr int32_t kExpPerLevel = 500;
inline constexpr int32_t kMostSkillExp = 5000;  // a skill takes stars only below this
inline constexpr int32_t kTopBaseLevel = 10;    // and below this level

// Progress within the level as the skill's bar shows it: (e mod 500) / 5.
inline int32_t LevelProgress(int32_t experience) { return experience % kExpPerLevel / 5; }

// The unspent stars: the upper mark of "EXP_EARNED_BAR" (0 without the bar), and the bar and
// "EXP_NUM_STARS_LBL" set to a new count (the label shows the mark the bar kept).
int32_t StarCount(const GamePrivateData& game);
void SetStarCount(GamePrivateData& game, int32_t stars);
// Element `skill` of the player's list of numbers; 0 when the list or the element is missing.
int32_t PlayerSkillNumber(GamePrivateData& game, const char16_t* list, uint32_t skill);
// The first number of element `skill` of the player's "affinities"; false when missing.
bool PlayerAffinity(GamePrivateData& game, uint32_t skill, int32_t* affinity);

// A star spent on the skill, or taken back; false when refused (nothing changed).
bool SpendStar(RTInstance self, GamePrivateData& game, uint32_t skill);
bool TakeBackStar(RTInstance self, GamePrivateData& game, uint32_t skill);

}  // namespace tesk::game
