// Basketball in the sample game played headless from basketball.events as shipped: after the first
// path into the hospital, the coach's menu where the sample puts him, Interact, then Basketball
// invite the player, who leaves his gurney and its patient in the exam room; the court's view with
// the hoop (its ring drawn) and the ball in flight, the ball portal's green arc, the wheel's shot
// and the ball's flight, kept on the court by its walls, until it is parked; then the player's walk
// back to the exam room, and the file's own end.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "recorded_frame.h"
#include "sample_hospital.h"
#include "walk_log.h"

namespace {

using Image = tesk::testing::PngImage;
using Point = std::array<double, 3>;

// The clock moves a fixed step a pass, as basketball.events asks, so that the coach stands where it
// presses and the wheel's turn between its two presses takes the same passes on any machine; the
// file ends the run itself, long before the cap.
constexpr int kFrameCap = 6000;

// The sample's court, as its store lays it out: the floor's corners (x and z), and the hoop's
// backboard, a metre and a half wide and a metre high above the ring.
constexpr double kCourtWest = 9, kCourtEast = 24, kCourtNorth = -15, kCourtSouth = 0;
constexpr Point kBoardCorners[] = {{14.6, 2.9, -14.4}, {16.4, 2.9, -14.4}, {14.6, 4.0, -14.4}, {16.4, 4.0, -14.4}};

// The numbers of a list from `at` on: separated by spaces and commas, up to the first that is none.
std::vector<double> NumbersFrom(const char* at) {
  std::vector<double> numbers;
  for (char* end = nullptr;; at = end) {
    while (*at == ' ' || *at == ',') ++at;
    const double value = std::strtod(at, &end);
    if (end == at) break;
    numbers.push_back(value);
  }
  return numbers;
}

// The numbers of a recorded call: its arguments, or the list that is its argument.
std::vector<double> CallNumbers(const std::string& call) {
  const size_t open = call.find_first_not_of("([", call.find('('));
  return open == std::string::npos ? std::vector<double>() : NumbersFrom(call.c_str() + open);
}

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

// The world's camera of a recorded frame: its placement (its first view matrix: the x, y and z axes
// and its place, looking along -z) and its square frustum's slope (half its side over the near
// distance; the rasterizer widens it by the window's aspect).
struct WorldView {
  std::vector<double> placement;
  double slope = 0;

  // Where the world point lands on a shot of the size; none behind the camera.
  std::optional<std::array<int, 2>> Pixel(const Point& p, int width, int height) const {
    double local[3] = {};
    for (int axis = 0; axis < 3; ++axis)
      for (int i = 0; i < 3; ++i) local[axis] += (p[i] - placement[12 + i]) * placement[4 * axis + i];
    if (local[2] >= 0) return std::nullopt;
    const double scale = height / 2.0 / slope / -local[2];
    return std::array<int, 2>{int(std::lround(width / 2.0 + local[0] * scale)),
                              int(std::lround(height / 2.0 - local[1] * scale))};
  }
};

std::optional<WorldView> ReadWorldView(const std::vector<std::string>& calls) {
  WorldView view;
  for (const std::string& call : calls) {
    if (view.placement.empty() && call.rfind("PushViewMatrix(", 0) == 0) view.placement = CallNumbers(call);
    if (view.slope == 0 && call.rfind("SetProjection(", 0) == 0) {
      const std::vector<double> frustum = CallNumbers(call);  // left, top, near, right, bottom, far
      if (frustum.size() == 6 && frustum[2] != 0) view.slope = frustum[3] / -frustum[2];
    }
  }
  if (view.placement.size() != 16 || !(view.slope > 0)) return std::nullopt;
  return view;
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

TEST(Basketball, TheCoachsInvitationShootsAndTheBallFliesUntilParked) {
  tesk::testing::StagedGame staged{tesk::BuildPath(TESK_STAGE_DIR)};
  const auto input = tesk::BuildPath(TESK_STAGE_DIR) / "game/input/basketball.events";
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
  const std::optional<WorldView> view = ReadWorldView(frameCalls);
  const std::optional<formview::RecordedFrame> frame = formview::ReadFrame(frameCalls);
  const std::optional<Point> ball = VectorAfter(run.out, "\nball at ");
  ASSERT_TRUE(view) << "the world's camera in the recorded frame";
  ASSERT_TRUE(frame) << "the recorded frame reads";
  ASSERT_TRUE(ball) << run.out;
  auto onTheShot = [&](const Point& p) -> std::optional<std::array<int, 2>> {
    const auto pixel = view->Pixel(p, court.width, court.height);
    if (!pixel || (*pixel)[0] < 0 || (*pixel)[0] >= court.width || (*pixel)[1] < 0 ||
        (*pixel)[1] >= court.height || UnderTheHud(*frame, *pixel))
      return std::nullopt;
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

  ExpectTheWalkBackToTheExamRoom(run.out, log);
}

}  // namespace
