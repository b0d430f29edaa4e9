// The perk swap screen: the player's perks beside those of a partner, each side a list box of up to
// four rows. The screen selects and asks; the game script decides a swap ("CheckPerkSwap" answers
// through SetPerkSwapReaction) and carries out giving, taking and dropping. Swap mode comes from
// the doctor menu or StartPerkSwap, receive mode (taking hands the partner's perks straight to the
// player) from StartRecievePerk. The game is paused while the screen is open.
#pragma once

#include <cstdint>

#include "game_methods.h"

namespace tesk::game {

// Opens the screen for the partner and mode stored in the record: 1, or 0 when it is already open
// (nothing changes then).
RTSuccess OpenPerkSwapScreen(RTInstance self);
// A press on the open screen at the pixel: 0 when an action was refused, else 1.
RTSuccess HandlePerkSwapClick(RTInstance self, int32_t x, int32_t y);
// Tells the script ("OnPerkSwapRefresh") and refills both list boxes from the characters'
// "perkList"s, "empty" rows making up four. 1.
RTSuccess RefreshPerkSwapLists(RTInstance self);

namespace method {

TESK_GAME_SCRIPT_METHOD(StartPerkSwap);
TESK_GAME_SCRIPT_METHOD(StartRecievePerk);
TESK_GAME_SCRIPT_METHOD(GetPerkSwapPartner);
TESK_GAME_SCRIPT_METHOD(SetPerkSwapReaction);
TESK_GAME_SCRIPT_METHOD(SetPendingPerkSwapMode);
TESK_GAME_SCRIPT_METHOD(ShowPerkSwapHint);
TESK_GAME_SCRIPT_METHOD(ShowPerkSwapHint2);

}  // namespace method

}  // namespace tesk::game
