// The info screen ("MENU_INFO_SCREEN"): the opening, its click handler and the refills of its five
// pages: 0 objectives, 1 experience, 2 stats, 3 staff, 4 PDA. Each takes the game instance and
// returns 1.
#pragma once

#include <cstdint>
#include <string>

#include "game_methods.h"
#include "game_record.h"
#include "list_box.h"
#include "menu_screens.h"
#include "super_power_table.h"
#include "varno/scripting_calls.h"

namespace tesk::game {

inline constexpr uint32_t kInfoPageExperience = 1;
inline constexpr uint32_t kInfoPageStats = 2;
inline constexpr uint32_t kInfoPageStaff = 3;
inline constexpr uint32_t kInfoPagePda = 4;

// Opens the screen unless the player is hands-off: mode 15 (the previous mode kept when it already
// is 15, so that ENTER still closes), the page the script chose, every page refilled, the game
// paused.
RTSuccess OpenInfoScreenC(RTInstance game);
// A press on the open screen; 0 for a list press without a selected row and for a perk icon past
// the player's perks, else 1.
RTSuccess ExpScreenClick(RTInstance game, int32_t x, int32_t y);

// The experience page: stars, affinities, levels and bars from the player's script; the pending
// experience reloaded from "expSpecific".
RTSuccess RefreshExpScreen(RTInstance game);
// Each skill's arrow shows whether the unspent stars would reach its next level.
RTSuccess RefreshLevelUpArrows(RTInstance game);
// The stats page: perks, condition bars, skill levels, prestige, boosts and cliques.
RTSuccess RefreshStatsTab(RTInstance game);

// The objectives page: a row per edict with its time left or its outcome.
RTSuccess FillObjectivesList(RTInstance game);
// The PDA page: the doctors' untreated patients, each doctor's by severity, then the unassigned.
RTSuccess FillPdaList(RTInstance game);
RTSuccess AddPdaRow(RTInstance game, gui::TeskListBox* list, ScriptObject patient);
// Orders the script's own list by severity (highest first, equal ones kept in order, undiagnosed
// last), swapping the elements' values in place; the list goes to `sorted`.
RTSuccess SortPatientsBySeverity(RTInstance game, varno::scripting::List list, varno::scripting::List* sorted);
// The bed node's name as the PDA shows it ("No Bed" for an unknown one).
RTSuccess BedDisplayName(RTInstance game, const char16_t* bed, std::u16string* shown);
// The specialty's short name ("Cardio" .. "Ortho"); nothing written outside 0..5.
RTSuccess SpecialtyName(RTInstance game, int32_t specialty, std::u16string* name);
// The staff page: everyone but the player, doctors, nurses, techs, then security.
RTSuccess FillStaffList(RTInstance game);

// The item's panel becomes a copy of the template (its old one destroyed).
RTSuccess SetListItemPanel(gui::TeskListBoxItem* item, const gui::TeskPanel* templatePanel);
gui::TeskPanel* GetListItemPanel(const gui::TeskListBoxItem* item);
void SetListTopRow(gui::TeskListBox* list, int32_t row);
void SetListSelection(gui::TeskListBox* list, int32_t row);
// A new empty row carrying a copy of the template placed at (0, 0); its panel, or null when the
// row or the copy cannot be made.
gui::TeskPanel* AddPanelRow(gui::TeskListBox* list, const gui::TeskPanel* templatePanel);

namespace method {

TESK_GAME_SCRIPT_METHOD(OpenInfoScreen);
TESK_GAME_SCRIPT_METHOD(SetOpeningInfoTab);
TESK_GAME_SCRIPT_METHOD(ShowExpScreenHint);

}  // namespace method

}  // namespace tesk::game
