// The script's music and ambience methods. Layers start and stop only through the fades.
#include <iterator>

#include "game_context.h"
#include "game_methods.h"
#include "kivo/audio/audio_service_calls.h"
#include "music.h"
#include "sound_effects.h"

namespace tesk::game::method {

namespace {

namespace source = kivo::audio_source;

// Every layer fades from where it stands towards its target over `duration` seconds from now.
void StartMusicFade(MusicState& music, const float (&targets)[kMusicLayers], float duration) {
  // All layers share one fade clock and one duration. Each layer's fadeFrom is its volume at this
  // moment, so a fade started in the middle of another carries on from wherever the layer stands.
  // No source is started or stopped here.
  music.fadeDuration = duration;
  music.fadeStart = AudioTime();
  for (uint32_t i = 0; i < kMusicLayers; ++i) {
    music.layers[i].fadeTarget = targets[i];
    music.layers[i].fadeFrom = music.layers[i].volume;
  }
}

}  // namespace

TESK_GAME_SCRIPT_METHOD(MusicSetSourceBuffer) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> index = read.Integer(0);
  const char16_t* sound = read.Text(1);
  if (read.refused()) return kRTFailure;
  // A missing layer index or sound name, or no game record, is not an error: the method succeeds
  // and changes nothing.
  if (!game || !index || !sound) return kRTSuccess;
  const int32_t layer = *index;
  if (layer < 0 || layer >= static_cast<int32_t>(kMusicLayers)) {
    Report(u"RTTeskGame::MusicSetSourceBuffer(): the layer index is outside 0 to 2; nothing changes.");
    return kRTSuccess;
  }
  RTInstance layerSource = game->music.layers[layer].source;
  uint32_t state = source::kStopped;
  // The source is stopped only when its state can be read and reads as playing; a source in any
  // other state is left as it is before its buffer is swapped.
  if (source::GetSourceState(layerSource, &state) && state == source::kPlaying) source::StopSource(layerSource);
  RTAudioBuffer* buffer = nullptr;
  // A name with no registration leaves the layer with its old buffer, even though a playing layer
  // has already been stopped above.
  if (!SFXGetBufferByName(*game, sound, &buffer)) {
    Report(u"RTTeskGame::MusicSetSourceBuffer(): Unable to find the buffer specified.");
    return kRTSuccess;
  }
  source::SetBuffer(layerSource, buffer);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(MusicTransition) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  // Holds three layer targets followed by the fade's duration. Any argument left out counts as 0,
  // so an omitted target fades that layer to silence.
  std::optional<float> values[kMusicLayers + 1];
  for (uint32_t i = 0; i < std::size(values); ++i) values[i] = read.Real(i);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  const float targets[kMusicLayers] = {values[0].value_or(0.0f), values[1].value_or(0.0f), values[2].value_or(0.0f)};
  StartMusicFade(game->music, targets, values[kMusicLayers].value_or(0.0f));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(MusicTransitionToSource) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> layers = read.Integer(0);
  const std::optional<float> layerVolume = read.Real(1);
  const std::optional<float> seconds = read.Real(2);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  // Bit i of the integer selects layer i. For example, 5 (binary 101) with volume 0.8 gives
  // targets 0.8, 0 and 0.8. A negative integer such as -1 sets every bit and so selects all
  // layers.
  const auto mask = static_cast<uint32_t>(layers.value_or(0));
  const float volume = layerVolume.value_or(0.0f);
  float targets[kMusicLayers] = {};
  for (uint32_t i = 0; i < kMusicLayers; ++i) targets[i] = mask & (1u << i) ? volume : 0.0f;
  StartMusicFade(game->music, targets, seconds.value_or(0.0f));
  return kRTSuccess;
}

// The layers start and stop through the fades alone.
TESK_GAME_SCRIPT_METHOD(MusicStart) { return kRTSuccess; }
TESK_GAME_SCRIPT_METHOD(MusicStop) { return kRTSuccess; }

TESK_GAME_SCRIPT_METHOD(MusicCanStop) {
  GamePrivateData* game = RecordOf(self);
  // Reports the silent flag as a number; with no record or no result cell, the cell is left as it
  // was.
  if (game && result) result->value.number = static_cast<int32_t>(game->music.silent);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(AmbientTransitionToBufferVarno) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* sound = read.Text(0);
  const std::optional<float> volume = read.Real(1);
  const std::optional<float> seconds = read.Real(2);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  // A missing sound name reaches AmbientTransitionToBuffer as null, and a missing volume or
  // seconds as 0; its own success or failure becomes the script's result number.
  const RTSuccess done = AmbientTransitionToBuffer(*game, sound, volume.value_or(0.0f), seconds.value_or(0.0f));
  if (result) result->value.number = static_cast<int32_t>(done);
  return kRTSuccess;
}

}  // namespace tesk::game::method
