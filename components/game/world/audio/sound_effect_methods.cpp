// The script's sound-effect methods. A missing name, "" and "-1" (in any case) mean no sound: the
// method then leaves its result cell as it was. Volumes and durations are reals; a whole number
// is taken as that real.
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "sound_effects.h"

namespace tesk::game::method {

namespace {

// The argument's text when it names a sound, else null.
const char16_t* SoundName(ScriptArguments& read) {
  const char16_t* name = read.Text(0);
  return IsNoSoundName(name) ? nullptr : name;
}

// Whether the position lies within the area-of-interest radius of the player (on it counts);
// without a player there is nothing to measure from and every position is heard.
bool Audible(const GamePrivateData& game, const RTFVector3D& position) {
  if (!game.firstActor) return true;
  const auto& at = game.firstActor->Frame.m[3];
  const float dx = position.x - at[0];
  const float dy = position.y - at[1];
  const float dz = position.z - at[2];
  return !(game.tuning.aoiRadiusSquared < dx * dx + dy * dy + dz * dz);
}

}  // namespace

TESK_GAME_SCRIPT_METHOD(SFXAddBuffer) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* name = SoundName(read);
  const std::optional<int32_t> mode = read.Integer(1);
  if (read.refused()) return kRTFailure;
  if (!game || !name) return kRTSuccess;
  std::u16string path;
  result->value.number =
      SFXScriptPath(name, &path) && SFXAddBuffer(*game, name, path.c_str(), static_cast<uint32_t>(mode.value_or(0)))
          ? 1
          : 0;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SFXPlay) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* name = SoundName(read);
  const std::optional<float> volume = read.Real(1);
  const std::optional<int32_t> loop = read.Integer(2);
  if (read.refused()) return kRTFailure;
  if (!game || !name) return kRTSuccess;
  int32_t index = -1;
  PlaySoundByName(*game, name, volume.value_or(1.0f), static_cast<uint32_t>(loop.value_or(0)), &index);
  result->value.number = index;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SFXPlayAtPosition) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* name = SoundName(read);
  const std::optional<float> volume = read.Real(1);
  const RTFVector3D* at = read.Vector(2);
  const std::optional<int32_t> loop = read.Integer(3);
  if (read.refused()) return kRTFailure;
  if (!game || !name || !volume || !at) return kRTSuccess;
  const RTFVector3D position = *at;
  if (!Audible(*game, position)) {
    result->value.number = 0;
    return kRTSuccess;
  }
  int32_t index = -1;
  PlaySoundAtPosition(*game, name, *volume, position, static_cast<uint32_t>(loop.value_or(0)), &index);
  result->value.number = index;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SFXStop) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> index = read.Integer(0);
  const std::optional<float> seconds = read.Real(1);
  if (read.refused()) return kRTFailure;
  if (!game || !index || !seconds) return kRTSuccess;
  StopSound(*game, *index, *seconds);
  return kRTSuccess;
}

}  // namespace tesk::game::method
