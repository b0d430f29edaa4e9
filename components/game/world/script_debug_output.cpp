// DebugOutput: a script's line for the debug output alone. A print also shows on the terminal; the
// script's frequent reports (every pass, every second) go here, where the log keeps them.
#include "game_context.h"
#include "game_methods.h"

namespace tesk::game::method {

TESK_GAME_SCRIPT_METHOD(DebugOutput) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* text = read.Text(0);
  if (!text) return kRTFailure;
  Core().DebugPrint(nullptr, text);
  return kRTSuccess;
}

}  // namespace tesk::game::method
