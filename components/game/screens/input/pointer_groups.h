// MouseMove's steps, one function per group, in the order MouseMove runs them. A group either
// ends the move with its result or lets it go on (kGoOn); `handled` keeps the later groups from
// choosing the cursor again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game_record.h"
#include "pointer_shared.h"

namespace tesk::game {

struct PointerMove {
  RTInstance self;
  GamePrivateData& game;
  bool left;
  bool right;
  int32_t x;
  int32_t y;
  bool handled;
};

using StepResult = std::optional<RTSuccess>;
inline constexpr StepResult kGoOn = std::nullopt;

// The cursors MouseMove chooses (SetMouseCursorC).
inline constexpr uint32_t kArrowCursor = static_cast<uint32_t>(-2);
inline constexpr uint32_t kTargetCursor = 101;
inline constexpr uint32_t kHandsOffCursor = 106;
void SetCursor(const PointerMove& move, uint32_t cursor);
// The cursor the step chose, and the move marked handled.
void TakeCursor(PointerMove& move, uint32_t cursor);

// A tool tip at the pixel with the tool tip's default delay (1.0) and no width word.
void ShowTip(PointerMove& move, int32_t x, int32_t y, const char16_t* text);
// The text of a timed item's tip: "%s \n Expires at: %d:%02d%s" (12-hour clock, "am"/"pm") or
// "%s \n Expires at: %d:%02d" (24-hour clock), the time of the game seconds (x 2.0 on the clock).
std::u16string ExpiresAtTip(const GamePrivateData& game, const char16_t* name, float gameSeconds);

// The screens (mode 8 options, 16 specials, 17 perk swap, 15 info, 3 / 9 / 11 the icon menus).
StepResult PointerOverOptions(PointerMove& move);
StepResult PointerOverSpecials(PointerMove& move);
StepResult PointerOverPerkSwap(PointerMove& move);
StepResult PointerOverInfoScreen(PointerMove& move);
StepResult PointerOverMenuIcons(PointerMove& move);
// The patient and newbie bar (not while paused).
StepResult PointerOverPatientBar(PointerMove& move);
// In the world's screen, the arrow over whatever takes a press there before the world (the HUD's
// controls, panel and areas, the patient strips' slots): no cursor of the world's shows through
// them.
StepResult PointerOverHudPieces(PointerMove& move);
// The active perks' icons and the edict rows.
StepResult PointerOverActivePerks(PointerMove& move);
StepResult PointerOverEdicts(PointerMove& move);
// The HUD of the world's screen (mode 0) and the conversation's (mode 22).
StepResult PointerOverHud(PointerMove& move);
StepResult PointerOverConversation(PointerMove& move);
// The camera: edge rotation, the actor or prop under the pointer, and the right-drag zoom.
StepResult PointerInWorld(PointerMove& move);

}  // namespace tesk::game
