// Movies through the game: the tiles a movie's size gives, and playback through Main and
// PresentStartup on clips movie_maker writes, as the recording rasterizer sees it.
#include <gtest/gtest.h>

#include <string>

#include "build_paths.h"
#include "frame_fixture.h"
#include "host/run_command.h"
#include "host/temp_dir.h"
#include "kivo/support/wide_string.h"
#include "platform/clock.h"
#include "tesk/game_slots.h"
#include "video_tiles.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace video = tesk::game::video;
namespace r = kivo::rasterizer;
using Lines = std::vector<std::string>;

// The message logged once for each movie that fails to open.
constexpr char kOpenFailed[] = "Couldn't open the bink file specified!";
// In nanoseconds: 25 frames a second is 40 ms a frame.
constexpr uint64_t kFramePeriod = 40'000'000;  // 25 frames a second

TEST(VideoTiles, PowerOfTwoCeilRoundsUpToAPowerOfTwoAndStopsAt1024) {
  // Zero stays zero, exact powers stay as they are, and 1000 rounds up to 1024.
  const std::pair<uint32_t, uint32_t> cases[] = {{0, 0},     {1, 1},     {2, 2},     {3, 4},       {5, 8},      {9, 16},
                                                 {129, 256}, {257, 512}, {512, 512}, {513, 1024}, {1000, 1024}};
  for (const auto& [n, ceil] : cases) EXPECT_EQ(video::PowerOfTwoCeil(n), ceil) << n;
}

class MovieFrames : public FrameTest {
 protected:
  // No scene components: the start-up below would leave a scene tree of its own behind them.
  void InstallMore(tesk::testing::CoreHost& host) override { GameTest::InstallMore(host); }
  // The data root is replaced by the temporary directory with a trailing slash, after the old
  // string is freed through the core. Movie names then resolve inside dir_.
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    const std::u16string root = dir_.path().u16string() + u"/";
    Core().ArrayFree(nullptr, record().dataRoot);
    record().dataRoot = nullptr;
    ASSERT_TRUE(kivo::WideStrDup(root.c_str(), &record().dataRoot));
    // Start-up as far as a game with a rasterizer goes: the video code keeps the window's size.
    Cell ignored{};
    ASSERT_EQ(CallScript(game::kStartup, {}, &ignored), kRTSuccess);
  }
  // The module's core table, whose ArrayFree releases the old data root.
  static CoreTable& Core() { return *kivo::ModuleCore(); }

  // Runs the movie_maker tool in dir_ with the output path, width, height and frame count. A
  // non-zero exit fails the test and shows the tool's error output.
  void MakeClip(const std::string& name, int width, int height, int frames) {
    const auto outcome = tesk::testing::RunCommand(
        tesk::BuildPath(MOVIE_MAKER).string() + " " + tesk::testing::Quoted(dir_.path() / name) + " " +
            std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(frames),
        dir_.path());
    ASSERT_EQ(outcome.status, 0) << outcome.err;
  }
  RTSuccess PlayBink(const char16_t* name) {
    Cell ignored{};
    return CallScript(game::kPlayBink, {TextCell(name)}, &ignored);
  }
  // 1 while a movie plays, 0 otherwise.
  int32_t Playing() {
    Cell cell{};
    EXPECT_EQ(CallScript(game::kBinkPlaying, {}, &cell), kRTSuccess);
    return cell.value.number;
  }
  // The game's clock as a real; Main leaves it standing while a movie plays.
  float CurrentTime() {
    Cell cell{};
    EXPECT_EQ(CallScript(game::kGetCurrentTime, {}, &cell), kRTSuccess);
    return cell.value.real;
  }
  // A frame period later, one frame of Main.
  void Main() {
    platform::AdvanceClock(kFramePeriod);
    Cell ignored{};
    EXPECT_EQ(CallScript(game::kMain, {}, &ignored), kRTSuccess);
  }
  // Frames of Main until the movie has ended; how many it took (at most `limit`).
  int MainsToTheEnd(int limit) {
    int mains = 0;
    // Playing is checked before each Main, so a movie that has already ended takes 0.
    while (Playing() && mains < limit) {
      Main();
      ++mains;
    }
    return mains;
  }

  tesk::testing::TempDir dir_;
};

TEST_F(MovieFrames, TheMovieSizeGivesItsTiles) {
  struct Case {
    uint32_t width, height;
    Lines textures;  // each tile's "width, height" in the order made
    uint32_t pitch, bufferPitch, bufferRows;
  };
  // A width over 1024 splits into a 1024 tile and the rest, and each side is rounded up to a power
  // of two. The pitch is width x 3 rounded up to a multiple of 16, so 1025 x 3 = 3075 becomes
  // 3088. The buffer pitch is the larger of that and the tiles' widths x 3, e.g. 1024 x 3 = 3072
  // for a movie 640 wide.
  const Case cases[] = {
      {640, 480, {"1024, 512"}, 1920, 3072, 512},
      {1280, 720, {"1024, 1024", "256, 1024"}, 3840, 3840, 1024},
      {1024, 1024, {"1024, 1024"}, 3072, 3072, 1024},
      {1025, 1, {"1024, 1", "1, 1"}, 3088, 3088, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    StartRecording();
    // Only the textures are made here, with no movie or file.
    video::VideoTextureSet* set = video::CreateTextures(rasterizer(), c.width, c.height, 0, video::kTileSize);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->tileCount, c.textures.size());
    EXPECT_EQ(set->pitch, c.pitch);
    EXPECT_EQ(video::BufferPitch(*set), c.bufferPitch);
    EXPECT_EQ(video::BufferRows(*set), c.bufferRows);
    video::DestroyTextures(rasterizer(), set);
    const Lines lines = Recorded();
    Lines sizes;
    for (const std::string& line : lines) {
      // Only texture creations count; each must carry the 0x1800 layout, the fixed trailing
      // arguments and the answer 1.
      if (line.rfind("CreateTextureFromPixels(", 0) != 0) continue;
      EXPECT_NE(line.find("0x1800, "), std::string::npos) << line;
      EXPECT_NE(line.find("0x2900, 0x2900, 0x2601, 0x2601, 0) -> 1"), std::string::npos) << line;
      // The text between the layout and ", out" is the tile's "width, height".
      const size_t layout = line.find("0x1800, ") + 8;
      sizes.push_back(line.substr(layout, line.find(", out") - layout));
    }
    EXPECT_EQ(sizes, c.textures);
    // Every tile made is destroyed.
    EXPECT_EQ(CountStarting(lines, "DestroyTexture("), c.textures.size());
  }
}

TEST_F(MovieFrames, PlaysThroughMainWithTheClockStandingAndEndsAtItsLastFrame) {
  MakeClip("clip.mkv", 64, 48, 8);
  ASSERT_EQ(Playing(), 0);
  StartRecording();
  ASSERT_EQ(PlayBink(u"clip.mkv"), kRTSuccess);
  EXPECT_EQ(Playing(), 1);
  // The clock read here must not move while the movie plays.
  const float time = CurrentTime();
  // Frames 2 to 7 are shown (the first is primed); the movie ends where its frame number reaches 8.
  for (int frame = 2; frame <= 6; ++frame) {
    Main();
    EXPECT_EQ(Playing(), 1) << "after frame " << frame;
    EXPECT_EQ(CurrentTime(), time);
  }
  // The sixth Main shows frame 7; the frame number then reaches 8 and the movie ends.
  Main();
  EXPECT_EQ(Playing(), 0);
  const Lines lines = Recorded();
  EXPECT_TRUE(InOrder(lines, {"EnableTexturing(1)", "SetClearMask(3)", "EndScene()"}));
  EXPECT_EQ(CountStarting(lines, "CreateTextureFromPixels("), 1u) << "made once a movie";
  EXPECT_EQ(CountStarting(lines, "UpdateTexture("), 6u) << "once a shown frame";
  EXPECT_EQ(CountStarting(lines, "PresentFrame("), 6u);
  EXPECT_EQ(CountStarting(lines, "DestroyTexture("), 1u);
  // The 64 x 48 movie on one 64 x 64 tile, scaled 10 times to the 640 x 480 window, upright.
  EXPECT_TRUE(InOrder(lines, {"UpdateTexture(1, 0, 0, 64, 48, 64, 0x1800, ", "BindTexture(1)", "BeginPrimitive(0x101)",
                              "TexCoord(0, 0, 1)", "Vertex3(0, 0, 0)", "TexCoord(0, 1, 1)", "Vertex3(640, 0, 0)",
                              "TexCoord(0, 1, 0)", "Vertex3(640, 640, 0)", "TexCoord(0, 0, 0)", "Vertex3(0, 640, 0)",
                              "EndPrimitive()", "PresentFrame()"}));
  // Once the movie is over, Main runs the world's frames again.
  Main();
  EXPECT_GT(CurrentTime(), time) << "the world's frames go on";
}

TEST_F(MovieFrames, PresentStartupStepsTheMovieAndAdvancesTheClock) {
  MakeClip("clip.mkv", 64, 48, 4);
  ASSERT_EQ(PlayBink(u"clip.mkv"), kRTSuccess);
  const float time = CurrentTime();
  StartRecording();
  Cell cell{};
  platform::AdvanceClock(kFramePeriod);
  // Unlike Main, PresentStartup advances the clock as it steps the movie.
  ASSERT_EQ(CallScript(game::kPresentStartup, {}, &cell), kRTSuccess);
  EXPECT_GT(CurrentTime(), time);
  const Lines lines = Recorded();
  EXPECT_EQ(CountStarting(lines, "PresentFrame("), 1u) << "the movie's frame only";
  // No frame of the world is begun: only the movie's frame is presented.
  EXPECT_EQ(CountStarting(lines, "BeginFrame("), 0u);
  EXPECT_EQ(Playing(), 1);
  platform::AdvanceClock(kFramePeriod);
  ASSERT_EQ(CallScript(game::kPresentStartup, {}, &cell), kRTSuccess);
  // The four-frame clip, with its first frame primed, ends on the second step.
  EXPECT_EQ(Playing(), 0);
}

TEST_F(MovieFrames, TheSkipFlagEndsTheMovieAfterAtMostOneMoreFrame) {
  MakeClip("clip.mkv", 64, 48, 20);
  ASSERT_EQ(PlayBink(u"clip.mkv"), kRTSuccess);
  Main();
  Main();
  ASSERT_EQ(Playing(), 1);
  StartRecording();
  // The skip hook is one the game put among the key hooks.
  ASSERT_NE(record().keyHooks.SetVideoSkip, nullptr);
  EXPECT_EQ(record().keyHooks.SetVideoSkip(game()), kRTSuccess);
  Main();
  // One Main after the flag ends the movie, presenting at most one frame.
  EXPECT_EQ(Playing(), 0);
  EXPECT_LE(CountStarting(Recorded(), "PresentFrame("), 1u);
  // Replaying clears the skip: the new movie survives its first Main.
  ASSERT_EQ(PlayBink(u"clip.mkv"), kRTSuccess);
  Main();
  EXPECT_EQ(Playing(), 1) << "a new movie starts without the old skip";
}

TEST_F(MovieFrames, WithoutTexturesTheMovieStillStepsToItsEndDrawingNothing) {
  MakeClip("clip.mkv", 64, 48, 8);
  // The rasterizer is taken away for this test and put back at its end.
  RTInstance rasterizer = std::exchange(record().rasterizer, nullptr);
  StartRecording();
  EXPECT_EQ(PlayBink(u"clip.mkv"), kRTSuccess);
  EXPECT_EQ(MainsToTheEnd(20), 7) << "no frame is primed: frames 1 to 7 are stepped";
  EXPECT_TRUE(Recorded().empty());
  record().rasterizer = rasterizer;
}

TEST_F(MovieFrames, AFileThatCannotBePlayedLeavesTheGameIdle) {
  MakeClip("clip.mkv", 64, 48, 4);
  // 2048 bytes of 'j' under a movie name, which cannot be opened as a movie.
  tesk::testing::WriteFile(dir_.path() / "junk.mkv", std::string(2048, 'j'));
  // 255 bytes of path fit the path buffer with its terminator; the clip is there under both names.
  const std::string root = dir_.path().string() + "/";
  // The root plus this name is exactly 255 characters. The name is ASCII, so widening each char
  // below gives the same name in UTF-16.
  const std::string longest = std::string(255 - root.size() - 4, 'a') + ".mkv";
  std::filesystem::copy_file(dir_.path() / "clip.mkv", dir_.path() / longest);
  std::filesystem::copy_file(dir_.path() / "clip.mkv", dir_.path() / ("a" + longest));
  const std::u16string fits(longest.begin(), longest.end());
  // One character more: 256 characters, leaving no room for the terminator.
  const std::u16string tooLong = u"a" + fits;
  for (const std::u16string& name : {std::u16string(u"missing.mkv"), std::u16string(u"junk.mkv"), tooLong}) {
    const size_t logged = Logged(kOpenFailed);
    // Each of the three fails, leaves nothing playing and logs the open failure once more.
    EXPECT_EQ(PlayBink(name.c_str()), 0u);
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(Logged(kOpenFailed), logged + 1);
  }
  // The longest name that fits plays, so the name that is too long failed for its length alone.
  EXPECT_EQ(PlayBink(fits.c_str()), kRTSuccess);
  EXPECT_EQ(Playing(), 1);
}

TEST_F(MovieFrames, ASecondMovieClosesTheFirstAndTheDrawingStateComesBack) {
  // 64 x 48 makes one tile and 1280 x 720 makes two, so three textures in all.
  MakeClip("first.mkv", 64, 48, 20);
  MakeClip("second.mkv", 1280, 720, 4);
  float before[6] = {};
  // The projection before any movie, compared once both movies have ended.
  r::GetProjection(rasterizer(), &before[0], &before[1], &before[2], &before[3], &before[4], &before[5]);
  StartRecording();
  ASSERT_EQ(PlayBink(u"first.mkv"), kRTSuccess);
  Main();
  ASSERT_EQ(PlayBink(u"second.mkv"), kRTSuccess);
  Lines lines = Recorded();
  EXPECT_EQ(CountStarting(lines, "CreateTextureFromPixels("), 3u);
  // Starting the second movie closes the first: its one texture goes, and its saved drawing state
  // is popped once.
  EXPECT_EQ(CountStarting(lines, "DestroyTexture("), 1u) << "the first movie's texture";
  EXPECT_EQ(CountStarting(lines, "PopDrawingState() -> 1"), 1u);
  StartRecording();
  // Four frames, the first primed, take two Mains.
  EXPECT_EQ(MainsToTheEnd(10), 2);
  lines = Recorded();
  EXPECT_EQ(CountStarting(lines, "UpdateTexture("), 4u) << "two tiles a frame";
  EXPECT_EQ(CountStarting(lines, "DestroyTexture("), 2u);
  EXPECT_EQ(CountStarting(lines, "PopDrawingState() -> 1"), 1u);
  float after[6] = {};
  r::GetProjection(rasterizer(), &after[0], &after[1], &after[2], &after[3], &after[4], &after[5]);
  // The drawing state popped at each movie's end brings back the projection exactly, in
  // perspective mode.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(after[i], before[i]) << "projection value " << i;
  uint32_t mode = 99;
  r::GetProjectionMode(rasterizer(), &mode);
  EXPECT_EQ(mode, r::kPerspective);
}

}  // namespace
