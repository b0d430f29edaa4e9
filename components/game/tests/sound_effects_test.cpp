// The game's sound effects over the audio service on the loopback device: voices, the buffer
// registry, fades in audio time (the fixture's manual clock), the area-of-interest test, the
// script methods' no-sound names, the bank's path, and the voices' save section.
#include "sound_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_fixture.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/audio/audio_service_calls.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"
#include "kivo/support/wide_string.h"
#include "sound_levels.h"
#include "tesk/game_slots.h"

namespace {

namespace audio = kivo::audio_service;
namespace source = kivo::audio_source;
namespace game = tesk::game;
using gametest::Cell;
using ::testing::HasSubstr;

// The loopback rate: Render(kRate / 2) is half a second of audio, and Frequency needs the rate to
// measure pitch.
constexpr uint32_t kRate = audio::kLoopbackRate;

// The cell stores a pointer to the caller's vector rather than a copy, so the vector must outlive
// the call that reads the cell.
Cell Vector(RTFVector3D* at) {
  Cell cell{};
  cell.type = 8;  // vector3
  cell.value.vector = at;
  return cell;
}

class SoundEffects : public gametest::AudioGame {
 protected:
  // Both names must register, with AddBuffer giving 1, before any test plays them.
  void SetUp() override {
    AudioGame::SetUp();
    for (const char16_t* name : {u"tone", u"high"}) ASSERT_EQ(AddBuffer(name), 1);
  }

  // The result starts at 77 so that a cell the method leaves alone shows up. The tests expect 1
  // for a registered name and 0 for one that is not.
  int32_t AddBuffer(const char16_t* name) {
    Cell result = NumberCell(77);
    CallScript(game::kSFXAddBuffer, {Text(name), NumberCell(0)}, &result);
    return result.value.number;
  }
  // The result is the voice index, or -1 when no voice is given. It stays 77 if the method writes
  // nothing.
  int32_t Play(const char16_t* name, bool loop = true, float volume = 1.0f) {
    Cell result = NumberCell(77);
    EXPECT_TRUE(CallScript(game::kSFXPlay, {Text(name), RealCell(volume), Flag(loop)}, &result));
    return result.value.number;
  }
  int32_t PlayAt(const char16_t* name, RTFVector3D at) {
    Cell result = NumberCell(77);
    EXPECT_TRUE(CallScript(game::kSFXPlayAtPosition, {Text(name), RealCell(1.0f), Vector(&at), Flag(true)}, &result));
    return result.value.number;
  }
  // The 99 is neither playing nor stopped, so a failed query cannot pass either check.
  uint32_t State(int32_t voice) {
    uint32_t state = 99;
    source::GetSourceState(record().sfxVoices[voice].source, &state);
    return state;
  }
  RTAudioBuffer* BufferOf(int32_t voice) {
    RTAudioBuffer* buffer = nullptr;
    source::GetBuffer(record().sfxVoices[voice].source, &buffer);
    return buffer;
  }
  // The voices' save section is written into a fresh memory stream, and its bytes come back as a
  // string so tests can compare them byte for byte.
  std::string Section() {
    kivo::InstanceRef stream;
    EXPECT_TRUE(kivo::memory_stream::Create(stream.out()));
    EXPECT_TRUE(game::SFXStreamOut(record(), stream.get()));
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    kivo::stream::GetSize(stream.get(), &size);
    kivo::memory_stream::GetBuffer(stream.get(), &data);
    return std::string(reinterpret_cast<const char*>(data), size);
  }
  // Reads the bytes with the reader; the stream's position after it in `at`.
  RTSuccess ReadSection(const std::string& bytes, bool versioned = true, uint32_t* at = nullptr) {
    kivo::InstanceRef stream;
    EXPECT_TRUE(kivo::memory_stream::CreateWith(bytes.data(), static_cast<uint32_t>(bytes.size()), stream.out()));
    // The unversioned reader takes the section with its 8-byte header removed, as the
    // byte-for-byte test shows.
    const RTSuccess read =
        versioned ? game::SFXStreamIn(record(), stream.get()) : game::SFXStreamInUnversioned(record(), stream.get());
    if (at) kivo::stream::GetPosition(stream.get(), at);
    return read;
  }

};

TEST_F(SoundEffects, TheThirtyThirdSoundIsDroppedAndTheOthersPlayOn) {
  // There are 32 voices, handed out in order from 0. Odd voices get "high" and even ones "tone",
  // so each voice shares a buffer with voice 0 or voice 1.
  for (int32_t i = 0; i < 32; ++i) ASSERT_EQ(Play(i % 2 ? u"high" : u"tone"), i);
  EXPECT_EQ(Play(u"tone"), -1);
  for (int32_t i = 0; i < 32; ++i) {
    EXPECT_EQ(State(i), source::kPlaying) << i;
    EXPECT_EQ(BufferOf(i), BufferOf(i % 2)) << i;
  }
}

TEST_F(SoundEffects, ANameRegisteredTwicePlaysTheLaterBuffer) {
  const auto later = folder_.path() / "later";
  WriteBank(later, {{u"tone", "tone.wav", 1000.0}});
  const std::u16string folder = later.u16string() + u"/";
  ASSERT_TRUE(audio::LoadBank(service_.get(), (folder + u"tesk.bank").c_str(), folder.c_str()));
  ASSERT_EQ(AddBuffer(u"tone"), 1);
  Play(u"tone");
  // The first 2048 frames are discarded, so the measured half second starts after the voice has
  // begun.
  Render(2048);
  EXPECT_NEAR(tesk::testing::Frequency(Render(kRate / 2), kRate), 1000.0, 10.0);
  // The registry holds tone, high and the second tone, because a repeated name adds an entry.
  EXPECT_EQ(record().sfxBufferList->count, 3u) << "entries are never removed";
}

TEST_F(SoundEffects, StopFadesAndStopsAtTheEndOnly) {
  const int32_t voice = Play(u"tone");
  game::SfxVoice& v = record().sfxVoices[voice];
  Cell ignored = NumberCell(5);
  // Voice -1 with a zero fade must leave every voice alone.
  CallScript(game::kSFXStop, {NumberCell(-1), RealCell(0.0f)}, &ignored);
  game::SFXUpdateFades(record());
  EXPECT_EQ(v.volume, 1.0f) << "voice -1 changes nothing";
  EXPECT_EQ(State(voice), source::kPlaying);

  CallScript(game::kSFXStop, {NumberCell(voice), RealCell(2.0f)}, &ignored);
  // A 2-second fade from 1 loses 0.25 every 500 ms: 0.75, 0.5, 0.25.
  for (const auto& [ms, volume] : {std::pair{500, 0.75f}, std::pair{500, 0.5f}, std::pair{500, 0.25f}}) {
    AdvanceMs(ms);
    game::SFXUpdateFades(record());
    EXPECT_NEAR(v.volume, volume, 1e-3);
    EXPECT_EQ(State(voice), source::kPlaying);
  }
  // At 1999 ms the fade is not over and the voice plays on; at 2000 ms it stops at volume 0.
  AdvanceMs(499);
  game::SFXUpdateFades(record());
  EXPECT_EQ(State(voice), source::kPlaying) << "not before the fade's end";
  AdvanceMs(1);
  game::SFXUpdateFades(record());
  EXPECT_EQ(State(voice), source::kStopped);
  EXPECT_EQ(v.volume, 0.0f);

  const int32_t quick = Play(u"tone");
  CallScript(game::kSFXStop, {NumberCell(quick), RealCell(0.0f)}, &ignored);
  game::SFXUpdateFades(record());  // the clock has not moved: 0/0 without the mend
  EXPECT_EQ(State(quick), source::kStopped);
  EXPECT_EQ(record().sfxVoices[quick].volume, 0.0f);
}

// A class that declares the volume and the fade's seconds as numbers hands whole numbers: they are
// taken as those reals.
TEST_F(SoundEffects, AWholeNumberVolumeAndFadeAreTakenAsReals) {
  Cell result = NumberCell(77);
  ASSERT_TRUE(CallScript(game::kSFXPlay, {Text(u"tone"), NumberCell(1), Flag(true)}, &result));
  const int32_t voice = result.value.number;
  ASSERT_GE(voice, 0);
  game::SfxVoice& v = record().sfxVoices[voice];
  EXPECT_EQ(v.volume, 1.0f);
  Render(2048);
  EXPECT_NEAR(tesk::testing::Frequency(Render(kRate / 2), kRate), 200.0, 10.0) << "heard";
  Cell ignored = NumberCell(5);
  // With NumberCell(2) as the fade time, the voice after 500 ms is at 1 - 0.5/2 = 0.75.
  CallScript(game::kSFXStop, {NumberCell(voice), NumberCell(2)}, &ignored);
  AdvanceMs(500);
  game::SFXUpdateFades(record());
  EXPECT_NEAR(v.volume, 0.75f, 1e-3) << "a fade of 2 seconds";
}

// The fade is set by hand from 1 to 0.5 over 1 s, then 3 s pass. The update holds the volume at
// the target, and a target above 0 leaves the voice playing.
TEST_F(SoundEffects, AFadeTowardsAnAudibleVolumeNeverStops) {
  const int32_t voice = Play(u"tone");
  game::SfxVoice& v = record().sfxVoices[voice];
  v.fadeStart = game::AudioTime();
  v.fadeFrom = 1.0f;
  v.fadeTarget = 0.5f;
  v.fadeDuration = 1.0f;
  AdvanceMs(3000);
  game::SFXUpdateFades(record());
  EXPECT_EQ(v.volume, 0.5f);
  EXPECT_EQ(State(voice), source::kPlaying);
}

TEST_F(SoundEffects, StopOutsideTheVoicesChangesNothing) {
  const int32_t voice = Play(u"tone");
  // Indices outside 0 to 31 fail and leave the playing voice's fade target at 1.
  for (int32_t index : {32, -2, -1, 1000}) EXPECT_EQ(game::StopSound(record(), index, 1.0f), kRTFailure) << index;
  EXPECT_EQ(record().sfxVoices[voice].fadeTarget, 1.0f);
  EXPECT_EQ(game::StopSound(record(), voice, 1.0f), kRTSuccess);
}

TEST_F(SoundEffects, PositionsBeyondTheAreaOfInterestAreNotHeard) {
  RTTeskActorWrapper player{};
  // The player's position is read from the last row of its frame: x = 5 and z = 3.5, with y left
  // at 0.
  player.Frame.m[3][0] = 5.0f;
  player.Frame.m[3][2] = 3.5f;
  record().firstActor = &player;
  record().tuning.aoiRadiusSquared = 1.5f * 1.5f;
  // (6.5, 0, 3.5) is 1.5 from the player in x and 0 in z. Its distance squared is 2.25, which
  // equals the radius squared, so it plays.
  EXPECT_EQ(PlayAt(u"tone", {6.5f, 0.0f, 3.5f, 0.0f}), 0) << "exactly on the radius plays, on voice 0";
  EXPECT_EQ(State(0), source::kPlaying);
  // Just past the radius, the call still returns 0 but starts no voice, so voice 1 stays stopped.
  EXPECT_EQ(PlayAt(u"tone", {5.0f + 1.5f * 1.0001f, 0.0f, 3.5f, 0.0f}), 0);
  EXPECT_EQ(State(1), source::kStopped) << "nothing played";
  record().firstActor = nullptr;
  EXPECT_EQ(PlayAt(u"tone", {100.0f, 0.0f, 0.0f, 0.0f}), 1) << "no player: no radius test";
}

TEST_F(SoundEffects, NoSoundNamesLeaveTheResultCell) {
  RTFVector3D at{};
  // Both the empty name and "-1" are treated as no sound by all three methods. Each call still
  // succeeds, with or without its arguments.
  for (const char16_t* name : {u"", u"-1"}) {
    const struct {
      varno::NativeMethodSlot slot;
      std::vector<Cell> arguments;
    } calls[] = {{game::kSFXAddBuffer, {Text(name), Flag(false)}},
                 {game::kSFXPlay, {Text(name), RealCell(1.0f), Flag(false)}},
                 {game::kSFXPlayAtPosition, {Text(name), RealCell(1.0f), Vector(&at), Flag(false)}}};
    for (const auto& [slot, arguments] : calls) {
      Cell result = NumberCell(77);
      EXPECT_TRUE(CallScript(slot, arguments, &result));
      EXPECT_EQ(result.value.number, 77);
      Cell none = NumberCell(77);
      EXPECT_TRUE(CallScript(slot, {}, &none));
      EXPECT_EQ(none.value.number, 77);
    }
  }
  // No buffer was added and no voice was started by any of these calls.
  EXPECT_EQ(record().sfxBufferList->count, 2u);
  EXPECT_EQ(State(0), source::kStopped);
}

TEST_F(SoundEffects, UnknownNamesAreReportedAndPlayNothing) {
  EXPECT_EQ(AddBuffer(u"none"), 0);
  EXPECT_EQ(Logged("RTTeskGame::SFXAddBuffer(): Unable to get the buffer instance (none)."), 1u);
  // "TONE" does not find "tone": -1 is returned and the failed lookup is logged.
  EXPECT_EQ(Play(u"TONE"), -1) << "lookups are case-sensitive";
  EXPECT_EQ(Logged("RTTeskGame::SFXGetBufferByName(): Unable to find the buffer (TONE) in the hash table."), 1u);
}

TEST_F(SoundEffects, ABankPathTooLongLoadsNoBank) {
  // A data root of 520 characters is too long for the bank path. Startup still succeeds, but it
  // logs the reason and loads nothing.
  const std::u16string root(520, u'a');
  kivo::ModuleCore()->ArrayFree(nullptr, record().dataRoot);
  ASSERT_TRUE(kivo::WideStrDup(root.c_str(), &record().dataRoot));
  EXPECT_TRUE(game::SFXStartup(game()));
  EXPECT_EQ(Logged("RTTeskGame::SFXStartup(): the data root is too long for the sound bank's path; no bank is loaded"),
            1u);
  EXPECT_EQ(Logged("RTFMODAudioService::LoadBank()"), 0u) << "no cut path is tried";
  const std::u16string longName(500, u'n');
  // A 500-character buffer name is too long for its path: AddBuffer gives 0 and logs it.
  EXPECT_EQ(AddBuffer(longName.c_str()), 0);
  EXPECT_EQ(Logged("RTTeskGame::SFXAddBuffer(): the buffer name is too long for its path; nothing is registered"), 1u);
}

TEST_F(SoundEffects, WithoutADataRootTheBankComesFromTheFixedPath) {
  tesk::testing::TempDir drive;
  // The third argument to setenv overwrites any value already set. With no data root, startup
  // looks for the bank under this folder.
  setenv("TESK_DRIVE_C", drive.path().c_str(), 1);
  WriteBank(drive.path() / "usr/brellin/audio", {{u"fallback", "f.wav", 300.0}});
  kivo::ModuleCore()->ArrayFree(nullptr, record().dataRoot);
  record().dataRoot = nullptr;
  ASSERT_TRUE(game::SFXStartup(game()));
  EXPECT_EQ(AddBuffer(u"fallback"), 1);
  unsetenv("TESK_DRIVE_C");
}

TEST_F(SoundEffects, TheVoiceSectionReadsBackByteForByte) {
  Play(u"tone");
  const int32_t fading = Play(u"high");
  game::StopSound(record(), fading, 2.0f);
  // The reserved field is set to 7 so the byte-for-byte comparison also covers it.
  record().sfxVoices[fading].reserved = 7;
  // Rendering moves the fading voice's play position away from 0 before it is saved.
  Render(4096);
  uint32_t saved = 0;
  source::GetPlayPosition(record().sfxVoices[fading].source, &saved);
  const std::string written = Section();
  game::SFXStopAll(record());
  ASSERT_TRUE(ReadSection(written));
  EXPECT_EQ(Logged("RTTeskGame::SFXStreamIn(): Success."), 1u);
  Render(4096);
  EXPECT_EQ(Section(), written) << "until the next audio update the voices wait where they were saved";
  EXPECT_EQ(Logged("RTTeskGame::SFXStreamOut(): Success."), 2u);
  // Voices 0 and 1 are restored and waiting, so the next free voice is 2.
  EXPECT_EQ(Play(u"tone"), 2) << "a waiting voice is not free";
  // The fade update starts the waiting voices again, from where they were saved.
  game::SFXUpdateFades(record());
  EXPECT_EQ(State(fading), source::kPlaying);
  Render(1024);
  uint32_t position = 0;
  source::GetPlayPosition(record().sfxVoices[fading].source, &position);
  EXPECT_GT(position, saved) << "it plays on from where it was saved";

  std::string newer = written;
  // The first byte holds the version, so 2 is rejected.
  newer[0] = 2;
  EXPECT_FALSE(ReadSection(newer));
  EXPECT_EQ(Logged("RTTeskGame::SFXStreamIn(): Unknown version."), 1u);
  // Dropping the 8-byte header leaves the unversioned form, which must restore the same voices.
  EXPECT_TRUE(ReadSection(written.substr(8), false)) << "the unversioned form: 32 records, no header";
  EXPECT_EQ(Section(), written);
}

TEST_F(SoundEffects, ACutSectionChangesNoVoice) {
  Play(u"tone");
  const std::string written = Section();
  game::SFXStopAll(record());
  const std::string stopped = Section();
  // Each cut is tried byte by byte up to 64, then every 37 bytes to the end. Every section shorter
  // than the whole fails, and the voices stay as StopAll left them.
  for (size_t cut = 0; cut < written.size(); cut += cut < 64 ? 1 : 37) {
    EXPECT_FALSE(ReadSection(written.substr(0, cut))) << cut;
    ASSERT_EQ(Section(), stopped) << "cut at " << cut;
  }
}

TEST_F(SoundEffects, ASavedCountAbove32ReadsTheExtrasAndTheNextSectionRight) {
  Play(u"tone");
  std::string written = Section();
  // The section is an 8-byte header followed by 32 equal-sized records. This takes the last
  // record: with 8 + 32·n bytes, it is the final n bytes.
  const std::string record32 = written.substr(written.size() - (written.size() - 8) / 32);
  std::string forty = written;
  // Byte 4 holds the record count's low byte, so 32 becomes 40. Eight copies of a record are then
  // added, followed by a marker for the section that comes next.
  forty[4] = 40;
  for (int i = 0; i < 8; ++i) forty += record32;
  forty += "NEXT";
  game::SFXStopAll(record());
  uint32_t at = 0;
  ASSERT_TRUE(ReadSection(forty, true, &at));
  // The reader consumes all 40 records and stops just before "NEXT". The first 32 voices come back
  // as they were written.
  EXPECT_EQ(at, forty.size() - 4) << "the next section starts after the extras";
  EXPECT_EQ(Section(), written);
}

TEST_F(SoundEffects, PlayingAndStoppingKeepsTheLiveBlocksFlat) {
  Cell ignored = NumberCell(0);
  // Only the first figure of the memory stats is compared, before and after 10000 play-and-stop
  // cycles.
  const auto before = MemoryStats();
  for (int i = 0; i < 10000; ++i) {
    const int32_t voice = Play(u"tone", false);
    CallScript(game::kSFXStop, {NumberCell(voice), RealCell(0.0f)}, &ignored);
    game::SFXUpdateFades(record());
  }
  EXPECT_EQ(MemoryStats().first, before.first);
}

}  // namespace
