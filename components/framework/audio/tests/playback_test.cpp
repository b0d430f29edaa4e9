// What a listener hears of the sources: their states over the buffer's length, pausing, levels and
// the listener gain, placement in the world, play positions, the muffled mode and queued sound. Levels are RMS
// after the mixer's gain ramps have settled.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio_source_state.h"
#include "kivo/audio/audio_service_calls.h"
#include "kivo/support/component_kit.h"
#include "loopback_fixture.h"
#include "platform/clock.h"
#include "sound_encoder.h"

namespace {

namespace audio = kivo::audio_service;
namespace source = kivo::audio_source;
using tesk::testing::Rms;
using tesk::testing::Tone;

constexpr uint32_t kRate = audio::kLoopbackRate;
constexpr uint32_t kSettle = 4410;   // frames the mixer takes to reach a new gain
constexpr uint32_t kListen = 22050;  // frames a level is measured over

// Every test starts with three mono sounds loaded: a 441 Hz tone of half a second, and tones of
// one second at 6000 Hz and at 200 Hz.
class Playback : public tesk::testing::LoopbackAudio {
 protected:
  void SetUp() override {
    LoopbackAudio::SetUp();
    LoadSounds({{u"tone", "tone.wav", kivo::audio::WavImage(Tone(441.0, 0.5, kRate), 1, kRate)},
                {u"high", "high.wav", kivo::audio::WavImage(Tone(6000.0, 1.0, kRate), 1, kRate)},
                {u"low", "low.wav", kivo::audio::WavImage(Tone(200.0, 1.0, kRate), 1, kRate)}});
  }
  // A source playing the named buffer looped, listener-relative at the listener.
  RTInstance Looping(const char16_t* name) {
    RTInstance voice = NewSource();
    source::SetBuffer(voice, Buffer(name));
    source::SetLooping(voice, 1);
    source::SetRelative(voice, 1);
    source::Play(voice);
    return voice;
  }
  // Renders kSettle frames first so a gain just set has ramped in, then takes the RMS over kListen
  // frames. The default of -1 is passed on to Rms as the channel.
  double Level(int channel = -1) {
    Render(kSettle);
    return Rms(Render(kListen), channel);
  }
};

TEST_F(Playback, PlaysToTheBuffersEndAndLoopsOnWhenLooping) {
  RTInstance once = NewSource();
  source::SetBuffer(once, Buffer(u"tone"));
  // "TONE" finds the sound named "tone", because bank names compare with ASCII case folded.
  RTInstance looped = Looping(u"TONE");
  EXPECT_TRUE(source::Play(once));
  EXPECT_EQ(State(once), source::kPlaying);
  // kRate / 2 frames is the tone's length; the 1024 extra frames are slack for the mixer.
  Render(kRate / 2 + 1024);
  EXPECT_EQ(State(once), source::kStopped);
  // The looped source has now run kRate / 2 + 1024 + kRate frames, past three half-second lengths.
  Render(kRate);
  EXPECT_EQ(State(looped), source::kPlaying) << "three lengths on";
}

TEST_F(Playback, PauseHoldsThePositionAndPlayResumesThere) {
  RTInstance voice = Looping(u"tone");
  Render(8000);
  source::PauseSource(voice);
  EXPECT_EQ(State(voice), source::kPaused);
  uint32_t paused = 0;
  source::GetPlayPosition(voice, &paused);
  Render(5000);
  uint32_t still = 0;
  source::GetPlayPosition(voice, &still);
  EXPECT_EQ(still, paused);
  // 8000 frames were rendered before the pause, and the bound leaves room for the mixer's lag.
  EXPECT_GT(paused, 7000u);
  source::Play(voice);
  EXPECT_EQ(State(voice), source::kPlaying);
  Render(1000);
  uint32_t resumed = 0;
  source::GetPlayPosition(voice, &resumed);
  // With the 1024-frame tolerance the position must be about 1000 frames past the pause, not back
  // at 0.
  EXPECT_NEAR(static_cast<double>(resumed), paused + 1000.0, 1024.0) << "the phase goes on from the pause";
}

TEST_F(Playback, VolumesScaleTheLevelAndTheListenerGainAllButAGainedSource) {
  RTInstance voice = Looping(u"tone");
  const double full = Level();
  ASSERT_GT(full, 0.1);
  for (float volume : {0.5f, 0.25f}) {
    source::SetVolume(voice, volume);
    EXPECT_NEAR(Level() / full, volume, 0.01 * volume) << volume;
  }
  source::SetVolume(voice, 1.0f);
  // The listener gain is applied at Update, so both calls are needed before measuring.
  audio::SetListenerGain(service_, 0.5f);
  audio::Update(service_);
  EXPECT_NEAR(Level() / full, 0.5, 0.005);
  source::SetGain(voice, 1.0f);
  EXPECT_NEAR(Level() / full, 1.0, 0.01) << "a SetGain source ignores the listener gain";
  source::SetGain(voice, 2.0f);
  EXPECT_NEAR(Level() / full, 2.0, 0.02) << "levels above 1";
}

TEST_F(Playback, AWorldSourceIsHeardFromItsSideAndFadesWithDistance) {
  RTInstance voice = Looping(u"tone");
  source::SetRelative(voice, 0);
  const RTFVector3D near = {2.0f, 0.0f, 0.0f, 0.0f};
  source::SetPosition(voice, &near);
  Render(kSettle);
  const std::vector<float> mix = Render(kListen);
  const double right = Rms(mix, 1);
  EXPECT_GT(right, 2.0 * Rms(mix, 0)) << "the listener faces -z: +x is to the right";
  const RTFVector3D far = {8.0f, 0.0f, 0.0f, 0.0f};
  source::SetPosition(voice, &far);
  // `right` was measured at 2 units and Level(1) at 8. A ratio of 4 means the level falls with
  // distance, 8 / 2 = 4.
  EXPECT_NEAR(right / Level(1), 4.0, 0.2);
}

TEST_F(Playback, PlayPositionsCountFramesAndASetPositionHoldsForTheNextPlay) {
  RTInstance voice = NewSource();
  source::SetBuffer(voice, Buffer(u"high"));
  source::Play(voice);
  Render(22050);
  uint32_t position = 0;
  source::GetPlayPosition(voice, &position);
  // 22050 rendered frames of a one-second buffer should leave the position about 22050 frames in.
  EXPECT_NEAR(static_cast<double>(position), 22050.0, 1024.0);
  source::StopSource(voice);
  // The position set while stopped is where the next Play starts: 30000 plus 2000 rendered frames
  // gives about 32000.
  EXPECT_TRUE(source::SetPlayPosition(voice, 30000));
  source::Play(voice);
  Render(2000);
  source::GetPlayPosition(voice, &position);
  EXPECT_NEAR(static_cast<double>(position), 32000.0, 1024.0);
}

TEST_F(Playback, TheMuffledModeLowersAHighToneAndLeavesALowOne) {
  for (const auto& [name, lowered] : {std::pair{u"high", true}, std::pair{u"low", false}}) {
    RTInstance voice = Looping(name);
    const double plain = Level();
    // The mode is applied only at ApplyMode. The 6000 Hz tone must fall below 60% of its plain
    // level, and the 200 Hz tone must stay above 90%.
    source::SetMode(voice, source::kModeMuffled);
    EXPECT_TRUE(source::ApplyMode(voice));
    const double muffled = Level();
    if (lowered)
      EXPECT_LT(muffled, 0.6 * plain);
    else
      EXPECT_GT(muffled, 0.9 * plain);
    source::SetBuffer(voice, Buffer(name));  // takes the treatment off
    source::Play(voice);
    EXPECT_NEAR(Level() / plain, 1.0, 0.02) << "a new buffer plays untreated";
    // ApplyMode after the new buffer uses the mode set earlier, without another SetMode.
    EXPECT_TRUE(source::ApplyMode(voice));
    if (lowered) {
      EXPECT_LT(Level(), 0.6 * plain) << "the mode set before the buffer still applies";
    }
    source::StopSource(voice);
  }
}

TEST_F(Playback, SetBufferCutsInOnAPlayingSourceAndNullDetaches) {
  RTInstance voice = Looping(u"tone");
  Render(1000);
  EXPECT_TRUE(source::SetBuffer(voice, Buffer(u"low")));
  // Swapping the buffer of a playing source leaves it stopped.
  EXPECT_EQ(State(voice), source::kStopped);
  RTAudioBuffer* held = nullptr;
  source::GetBuffer(voice, &held);
  EXPECT_EQ(held, Buffer(u"low"));
  EXPECT_TRUE(source::SetBuffer(voice, nullptr));
  source::GetBuffer(voice, &held);
  EXPECT_EQ(held, nullptr);
}

TEST_F(Playback, QueuedSamplesPlayInTurnReuseTheirBuffersAndStopDropsThem) {
  RTInstance stream = NewSource();
  source::SetRelative(stream, 1);
  // Two samples per frame, so `frames` is half the chunk's size.
  const std::vector<int16_t> chunk = Tone(441.0, 0.1, kRate, 2);
  const uint32_t frames = static_cast<uint32_t>(chunk.size() / 2);
  EXPECT_FALSE(source::QueueSamples(stream, chunk.data(), frames, 3, kRate)) << "one or two channels";
  EXPECT_FALSE(source::QueueSamples(stream, chunk.data(), 0, 2, kRate));
  // Ten chunks fed as they play: the source keeps playing and keeps only the buffers it needs.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(source::QueueSamples(stream, chunk.data(), frames, 2, kRate)) << i;
    EXPECT_EQ(State(stream), source::kPlaying);
    EXPECT_GT(Rms(Render(frames)), 0.2) << i;
  }
  // Reads the source's state record straight from its object word to count the buffers it keeps.
  const auto* state = kivo::StateIn<source::SourceState>(stream, source::kStateWord);
  EXPECT_LE(state->streamBuffers.size(), 2u) << "played buffers are used again";
  // A queue that ran dry starts again when fed.
  Render(kRate / 2);
  EXPECT_EQ(State(stream), source::kStopped);
  ASSERT_TRUE(source::QueueSamples(stream, chunk.data(), frames, 2, kRate));
  EXPECT_EQ(State(stream), source::kPlaying);
  source::StopSource(stream);
  // An RMS below 1e-4 counts as silence.
  EXPECT_LT(Rms(Render(kListen)), 1e-4);
  source::Play(stream);
  EXPECT_LT(Rms(Render(kListen)), 1e-4) << "the queue went with the stop";
  // A buffer set after a queue plays alone.
  EXPECT_TRUE(source::SetBuffer(stream, Buffer(u"low")));
  EXPECT_TRUE(source::Play(stream));
  EXPECT_GT(Rms(Render(kListen)), 0.2);
}

// On a manual clock the service plays on a silent device that Update mixes up to the clock: a
// sound ends when the clock has moved its length, however long that took, and no missing sound
// card is reported.
class ClockPlayback : public tesk::testing::LoopbackAudio {
 protected:
  // The manual clock is set, starting at one second of ticks, before InitDevice, so the device's
  // timing begins on it.
  bool OpenDevice() override {
    platform::SetManualClock(platform::kTicksPerSecond);
    return audio::InitDevice(service_);
  }
  void TearDown() override {
    LoopbackAudio::TearDown();
    platform::UseRealClock();
  }
  void Advance(uint64_t milliseconds) {
    // Milliseconds become clock ticks; each advance then calls Update to mix up to the new time.
    platform::AdvanceClock(milliseconds * (platform::kTicksPerSecond / 1000));
    ASSERT_TRUE(audio::Update(service_));
  }
};

TEST_F(ClockPlayback, ASoundEndsWhenTheClockHasMovedItsLength) {
  LoadSounds({{u"tone", "tone.wav", kivo::audio::WavImage(Tone(441.0, 0.5, kRate), 1, kRate)}});
  RTInstance once = NewSource();
  source::SetBuffer(once, Buffer(u"tone"));
  ASSERT_TRUE(source::Play(once));
  // 600 ms of real time, longer than the tone, must not end it, because only the manual clock
  // counts.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  ASSERT_NO_FATAL_FAILURE(Advance(0));
  EXPECT_EQ(State(once), source::kPlaying) << "the clock stood still";
  // 28 steps of 16 ms is 448 ms.
  for (int step = 0; step < 28; ++step) ASSERT_NO_FATAL_FAILURE(Advance(16));
  EXPECT_EQ(State(once), source::kPlaying) << "448 ms of 500";
  // Six more steps bring the clock to 544 ms, past the 500 ms tone.
  for (int step = 0; step < 6; ++step) ASSERT_NO_FATAL_FAILURE(Advance(16));
  EXPECT_EQ(State(once), source::kStopped);
  EXPECT_EQ(host_.DebugLog().find("no sound device"), std::string::npos);
}

}  // namespace
