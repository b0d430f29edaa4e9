// The two sides of the perk swap screen: whose perks a list box shows, the perks behind its rows,
// which of them are selected, the action buttons the selection enables and the script calls the
// actions make.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "form.h"
#include "game_record.h"
#include "list_box.h"

namespace tesk::game {

// Perks a character holds at most, in every check of the screen.
inline constexpr uint32_t kPerkCapacity = 4;

enum class PerkSide { kPlayer, kPartner };

const char16_t* SideListName(PerkSide side);
// The character whose perks the side shows, and the side's list box (null when the form lacks it).
ScriptObject SideOwner(const GamePrivateData& game, PerkSide side);
gui::TeskListBox* SideList(const GamePrivateData& game, PerkSide side);
// Clears the selection of the side's list box (nothing without one).
void DeselectSide(const GamePrivateData& game, PerkSide side);
// The number of perks of the side's "perkList", and the perk of row `row` (null beyond them).
uint32_t PerkCount(GamePrivateData& game, PerkSide side);
ScriptObject PerkAt(GamePrivateData& game, PerkSide side, uint32_t row);

// A selected perk: a selected row that is not an "empty" filler.
bool IsSelectedPerk(const gui::TeskListBoxItem* item);
// The selected perks among the list box's first `rows` rows (all rows by default); 0 without one.
uint32_t SelectedPerks(const gui::TeskListBox* list, uint32_t rows = UINT32_MAX);

// The controls an open hint panel makes inactive until its OK button.
inline constexpr std::initializer_list<const char16_t*> kHintBlockedControls = {u"PS_BUTTON_PANEL", u"PS_PLR_LIST",
                                                                              u"PS_PTR_LIST", u"PS_OK"};

// Greys (or un-greys) the named action buttons; all four at once.
void GreyActions(const gui::TeskForm* form, std::initializer_list<const char16_t*> names, bool greyed);
void GreyAllActions(const gui::TeskForm* form);

// Runs "CheckPerkSwap" on the partner with the player's and the partner's selected perks (two new
// script lists, in row order) and the player; the script answers through SetPerkSwapReaction.
void AskPerkSwap(GamePrivateData& game);
// Queues "OnSelectedPerk" on the player with the selected row indices of the side's list box and
// the side (0 the player's, 1 the partner's).
void TellSelectedPerks(GamePrivateData& game, PerkSide side);

}  // namespace tesk::game
