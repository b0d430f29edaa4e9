// The info screen's text log: the newest line first.
#include "game_context.h"
#include "game_methods.h"
#include "hud_state.h"
#include "kivo/support/format.h"
#include "screen_controls.h"

namespace tesk::game {

// Prepends "first: second" to the info form's log list, which puts the newest line on top; with no
// game record or no list control the line is dropped and nothing is reported.
void AddLogLine(RTInstance self, const char16_t* first, const char16_t* second) {
  GamePrivateData* game = RecordOf(self);
  gui::TeskListBox* log = game ? Control<gui::TeskListBox>(game->forms.info, u"IN_TAB_LOG_LOG_LIST") : nullptr;
  if (log) log->PrependItem(kivo::Format(u"%s: %s", OrEmpty(first), OrEmpty(second)).c_str());
}

namespace method {

TESK_GAME_SCRIPT_METHOD(AddTextToLog) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* first = read.Text(0);
  const char16_t* second = read.Text(1);
  // Both texts are read before the refusal check, so a bad argument fails the call and logs
  // nothing.
  if (read.refused()) return kRTFailure;
  AddLogLine(self, first, second);
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
