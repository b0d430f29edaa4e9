// Basketball in the sample game played headless from basketball.events as shipped: after the first
// path into the hospital, the coach's menu where the sample puts him, Interact, then Basketball
// invite the player, who leaves his gurney and its patient in the exam room; the court's view with
// the hoop (its ring drawn) and the ball in flight, the ball portal's green arc, the wheel's shot
// and the ball's flight, kept on the court by its walls, until it is parked; then the player's walk
// back to the exam room, the doctor in view in the frames recorded on his way out of the court; then
// a click on Main Exam's floor, where the doctor walks from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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
#include "sample_hospital.h"
#include "sample_pixels.h"
#include "walk_log.h"

namespace {

using Image = tesk::testing::PngImage;
using Point = tesk::testing::WorldPoint;
using tesk::testing::NumbersFrom;
using tesk::testing::ReadWorldView;
using tesk::testing::RecordedView;

// The clock moves a fixed step a pass, as basketball.events asks, so that the coach stands where it
// presses and the wheel's turn between its two presses takes the same passes on any machine; the
// file ends the run itself, long before the cap.
constexpr int kFrameCap = 6000;
// What the test plays after the shipped file: the camera turned to Main Exam, a click on its floor
// at (2.5, -5), the walk there waited for.
constexpr char kOnToMainExam[] = R"(click 1000 745
wait 40
click 1000 745
wait 40
wheel -14
wait 10
click 626 76
wait-line doctor Moving 0
wait 5
quit
)";

// The sample's court, as its store lays it out: the floor's corners (x and z), and the hoop's
// backboard, a metre and a half wide and a metre high above the ring.
constexpr double kCourtWest = 9, kCourtEast = 24, kCourtNorth = -15, kCourtSouth = 0;
constexpr Point kBoardCorners[] = {{14.6, 2.9, -14.4}, {16.4, 2.9, -14.4}, {14.6, 4.0, -14.4}, {16.4, 4.0, -14.4}};

// "LABEL<x, y, z>" from `from` on in the text.
std::optional<Point> VectorAfter(const std::string& text, const std::string& label, size_t from = 0) {
  const size_t at = text.find(label + "<", from);
  if (at == std::string::npos) return std::nullopt;
  const std::vector<double> numbers = NumbersFrom(text.c_str() + at + label.size() + 1);
  if (numbers.size() < 3) return std::nullopt;
  return Point{numbers[0], numbers[1], numbers[2]};
}

// Each "gurney at <...>" the debug log holds from `from` on.
std::vector<Point> GurneyPlaces(const std::string& log, size_t from) {
  std::vector<Point> places;
  for (size_t at = log.find("\ngurney at <", from); at != std::string::npos; at = log.find("\ngurney at <", at + 1))
    if (const auto place = VectorAfter(log, "gurney at ", at)) places.push_back(*place);
  return places;
}

bool OnTheCourt(const Point& p) {
  return p[0] > kCourtWest && p[0] < kCourtEast && p[2] > kCourtNorth && p[2] < kCourtSouth;
}

// The highest y of the "ball at <x, y, z>" lines.
double HighestBall(const std::string& out) {
  double highest = -1.0;
  for (size_t at = out.find("\nball at <"); at != std::string::npos; at = out.find("\nball at <", at + 1)) {
    const size_t comma = out.find(", ", at);
    if (comma != std::string::npos) highest = std::max(highest, std::atof(out.c_str() + comma + 2));
  }
  return highest;
}

// Whether a piece the HUD drew in screen space covers the pixel.
bool UnderTheHud(const formview::RecordedFrame& frame, const std::array<int, 2>& pixel) {
  return std::any_of(frame.drawn.begin(), frame.drawn.end(), [&](const formview::Drawn& drawn) {
    return formview::Inside({pixel[0], pixel[1], 1, 1}, drawn.rect);
  });
}

// Whether a pixel within `reach` pixels of `at` has the colour.
bool ColourNear(const Image& shot, const std::array<int, 2>& at, int reach, bool (*colour)(const uint8_t* rgb)) {
  for (int y = at[1] - reach; y <= at[1] + reach; ++y)
    for (int x = at[0] - reach; x <= at[0] + reach; ++x)
      if (colour(shot.At(x, y))) return true;
  return false;
}

// The ball's leather: red well above green, green well above blue, within a few pixels of `at`.
bool LeatherNear(const Image& shot, const std::array<int, 2>& at) {
  return ColourNear(shot, at, 3, [](const uint8_t* p) { return p[0] > 40 && p[0] > p[1] * 1.5 && p[1] > p[2] * 1.5; });
}

// The rim's orange: red far above green (further than in the ball's leather), little blue.
bool RimNear(const Image& shot, const std::array<int, 2>& at) {
  return ColourNear(shot, at, 2, [](const uint8_t* p) { return p[0] > 50 && p[0] > p[1] * 2.8 && p[1] > p[2] * 2; });
}

// The court's walls keep the ball: the first "ball at <x, y, z>" line whose place lies off the
// court's floor (outside its footprint or below the floor), or "".
std::string FirstBallOffTheCourt(const std::string& out) {
  for (size_t at = out.find("\nball at <"); at != std::string::npos; at = out.find("\nball at <", at + 1)) {
    const std::optional<Point> ball = VectorAfter(out, "ball at ", at);
    if (!ball || !OnTheCourt(*ball) || (*ball)[1] < 0.1)
      return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
  }
  return "";
}

// The hoop's rim: a ring 0.25 round (15.5, 3.05, -14), the hoop's place and its rim's in the hoop.
constexpr Point kRimCentre = {15.5, 3.05, -14.0};
constexpr double kRimRadius = 0.25;

// ---- The walk back from the court ----
// After the ball is parked the player walks the doctor out of the court through its doorway into the
// corridor and on into the exam room, where he left the gurney, by three floor clicks: every leg of
// each route he is given, and every step of his walk (from where he stood, each place of his each
// second of game time and each place where a walk ended, to the next), keeps clear of the walls by
// the scene's own ray test, and the last walk ends on the exam room's floor.
constexpr float kExamWest = 0, kExamEast = 6, kExamNorth = 0, kExamSouth = 6;

void ExpectTheWalkBackToTheExamRoom(const std::string& out, const std::string& log) {
  using tesk::testing::RayMeetsWall;
  const size_t outParked = out.find("ball parked at");
  const size_t logParked = log.find("ball parked at");
  ASSERT_NE(outParked, std::string::npos) << out;
  ASSERT_NE(logParked, std::string::npos) << log;
  EXPECT_NE(tesk::testing::InOrder(out.substr(outParked),
                                   {"floor <", "doctor Moving 0 at <", "floor <", "doctor enters corridor",
                                    "doctor Moving 0 at <", "floor <", "doctor enters core-exam-2",
                                    "doctor Moving 0 at <"}),
            std::string::npos)
      << out.substr(outParked);

  const std::string walked = log.substr(logParked);
  const std::vector<std::vector<RTFVector3D>> routes = tesk::testing::WalkRoutes(walked);
  ASSERT_EQ(routes.size(), 3u) << walked;
  for (size_t r = 0; r < routes.size(); ++r)
    for (size_t i = 1; i < routes[r].size(); ++i)
      EXPECT_FALSE(RayMeetsWall(routes[r][i - 1], routes[r][i]))
          << "route " << r << ", leg " << i << " from (" << routes[r][i - 1].x << ", " << routes[r][i - 1].z
          << ") to (" << routes[r][i].x << ", " << routes[r][i].z << ")";

  std::vector<RTFVector3D> places = tesk::testing::WalkPlaces(walked);
  ASSERT_FALSE(routes.front().empty());
  places.insert(places.begin(), routes.front().front());
  for (size_t i = 1; i < places.size(); ++i)
    EXPECT_FALSE(RayMeetsWall(places[i - 1], places[i]))
        << "step " << i << " from (" << places[i - 1].x << ", " << places[i - 1].z << ") to (" << places[i].x
        << ", " << places[i].z << ")";
  const RTFVector3D end = places.back();
  EXPECT_TRUE(end.x > kExamWest && end.x < kExamEast && end.z > kExamNorth && end.z < kExamSouth)
      << "the doctor ends at (" << end.x << ", " << end.z << ")";
}

// ---- The doctor in view on his way out of the court ----
// The input file records and shoots a frame at places the doctor reports on his way out of the
// court (each after a wait-line for his report, "doctor at <...>" each second of game time and
// "doctor Moving 0 at <...>" where a walk ends): in every such frame his scrubs and his dark skin
// show where he stands, in the box his figure fills there (a metre and eighty high, sixty
// centimetres wide), through whatever walls stand between him and the camera.

// The debug log's line each `record NAME` of the input file follows: the line its last wait-line
// matched, found as the player finds it (each wait-line looks on after the line the one before it
// matched).
std::vector<std::pair<std::string, std::string>> RecordedAfterLines(const std::string& events, const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream logLines(log);
  for (std::string line; std::getline(logLines, line);) lines.push_back(line);
  std::vector<std::pair<std::string, std::string>> recorded;
  size_t next = 0;
  std::string matched;
  std::istringstream commands(events);
  for (std::string command; std::getline(commands, command);) {
    if (command.rfind("wait-line ", 0) == 0) {
      const std::string text = command.substr(10);
      while (next < lines.size() && lines[next].find(text) == std::string::npos) ++next;
      matched = next < lines.size() ? lines[next++] : "";
    } else if (command.rfind("record ", 0) == 0) {
      recorded.emplace_back(command.substr(7), matched);
    }
  }
  return recorded;
}

bool ReportsADoctorsPlace(const std::string& line) {
  return line.rfind("doctor at <", 0) == 0 || line.rfind("doctor Moving 0 at <", 0) == 0;
}

void ExpectTheDoctorInViewOnHisWayOut(const std::filesystem::path& frames, const std::string& events,
                                      const std::string& log) {
  using tesk::testing::CountPixels;
  std::vector<RTFVector3D> places;
  for (const auto& [name, line] : RecordedAfterLines(events, log)) {
    if (!ReportsADoctorsPlace(line)) continue;
    const RTFVector3D at = tesk::testing::PointIn(line);
    places.push_back(at);
    const Image shot = Image::Load(frames / (name + ".png"));
    std::ifstream calls(frames / (name + ".calls"));
    const std::optional<RecordedView> view = ReadWorldView(formview::LastFrame(calls), shot.width, shot.height);
    ASSERT_TRUE(view) << name << ": the world's camera in the recorded frame";
    const tesk::testing::ShotRect box = view->FigureBox({at.x, at.y, at.z}, 1.8, 0.3);
    ASSERT_GT(box.width * box.height, 0) << name << ": the doctor's place lies off the shot";
    const int doctor = CountPixels(shot, box, tesk::testing::Scrubs, tesk::testing::DarkSkin);
    EXPECT_GE(doctor, box.width * box.height / 40)
        << name << ": the doctor at (" << at.x << ", " << at.z << "), in the box (" << box.x << ", " << box.y << ") "
        << box.width << " x " << box.height;
  }
  // From the court's floor to the corridor's, south of the court.
  ASSERT_FALSE(places.empty()) << "no frame recorded at the doctor's reported places";
  EXPECT_TRUE(OnTheCourt({places.front().x, 0, places.front().z}));
  EXPECT_GT(places.back().z, kCourtSouth) << "the last frame shows him in the corridor";
}

TEST(Basketball, TheCoachsInvitationShootsAndTheBallFliesUntilParked) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  const auto shipped = tesk::BuildPath(TESK_STAGE_DIR) / "game/input/basketball.events";
  // The shipped file played as it stands, then a click on Main Exam's floor where the walk back
  // leaves the doctor (the camera turned twice with the right rotation arrow and zoomed out), which
  // once left him shaking beside bed01 for good.
  const auto input = staged.dir() / "basketball-then-main-exam.events";
  tesk::testing::WriteFile(input, tesk::testing::WithoutTheEnd(tesk::testing::ReadFile(shipped)) + kOnToMainExam);
  const auto run = staged.Play(input, staged.dir() / "shot.png", kFrameCap);
  const std::string log = tesk::testing::ReadFile(staged.debugLog());
  ASSERT_EQ(run.status, 0) << run.err << log;
  EXPECT_NE(tesk::testing::InOrder(run.out, {"menu Coach", "DoInviteBBall Coach", "doctor enters court",
                                                  "DoTakeShot ", "\nshot ", " at 0\n", "\nball at <",
                                                  "ball parked at <21.400000, 0.000000, 13.700000>"}),
            std::string::npos)
      << run.out;
  EXPECT_GT(HighestBall(run.out), 2.0) << "the ball flies above the floor";

  // The doctor walks onto the court alone: the gurney stays where he left it, off the court.
  const size_t invited = log.find("DoInviteBBall Coach");
  ASSERT_NE(invited, std::string::npos) << log;
  const std::vector<Point> before = GurneyPlaces(log.substr(0, invited), 0);
  const std::vector<Point> after = GurneyPlaces(log, invited);
  ASSERT_FALSE(before.empty());
  ASSERT_GE(after.size(), 10u) << "a place each second of the mode";
  EXPECT_FALSE(OnTheCourt(before.back()));
  for (const Point& place : after)
    if (place != before.back()) {
      ADD_FAILURE() << "the gurney moved to " << place[0] << ", " << place[2];
      break;
    }

  // The court's view: the hoop's board and the ball on its way to it (where the first report after
  // the shot has it) lie on the shot, clear of the HUD's pieces, the ball drawn in its leather.
  const Image court = Image::Load(staged.dir() / "court.png");
  ASSERT_EQ(court.width, 1024);
  std::ifstream calls(staged.dir() / "court.calls");
  const std::vector<std::string> frameCalls = formview::LastFrame(calls);
  const std::optional<RecordedView> view = ReadWorldView(frameCalls, court.width, court.height);
  const std::optional<formview::RecordedFrame> frame = formview::ReadFrame(frameCalls);
  const std::optional<Point> ball = VectorAfter(run.out, "\nball at ");
  ASSERT_TRUE(view) << "the world's camera in the recorded frame";
  ASSERT_TRUE(frame) << "the recorded frame reads";
  ASSERT_TRUE(ball) << run.out;
  auto onTheShot = [&](const Point& p) -> std::optional<std::array<int, 2>> {
    const auto pixel = view->Pixel(p);
    if (!pixel || !view->viewport.Holds(*pixel) || UnderTheHud(*frame, *pixel)) return std::nullopt;
    return pixel;
  };
  for (const Point& corner : kBoardCorners)
    EXPECT_TRUE(onTheShot(corner)) << "the board's corner " << corner[0] << ", " << corner[1];
  const auto ballPixel = onTheShot(*ball);
  ASSERT_TRUE(ballPixel) << (*ball)[0] << ", " << (*ball)[1] << ", " << (*ball)[2];
  EXPECT_TRUE(LeatherNear(court, *ballPixel)) << (*ballPixel)[0] << ", " << (*ballPixel)[1];

  // The court's walls and the hoop: the ball's every reported place lies on the court's floor, and
  // the hoop's ring is drawn where it stands, its orange round eight points of the rim.
  EXPECT_EQ(FirstBallOffTheCourt(run.out), "");
  for (int k = 0; k < 8; ++k) {
    const double angle = k * M_PI / 4;
    const Point rim = {kRimCentre[0] + kRimRadius * std::cos(angle), kRimCentre[1],
                       kRimCentre[2] + kRimRadius * std::sin(angle)};
    const auto pixel = onTheShot(rim);
    ASSERT_TRUE(pixel) << "the rim's point " << k;
    EXPECT_TRUE(RimNear(court, *pixel)) << "the rim's point " << k << " at " << (*pixel)[0] << ", " << (*pixel)[1];
  }

  // The arc's green at the top of the ring, (W / 2, H - 146), within two pixels.
  const Image mode = Image::Load(staged.dir() / "bball-mode.png");
  ASSERT_EQ(mode.width, 1024);
  bool green = false;
  for (int y = 622 - 2; y <= 622 + 2; ++y)
    for (int x = 512 - 2; x <= 512 + 2; ++x) {
      const uint8_t* p = mode.At(x, y);
      green = green || (p[1] > 200 && p[0] < 80 && p[2] < 80);
    }
  EXPECT_TRUE(green);

  // The walk back, up to the click on Main Exam.
  ExpectTheWalkBackToTheExamRoom(run.out.substr(0, run.out.rfind("floor <")), log.substr(0, log.rfind("floor <")));
  ExpectTheDoctorInViewOnHisWayOut(staged.dir(), tesk::testing::ReadFile(shipped), log);

  // The click on Main Exam: a floor point near (2.5, -5), and the doctor's walk there ends at it (or
  // beside whoever stands on it), among the people of the exam room he passes on his way.
  const size_t clicked = run.out.rfind("floor <");
  ASSERT_NE(clicked, std::string::npos) << run.out;
  const std::optional<Point> floor = VectorAfter(run.out, "floor ", clicked);
  const std::optional<Point> stop = VectorAfter(run.out, "doctor Moving 0 at ", clicked);
  ASSERT_TRUE(floor && stop) << run.out.substr(clicked);
  EXPECT_LT(std::hypot((*floor)[0] - 2.5, (*floor)[2] + 5.0), 0.6) << "the click's floor point";
  EXPECT_LT(std::hypot((*stop)[0] - (*floor)[0], (*stop)[2] - (*floor)[2]), 0.6) << "the walk to Main Exam arrives";
  EXPECT_EQ(log.find(" short of its goal ", log.rfind("floor <")), std::string::npos) << "the walk stopped short";
}

}  // namespace
