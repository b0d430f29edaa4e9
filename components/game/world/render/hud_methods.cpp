// The script's switches of the HUD: shown or hidden, the title text, and the minimap's level and
// entry flashes through the HUD hooks the minimap fills.
#include "game_context.h"
#include "game_methods.h"
#include "kivo/support/core_arrays.h"
#include "kivo/support/wide_string.h"

namespace tesk::game::method {

TESK_GAME_SCRIPT_METHOD(ShowHud) {
  GamePrivateData* game = RecordOf(self);
  if (game) game->hudHidden = NumberArgument(count, arguments, 0) == 0 ? 1 : 0;
  return kRTSuccess;
}

// A second title replaces the first: its text is freed.
TESK_GAME_SCRIPT_METHOD(DrawTitleText) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  game->titleX = NumberArgument(count, arguments, 0);
  game->titleY = NumberArgument(count, arguments, 1);
  game->titleCharWidth = static_cast<uint32_t>(NumberArgument(count, arguments, 2));
  game->titleCharHeight = static_cast<uint32_t>(NumberArgument(count, arguments, 3));
  kivo::FreeArray(game->titleText);
  kivo::WideStrDup(TextArgument(count, arguments, 4), &game->titleText);
  game->titleColor[0] = game->titleColor[1] = game->titleColor[2] = 1.0f;
  game->titleActive = 1;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(EndTitleText) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  kivo::FreeArray(game->titleText);
  game->titleActive = 0;
  return kRTSuccess;
}

// Levels 0 to 2; any other changes nothing.
TESK_GAME_SCRIPT_METHOD(SetMiniMapLevel) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const int32_t level = NumberArgument(count, arguments, 0);
  if (level >= 0 && level < 3 && game->hudHooks.SelectMiniMapLevel) game->hudHooks.SelectMiniMapLevel(self, level);
  return kRTSuccess;
}

// Arguments: the entry's name, the flash word. The result (also in the result cell): whether the
// entry exists; 0 while the minimap has no entries.
TESK_GAME_SCRIPT_METHOD(EnableMiniMapFlash) {
  if (result) result->value.number = 0;
  GamePrivateData* game = RecordOf(self);
  if (!game || !game->hudHooks.SetMiniMapEntryFlash) return kRTFailure;
  const RTSuccess found = game->hudHooks.SetMiniMapEntryFlash(
      self, TextArgument(count, arguments, 0), static_cast<uint32_t>(NumberArgument(count, arguments, 1)));
  if (result) result->value.number = static_cast<int32_t>(found);
  return found;
}

}  // namespace tesk::game::method
