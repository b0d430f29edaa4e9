// The developer cheat panel ("MENU_CHEAT", screen mode 26): a tabbed form over the paused game that
// shows the player's skills, perks, experience and prestige and the staff's dispositions toward
// the player, writes changed values back into the game script and forces an episode's end, a lost
// scenario or refilled needs. Controls are found by name at each use; a missing control, script
// attribute or list element skips its step (a missing list element reads 0).
#pragma once

#include <cstdint>
#include <string>

#include "game_record.h"

namespace tesk::game {

// The C key's hook (debug keys, no screen open): mode 26, the game paused, page 0 shown and filled.
RTSuccess OpenCheatPanel(RTInstance game);
// The tab pages, each filled from the script: 0 skills, 1 perks (with the game's perk list), 2
// experience, 3 dispositions (with the staff list), then prestige.
RTSuccess FillCheatSkillsPage(RTInstance game);
RTSuccess FillCheatPerksPage(RTInstance game);
void FillCheatGamePerkList(RTInstance game);
RTSuccess FillCheatExperiencePage(RTInstance game);
RTSuccess FillCheatDispositionPage(RTInstance game);
RTSuccess FillCheatStaffList(RTInstance game);
RTSuccess FillCheatPrestige(RTInstance game);

// A left press while the panel is open; always 1.
RTSuccess HandleCheatPanelClick(RTInstance game, uint32_t x, uint32_t y);
// The perk page's presses: an arrow opens the game's perk list for its slot (1 to 4), a row picked
// goes into that slot's label, and the Set button writes the slots back.
void OpenCheatPerkList(RTInstance game, GamePrivateData& record, uint32_t slot);
void PickCheatPerk(RTInstance game, GamePrivateData& record, uint32_t unused);
void SetCheatPerks(RTInstance game, GamePrivateData& record, uint32_t unused);
// Writes the four perk slots back: the player's "perkList" emptied, then "SetPerkList" with the
// named game perks in slot order, then the perk slots of the HUD and the info screen redrawn.
void ApplyCheatPerks(RTInstance game);
// The first perk of the game's "GamePerks" whose "name" equals `name` (ASCII case ignored): 1 with
// it, or 0 with null.
RTSuccess FindGamePerkByName(RTInstance game, const char16_t* name, ScriptObject* perk);

// What the panel's pages share: the specialty order of the six skill and experience rows.
inline constexpr uint32_t kCheatSpecialties = 6;
struct CheatSpecialty {
  const char16_t* slider;
  const char16_t* skill;
  const char16_t* experience;
  const char16_t* up;
  const char16_t* down;
};
inline constexpr CheatSpecialty kCheatSpecialtyRows[kCheatSpecialties] = {
    {u"SK_CAR_SDR", u"SK_CAR", u"EXP_CAR", u"EXP_CAR_UP", u"EXP_CAR_DOWN"},
    {u"SK_TOX_SDR", u"SK_TOX", u"EXP_TOX", u"EXP_TOX_UP", u"EXP_TOX_DOWN"},
    {u"SK_NEU_SDR", u"SK_NEU", u"EXP_NEU", u"EXP_NEU_UP", u"EXP_NEU_DOWN"},
    {u"SK_GEN_SDR", u"SK_GEN", u"EXP_GEN", u"EXP_GEN_UP", u"EXP_GEN_DOWN"},
    {u"SK_PED_SDR", u"SK_PED", u"EXP_PED", u"EXP_PED_UP", u"EXP_PED_DOWN"},
    {u"SK_ORT_SDR", u"SK_ORT", u"EXP_ORT", u"EXP_ORT_UP", u"EXP_ORT_DOWN"},
};
inline constexpr uint32_t kCheatPerkSlots = 4;
// The arrows that open the perk list for slots 1 to 4 made active or inactive together.
void EnableCheatPerkArrows(const gui::TeskForm* form, bool enabled);

// The label's text as a number ("12.5" reads 12; no number, or no label, reads 0), and a number
// written into it with "%d".
int32_t CheatLabelNumber(const gui::TeskForm* form, const char16_t* label);
void SetCheatLabelNumber(const gui::TeskForm* form, const char16_t* label, int32_t number);
// The perk slot's label: "PERK_LBL_1" to "PERK_LBL_4".
std::u16string PerkSlotLabel(uint32_t slot);

}  // namespace tesk::game
