// The script's switches of the HUD: shown or hidden, the title text, and the minimap's level and
// entry flashes through the HUD hooks the minimap fills.
#include <iterator>

#include "game_context.h"
#include "game_methods.h"
#include "kivo/support/core_arrays.h"
#include "kivo/support/wide_string.h"

namespace tesk::game::method {

TESK_GAME_SCRIPT_METHOD(ShowHud) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> shown = read.Integer(0);
  if (read.refused()) return kRTFailure;
  if (game) game->hudHidden = shown.value_or(0) == 0 ? 1 : 0;
  return kRTSuccess;
}

// A second title replaces the first: its text is freed.
TESK_GAME_SCRIPT_METHOD(DrawTitleText) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  std::optional<int32_t> numbers[4];
  for (uint32_t i = 0; i < std::size(numbers); ++i) numbers[i] = read.Integer(i);
  const char16_t* text = read.Text(4);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  game->titleX = numbers[0].value_or(0);
  game->titleY = numbers[1].value_or(0);
  game->titleCharWidth = static_cast<uint32_t>(numbers[2].value_or(0));
  game->titleCharHeight = static_cast<uint32_t>(numbers[3].value_or(0));
  kivo::FreeArray(game->titleText);
  kivo::WideStrDup(text, &game->titleText);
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
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> floor = read.Integer(0);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  const int32_t level = floor.value_or(0);
  if (level >= 0 && level < 3 && game->hudHooks.SelectMiniMapLevel) game->hudHooks.SelectMiniMapLevel(self, level);
  return kRTSuccess;
}

// Arguments: the entry's name, the flash word. The result (also in the result cell): whether the
// entry exists; 0 while the minimap has no entries.
TESK_GAME_SCRIPT_METHOD(EnableMiniMapFlash) {
  if (result) result->value.number = 0;
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* entry = read.Text(0);
  const std::optional<int32_t> flash = read.Integer(1);
  if (!game || read.refused() || !game->hudHooks.SetMiniMapEntryFlash) return kRTFailure;
  const RTSuccess found = game->hudHooks.SetMiniMapEntryFlash(self, entry, static_cast<uint32_t>(flash.value_or(0)));
  if (result) result->value.number = static_cast<int32_t>(found);
  return found;
}

}  // namespace tesk::game::method
