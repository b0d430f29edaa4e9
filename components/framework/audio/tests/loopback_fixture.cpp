/*
 * A gtest fixture that runs the audio service on the loopback device. SetUp installs the staged
 * audio components, starts the core, finds the audio service and opens its device. TearDown drops
 * the sources before it releases the service. LoadSounds writes sound files and a bank into the
 * temporary folder's audio subfolder and has the service load them. Render mixes a given number of
 * stereo frames that the tests measure.
 */
#include "loopback_fixture.h"

#include <cstdlib>

#include "host/temp_dir.h"

namespace tesk::testing {

namespace audio = kivo::audio_service;
namespace source = kivo::audio_source;

void LoopbackAudio::InstallComponents(CoreHost& host) {
  for (const char* name : {"RTFMODAudioService", "RTAudioSource", "RTAudioBufferInfo"})
    host.InstallComponent(CoreHost::StagedComponent(name));
}

void LoopbackAudio::SetUp() {
  // This is set before StartedCore::SetUp so it is in place when the core and its service start.
  setenv("ALSOFT_DRIVERS", "null", 1);  // the loopback device needs no driver: probe none
  StartedCore::SetUp();
  // A missing service ends the test here; service_ keeps the instance until TearDown releases it.
  ASSERT_TRUE(core().GetFirstInstanceByString(nullptr, audio::kClassName, &service_, 1, nullptr));
  ASSERT_TRUE(OpenDevice());
}

bool LoopbackAudio::OpenDevice() { return audio::OpenLoopbackDevice(service_); }

void LoopbackAudio::TearDown() {
  // The sources go first, while the service they play on is still held.
  sources_.clear();
  if (service_) core().ReleaseInstance(nullptr, service_);
  StartedCore::TearDown();
}

std::u16string LoopbackAudio::BankPath() const { return (folder_.path() / "audio" / "tesk.bank").u16string(); }
// Unlike BankPath, this ends in "/".
std::u16string LoopbackAudio::FolderPath() const { return (folder_.path() / "audio").u16string() + u"/"; }

void LoopbackAudio::LoadSounds(const std::vector<BankSound>& sounds) {
  std::vector<kivo::audio::BankEntry> entries;
  for (const BankSound& sound : sounds) {
    WriteFile(folder_.path() / "audio" / sound.file,
              std::string_view(reinterpret_cast<const char*>(sound.bytes.data()), sound.bytes.size()));
    // The bank lists each sound's name, its file relative to the audio folder, and its channel
    // count.
    entries.push_back({sound.name, sound.file, sound.channels});
  }
  const std::vector<uint8_t> bank = kivo::audio::WriteSoundBank(entries);
  WriteFile(folder_.path() / "audio" / "tesk.bank",
            std::string_view(reinterpret_cast<const char*>(bank.data()), bank.size()));
  ASSERT_TRUE(audio::LoadBank(service_, BankPath().c_str(), FolderPath().c_str()));
}

RTAudioBuffer* LoopbackAudio::Buffer(const char16_t* name) {
  RTAudioBuffer* buffer = nullptr;
  EXPECT_TRUE(audio::GetBuffer(service_, name, 0, 0, &buffer));
  return buffer;
}

RTInstance LoopbackAudio::NewSource() {
  kivo::InstanceRef made;
  EXPECT_TRUE(core().CreateInstanceByString(nullptr, source::kClassName, made.out(), 0, 1));
  sources_.push_back(std::move(made));
  return sources_.back().get();
}

std::vector<float> LoopbackAudio::Render(uint32_t frames) {
  // Two floats per frame, because the mix is interleaved stereo; tests read channel 1 as the right
  // side.
  std::vector<float> mix(size_t{frames} * 2);
  EXPECT_TRUE(audio::RenderLoopback(service_, frames, mix.data()));
  return mix;
}

uint32_t LoopbackAudio::State(RTInstance source) {
  // If GetSourceState does not write a state, 99 is returned.
  uint32_t state = 99;
  EXPECT_TRUE(source::GetSourceState(source, &state));
  return state;
}

}  // namespace tesk::testing
