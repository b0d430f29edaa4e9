// MouseMove (game slot 0x28): every pointer move, through MouseMove's groups in order.
#include "game_methods.h"
#include "pointer_groups.h"
#include "pointer_shared.h"

namespace tesk::game {

namespace {

using Group = StepResult (*)(PointerMove& move);

// The groups run in this order. The first one that returns a value ends the move, so the world's
// camera handling runs only when every screen and HUD group has let the move go on.
constexpr Group kGroups[] = {
    PointerOverOptions,     PointerOverSpecials,    PointerOverPerkSwap,     PointerOverInfoScreen,
    PointerOverMenuIcons,   PointerOverPatientBar,  PointerOverHudPieces,    PointerOverActivePerks,
    PointerOverEdicts,      PointerOverHud,         PointerOverConversation, PointerInWorld,
};

}  // namespace

void SetCursor(const PointerMove& move, uint32_t cursor) { method::SetMouseCursorC(move.self, cursor); }

void TakeCursor(PointerMove& move, uint32_t cursor) {
  SetCursor(move, cursor);
  move.handled = true;
}

void ShowTip(PointerMove& move, int32_t x, int32_t y, const char16_t* text) {
  ShowToolTip(move.game, x, y, text, 1.0f, 0);
}

namespace method {

RTSuccess MouseMove(RTInstance self, uint32_t left, uint32_t right, int32_t x, int32_t y) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  // Unlike MouseClick, a library that has not started returns failure here, while loading still
  // returns success.
  if (game->library->loading) return kRTSuccess;
  if (!game->library->started) return kRTFailure;
  if (game->moviePlaying) return kRTSuccess;
  // The tool tip flag is cleared on every move, before any group runs.
  game->tooltipActive = 0;
  PointerMove move{self, *game, left != 0, right != 0, x, y, false};
  for (Group group : kGroups)
    if (const StepResult result = group(move)) return *result;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
