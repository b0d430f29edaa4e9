// The conversation menu's presses: each gambit button tells the player's script its code
// ("OnConverseMenu" with the player and the code), the exit button closes the menu, the perks
// button opens the perk swap with the conversation partner and the topics button the topics
// screen. A dimmed button, or any gambit while the player's "bEnableConvoResponse" is off, does
// nothing.
#include "game_context.h"
#include "icon.h"
#include "perk_swap.h"
#include "screen_controls.h"
#include "talk_staff_clicks.h"

namespace tesk::game {

namespace {

struct Gambit {
  const char16_t* button;
  int32_t code;
};
constexpr int32_t kExitCode = 13;
constexpr Gambit kGambits[] = {{u"CONV_JOKE_BUT", 0},     {u"CONV_GOSSIP_BUT", 1},  {u"CONV_SOCIAL_BUT", 2},
                               {u"CONV_WEATHER_BUT", 3},  {u"CONV_CONFIDE_BUT", 4}, {u"CONV_SYMPATHY_BUT", 5},
                               {u"CONV_PRAISE_BUT", 6},   {u"CONV_KISS_BUT", 7},    {u"CONV_REBUKE_BUT", 8},
                               {u"CONV_WHINE_BUT", 9},    {u"CONV_DISLIKE_BUT", 12}};

// Whether the player's script takes gambits and the button is drawn at full colour (a dimmed one
// is unavailable).
bool Available(GamePrivateData& game, const gui::TeskIcon* button) {
  return NumberOrZero(game, game.playerObject, u"bEnableConvoResponse") != 0 &&
         (!button || gui::TeskIconGetColor(button).r == 1.0f);
}

int32_t GambitCode(const std::u16string& hit) {
  for (const Gambit& gambit : kGambits)
    if (Is(hit, gambit.button)) return gambit.code;
  return kNoConversationChoice;
}

}  // namespace

RTSuccess ClickConversation(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  gui::TeskForm* form = game.forms.conversationHud;
  const std::u16string hit = HitControl(form, press.x, press.y);
  if (hit.empty()) return kRTSuccess;
  gui::TeskIcon* button = Control<gui::TeskIcon>(form, hit.c_str());
  int32_t& choice = game.menus.talk.conversationChoice;
  choice = kNoConversationChoice;
  if (Is(hit, u"CONV_TOPICS_BUT")) {
    if (!Available(game, button)) return kRTSuccess;
    PlayInterfaceSound(game, u"INTERFACE_PERKS");
    ResetTopicsScreen(game);
    return kRTSuccess;
  }
  if (Is(hit, u"CONV_EXIT_BUT")) {
    if (NumberOrZero(game, game.gameObject, u"bGameNoPCConvoExit")) return kRTSuccess;
    choice = kExitCode;
    game.ScreenMode = ScreenWorld;
  } else if (Is(hit, u"CONV_PERKS_BUT")) {
    game.menus.perkSwap.partner = game.selectedActor;
    game.menus.perkSwap.receiveMode = 0;
    OpenPerkSwapScreen(self);
    return kRTSuccess;
  } else {
    choice = GambitCode(hit);
  }
  if (choice == kNoConversationChoice || (choice != kExitCode && !Available(game, button))) return kRTSuccess;
  if (button) button->StartPulse();
  if (choice != kExitCode) PlayInterfaceSound(game, u"INTERFACE_PERKS");
  RaisePlayerEvent(game, u"OnConverseMenu", {game.playerObject, choice});
  return kRTSuccess;
}

}  // namespace tesk::game
