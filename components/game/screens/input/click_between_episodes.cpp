// The screen between two episodes: OK resumes the game in the world, fades its music out and asks
// the game's script for the next episode ("DoNextEpisode"); Save opens the save screen over it.
// The press ends here, so the world behind never sees the OK that closed the screen.
#include "game_context.h"
#include "game_methods.h"
#include "screen_controls.h"
#include "sound_effects.h"
#include "talk_staff_clicks.h"

namespace tesk::game {

RTSuccess ClickBetweenEpisodes(RTInstance self, GamePrivateData& game, const ClickPress& press) {
  constexpr float kMusicFadeSeconds = 2.0f;
  const std::u16string hit = HitControl(game.forms.betweenEpisodes, press.x, press.y);
  if (Is(hit, u"OK_BUTTON")) {
    method::UnPauseC(self);
    game.ScreenMode = ScreenWorld;
    game.menus.talk.nextEpisode = 1;
    StopSound(game, game.endingMusicSource, kMusicFadeSeconds);
    RaiseGameEvent(game, u"DoNextEpisode");
  } else if (Is(hit, u"SAVE_BUTTON")) {
    game.menus.talk.saveFromEpisodeEnd = 1;
    OpenSaveScreenC(self, game);
  }
  return kRTSuccess;
}

}  // namespace tesk::game
