// The click handlers of the conversation and staff screens the dispatcher's table names: the
// topics screen, the conversation menu, the antidote choice, picking staff, the staff management
// pages and the screen between episodes. Each takes a left press on its screen and ends the
// dispatch with its result.
#pragma once

#include "menu_screens.h"

namespace tesk::game {

RTSuccess ClickTopics(RTInstance self, GamePrivateData& game, const ClickPress& press);           // 28
RTSuccess ClickConversation(RTInstance self, GamePrivateData& game, const ClickPress& press);     // 22
RTSuccess ClickAntidote(RTInstance self, GamePrivateData& game, const ClickPress& press);         // antidote flag
RTSuccess ClickPickStaff(RTInstance self, GamePrivateData& game, const ClickPress& press);        // 14
RTSuccess ClickStaffManagement(RTInstance self, GamePrivateData& game, const ClickPress& press);  // 23 to 25
RTSuccess ClickBetweenEpisodes(RTInstance self, GamePrivateData& game, const ClickPress& press);  // 18

}  // namespace tesk::game
