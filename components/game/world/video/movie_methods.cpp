// The script's movie methods: PlayBink starts a movie over whatever plays, BinkPlaying tells
// whether one plays. Main and PresentStartup step the movie (video.h).
#include "game_methods.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "video.h"

namespace tesk::game::method {

namespace r = kivo::rasterizer;

RTSuccess PlayMovie(RTInstance self, const char16_t* name) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !video::VideoOpen(*game, name)) return kRTFailure;
  r::EnableTexturing(game->rasterizer, 1);
  r::SetClearMask(game->rasterizer, r::kClearColour | r::kClearDepth);
  r::EndScene(game->rasterizer);
  game->moviePlaying = 1;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(PlayBink) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* movie = read.Text(0);
  return read.refused() ? kRTFailure : PlayMovie(self, movie);
}

TESK_GAME_SCRIPT_METHOD(BinkPlaying) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !result) return kRTFailure;
  result->type = varno::kTypeNumber;
  result->value.number = static_cast<int32_t>(game->moviePlaying);
  return kRTSuccess;
}

// The step of a playing movie in a frame of Main or PresentStartup.
void StepMovie(GamePrivateData& game) {
  if (game.moviePlaying && !video::VideoUpdate()) game.moviePlaying = 0;
}

}  // namespace tesk::game::method
