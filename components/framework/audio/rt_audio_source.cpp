// RTAudioSource: one voice of the game's sound over OpenAL (see audio_service_calls.h). Its OpenAL
// source is made on first use, in the context that the audio service made current; before the
// service has opened its device every call fails.
//
// Its level is its volume times the listener gain the service hands it, or its SetGain level once
// it has one (the speech source). Mode 128 puts an EFX low-pass (high frequencies at a quarter) on
// the direct path.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include "audio_buffer.h"
#include "audio_source_state.h"
#include "kivo/support/component_kit.h"

namespace {

using namespace kivo;
namespace slot = kivo::audio_source;
using slot::SourceState;

// The SourceState kept in the instance's state word; every caller treats null as failure.
SourceState* StateOf(RTInstance self) { return StateIn<SourceState>(self, slot::kStateWord); }

// EFX entry points, looked up once from the driver.
struct Efx {
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
  // EFX is used only when all four entry points were found.
  bool present() const { return genFilters && deleteFilters && filteri && filterf; }
};
const Efx& EfxCalls() {
  // A function-local static, so the lookups run on the first call only and later calls share them.
  static const Efx efx = {
      reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters")),
      reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters")),
      reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri")),
      reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf")),
  };
  return efx;
}

RTSuccess Construct(RTInstance self) {
  // Only the state is made here; the OpenAL source waits for Source, because a context may not be
  // current yet.
  return MakeState<SourceState>(self, slot::kStateWord) ? kRTSuccess : kRTFailure;
}

RTSuccess Destroy(RTInstance self) {
  SourceState* state = StateOf(self);
  // OpenAL objects are deleted only when the source was made and a context is current; the state
  // is ended either way.
  if (state && state->made && alcGetCurrentContext()) {
    alDeleteSources(1, &state->source);
    if (state->filter) EfxCalls().deleteFilters(1, &state->filter);
    // The source is deleted first, which releases its queue, so every stream buffer, queued or
    // spare, can then be deleted.
    if (!state->streamBuffers.empty())
      alDeleteBuffers(static_cast<ALsizei>(state->streamBuffers.size()), state->streamBuffers.data());
  }
  EndState<SourceState>(self, slot::kStateWord);
  return kRTSuccess;
}

// Raising AL_MAX_GAIN above its default of 1 lets levels above 1 be heard. Volume 2 with listener
// gain 1 sends AL_GAIN 2, where the default would clamp it to 1.
constexpr ALfloat kMaxGain = 16.0f;  // OpenAL Soft's own ceiling of a source's gain
constexpr ALfloat kMuffledGainHF = 0.25f;

// The instance's OpenAL source, made now when it has none; null without a current context.
const ALuint* Source(RTInstance self) {
  SourceState* state = StateOf(self);
  if (!state || !alcGetCurrentContext()) return nullptr;
  if (!state->made) {
    // Clearing the flag first keeps an earlier call's error from reading as a failed alGenSources.
    // On failure made stays false, and the next call tries again.
    alGetError();
    alGenSources(1, &state->source);
    state->made = alGetError() == AL_NO_ERROR;
    if (state->made) alSourcef(state->source, AL_MAX_GAIN, kMaxGain);
  }
  return state->made ? &state->source : nullptr;
}

// The state with its OpenAL source made, or null; OpenAL's error flag is cleared for the call.
SourceState* Ready(RTInstance self) {
  if (!Source(self)) return nullptr;
  // Cleared so that the alGetError at the end of each caller reports only that call's own steps.
  alGetError();
  return StateOf(self);
}

void ApplyLevel(const SourceState& state) {
  // For example, volume 0.5 and listener gain 0.8 give 0.4. After SetGain(1.2) the level is 1.2
  // whatever the other two are, since nothing clears hasGain.
  alSourcef(state.source, AL_GAIN, state.hasGain ? state.gain : state.volume * state.listenerGain);
}

// The low-pass of the muffled mode, made on its first use; 0 when EFX is missing.
ALuint MuffleFilter(SourceState& state) {
  const Efx& efx = EfxCalls();
  // The filter is cached in the state and reused; a failed alGenFilters leaves it 0, so the next
  // ApplyMode tries again.
  if (state.filter || !efx.present()) return state.filter;
  alGetError();
  efx.genFilters(1, &state.filter);
  if (alGetError() != AL_NO_ERROR) return state.filter = 0;
  efx.filteri(state.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  // A low-pass gain of 1 leaves the low band whole, so only the high band drops to a quarter.
  efx.filterf(state.filter, AL_LOWPASS_GAIN, 1.0f);
  efx.filterf(state.filter, AL_LOWPASS_GAINHF, kMuffledGainHF);
  return state.filter;
}

ALint StateOfSource(ALuint source) {
  // Starts as AL_STOPPED, which every caller reads as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// Detaches whatever the stopped source holds: its buffer or its queue, whose buffers are free again.
void DetachAll(SourceState& state) {
  alSourcei(state.source, AL_BUFFER, 0);
  // Once the queue is detached, every stream buffer is free, so the spare list becomes a copy of
  // them all.
  state.spareBuffers = state.streamBuffers;
}

RTSuccess Play(RTInstance self) {
  const ALuint* source = Source(self);
  if (!source) return kRTFailure;
  alSourcePlay(*source);
  // Success needs the source to report AL_PLAYING right after alSourcePlay.
  return StateOfSource(*source) == AL_PLAYING ? kRTSuccess : kRTFailure;
}

RTSuccess StopSource(RTInstance self) {
  const ALuint* source = Source(self);
  if (!source) return kRTFailure;
  alSourceStop(*source);
  SourceState* state = StateOf(self);
  // Once the source has made stream buffers, stopping also detaches what it holds, so the queue is
  // dropped and its buffers become spare.
  if (!state->streamBuffers.empty()) DetachAll(*state);
  return kRTSuccess;
}

RTSuccess PauseSource(RTInstance self) {
  const ALuint* source = Source(self);
  if (!source) return kRTFailure;
  alSourcePause(*source);
  return kRTSuccess;
}

RTSuccess GetSourceState(RTInstance self, uint32_t* state) {
  if (!state) return kRTFailure;
  *state = slot::kStopped;
  const ALuint* source = Source(self);
  if (!source) return kRTFailure;
  switch (StateOfSource(*source)) {
    case AL_PLAYING:
      *state = slot::kPlaying;
      break;
    case AL_PAUSED:
      *state = slot::kPaused;
      break;
    // AL_INITIAL and AL_STOPPED both end here and stay kStopped.
    default:
      break;
  }
  return kRTSuccess;
}

RTSuccess SetBuffer(RTInstance self, RTAudioBuffer* buffer) {
  SourceState* state = Ready(self);
  if (!state) return kRTFailure;
  alSourceStop(state->source);  // OpenAL changes no buffer of a playing or paused source
  // This also drops a stream queue, leaving every stream buffer spare.
  DetachAll(*state);
  alSourcei(state->source, AL_BUFFER, buffer ? static_cast<ALint>(buffer->name) : 0);
  // The direct filter is cleared so the new buffer plays untreated, while mode keeps its value for
  // the next ApplyMode.
  alSourcei(state->source, AL_DIRECT_FILTER, AL_FILTER_NULL);
  state->buffer = buffer;
  // One check covers every step above, since Ready cleared the flag.
  return alGetError() == AL_NO_ERROR ? kRTSuccess : kRTFailure;
}

RTSuccess GetBuffer(RTInstance self, RTAudioBuffer** buffer) {
  // Reads only the state, so it needs no OpenAL source or current context.
  SourceState* state = StateOf(self);
  if (!state || !buffer) return kRTFailure;
  *buffer = state->buffer;
  return kRTSuccess;
}

RTSuccess SetLooping(RTInstance self, uint32_t looping) {
  const ALuint* source = Source(self);
  if (!source) return kRTFailure;
  alSourcei(*source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  return kRTSuccess;
}

RTSuccess SetRelative(RTInstance self, uint32_t relative) {
  const ALuint* source = Source(self);
  if (!source) return kRTFailure;
  alSourcei(*source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
  return kRTSuccess;
}

RTSuccess SetVolume(RTInstance self, float volume) {
  SourceState* state = Ready(self);
  if (!state) return kRTFailure;
  state->volume = volume;
  ApplyLevel(*state);
  return alGetError() == AL_NO_ERROR ? kRTSuccess : kRTFailure;
}

RTSuccess SetGain(RTInstance self, float gain) {
  SourceState* state = Ready(self);
  if (!state) return kRTFailure;
  state->gain = gain;
  state->hasGain = true;
  ApplyLevel(*state);
  return alGetError() == AL_NO_ERROR ? kRTSuccess : kRTFailure;
}

RTSuccess SetListenerGain(RTInstance self, float gain) {
  SourceState* state = Ready(self);
  if (!state) return kRTFailure;
  state->listenerGain = gain;
  ApplyLevel(*state);
  return alGetError() == AL_NO_ERROR ? kRTSuccess : kRTFailure;
}

RTSuccess SetPosition(RTInstance self, const RTFVector3D* position) {
  const ALuint* source = Source(self);
  if (!source || !position) return kRTFailure;
  alSource3f(*source, AL_POSITION, position->x, position->y, position->z);
  return kRTSuccess;
}

RTSuccess SetMode(RTInstance self, uint32_t mode) {
  // Only stored; nothing changes in OpenAL until ApplyMode, so this needs no source.
  SourceState* state = StateOf(self);
  if (!state) return kRTFailure;
  state->mode = mode;
  return kRTSuccess;
}

RTSuccess ApplyMode(RTInstance self) {
  SourceState* state = Ready(self);
  if (!state) return kRTFailure;
  const ALuint filter = state->mode == slot::kModeMuffled ? MuffleFilter(*state) : 0;
  // In the muffled mode with no filter (EFX missing or creation failed), the call fails and leaves
  // the direct filter as it was.
  if (state->mode == slot::kModeMuffled && !filter) return kRTFailure;
  alSourcei(state->source, AL_DIRECT_FILTER, filter ? static_cast<ALint>(filter) : AL_FILTER_NULL);
  return alGetError() == AL_NO_ERROR ? kRTSuccess : kRTFailure;
}

RTSuccess GetPlayPosition(RTInstance self, uint32_t* frame) {
  const ALuint* source = Source(self);
  if (!source || !frame) return kRTFailure;
  ALint offset = 0;
  alGetSourcei(*source, AL_SAMPLE_OFFSET, &offset);
  *frame = offset > 0 ? static_cast<uint32_t>(offset) : 0;
  return kRTSuccess;
}

RTSuccess SetPlayPosition(RTInstance self, uint32_t frame) {
  const ALuint* source = Source(self);
  if (!source) return kRTFailure;
  // Source clears the flag only when it makes the source, so it is cleared here before the set is
  // checked.
  alGetError();
  alSourcei(*source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
  return alGetError() == AL_NO_ERROR ? kRTSuccess : kRTFailure;
}

// A buffer for the queue: one the source has played, else a new one (0 when none can be made).
ALuint FreeStreamBuffer(SourceState& state) {
  ALint processed = 0;
  alGetSourcei(state.source, AL_BUFFERS_PROCESSED, &processed);
  // Buffers the source has finished are unqueued one at a time into the spare list; the last spare
  // is then reused.
  for (; processed > 0; --processed) {
    ALuint done = 0;
    alSourceUnqueueBuffers(state.source, 1, &done);
    state.spareBuffers.push_back(done);
  }
  if (!state.spareBuffers.empty()) {
    const ALuint name = state.spareBuffers.back();
    state.spareBuffers.pop_back();
    return name;
  }
  ALuint made = 0;
  alGenBuffers(1, &made);
  // On failure the 0 makes QueueSamples fail; a new buffer is recorded in streamBuffers, which
  // Destroy deletes.
  if (alGetError() != AL_NO_ERROR) return 0;
  state.streamBuffers.push_back(made);
  return made;
}

RTSuccess QueueSamples(RTInstance self, const int16_t* samples, uint32_t frames, uint32_t channels, uint32_t rate) {
  // The last check keeps frames * channels * 2 within ALsizei; for stereo that allows at most
  // 536870911 frames (INT32_MAX / 4).
  if (!samples || frames == 0 || (channels != 1 && channels != 2) || rate == 0 ||
      frames > static_cast<uint32_t>(INT32_MAX) / (channels * sizeof(int16_t)))
    return kRTFailure;
  SourceState* state = Ready(self);
  if (!state) return kRTFailure;
  // OpenAL will not queue on a source holding a static buffer, so a source with a bank buffer is
  // stopped and emptied first, and the stream replaces that buffer.
  if (state->buffer) {
    alSourceStop(state->source);
    DetachAll(*state);
    state->buffer = nullptr;
  }
  const ALuint name = FreeStreamBuffer(*state);
  if (!name) return kRTFailure;
  alBufferData(name, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
               static_cast<ALsizei>(frames * channels * sizeof(int16_t)), static_cast<ALsizei>(rate));
  alSourceQueueBuffers(state->source, 1, &name);
  if (alGetError() != AL_NO_ERROR) {
    // The buffer goes back to the spare list so it can be reused; it stays in streamBuffers either
    // way.
    state->spareBuffers.push_back(name);
    return kRTFailure;
  }
  const ALint playing = StateOfSource(state->source);
  // A source that is stopped, including one whose queue ran dry, or has never played starts now; a
  // paused or playing one is left alone.
  if (playing == AL_STOPPED || playing == AL_INITIAL) alSourcePlay(state->source);
  return kRTSuccess;
}

// Names and offsets come from the same KIVO_AUDIO_SOURCE_METHODS list as the slot constants, so
// the two lists share one order.
constexpr PublishedMethod kPublished[] = {
#define KIVO_AUDIO_SOURCE_PUBLISHED(name, offset, ...) {u"" #name, offset},
    KIVO_AUDIO_SOURCE_METHODS(KIVO_AUDIO_SOURCE_PUBLISHED)
#undef KIVO_AUDIO_SOURCE_PUBLISHED
};
auto gMethods = PublishedMethodTable(
    kPublished,
    {Built(slot::kSetBuffer, SetBuffer), Built(slot::kGetBuffer, GetBuffer), Built(slot::kPlay, Play),
     Built(slot::kStopSource, StopSource), Built(slot::kPauseSource, PauseSource), Built(slot::kSetLooping, SetLooping),
     Built(slot::kSetRelative, SetRelative), Built(slot::kGetSourceState, GetSourceState),
     Built(slot::kSetVolume, SetVolume), Built(slot::kSetPosition, SetPosition), Built(slot::kSetMode, SetMode),
     Built(slot::kApplyMode, ApplyMode), Built(slot::kSetGain, SetGain), Built(slot::kGetPlayPosition, GetPlayPosition),
     Built(slot::kSetPlayPosition, SetPlayPosition), Built(slot::kSetListenerGain, SetListenerGain),
     Built(slot::kQueueSamples, QueueSamples)});

// objectSize ends just past the state word, which construct fills with a SourceState and destroy
// ends.
const RTComponentDef gDefinition = MakeComponentDef({
    .className = slot::kClassName,
    .parentClassName = u"RTComponent",
    .description = u"A voice of the game's sound: an OpenAL source",
    .objectSize = slot::kObjectSize,
    .slotTableSize = slot::kSlotTableSize,
    .firstSlotTableOffset = slot::kLevel,
    .secondSlotTableOffset = slot::kOwnTable,
    .methods = gMethods.data(),
    .construct = Construct,
    .destroy = Destroy,
});

}  // namespace

KIVO_COMPONENT(gDefinition)
