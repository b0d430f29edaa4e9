/*
 * Compares skill numbers with the power table game.superPowerLevels, which holds one required
 * level per skill for each power. FillSuperPowerList lists the powers the player's baseSkills
 * meet. ShowSuperPowerRequirements fills the experience page's requirement rows for the selected
 * power. RecheckSPRequirements empties each equipped slot whose power the current skills no longer
 * meet. The slots live in game.equippedPowers, where -1 marks an empty slot. UpdatePowersC lets
 * the script set the slots, and RecheckSPRequirements reports them back through the player's
 * "UpdatePowers" event.
 */
#include "super_powers.h"

#include "game_context.h"
#include "game_methods.h"
#include "icon_family.h"
#include "kivo/support/format.h"
#include "kivo/support/numeric.h"
#include "list_box_item.h"
#include "percent_bar.h"
#include "power_slots.h"
#include "screen_controls.h"
#include "super_power_table.h"

namespace tesk::game {

namespace {

// Experience turns into skill points by integer division, so 1250 experience counts as 2 points.
constexpr int32_t kExpPerSkillPoint = 500;
constexpr uint32_t kRequirementRows = 3;

struct RequirementRow {
  const char16_t* icon;
  const char16_t* level;
  const char16_t* percentText;
  const char16_t* bar;
};
constexpr RequirementRow kRequirementRowControls[kRequirementRows] = {
    {u"IN_TAB_EXP_REQ_LBL_1", u"IN_TAB_EXP_REQ_LBL_1TXT", u"IN_TAB_EXP_REQ_TXT1", u"IN_TAB_EXP_REQ_PB_1"},
    {u"IN_TAB_EXP_REQ_LBL_2", u"IN_TAB_EXP_REQ_LBL_2TXT", u"IN_TAB_EXP_REQ_TXT2", u"IN_TAB_EXP_REQ_PB_2"},
    {u"IN_TAB_EXP_REQ_LBL_3", u"IN_TAB_EXP_REQ_LBL_3TXT", u"IN_TAB_EXP_REQ_TXT3", u"IN_TAB_EXP_REQ_PB_3"},
};

// Both negative indices, including the empty-slot marker -1, and indices at or past
// kSuperPowerCount are outside the table.
bool InTable(int32_t power) { return power >= 0 && static_cast<uint32_t>(power) < kSuperPowerCount; }

void FillRequirementRow(RTInstance self, GamePrivateData& game, const RequirementRow& row, uint32_t specialty,
                        uint32_t level) {
  const gui::TeskForm* form = game.forms.info;
  if (gui::TeskIcon* icon = Control<gui::TeskIcon>(form, row.icon))
    SetSkillLabelIcon(self, icon, static_cast<int32_t>(specialty), row.icon, nullptr);
  SetLabel(form, row.level, kivo::Format(u"%d", level).c_str());
  const int32_t reached = game.skillExp[specialty] / kExpPerSkillPoint;
  // `level` is never 0 here, because the caller skips zero requirements. For example, level 4 with
  // 1250 experience gives 2 / 4, which is 50%.
  const auto percent = kivo::FloatToInt<int32_t>(static_cast<double>(reached) / level * 100.0);
  // The text stops at "100%": with 2500 experience against level 4, the computed value is 125 but
  // the label reads 100%.
  SetLabel(form, row.percentText, percent < 100 ? kivo::Format(u"%d%%", percent).c_str() : u"100%");
  if (gui::TeskPercentBar* bar = Control<gui::TeskPercentBar>(form, row.bar)) bar->SetPercent(percent);
}

// Whether the skill numbers (specialty order) meet every requirement of the power; a negative
// number meets none.
bool Qualifies(const GamePrivateData& game, int32_t power, const int32_t (&skills)[kSkillCount]) {
  for (uint32_t skill = 0; skill < kSkillCount; ++skill)
    if (static_cast<int64_t>(game.superPowerLevels[power][skill]) > skills[skill]) return false;
  return true;
}

void FreeSlot(RTInstance self, GamePrivateData& game, uint32_t slot) {
  const PowerSlotControls& controls = kPowerSlotControls[slot];
  // The slot is marked empty first. Its labels and icons then take whatever SuperPowerName and
  // SetSuperPowerIcon give for -1, the same index the slot now holds.
  game.equippedPowers[slot].index = -1;
  const char16_t* empty = nullptr;
  SuperPowerName(self, -1, &empty);
  SetLabel(game.forms.info, controls.infoLabel, empty);
  SetLabel(game.forms.specials, controls.hudLabel, empty);
  if (gui::TeskIcon* icon = Control<gui::TeskIcon>(game.forms.info, controls.infoIcon))
    SetSuperPowerIcon(self, icon, -1, controls.infoIcon, nullptr);
  if (gui::TeskIcon* icon = Control<gui::TeskIcon>(game.forms.specials, controls.hudIcon))
    SetSuperPowerIcon(self, icon, -1, controls.hudIcon, nullptr);
}

// The first equipped slot whose power the skills no longer meet; -1 when none. An index outside
// the table counts as free.
int32_t FailingSlot(const GamePrivateData& game) {
  for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot) {
    const int32_t power = game.equippedPowers[slot].index;
    // Slots holding an index outside the table are passed over here and left to the normalising
    // loop in RecheckSPRequirements.
    if (InTable(power) && !Qualifies(game, power, game.skills.numbers)) return static_cast<int32_t>(slot);
  }
  return -1;
}

}  // namespace

RTSuccess FillSuperPowerList(RTInstance self, gui::TeskListBox* list) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !list) return kRTSuccess;
  // Every skill starts at 0, and each one is then read from the player's baseSkills element of the
  // same index.
  int32_t base[kSkillCount] = {};
  for (uint32_t skill = 0; skill < kSkillCount; ++skill)
    base[skill] = NumberOrZero(*game, game->playerObject, u"baseSkills", skill);
  list->Clear();
  list->DeselectAll();
  for (int32_t power = 0; power < static_cast<int32_t>(kSuperPowerCount); ++power) {
    if (!Qualifies(*game, power, base)) continue;
    const char16_t* name = nullptr;
    SuperPowerName(self, power, &name);
    gui::TeskIcon* templateIcon = nullptr;
    SuperPowerIconTemplate(self, power, &templateIcon);
    SetListItemIcon(list->AddItem(name), templateIcon);
  }
  // The filler row is added even when no power qualifies, so the list is never empty.
  list->AddItem(kFiller);
  return kRTSuccess;
}

RTSuccess ShowSuperPowerRequirements(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  const gui::TeskListBox* list = game ? Control<gui::TeskListBox>(game->forms.info, u"IN_TAB_EXP_REQ_LIST") : nullptr;
  const gui::TeskListBoxItem* item =
      list && list->GetSelectedIndex() >= 0 ? list->ItemAt(static_cast<uint32_t>(list->GetSelectedIndex())) : nullptr;
  if (!item) return kRTSuccess;
  int32_t power = -1;
  SuperPowerIndex(self, item->GetText(), &power);
  // The power stays -1 when the text names no power, as with the filler row.
  if (!InTable(power)) return kRTSuccess;
  uint32_t row = 0;
  for (uint32_t specialty = 0; specialty < kSkillCount; ++specialty) {
    const uint32_t level = game->superPowerLevels[power][specialty];
    if (level == 0) continue;
    FillRequirementRow(self, *game, kRequirementRowControls[row], specialty, level);
    // The row stops advancing at the last row. For example, non-zero requirements in specialties
    // 0, 2, 3 and 5 fill rows 1, 2, 3 and then 3 again, so specialty 5 is what row 3 shows.
    if (row + 1 < kRequirementRows) ++row;
  }
  return kRTSuccess;
}

namespace method {

// Frees every equipped power the skill numbers no longer meet, looking again from slot 1 after
// each, then tells the player's script: "UpdatePowers"(0, slot 3, slot 2, slot 1).
TESK_GAME_SCRIPT_METHOD(RecheckSPRequirements) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  // FailingSlot rescans from slot 0 after each free. A freed slot holds -1, which FailingSlot
  // passes over, so each slot is freed at most once and the loop ends.
  for (int32_t slot = FailingSlot(*game); slot >= 0; slot = FailingSlot(*game))
    FreeSlot(self, *game, static_cast<uint32_t>(slot));
  // Indices outside the table, such as 99 or -5, are turned into -1 so the event reports only real
  // powers or -1.
  for (EquippedPower& power : game->equippedPowers)
    if (!InTable(power.index)) power.index = -1;
  if (game->varno && game->vm) varno::scripting::ArgPopStack(game->varno, game->vm);
  RaisePlayerEvent(*game, u"UpdatePowers",
                   {0, game->equippedPowers[2].index, game->equippedPowers[1].index, game->equippedPowers[0].index});
  return kRTSuccess;
}

// Slots 1 to 3 take the powers of the three arguments; an index outside the table frees its slot.
TESK_GAME_SCRIPT_METHOD(UpdatePowersC) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  std::optional<int32_t> powers[kEquippedPowerCount];
  for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot) powers[slot] = read.Integer(slot);
  // All arguments are read before this check, so a refused call changes no slot.
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  for (uint32_t slot = 0; slot < kEquippedPowerCount; ++slot) {
    // An argument with no value reads as power 0.
    const int32_t power = powers[slot].value_or(0);
    game->equippedPowers[slot].index = InTable(power) ? power : -1;
  }
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
