// A movie's sound over the audio service on the loopback device: its tone plays while the movie
// does and stops with it.
#include <gtest/gtest.h>

#include <string>

#include "audio_fixture.h"
#include "build_paths.h"
#include "host/run_command.h"
#include "kivo/audio/audio_service_calls.h"
#include "sound_levels.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace audio = kivo::audio_service;

// Step is one frame: it moves the fixture clock 40 ms and then runs the startup presenter once.
// Playing returns the script's answer on whether the movie still plays.
class MovieSound : public AudioGame {
 protected:
  void Step() {
    AdvanceMs(40);
    Cell result{};
    ASSERT_EQ(CallScript(game::kPresentStartup, {}, &result), kRTSuccess);
  }
  int32_t Playing() {
    Cell cell{};
    EXPECT_EQ(CallScript(game::kBinkPlaying, {}, &cell), kRTSuccess);
    return cell.value.number;
  }
};

TEST_F(MovieSound, TheMoviesToneSoundsWhileItPlaysAndStopsWithIt) {
  // Builds the clip into the fixture's folder with the movie-making tool. The tool must exit with
  // status 0, and its error output is shown if it does not.
  const auto made = tesk::testing::RunCommand(
      tesk::BuildPath(MOVIE_MAKER).string() + " " + tesk::testing::Quoted(folder_.path() / "clip.mkv") + " 64 48 25",
      folder_.path());
  ASSERT_EQ(made.status, 0) << made.err;
  Cell ignored{};
  ASSERT_EQ(CallScript(game::kPlayBink, {Text(u"clip.mkv")}, &ignored), kRTSuccess);
  // Ten frames, 400 ms in all, let the movie and its sound get under way before the output is
  // measured.
  for (int frame = 0; frame < 10; ++frame) Step();
  ASSERT_EQ(Playing(), 1);
  // A quarter second of output must carry a tone within 5 Hz of 440 Hz and have an RMS above 0.1.
  const std::vector<float> playing = Render(audio::kLoopbackRate / 4);
  EXPECT_NEAR(tesk::testing::Frequency(playing, audio::kLoopbackRate), 440.0, 5.0);
  EXPECT_GT(tesk::testing::Rms(playing), 0.1);

  // Skipping through the key hook ends the movie by the next frame, and its sound must fall below
  // 1e-4 RMS along with it.
  ASSERT_EQ(record().keyHooks.SetVideoSkip(game()), kRTSuccess);
  Step();
  ASSERT_EQ(Playing(), 0);
  EXPECT_LT(tesk::testing::Rms(Render(audio::kLoopbackRate / 10)), 1e-4) << "closed with the movie";
}

}  // namespace
