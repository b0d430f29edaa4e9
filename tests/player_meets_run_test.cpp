// What a player meets around basketball, saves, a drive's end and the HUD's empty places, in the
// sample game played headless from its input files on the fixed clock step, as a player plays it.
//
// Basketball: basketball.events as shipped up to the ball portal's first shot, then twice: paused
// with ESC and resumed with ESC, and without the pause. Both then save and load the game at once in
// each of the ball's states (at rest, the wheel running, the ball in flight) and shoot as the
// shipped file shoots; the paused run goes on to the README's turn of the camera after the ball is
// parked and saves and loads there too. The resumed game is the game without the pause, frame for
// frame; each load's frame is the frame its save went on to draw.
//
// The drive and the HUD: the first path, then a drive of the gurney from the exam room into Main
// Exam, which ends as briskly as a walk, and a floor click where the shift's first edict's row stood
// once it has left the HUD, which walks the doctor as a click anywhere on the floor does; the area
// of interest's rings are drawn as rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "recorded_frame.h"
#include "recorded_view.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;
using Piece = tesk::testing::ShotPiece;
using tesk::testing::Difference;

constexpr int kFrameCap = 9000;  // a cap only: each run ends by its own quit
constexpr int kWidth = 1024, kHeight = 768;

// The script grown to say, after each load, where the basketball lies and how the camera is turned.
void GrowScript(const tesk::testing::StagedGame& staged) {
  const fs::path script = staged.game() / "classes/tesk/teskgame.varno";
  const std::string grown =
      tesk::testing::Added(tesk::testing::ReadFile(script), "  print(\"loaded at clock \" + GetCurrentTime());\n",
                           "  print(\"after the load the ball lies at \" + doctor.GetNodePosition(doctor.GetBasketballNode()) +\n"
                           "        \" yaw \" + doctor.CameraGetYaw() + \" zoom \" + doctor.CameraGetZoom());\n");
  tesk::testing::WriteFile(script, grown);
}

// The text up to and with the line.
std::string UpToTheLine(const std::string& text, const std::string& line) {
  const size_t at = text.find("\n" + line + "\n");
  EXPECT_NE(at, std::string::npos) << line;
  return at == std::string::npos ? text : text.substr(0, at + line.size() + 2);
}

// A save into the slot and its load two passes later: a shot of the frame the save goes on to
// draw, and one of the frame the load goes on to draw, the same pass of the game (the load takes
// the clock back to the save).
std::string SavedAndLoaded(int slot, const std::string& name) {
  const std::string s = std::to_string(slot);
  return "save " + s + " " + name + "\nwait 1\nshot " + name + "-without-load\nwait 1\nload " + s +
         "\nwait 1\nshot " + name + "-after-load\n";
}

// ESC opens the in-game menu over the court and pauses the game for twenty passes; ESC resumes.
constexpr char kPause[] = "key Escape\nwait 20\nshot paused\nkey Escape\n";

// After the pause (or a pass where it would have been): the court's view, a save and load with the
// ball at rest, the wheel set running and a save and load as it runs, the shot where the shipped
// file takes it (the wheel's value at the arc's middle), the ball's flight, a save and load while
// it flies, the ball parked.
std::string Play() {
  return "wait 2\nshot resumed\n" + SavedAndLoaded(3, "rest") + "click 513 640\nwait 10\n" +
         SavedAndLoaded(4, "aimed") + "wait 13\nclick 513 640\nwait-line ball at <\nshot court\n" +
         SavedAndLoaded(5, "flight") + "wait-line ball parked at\nwait 5\nshot parked\n";
}

// The README's turn of the camera once the ball is parked (zoomed out, the left rotation arrow for
// 80 passes), then a save and load, and a hundred passes for the log's report of the camera.
std::string Turned() {
  return "wheel -5\nwait 2\nmove 24 744\nwait 80\nmove 512 300\nwait 120\n" + SavedAndLoaded(6, "turned") +
         "wait 100\n";
}

// The mean difference of two frames over the piece, printed for the record.
double Apart(const Image& a, const Image& b, const Piece& piece, const std::string& what) {
  const double apart = Difference(a, b, piece);
  std::printf("%s, %s: %.3f\n", what.c_str(), piece.what, apart);
  return apart;
}

constexpr Piece kWholeFrame = {"the whole frame", 0, 0, kWidth, kHeight};
// The ball portal in the character portal's place, with its green arc at the top of its ring.
constexpr Piece kPortal = {"the ball portal", 432, 600, 160, 168};
// The court's middle, where the ball flies and lies and the camera shows the hoop.
constexpr Piece kCourt = {"the court", 250, 80, 524, 440};
// The ball lying on the court's floor before the shot.
constexpr Piece kBallAtRest = {"the ball at rest", 455, 555, 50, 50};

// Whether the frame shows the ball portal's arc: its green at the top of the ring, (W / 2, H - 146).
bool ShowsTheBallPortal(const Image& shot) {
  for (int y = 622 - 2; y <= 622 + 2; ++y)
    for (int x = 512 - 2; x <= 512 + 2; ++x) {
      const uint8_t* p = shot.At(x, y);
      if (p[1] > 200 && p[0] < 80 && p[2] < 80) return true;
    }
  return false;
}

// The numbers of the first line of the output that starts with `label` after `from`.
std::vector<double> NumbersAfter(const std::string& out, const std::string& label, size_t from = 0) {
  const size_t at = out.find("\n" + label, from);
  if (at == std::string::npos) return {};
  std::string line = out.substr(at + 1 + label.size(), out.find('\n', at + 1) - at - 1 - label.size());
  for (char& c : line)
    if (c == '<' || c == '>' || c == ',' || std::isalpha(static_cast<unsigned char>(c))) c = ' ';
  std::istringstream in(line);
  std::vector<double> numbers;
  for (double n = 0; in >> n;) numbers.push_back(n);
  return numbers;
}

// What the grown script prints after each load: the ball's place, the camera's yaw and zoom.
constexpr char kLoadedBall[] = "after the load the ball lies at <";

// Where each line that starts with the text begins (at its newline).
std::vector<size_t> LinesStarting(const std::string& text, const std::string& start) {
  std::vector<size_t> lines;
  for (size_t at = text.find("\n" + start); at != std::string::npos; at = text.find("\n" + start, at + 1))
    lines.push_back(at);
  return lines;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class BasketballAroundAPause : public ::testing::Test {
 protected:
  struct Run {
    tesk::testing::StagedGame staged;
    tesk::testing::CommandOutcome outcome;
    std::string debug;

    Run(const fs::path& stage, const std::string& events) : staged(stage) {
      GrowScript(staged);
      const fs::path input = staged.dir() / "basketball.events";
      tesk::testing::WriteFile(input, events);
      outcome = staged.Play(input, staged.dir() / "shot.png", kFrameCap);
      debug = tesk::testing::ReadFile(staged.debugLog());
    }
    Image Shot(const std::string& name) const { return Image::Load(staged.dir() / (name + ".png")); }
  };

  static void SetUpTestSuite() {
    const fs::path stage = tesk::BuildPath(TESK_STAGE_DIR);
    const std::string shipped =
        UpToTheLine(tesk::testing::ReadFile(stage / "game/input/basketball.events"), "shot bball-mode");
    paused_ = new Run(stage, shipped + kPause + Play() + Turned() + "quit\n");
    plain_ = new Run(stage, shipped + "wait 1\n" + Play() + "quit\n");
  }
  static void TearDownTestSuite() {
    delete paused_;
    delete plain_;
  }
  void SetUp() override {
    for (const Run* run : {paused_, plain_}) ASSERT_EQ(run->outcome.status, 0) << run->outcome.err << run->debug;
  }

  static Run* paused_;
  static Run* plain_;
};
BasketballAroundAPause::Run* BasketballAroundAPause::paused_ = nullptr;
BasketballAroundAPause::Run* BasketballAroundAPause::plain_ = nullptr;

// The pause leaves the mode as it was: after ESC twice the ball portal shows, the two clicks take
// the shot at the wheel's same value, the ball flies and parks, and every frame from the resume on
// is the frame of the game never paused, court camera and all.
TEST_F(BasketballAroundAPause, TheResumedGameIsTheGameNeverPaused) {
  const std::string& out = paused_->outcome.out;
  const size_t resumed = paused_->debug.find("the game goes on");
  ASSERT_NE(paused_->debug.find("the game pauses"), std::string::npos);
  ASSERT_NE(resumed, std::string::npos);
  EXPECT_TRUE(ShowsTheBallPortal(paused_->Shot("resumed")));
  const std::vector<double> shot = NumbersAfter(out, "DoTakeShot ");
  ASSERT_EQ(shot.size(), 1u) << out;
  EXPECT_EQ(shot, NumbersAfter(plain_->outcome.out, "DoTakeShot ")) << "the wheel's value at the second click";
  EXPECT_NE(tesk::testing::InOrder(out, {"DoTakeShot ", "\nball at <", "ball parked at <"}), std::string::npos) << out;
  for (const char* name : {"resumed", "court", "parked"}) {
    const Image withPause = paused_->Shot(name);
    const Image without = plain_->Shot(name);
    ASSERT_EQ(withPause.width, kWidth) << name;
    ASSERT_EQ(without.width, kWidth) << name;
    EXPECT_LE(Apart(withPause, without, kPortal, name), 1.0) << name;
    EXPECT_LE(Apart(withPause, without, kWholeFrame, name), 1.0) << name;
  }
}

// A save in basketball mode and its load give the same game, frame for frame: the ball portal and
// the scoreboard, the ball at rest where it lay, the wheel running on, the ball flying on from where
// it flew, the court camera's turn. The wheel loaded running takes the shot at the second click,
// and the ball loaded in flight is reported where it flies and parks.
TEST_F(BasketballAroundAPause, ALoadInBasketballIsTheGameItsSaveHeld) {
  for (const Run* run : {paused_, plain_})
    for (const char* state : {"rest", "aimed", "flight"}) {
      const Image without = run->Shot(std::string(state) + "-without-load");
      const Image loaded = run->Shot(std::string(state) + "-after-load");
      ASSERT_EQ(without.width, kWidth) << state;
      ASSERT_EQ(loaded.width, kWidth) << state;
      if (std::string(state) != "flight") {
        EXPECT_TRUE(ShowsTheBallPortal(loaded)) << state;
        EXPECT_LE(Apart(without, loaded, kBallAtRest, state), 1.0) << state;
      }
      EXPECT_LE(Apart(without, loaded, kPortal, state), 1.0) << state;
      EXPECT_LE(Apart(without, loaded, kCourt, state), 2.0) << state;
      EXPECT_LE(Apart(without, loaded, kWholeFrame, state), 1.5) << state;
    }
  const std::string& out = paused_->outcome.out;
  EXPECT_EQ(Count(out, "DoTakeShot "), 1u) << "one shot, taken at the second click after the load";
  // The third load (in flight): the ball where its flight had it a moment before, not at rest on
  // the court's floor.
  const std::vector<size_t> loads = LinesStarting(out, kLoadedBall);
  ASSERT_GE(loads.size(), 3u) << out;
  const size_t lastReport = out.rfind("\nball at <", loads[2]);
  ASSERT_NE(lastReport, std::string::npos) << out;
  const std::vector<double> loaded = NumbersAfter(out, kLoadedBall, loads[2] - 1);
  const std::vector<double> before = NumbersAfter(out, "ball at <", lastReport);
  ASSERT_GE(loaded.size(), 3u);
  ASSERT_GE(before.size(), 3u);
  EXPECT_GT(loaded[1], 0.2) << "the ball is in the air";
  EXPECT_LT(std::hypot(loaded[0] - before[0], loaded[1] - before[1], loaded[2] - before[2]), 3.0)
      << "within a second's flight of its last report";
}

// Every save keeps the camera's turn and zoom: the README's turn toward the court's doorway (yaw
// 148.5 degrees, zoomed out) and the parked ball are where they were once the game is loaded.
TEST_F(BasketballAroundAPause, ASaveKeepsTheCamerasTurnAndTheParkedBall) {
  const Image without = paused_->Shot("turned-without-load");
  const Image loaded = paused_->Shot("turned-after-load");
  ASSERT_EQ(without.width, kWidth);
  ASSERT_EQ(loaded.width, kWidth);
  EXPECT_LE(Apart(without, loaded, kWholeFrame, "turned"), 1.5);
  const std::string& out = paused_->outcome.out;
  const std::vector<size_t> loads = LinesStarting(out, kLoadedBall);
  ASSERT_EQ(loads.size(), 4u) << out;
  const std::vector<double> last = NumbersAfter(out, kLoadedBall, loads.back() - 1);
  ASSERT_EQ(last.size(), 5u) << out;
  EXPECT_NEAR(last[0], 21.4, 1e-3) << "the parked ball";
  EXPECT_NEAR(last[2], 13.7, 1e-3) << "the parked ball";
  EXPECT_GT(std::fabs(last[3]), 90.0) << "the camera turned toward the doorway";
  // The camera stands as it was loaded: the turn and the zoom the log reports next are those.
  const std::string& debug = paused_->debug;
  const std::vector<double> next = NumbersAfter(debug, "game clock ", debug.rfind("LOAD BEGIN"));
  ASSERT_EQ(next.size(), 3u);
  EXPECT_NEAR(last[3], next[2], 0.01) << "the turn after the load";
  EXPECT_NEAR(last[4], next[1], 1e-3) << "the zoom after the load";
}

// ---- The drive's end and the HUD's empty places ----

// Once the doctor has brought the gurney to its place: a click on Main Exam's floor at (3, -3),
// where he drives it, a shot once the drive has ended; then a click where the first edict's row
// stood (at (100, 300): the row has left the HUD before the drive) and one beside it, each waited
// for a while.
constexpr char kDriveAndClicks[] = R"(wait-line problems ring out
wait-line speeches done
wait-line gurney at <4.38
wait 20
click 596 128
wait-line floor <
wait-line doctor Moving 0
wait 5
record after-drive
shot after-drive
click 100 300
wait 60
click 240 200
wait 60
quit
)";

struct Place {
  double clock, x, z;
};

// The doctor's place at each pass ("positions CLOCK <x, y, z> ...") of the debug log.
std::vector<Place> PlacesEachPass(const std::string& debug) {
  std::vector<Place> places;
  std::istringstream lines(debug);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("positions ", 0) != 0) continue;
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '<' || c == '>'; }, ' ');
    const std::vector<double> n = tesk::testing::NumbersFrom(line.c_str() + 10);
    if (n.size() >= 4) places.push_back({n[0], n[1], n[3]});
  }
  return places;
}

// How long the drive's last `metres` took: from the last pass farther than that from where it
// stopped to the first pass at the stop.
double LastStretch(const std::vector<Place>& places, size_t from, const Place& stop, double metres) {
  size_t stopped = from;
  while (stopped < places.size() && std::hypot(places[stopped].x - stop.x, places[stopped].z - stop.z) > 0.005)
    ++stopped;
  size_t before = stopped;
  while (before > from && std::hypot(places[before - 1].x - stop.x, places[before - 1].z - stop.z) <= metres) --before;
  if (stopped >= places.size() || before == from) return -1.0;
  return places[stopped].clock - places[before - 1].clock;
}

class DriveAndTheHudsEmptyPlaces : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    drive_ = new tesk::testing::FirstPathRun(tesk::BuildPath(TESK_STAGE_DIR));
    drive_->Play(kDriveAndClicks, false, kFrameCap);
    debug_ = new std::string(drive_->Debug());
  }
  static void TearDownTestSuite() {
    delete drive_;
    delete debug_;
  }
  void SetUp() override { ASSERT_EQ(drive_->run.status, 0) << drive_->run.err << *debug_; }

  static tesk::testing::FirstPathRun* drive_;
  static std::string* debug_;
};
tesk::testing::FirstPathRun* DriveAndTheHudsEmptyPlaces::drive_ = nullptr;
std::string* DriveAndTheHudsEmptyPlaces::debug_ = nullptr;

// The drive into Main Exam ends where the click pointed, its last half metre and last ten
// centimetres at the gurney's own slowing: a second or so, where it once crept on for 6.6 s and
// 3.6 s (a walk's take 0.5 s and 0.1 s).
TEST_F(DriveAndTheHudsEmptyPlaces, ADriveEndsBriskly) {
  const std::vector<double> floor = NumbersAfter(drive_->run.out, "floor <");
  const std::vector<double> stop = NumbersAfter(drive_->run.out, "doctor Moving 0 at <");
  ASSERT_EQ(floor.size(), 3u) << drive_->run.out;
  ASSERT_EQ(stop.size(), 3u) << drive_->run.out;
  EXPECT_LT(std::hypot(floor[0] - 3.0, floor[2] + 3.0), 0.3) << "the click's point in Main Exam";
  EXPECT_LT(std::hypot(stop[0] - floor[0], stop[2] - floor[2]), 0.3) << "the drive's end";
  const size_t clicked = debug_->find("\nfloor <");
  ASSERT_NE(clicked, std::string::npos);
  const std::vector<Place> places = PlacesEachPass(debug_->substr(clicked));
  const Place end{0, stop[0], stop[2]};
  const double halfMetre = LastStretch(places, 0, end, 0.5);
  const double tenCentimetres = LastStretch(places, 0, end, 0.1);
  std::printf("the drive's last 0.5 m took %.2f s, its last 0.1 m %.2f s\n", halfMetre, tenCentimetres);
  EXPECT_GT(halfMetre, 0.0);
  EXPECT_LE(halfMetre, 2.0);
  EXPECT_GT(tenCentimetres, 0.0);
  EXPECT_LE(tenCentimetres, 0.8);
}

// The shift's first edict has run out and left the HUD before the drive: the place where its row
// stood (left of the screen, below the running edict's row) draws nothing of the HUD, so a floor
// click there is the world's, as is one beside it: each gives a floor point.
TEST_F(DriveAndTheHudsEmptyPlaces, AClickWhereAnEndedEdictsRowStoodIsTheWorlds) {
  // The frame before the clicks draws the running edict's row alone, from y 100 to 227.
  std::ifstream recording(drive_->staged.dir() / "after-drive.calls");
  const std::optional<formview::RecordedFrame> frame = formview::ReadFrame(formview::LastFrame(recording));
  ASSERT_TRUE(frame);
  size_t rows = 0;
  for (const formview::Piece& piece : frame->pieces) {
    if (piece.name != "EDICT_NOFIRE" || !piece.rect) continue;
    ++rows;
    EXPECT_LT(piece.rect->y, 227) << "an edict's row below the running one's";
  }
  EXPECT_EQ(rows, 1u);
  const size_t drove = drive_->run.out.find("doctor Moving 0 at <");
  ASSERT_NE(drove, std::string::npos) << drive_->run.out;
  const std::string after = drive_->run.out.substr(drove);
  EXPECT_EQ(Count(after, "floor <"), 2u) << after;
  const std::vector<double> first = NumbersAfter("\n" + after, "floor <");
  ASSERT_EQ(first.size(), 3u) << after;
  EXPECT_LT(first[0], 2.0) << "the point left of the doctor, where the edict's row stood";
}

// The area of interest's rings drawn round the doctor in Main Exam: their band (1.03 to 1.45 m from
// the middle) shows the ring's light blue where the gap between the rings (about 0.75 m) shows the
// floor, at a quarter or more of the places round them (the gurney, its patient and the people
// about hide the others); a filled square once drew both alike, at none.
TEST_F(DriveAndTheHudsEmptyPlaces, TheRingsAreDrawnAsRings) {
  const Image shot = drive_->Shot("after-drive");
  ASSERT_EQ(shot.width, kWidth);
  std::ifstream recording(drive_->staged.dir() / "after-drive.calls");
  const std::vector<std::string> calls = formview::LastFrame(recording);
  const std::optional<tesk::testing::RecordedView> view = tesk::testing::ReadWorldView(calls, kWidth, kHeight);
  ASSERT_TRUE(view);
  // The rings' place: the world matrix pushed right before their pictures are bound.
  std::vector<double> rings;
  for (size_t i = 0; i + 1 < calls.size() && rings.empty(); ++i)
    if (calls[i].rfind("PushWorldMatrix(", 0) == 0 && calls[i + 1] == "EnableBlending(1) -> 1") {
      for (size_t k = i + 1; k < calls.size() && k < i + 12; ++k)
        if (calls[k] == "EnableTexCoordArray(1) -> 1") rings = tesk::testing::CallNumbers(calls[i]);
    }
  ASSERT_EQ(rings.size(), 16u) << "the rings' drawing reads its pictures through its coordinates";
  auto blueness = [&](double radius, double angle) -> std::optional<int> {
    const auto pixel = view->Pixel({rings[12] + radius * std::cos(angle), 0.002, rings[14] + radius * std::sin(angle)});
    if (!pixel || (*pixel)[0] < 0 || (*pixel)[0] >= kWidth || (*pixel)[1] < 0 || (*pixel)[1] >= 600) return std::nullopt;
    const uint8_t* p = shot.At((*pixel)[0], (*pixel)[1]);
    return int(p[2]) - int(p[0]);
  };
  int seen = 0, ringLike = 0;
  for (int k = 0; k < 24; ++k) {
    const double angle = k * M_PI / 12;
    const std::optional<int> band = blueness(1.24, angle);
    const std::optional<int> gap = blueness(0.75, angle);
    if (!band || !gap) continue;
    ++seen;
    if (*band > *gap + 20) ++ringLike;
  }
  std::printf("the ring's band shows bluer than the gap at %d of %d places\n", ringLike, seen);
  ASSERT_GE(seen, 12);
  EXPECT_GE(ringLike, seen / 4);
}

}  // namespace
