// The movie library over clips movie_maker writes: sizes, counts, decoded colours, pacing, sound
// and the files it refuses.
#include "platform/movie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"
#include "platform/clock.h"

namespace {

using platform::Movie;
using tesk::testing::ReadFile;
using tesk::testing::WriteFile;

// The test card's bars, left to right.
constexpr uint8_t kBars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                 {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
// Decoded channels may differ from the bars' values by up to 16.
constexpr int kTolerance = 16;

// Each test writes its clips into its own temporary folder with the movie_maker tool. TearDown
// puts the real clock back because the pacing test replaces it.
class MovieTest : public ::testing::Test {
 protected:
  std::filesystem::path Make(const std::string& name, int width, int height, int frames) {
    const std::filesystem::path file = dir_.path() / name;
    // The command is the tool, the quoted file, width, height and frame count. A failure is
    // reported but the path is still returned, so the test's Open then fails too.
    const auto outcome = tesk::testing::RunCommand(tesk::BuildPath(MOVIE_MAKER).string() + " " +
                                                       tesk::testing::Quoted(file) + " " + std::to_string(width) + " " +
                                                       std::to_string(height) + " " + std::to_string(frames),
                                                   dir_.path());
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return file;
  }
  void TearDown() override { platform::UseRealClock(); }
  tesk::testing::TempDir dir_;
};

TEST_F(MovieTest, GivesSizeCountAndFrameNumbers) {
  // Frames are numbered from 1, and NextFrame stops at the last: 60 steps through 50 frames leave
  // frame 50.
  auto movie = Movie::Open(Make("card.mkv", 640, 480, 50));
  ASSERT_TRUE(movie);
  EXPECT_EQ(movie->Width(), 640u);
  EXPECT_EQ(movie->Height(), 480u);
  EXPECT_EQ(movie->FrameCount(), 50u);
  EXPECT_EQ(movie->CurrentFrame(), 1u);
  for (int i = 0; i < 60; ++i) movie->NextFrame();
  EXPECT_EQ(movie->CurrentFrame(), 50u);
}

TEST_F(MovieTest, CopiesTheFrameAtTheCallersPitchInBothLayouts) {
  auto movie = Movie::Open(Make("card.mkv", 320, 240, 3));
  ASSERT_TRUE(movie);
  ASSERT_TRUE(movie->DoFrame());
  for (uint32_t type : {platform::kMovieSurfaceRgb, platform::kMovieSurfaceRgba | platform::kMovieCopyAll}) {
    // The byte count is taken with the copy-all flag masked off: 3 for RGB, 4 for RGBA.
    const uint32_t bytes = (type & ~platform::kMovieCopyAll) == platform::kMovieSurfaceRgb ? 3 : 4;
    // 400 pixels per row for a 320-pixel frame. The 0x55 fill shows any byte the copy leaves
    // alone.
    const uint32_t pitch = 400 * bytes;  // wider than the frame, as the tiles' buffer is
    std::vector<uint8_t> buffer(size_t{pitch} * 250, 0x55);
    ASSERT_TRUE(movie->CopyToBuffer(buffer.data(), pitch, 250, 0, 0, type));
    for (int bar = 0; bar < 8; ++bar) {
      // Eight bars of 40 pixels span the 320 columns. Each is sampled at its middle on row 60; bar
      // 3 is read at x=140.
      const uint8_t* pixel = buffer.data() + 60 * pitch + (40 * bar + 20) * bytes;
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], kBars[bar][c], kTolerance) << "bar " << bar << " type " << type;
    }
    // Only the first channel of the pixel at row 230, column 10 is checked.
    const uint8_t* grey = buffer.data() + 230 * pitch + 10 * bytes;
    EXPECT_NEAR(grey[0], 32, kTolerance);
    // Column 320 is the first past the frame's right edge.
    EXPECT_EQ(buffer[60 * pitch + 320 * bytes], 0x55) << "bytes past the frame's width stay";
  }
}

TEST_F(MovieTest, RefusesCopiesItCannotMake) {
  auto movie = Movie::Open(Make("card.mkv", 64, 48, 2));
  ASSERT_TRUE(movie);
  std::vector<uint8_t> buffer(64 * 4 * 48);
  // No frame has been decoded before DoFrame, so there is nothing to copy.
  EXPECT_FALSE(movie->CopyToBuffer(buffer.data(), 64 * 3, 48, 0, 0, platform::kMovieSurfaceRgb)) << "nothing decoded";
  ASSERT_TRUE(movie->DoFrame());
  EXPECT_FALSE(movie->CopyToBuffer(buffer.data(), 64 * 3, 48, 0, 0, 3)) << "unknown surface type";
  // 189 bytes per row is less than the 192 that 64 RGB pixels need.
  EXPECT_FALSE(movie->CopyToBuffer(buffer.data(), 63 * 3, 48, 0, 0, platform::kMovieSurfaceRgb)) << "pitch too small";
  EXPECT_FALSE(movie->CopyToBuffer(buffer.data(), 64 * 3, 47, 0, 0, platform::kMovieSurfaceRgb)) << "too few rows";
  // With the last argument 1, all 48 frame rows no longer fit in the 48-row buffer.
  EXPECT_FALSE(movie->CopyToBuffer(buffer.data(), 64 * 3, 48, 0, 1, platform::kMovieSurfaceRgb)) << "past the rows";
  EXPECT_TRUE(movie->CopyToBuffer(buffer.data(), 64 * 3, 48, 0, 0, platform::kMovieSurfaceRgb));
}

TEST_F(MovieTest, DecodesEachFrameInTurnAndKeepsTheLastAtTheEnd) {
  auto movie = Movie::Open(Make("card.mkv", 640, 480, 3));
  ASSERT_TRUE(movie);
  std::vector<uint8_t> buffer(640 * 3 * 480);
  // The square moves 12 pixels a frame along rows 380-419.
  for (uint32_t frame = 1; frame <= 3; ++frame) {
    ASSERT_TRUE(movie->DoFrame());
    ASSERT_TRUE(movie->CopyToBuffer(buffer.data(), 640 * 3, 480, 0, 0, platform::kMovieSurfaceRgb));
    // Frame 2 puts the square's left edge at 12, so x=18 must be bright and x=58 dark. The *3
    // index reads the first channel.
    const uint32_t squareLeft = 12 * (frame - 1);
    EXPECT_GT(buffer[(400 * 640 + squareLeft + 6) * 3], 200) << "frame " << frame;
    EXPECT_LT(buffer[(400 * 640 + squareLeft + 46) * 3], 64) << "frame " << frame;
    movie->NextFrame();
  }
  // After stepping past the last frame, DoFrame still succeeds on the frame kept.
  EXPECT_TRUE(movie->DoFrame());
}

TEST_F(MovieTest, WaitsForAFrameLessThanAPeriodAwayAndNeverForOneFurther) {
  auto movie = Movie::Open(Make("card.mkv", 64, 48, 5));
  ASSERT_TRUE(movie);
  // The manual clock counts nanoseconds, so this is one second and 39'000'000 below is 39 ms.
  platform::SetManualClock(1'000'000'000);
  movie->NextFrame();
  EXPECT_EQ(movie->Wait(), 0u) << "the frame current at the first call is due then";
  movie->NextFrame();
  EXPECT_NE(movie->Wait(), 0u) << "the next lies a whole period (40 ms) away";
  platform::AdvanceClock(39'000'000);
  EXPECT_EQ(movie->Wait(), 0u) << "1 ms away: slept for, then due";
  movie->NextFrame();
  platform::AdvanceClock(200'000'000);
  EXPECT_EQ(movie->Wait(), 0u) << "a late frame is due at once";
}

TEST_F(MovieTest, HandsOutItsSoundAsStereoAt44100Hz) {
  // 25 frames at the 40 ms period named in the pacing test make one second of clip.
  auto movie = Movie::Open(Make("card.mkv", 64, 48, 25));
  ASSERT_TRUE(movie);
  std::vector<int16_t> sound;
  for (int frame = 0; frame < 25; ++frame) {
    movie->DoFrame();
    const std::vector<int16_t> taken = movie->TakeSound();
    sound.insert(sound.end(), taken.begin(), taken.end());
    movie->NextFrame();
  }
  EXPECT_TRUE(movie->TakeSound().empty()) << "taken once";
  // Samples are interleaved, so 44100 values are half a second of stereo.
  ASSERT_GT(sound.size(), 2u * 44100 / 2) << "at least half a second";
  // Rising zero crossings of the left channel over whole seconds' worth of samples: 440 Hz.
  const size_t frames = sound.size() / 2;
  int crossings = 0;
  for (size_t i = 1; i < frames; ++i)
    if (sound[2 * (i - 1)] < 0 && sound[2 * i] >= 0) ++crossings;
  // Crossings per second are crossings × 44100 / frames, which must land within 5 Hz of 440.
  EXPECT_NEAR(crossings * 44100.0 / frames, 440.0, 5.0);
  // Indices 100 and 101 are one left-right pair.
  EXPECT_EQ(sound[100], sound[101]) << "both channels carry the tone";
}

// A WAV file's bytes: 16-bit mono PCM, one second of silence.
std::string SilentWav() {
  std::string bytes = "RIFF";
  // Appends v low byte first, n bytes long, as WAV headers store their fields.
  auto word = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const uint32_t dataBytes = 44100 * 2;
  // The RIFF size counts everything after this field: 36 header bytes and the data.
  word(36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  word(16, 4);
  word(1, 2);
  word(1, 2);
  word(44100, 4);
  word(44100 * 2, 4);
  word(2, 2);
  word(16, 2);
  bytes += "data";
  word(dataBytes, 4);
  bytes.append(dataBytes, '\0');
  return bytes;
}

TEST_F(MovieTest, RefusesFilesWithoutPlayableVideo) {
  const std::string whole = ReadFile(Make("card.mkv", 64, 48, 5));
  // Every case is written with an .mkv name, so only the contents decide: a real clip cut to 200
  // bytes, filler bytes, a valid sound-only file, and an empty file.
  const std::pair<const char*, std::string> cases[] = {
      {"truncated", whole.substr(0, 200)},
      {"garbage", std::string(4096, '\x5a')},
      {"sound only", SilentWav()},
      {"empty", ""},
  };
  for (const auto& [name, bytes] : cases) {
    const std::filesystem::path file = dir_.path() / (std::string(name) + ".mkv");
    WriteFile(file, bytes);
    EXPECT_FALSE(Movie::Open(file)) << name;
  }
  // A path with no file behind it is refused as well.
  EXPECT_FALSE(Movie::Open(dir_.path() / "missing.mkv"));
}

}  // namespace
