// The front-end and menu screens: the click handlers the dispatcher's table names (each takes a
// left press on its screen and returns the dispatcher's result), the openers the handlers and the
// script share, and the lists they fill.
#pragma once

#include <cstdint>
#include <string>

#include "game_record.h"
#include "kivo/support/format.h"

namespace tesk::game {

struct ClickPress {
  int32_t x;
  int32_t y;
};

// Handlers of the screens, by screen mode.
RTSuccess ClickGenericDialog(RTInstance self, GamePrivateData& game, const ClickPress& press);  // 20
RTSuccess ClickConfirmation(RTInstance self, GamePrivateData& game, const ClickPress& press);   // 21
RTSuccess ClickLoadScreen(RTInstance self, GamePrivateData& game, const ClickPress& press);     // 5
RTSuccess ClickSaveScreen(RTInstance self, GamePrivateData& game, const ClickPress& press);     // 6
RTSuccess ClickMainMenu(RTInstance self, GamePrivateData& game, const ClickPress& press);       // 3
RTSuccess ClickOptions(RTInstance self, GamePrivateData& game, const ClickPress& press);        // 8
RTSuccess ClickStartGame(RTInstance self, GamePrivateData& game, const ClickPress& press);      // 9
RTSuccess ClickCharacterCreation(RTInstance self, GamePrivateData& game, const ClickPress& press);  // 10
RTSuccess ClickGameMenu(RTInstance self, GamePrivateData& game, const ClickPress& press);       // 11
RTSuccess ClickSecurity(RTInstance self, GamePrivateData& game, const ClickPress& press);       // 2
RTSuccess ClickBBallSetup(RTInstance self, GamePrivateData& game, const ClickPress& press);     // 4
RTSuccess ClickCurbside(RTInstance self, GamePrivateData& game, const ClickPress& press);       // 13
// The actor menus, while open: a press that misses the menu closes it, resumes the game and is
// passed on (kPressPassedOn) to the later screens.
RTSuccess ClickDoctorMenu(RTInstance self, GamePrivateData& game, const ClickPress& press);
RTSuccess ClickPatientMenu(RTInstance self, GamePrivateData& game, const ClickPress& press);
// A handler's result for a press it leaves to the dispatcher's later rows.
inline constexpr RTSuccess kPressPassedOn = 2;

// Where shot position `location` (0..63) of the shot table lies in the world: through the hoop
// node's world matrix when there is one, else in the hoop's own frame.
RTFVector3D ShotWorldPosition(const GamePrivateData& game, uint32_t location);
// "SHOT_BOX" of the shot editor lists the current location's shots, bad, miss, made then great,
// each row's data its shot.
void ListBBallShots(const GamePrivateData& game);
RTSuccess ClickCheatPanel(RTInstance self, GamePrivateData& game, const ClickPress& press);     // 26: always 1

// The in-game menu's options, save and load entries made active (or inactive behind a question).
void EnableGameMenuEntries(const gui::TeskForm* form, bool enabled);

// Overlays the confirmation message: previous mode := mode, mode := 21, the game paused, the
// text in its "TEXT_BOX".
void OpenConfirmationScreenC(RTInstance self, GamePrivateData& game, const char16_t* text);
// The between-episodes screen, filled from the player's and the game's script objects; the edict
// list and the text log are emptied.
void OpenBetweenEpisodeScreenC(RTInstance self, GamePrivateData& game);
// A change of prestige between episodes as shown: "%+d%" below 100, whole levels from 100 on.
inline std::u16string PrestigeChangeText(int32_t change) {
  if (change < 100) return kivo::Format(u"%+d%%", change);
  const int32_t levels = change / 100;
  return kivo::Format(levels == 1 ? u"%d level" : u"%d levels", levels);
}
// The topics screen with nothing chosen; the mode becomes the topics screen's (no pause).
void ResetTopicsScreen(GamePrivateData& game);
// Opens the save screen over the current one with its slot list filled.
void OpenSaveScreenC(RTInstance self, GamePrivateData& game);
// Highlights the options' choices and sets its sliders from the host's options; a pair that
// already has a lit button keeps it.
void FillGameOptionsScreen(GamePrivateData& game);
// The pointer's move handed to the options form, whose focused slider follows it while the left
// button is down; the first slider that moved, of effects, master and music, applies its gain
// (the effects slider with a click sound at each step).
void DragOptionsSliders(GamePrivateData& game, int32_t x, int32_t y, bool left);
// Ten rows, slot N at row N: the save's name, "Damaged save" (or "Saved by a newer version") for a
// file that cannot be loaded, or "Empty"; each row's data says which (SlotContent). The save
// screen's name box is preset with the local date and time; the load screen offers Load.
void FillSaveSlotList(RTInstance self, GamePrivateData& game, bool load);
// The list and its screen the load screen (true) or the save screen uses.
void OpenLoadScreen(RTInstance self, GamePrivateData& game);

// The topics screen's "TM_STAFFLIST": a row for each name of the staff roster with its head render
// (32 x 32) when the actor component has one for the player's gender; rows 48 high, indented 32.
void FillStaffTopicList(GamePrivateData& game);
// Whether the staff member's "staffClass" is a nurse's (2); the pick-staff screen's nurses are the
// staff list's nurses.
bool IsNurse(GamePrivateData& game, ScriptObject member);
// A new 32 x 32 icon showing a head render's texture (inset to hide its edge), or null.
gui::TeskIcon* HeadPicture(uint32_t texture);

// The character creation screen's affinity score: base + (a - 100) * 3 / 4 + (b - 100) / 2 +
// (c - 100) / 4, each part truncated toward zero, at most 200.
constexpr int32_t AffinityScore(int32_t base, int32_t a, int32_t b, int32_t c) {
  const int32_t score = base + (a - 100) * 3 / 4 + (b - 100) / 2 + (c - 100) / 4;
  return score > 200 ? 200 : score;
}

}  // namespace tesk::game
