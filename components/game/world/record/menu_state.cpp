/*
 * Fills a new record's menu state with the system clock as its time source.
 */
#include "menu_state.h"

#include <ctime>

#include "save_games.h"

namespace tesk::game {

LocalTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so tm_year 103 with tm_mon 0 gives year
  // 2003, month 1.
  return LocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

void InitMenuState(MenuState& menus) {
  menus.selectedSaveSlot = -1;
  menus.saves = SavedGameCalls();
  menus.localTime = SystemLocalTime;
  menus.talk.conversationChoice = kNoConversationChoice;
}

}  // namespace tesk::game
