// The screens the script opens: each sets the screen mode (an overlay first keeps the one below),
// mostly pauses the game and fills its form. The clicks on them close them.
#include "game_context.h"
#include "game_methods.h"
#include "menu_screens.h"
#include "screen_controls.h"
#include "topic_choices.h"

namespace tesk::game {

namespace {

// Sets the mode and optionally pauses, but does not touch previousScreenMode. An overlay that must
// return to the screen below, like OpenWarningScreen, saves the old mode before calling this.
void Open(RTInstance self, GamePrivateData& game, ScreenModeId mode, bool pause) {
  game.ScreenMode = mode;
  if (pause) method::PauseC(self);
}

// A missing button is skipped.
void ClearHighlight(const gui::TeskForm* form, const char16_t* name) {
  if (gui::TeskButton* button = Control<gui::TeskButton>(form, name)) button->SetHighlighted(0);
}

void SetCaption(const gui::TeskForm* form, const char16_t* name, const char16_t* caption) {
  if (gui::TeskButton* button = Control<gui::TeskButton>(form, name)) button->SetCaption(caption);
}

}  // namespace

// Turns off the lit topic and the like, dislike and person highlights. The person caption becomes
// a single space, the person, hot-topic and dropdown controls are enabled, and the staff list is
// hidden with nothing selected. The mode is switched last, without a pause.
void ResetTopicsScreen(GamePrivateData& game) {
  const gui::TeskForm* form = game.forms.topics;
  LightTopic(form, nullptr);
  for (const char16_t* name : {u"TM_LIKE_BUTTON", u"TM_DISLIKE_BUTTON", u"TM_PERSON"}) ClearHighlight(form, name);
  SetCaption(form, u"TM_PERSON", u" ");
  EnableControls(form, {u"TM_PERSON", u"TM_HOT_TOPICS_PANEL", u"TM_DROPDOWN"}, true);
  ShowPanel(form, u"TM_LISTBOX_PANEL", false);
  if (gui::TeskListBox* staff = Control<gui::TeskListBox>(form, u"TM_STAFFLIST")) staff->DeselectAll();
  game.ScreenMode = ScreenTopics;
}

namespace method {

// The game-over screen is not paused. The sound plays after the mode is switched.
TESK_GAME_SCRIPT_METHOD(OpenGameOverScreen) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  Open(self, *game, ScreenGameOver, false);
  PlayInterfaceSound(*game, u"INTERFACE_GAMEOVER");
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetGameOverReason) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* reason = read.Text(0);
  // The text is checked before the record, so bad arguments fail even when there is no game
  // record. With no record the call still succeeds and does nothing.
  if (read.refused()) return kRTFailure;
  if (GamePrivateData* game = RecordOf(self)) SetTextBox(game->forms.gameOver, u"GAME_OVER_TXT", reason);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(OpenHestlowFireScreen) {
  if (GamePrivateData* game = RecordOf(self)) Open(self, *game, ScreenFire, true);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(OpenBetweenEpScreen) {
  if (GamePrivateData* game = RecordOf(self)) OpenBetweenEpisodeScreenC(self, *game);
  return kRTSuccess;
}

// Changes no screen mode and does not pause. It sets the antidoteOpen flag and clears the
// highlight of all three cure buttons.
TESK_GAME_SCRIPT_METHOD(OpenAntidoteScreen) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  game->antidoteOpen = 1;
  for (const char16_t* cure : {u"VL_CURE_1", u"VL_CURE_2", u"VL_CURE_3"}) ClearHighlight(game->forms.antidote, cure);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(OpenGenericDialogScreen) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* text = read.Text(0);
  const char16_t* ok = read.Text(1);
  const char16_t* cancel = read.Text(2);
  // All three texts are read before anything changes, and a refused argument fails. The dialog is
  // switched to and paused before its text and captions are filled.
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  Open(self, *game, ScreenGenericDialog, true);
  SetTextBox(game->forms.generic, u"TEXT_BOX", text);
  SetCaption(game->forms.generic, u"OK", ok);
  SetCaption(game->forms.generic, u"CANCEL", cancel);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(OpenGenericOKScreen) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* text = read.Text(0);
  if (read.refused()) return kRTFailure;
  // The confirmation opener does the mode saving and pausing itself.
  if (GamePrivateData* game = RecordOf(self)) OpenConfirmationScreenC(self, *game, text);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(OpenTutorialContScreen) {
  if (GamePrivateData* game = RecordOf(self)) Open(self, *game, ScreenTutorialCont, true);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(OpenEpilogueScreen) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* text = read.Text(0);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  Open(self, *game, ScreenEpilogue, true);
  SetTextBox(game->forms.epilogue, u"TEXT_BOX", text);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(OpenWarningScreen) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* text = read.Text(0);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  SetTextBox(game->forms.warning, u"TEXT", text);
  // The mode is saved before Open replaces it, so closing the warning can return to the screen it
  // covered.
  game->previousScreenMode = game->ScreenMode;
  Open(self, *game, ScreenWarning, true);
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
