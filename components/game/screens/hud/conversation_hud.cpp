// The conversation HUD: the disposition meter's value, the thirteen topic buttons' fade and the
// capture-dog panel.
#include "disposition_sector.h"
#include "form_drawing.h"
#include "game_context.h"
#include "game_methods.h"
#include "hud_state.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

// Script dispositions are accepted from -399 to 399.
constexpr int32_t kDispositionLimit = 399;
constexpr gui::Colour kFaded = {0.5f, 0.5f, 0.5f, 0.0f};
constexpr gui::Colour kFull = {1.0f, 1.0f, 1.0f, 0.0f};
constexpr const char16_t* kButtons[] = {
    u"CONV_CONFIDE_BUT", u"CONV_WHINE_BUT",   u"CONV_GOSSIP_BUT", u"CONV_PERKS_BUT",    u"CONV_REBUKE_BUT",
    u"CONV_PRAISE_BUT",  u"CONV_DISLIKE_BUT", u"CONV_JOKE_BUT",   u"CONV_WEATHER_BUT",  u"CONV_TOPICS_BUT",
    u"CONV_KISS_BUT",    u"CONV_SYMPATHY_BUT", u"CONV_SOCIAL_BUT"};

}  // namespace

// Previous and current get the same value, so no change is seen and no sound plays; a value of 399
// or more leaves the shown value as it was.
void SetDispositionC(GamePrivateData& game, int32_t value) {
  game.PrevDisposition = game.Disposition = value;
  if (value < kDispositionLimit) game.DispositionShown = DispositionTarget(value);
}

// Buttons missing from the form are skipped.
void SetupConversationButtons(GamePrivateData& game, bool fade) {
  for (const char16_t* name : kButtons)
    if (gui::TeskIcon* button = Control<gui::TeskIcon>(game.forms.conversationHud, name))
      gui::TeskIconSetColor(button, fade ? kFaded : kFull);
}

namespace method {

TESK_GAME_SCRIPT_METHOD(SetDisposition) {
  GamePrivateData* game = RecordOf(self);
  const std::optional<int32_t> disposition = Arguments(__func__, count, arguments).Integer(0);
  // A missing argument fails; a missing game record succeeds and changes nothing.
  if (!disposition) return kRTFailure;
  if (!game) return kRTSuccess;
  const int32_t value = *disposition;
  // An unchanged value, or one outside -399 to 399, is dropped silently, with no sound.
  if (value == game->Disposition || value < -kDispositionLimit || value > kDispositionLimit) return kRTSuccess;
  // Going from 50 to 120 plays the popup sound; going from 50 to -10 plays the stop sound.
  const bool rose = value > game->Disposition;
  game->PrevDisposition = game->Disposition;
  game->Disposition = value;
  PlayInterfaceSound(*game, rose ? u"INTERFACE_CONV_POPUP" : u"INTERFACE_CONV_STOP");
  return kRTSuccess;
}

// Unlike SetDisposition, there is no range check and no sound here.
TESK_GAME_SCRIPT_METHOD(SetInitialDisposition) {
  const std::optional<int32_t> disposition = Arguments(__func__, count, arguments).Integer(0);
  if (!disposition) return kRTFailure;
  if (GamePrivateData* game = RecordOf(self)) SetDispositionC(*game, *disposition);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(FadeConversationHUD) {
  const std::optional<int32_t> faded = Arguments(__func__, count, arguments).Integer(0);
  if (!faded) return kRTFailure;
  // Any non-zero argument greys the buttons to half brightness; 0 restores full white.
  if (GamePrivateData* game = RecordOf(self)) SetupConversationButtons(*game, *faded != 0);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ShowCaptureDogPanel) {
  // Only the flag is set here; nothing is drawn.
  if (GamePrivateData* game = RecordOf(self)) game->captureDogPanel = 1;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(HideCaptureDogPanel) {
  if (GamePrivateData* game = RecordOf(self)) game->captureDogPanel = 0;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
