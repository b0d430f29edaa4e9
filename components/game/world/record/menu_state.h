// What the front-end and menu screens keep in the game record beyond the screen modes: the save
// calls, the character screen's words, the local clock the save box's preset reads, the slot and
// origin words of the save screens, the perk swap screen's partner and mode, and the conversation
// and between-episodes words.
#pragma once

#include <cstdint>

#include "kivo/types.h"
#include "tesk/save_header_info.h"

namespace varno {
struct RTVarnoSymbol;
}  // namespace varno

namespace tesk::game {

struct GamePrivateData;

namespace gui {
class TeskPanel;
}  // namespace gui

// What keeps a slot's file from loading, as the load screen tells the player.
enum class SlotFault : uint32_t {
  kNone,     // a whole saved game of a version this game reads
  kMissing,  // nothing at the slot's path
  kDamaged,  // a file that is no whole saved game: cut short, changed or of another kind
  kNewer,    // a saved game of a version newer than this game reads
};

// The saved-game calls the screens make, by slot 0..9 (save_games.h has them; tests put their own
// in their place).
struct SaveCalls {
  RTSuccess (*ReadSaveHeader)(RTInstance game, int32_t slot, SaveHeaderInfo* info, uint32_t characterBlock);
  SlotFault (*CheckSlot)(RTInstance game, int32_t slot);
  RTSuccess (*LoadC)(RTInstance game, int32_t slot);
  RTSuccess (*SaveC)(RTInstance game, int32_t slot, const char16_t* description);
  RTSuccess (*DeleteSaveSlot)(RTInstance game, int32_t slot);
};

// The local date and time the save box is preset with.
struct LocalTime {
  int32_t year;  // e.g. 2003
  int32_t month;  // 1..12
  int32_t day;
  int32_t hour;
  int32_t minute;
};
using LocalTimeSource = LocalTime (*)();
// The system's local time.
LocalTime SystemLocalTime();

// The character screen's object as the menus see it: its preview panel and entry flag.
struct CharacterScreenState {
  gui::TeskPanel* previewPanel;  // the panel the preview draws into, or null
  uint32_t entryFlag;
};

// The perk swap screen's partner and mode, and the pending word that holds back the curbside and
// hint icons and the info screen's key until the screen opens.
struct PerkSwapState {
  varno::RTVarnoSymbol* partner;  // the other character's script object
  uint32_t receiveMode;           // 0: swap mode; 1: taking hands the partner's perks to the player
  uint32_t pending;
};

// The info screen's words: the page the next opening selects (-1: none; a new record says 0), the
// PDA and staff pages filled since it opened with their row words, and the player's "reqExp" at
// the last opening, and the power slot (0 to 2) whose list of powers is open.
struct InfoScreenState {
  int32_t openingTab;
  uint32_t pdaFilled;
  uint32_t pdaRow;
  uint32_t staffFilled;
  uint32_t staffRow;
  uint32_t requiredExp;
  uint32_t choosingSlot;
};

// The conversation menu's choice and the topics screen's staff row, and what the between-episodes
// screen was left by.
inline constexpr int32_t kNoConversationChoice = -99;
struct TalkState {
  int32_t conversationChoice;   // the code of the last conversation button; kNoConversationChoice: none
  int32_t topicsStaffIndex;     // the row last chosen in the topics screen's staff list
  uint32_t nextEpisode;         // the between-episodes screen was left with OK
  uint32_t saveFromEpisodeEnd;  // the between-episodes screen opened the save screen
};

struct MenuState {
  uint8_t saveReturnScreenMode;  // the save screen's own previous mode while a message covers it
  uint32_t handOff;              // one-shot: read and cleared by every press
  int32_t selectedSaveSlot;      // -1: none
  uint32_t saveOrigin;           // 0: the in-game menu opened the save screen
  SaveCalls saves;
  LocalTimeSource localTime;
  CharacterScreenState characterScreen;
  PerkSwapState perkSwap;
  InfoScreenState info;
  TalkState talk;
};

// The menu state of a new game record.
void InitMenuState(MenuState& menus);

}  // namespace tesk::game
