/*
 * Keeps the state that the pointer, wheel and key code share in the game record. The camera zoom
 * is stepped and optionally clamped. There is one tool tip, whose text is a heap copy held in
 * game.tooltipText. ShowToolTip compares the new text with the held copy before replacing it, so
 * an unchanged tip keeps its start time. EmptyToolTipText frees and nulls the copy, so the next
 * tip always restarts its delay.
 */
#include "pointer_shared.h"

#include "game_context.h"
#include "kivo/support/format.h"
#include "kivo/support/wide_string.h"

namespace tesk::game {

namespace {

// Size of the stack buffer, in char16_t units, that a tip's text is formatted into before it is
// duplicated.
constexpr uint32_t kToolTipUnits = 1024;

}  // namespace

void ZoomCamera(GamePrivateData& game, float step) {
  game.cameraZoom += step;
  if (!game.cameraZoomClamp) return;
  if (game.cameraZoom > game.cameraZoomMax) game.cameraZoom = game.cameraZoomMax;
  if (game.cameraZoom < game.cameraZoomMin) game.cameraZoom = game.cameraZoomMin;
}

void ShowToolTip(GamePrivateData& game, int32_t x, int32_t y, const char16_t* text, float delay, int32_t width) {
  game.tooltipActive = 1;
  game.tooltipWidth = width;
  game.tooltipX = x;
  game.tooltipY = y;
  // A null text is treated as the empty string, both for the comparison and for the stored copy.
  const char16_t* shown = text ? text : u"";
  if (!game.tooltipText || kivo::WideStrEqualNoCase(shown, game.tooltipText) != 0)
    game.tooltipStart = static_cast<float>(game.gameClock);
  game.tooltipDelay = delay;
  // The text is copied before the old copy is freed, so a caller passing game.tooltipText itself
  // still reads valid memory.
  char16_t copy[kToolTipUnits];
  kivo::FormatTo(copy, kToolTipUnits, u"%s", shown);
  EmptyToolTipText(game);
  kivo::WideStrDup(copy, &game.tooltipText);
}

void EmptyToolTipText(GamePrivateData& game) {
  Core().ArrayFree(nullptr, game.tooltipText);
  game.tooltipText = nullptr;
}

}  // namespace tesk::game
