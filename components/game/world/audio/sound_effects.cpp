/*
 * Manages a fixed bank of voices in game.sfxVoices, each owning one audio source, and a name
 * registry of buffers held both in a list, which owns the entries, and in a string hash table used
 * for lookup. PlaySound takes the lowest free voice (not cued and with a stopped source), binds
 * the named buffer and plays it, either listener-relative or at a world position. StopSound only
 * sets a timed fade; SFXUpdateFades moves each voice's volume along it and stops the source once
 * the volume falls to kSilent or below. After a load, RestoreVoice leaves voices stopped but cued,
 * and the next SFXUpdateFades starts them where they were saved. SFXStartup must run before any
 * voice is played, and SFXShutdown releases the sources and frees every registry entry.
 */
#include "sound_effects.h"

#include "game_context.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/audio/audio_service_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/interpolate.h"
#include "kivo/support/wide_string.h"

namespace tesk::game {

namespace {

namespace source = kivo::audio_source;

// The bucket count handed to the buffer name table when it is created.
constexpr uint32_t kBufferBuckets = 139;
// Bank and buffer paths are made in buffers of this many units, the terminator included; longer
// ones are refused, never cut.
constexpr size_t kPathUnits = 512;
// A voice whose finished fade leaves it at or below this volume has its source stopped.
constexpr float kSilent = 0.001f;

// The comparison is strict so that the terminator still fits: a path of at most 511 units passes.
bool FitsPath(const std::u16string& path) { return path.size() < kPathUnits; }

// The voice's source plays its buffer from the start at the volume.
void StartVoice(GamePrivateData& game, int32_t index, RTAudioBuffer* buffer, float volume, uint32_t loop,
                const RTFVector3D* position) {
  SfxVoice& voice = game.sfxVoices[index];
  voice.volume = volume;
  // With the target equal to the volume, SFXUpdateFades skips this voice until StopSound gives it
  // a fade.
  voice.fadeTarget = volume;
  voice.fadeDuration = 0.0f;
  const RTFVector3D atListener = {};
  source::SetBuffer(voice.source, buffer);
  // Without a position, the source is listener-relative at the origin, so it sounds at the
  // listener.
  source::SetRelative(voice.source, position ? 0 : 1);
  source::SetPosition(voice.source, position ? position : &atListener);
  // The stored voice volume stays unscaled; only the source sees it multiplied by sfxGain.
  source::SetVolume(voice.source, volume * game.sfxGain);
  source::SetLooping(voice.source, loop);
  source::Play(voice.source);
}

RTSuccess PlaySound(GamePrivateData& game, const char16_t* name, float volume, const RTFVector3D* position,
                    uint32_t loop, int32_t* index) {
  RTInstance free = nullptr;
  int32_t at = -1;
  RTAudioBuffer* buffer = nullptr;
  // Reports success even when no voice is free or the name is unknown, and leaves *index
  // untouched, so callers preset it to -1. The name is looked up only once a free voice has been
  // found.
  if (!FindFreeVoice(game, &free, &at) || !SFXGetBufferByName(game, name, &buffer)) return kRTSuccess;
  StartVoice(game, at, buffer, volume, loop, position);
  if (index) *index = at;
  return kRTSuccess;
}

// The voice's record as new (silent, no fade, nothing cued), its source kept.
void ClearVoice(SfxVoice& voice) {
  // The source handle survives the reset, so the voice keeps its audio source.
  const RTInstance kept = voice.source;
  voice = SfxVoice{};
  voice.source = kept;
}

// Frees the duplicated path and then the block from MemAlloc that SFXAddBuffer made.
void FreeEntry(SfxBufferEntry* entry) {
  Core().ArrayFree(nullptr, entry->path);
  Core().MemFree(nullptr, entry);
}

}  // namespace

// Now() times 0.001; for example, a Now() of 2500 gives 2.5.
float AudioTime() { return static_cast<float>(Now()) * 0.001f; }

RTSuccess SFXStartup(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  // The list and table are made only when absent, so a repeated startup keeps every earlier
  // registration.
  if (!game->sfxBufferList) kivo::ListCreate(&game->sfxBufferList);
  if (!game->sfxBufferTable) kivo::StrHashTableCreate(&game->sfxBufferTable, kBufferBuckets, nullptr);
  game->sfxGain = 1.0f;
  for (SfxVoice& voice : game->sfxVoices) {
    // A source is created only for a voice that has none. When creation fails, that handle is
    // cleared and startup fails, while voices earlier in the bank keep their sources.
    if (!voice.source &&
        (!Core().CreateInstanceByString(nullptr, source::kClassName, &voice.source, 0, 1) || !voice.source)) {
      voice.source = nullptr;
      Report(u"RTTeskGame::SFXStartup(): Unable to create audio source.");
      return kRTFailure;
    }
    // ClearVoice sets the volume to 0, so each source starts silent and listener-relative.
    ClearVoice(voice);
    source::SetRelative(voice.source, 1);
    source::SetVolume(voice.source, voice.volume);
  }
  const char16_t* root = game->dataRoot;
  const std::u16string bank = root ? kivo::Format(u"%saudio/tesk.bank", root) : u"c:/usr/brellin/audio/tesk.bank";
  const std::u16string folder = root ? kivo::Format(u"%saudio/", root) : u"c:/usr/brellin/audio/";
  // Only the bank path is checked: the folder path is a prefix of it and fits whenever the bank
  // path does. A root that is too long still returns success, with no bank loaded.
  if (!FitsPath(bank)) {
    Report(u"RTTeskGame::SFXStartup(): the data root is too long for the sound bank's path; no bank is loaded");
    return kRTSuccess;
  }
  kivo::audio_service::LoadBank(game->audioService, bank.c_str(), folder.c_str());
  return kRTSuccess;
}

RTSuccess SFXStopAll(GamePrivateData& game) {
  for (SfxVoice& voice : game.sfxVoices) {
    ClearVoice(voice);
    source::SetVolume(voice.source, 0.0f);
    source::StopSource(voice.source);
  }
  return kRTSuccess;
}

RTSuccess SFXAddBuffer(GamePrivateData& game, const char16_t* name, const char16_t* path, uint32_t mode) {
  if (!path || !name || !game.sfxBufferList || !game.sfxBufferTable) return kRTFailure;
  RTAudioBuffer* buffer = nullptr;
  if (!kivo::audio_service::GetBuffer(game.audioService, name, 0, mode, &buffer)) {
    const std::u16string message =
        kivo::Format(u"RTTeskGame::SFXAddBuffer(): Unable to get the buffer instance (%s).", name);
    // A message too long for a path buffer is cut to 511 units before it is reported.
    Report(FitsPath(message) ? message : message.substr(0, kPathUnits - 1));
    return kRTFailure;
  }
  void* block = nullptr;
  if (!Core().MemAlloc(nullptr, sizeof(SfxBufferEntry), &block, 1) || !block) return kRTFailure;
  auto* entry = static_cast<SfxBufferEntry*>(block);
  *entry = SfxBufferEntry{nullptr, buffer, mode};
  // On either failure the entry is freed before it reaches the table, so no lookup can find it.
  if (!kivo::WideStrDup(path, &entry->path) || !kivo::ListAppend(game.sfxBufferList, entry)) {
    FreeEntry(entry);
    return kRTFailure;
  }
  // The list keeps every registration, including earlier ones under the same name, until
  // SFXShutdown frees them.
  kivo::StrHashTableInsert(game.sfxBufferTable, name, entry);
  return kRTSuccess;
}

const SfxBufferEntry* SFXNewestEntry(GamePrivateData& game, const char16_t* name) {
  void* found = nullptr;
  // A null name, a missing table or an unknown name all give null.
  if (!name || !game.sfxBufferTable || !kivo::StrHashTableLookup(game.sfxBufferTable, name, &found)) return nullptr;
  return static_cast<const SfxBufferEntry*>(found);
}

bool SFXScriptPath(const char16_t* name, std::u16string* path) {
  *path = kivo::Format(u"Root:TeskAudio:%s", name);
  if (FitsPath(*path)) return true;
  Report(u"RTTeskGame::SFXAddBuffer(): the buffer name is too long for its path; nothing is registered");
  return false;
}

// A zero from the case-free compare counts as a match with "-1".
bool IsNoSoundName(const char16_t* name) { return !name || !*name || kivo::WideStrEqualNoCase(name, u"-1") == 0; }

RTSuccess SFXGetBufferByName(GamePrivateData& game, const char16_t* name, RTAudioBuffer** buffer) {
  const SfxBufferEntry* entry = SFXNewestEntry(game, name);
  if (!entry) {
    Report(kivo::Format(u"RTTeskGame::SFXGetBufferByName(): Unable to find the buffer (%s) in the hash table.", name));
    return kRTFailure;
  }
  *buffer = entry->buffer;
  return kRTSuccess;
}

RTSuccess FindFreeVoice(GamePrivateData& game, RTInstance* freeSource, int32_t* index) {
  for (uint32_t i = 0; i < kVoiceCount; ++i) {
    // The state is preset to playing, so a voice whose state cannot be read counts as taken. Cued
    // voices are skipped because they are stopped but waiting to start. The lowest free index
    // wins.
    uint32_t state = source::kPlaying;
    if (!game.sfxVoices[i].cued && source::GetSourceState(game.sfxVoices[i].source, &state) &&
        state == source::kStopped) {
      *freeSource = game.sfxVoices[i].source;
      *index = static_cast<int32_t>(i);
      return kRTSuccess;
    }
  }
  return kRTFailure;
}

RTSuccess PlaySoundByName(GamePrivateData& game, const char16_t* name, float volume, uint32_t loop, int32_t* index) {
  return PlaySound(game, name, volume, nullptr, loop, index);
}

RTSuccess PlaySoundAtPosition(GamePrivateData& game, const char16_t* name, float volume, const RTFVector3D& position,
                              uint32_t loop, int32_t* index) {
  return PlaySound(game, name, volume, &position, loop, index);
}

RTSuccess StopSound(GamePrivateData& game, int32_t index, float duration) {
  // Refuses -1 (what a failed play leaves in the index) and any other index outside the bank.
  if (index < 0 || index >= static_cast<int32_t>(kVoiceCount)) return kRTFailure;
  SfxVoice& voice = game.sfxVoices[index];
  // The fade starts at the current volume. A duration of 0 or less ends the fade at the next
  // update.
  voice.fadeStart = AudioTime();
  voice.fadeFrom = voice.volume;
  voice.fadeTarget = 0.0f;
  voice.fadeDuration = duration;
  return kRTSuccess;
}

RTSuccess SFXUpdateFades(GamePrivateData& game) {
  const float now = AudioTime();
  for (SfxVoice& voice : game.sfxVoices) {
    // Cued voices start before the fade step, so a restored voice sounds from the first update
    // after a load.
    StartCuedVoice(voice);
    if (voice.volume == voice.fadeTarget) continue;
    // A fade of no length (or a negative one) is over at once: no division by zero.
    const float t = voice.fadeDuration > 0.0f ? (now - voice.fadeStart) / voice.fadeDuration : 1.0f;
    if (t >= 1.0f) {
      voice.volume = voice.fadeTarget;
      source::SetVolume(voice.source, voice.volume * game.sfxGain);
      if (voice.volume <= kSilent) {
        source::StopSource(voice.source);
        voice.volume = 0.0f;
        // Snapping both values to 0 makes them equal, so later updates skip the voice.
        voice.fadeTarget = 0.0f;
      }
    } else {
      // The volume is clamped at 0 so that a fade never hands the source a negative volume.
      voice.volume = std::max(0.0f, kivo::Lerp(voice.fadeFrom, voice.fadeTarget, t));
      source::SetVolume(voice.source, voice.volume * game.sfxGain);
    }
  }
  return kRTSuccess;
}

void VoiceSavedState(const SfxVoice& voice, uint32_t* position, uint32_t* state) {
  // A cued voice's source is stopped, so its saved position and state are reported instead of the
  // source's own.
  if (voice.cued) {
    *position = voice.cuedPosition;
    *state = voice.cuedState;
    return;
  }
  *position = 0;
  *state = source::kStopped;
  // If a query fails, position 0 and the stopped state are reported.
  source::GetPlayPosition(voice.source, position);
  source::GetSourceState(voice.source, state);
}

void RestoreVoice(SfxVoice& voice, RTAudioBuffer* buffer, uint32_t position, uint32_t state) {
  // Stopping the source first means nothing sounds until StartCuedVoice plays it.
  source::StopSource(voice.source);
  source::SetBuffer(voice.source, buffer);
  source::SetPlayPosition(voice.source, position);
  // Any state other than stopped, paused included, makes the voice cued, so it will play.
  voice.cued = state != source::kStopped ? 1 : 0;
  voice.cuedPosition = position;
  voice.cuedState = state;
}

void StartCuedVoice(SfxVoice& voice) {
  if (!voice.cued) return;
  // The flag is cleared before play so that the voice starts only once.
  voice.cued = 0;
  source::SetPlayPosition(voice.source, voice.cuedPosition);
  source::Play(voice.source);
}

void SFXShutdown(GamePrivateData& game) {
  for (SfxVoice& voice : game.sfxVoices) Release(voice.source);
  kivo::StrHashTableDestroy(game.sfxBufferTable);
  game.sfxBufferTable = nullptr;
  // The list owns the entries; the table that pointed at them has already been destroyed.
  for (SfxBufferEntry* entry : kivo::ListItems<SfxBufferEntry>(game.sfxBufferList)) FreeEntry(entry);
  kivo::ListDestroy(game.sfxBufferList);
  game.sfxBufferList = nullptr;
}

}  // namespace tesk::game
