// Floor clicks across the exam room's walls in the sample game played headless, after the first
// path with the gurney in its place, each with the camera looking straight down on its point: one
// of Main Exam beyond the exam room's north wall, where the doctor and his gurney once went straight
// through it; then one of the corridor, through the exam room's east doorway past the trolley in the
// corridor's corner, and one of the waiting room behind the exam room's south wall, whose doorway
// from the corridor is too narrow for the gurney: that click is refused with its message, and the
// doctor stays where he stood.
// The doctor logs each route node by node: every leg of every route keeps clear of the walls by the
// scene's own ray test, each route ends at its click's point (Main Exam's beside bed_med_01, which
// it lies too near for the gurney), the doctor passes from room to room through the doorways, his
// gurney's front logged every second never in a prop, and stops at each route's end. Main Exam, a
// room north of the exam room, is drawn in play round the doctor standing in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/aim_beside_doctor.h"
#include "host/run_checks.h"
#include "sample_hospital.h"
#include "walk_log.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Apart;
using tesk::testing::HospitalObstacles;
using tesk::testing::InOrder;
using tesk::testing::LinesStarting;
using tesk::testing::Obstacle;
using tesk::testing::PointIn;
using tesk::testing::RayMeetsWall;
using tesk::testing::WalkRoutes;

// Once the notice is answered the walk-through runs the game's clock at six times its pace, so that
// the walks take fewer passes, looks straight down on the first point from zoom 8, so that the
// window's centre lies over it, and prints "aim ROOM"; then it watches the doctor, and ten passes
// after each walk of his ends (the frames in between show him where he stopped) it looks down on
// the next point the same way.
constexpr char kWalkThroughHead[] = R"(RouteWalkThrough is Thing;

attributes
{
  doctor is Doctor;
  walked is bool;
  walks is number;
  passes is number;
  nextAim is number;
}

)";

constexpr char kWalkThroughBody[] = R"(method Begin(d is Doctor)
{
  doctor = d;
  SetTimeDilation(6.0);
  AimAt(<5.978862, 0.0, -3.032894>, "Main Exam");
}

method AimAt(point is vector3, room is string)
{
  CameraDetachFromUser();
  CameraSetPitch(-89.0);
  CameraSetZoom(8.0);
  CameraSetPosition(point);
  print("aim " + room);
}

state Switchboard
{
  passes = passes + 1;
  if (doctor.walking)
    walked = true;
  else if (walked)
  {
    walked = false;
    walks = walks + 1;
    nextAim = passes + 10;
  }
  if (passes == nextAim)
  {
    if (walks == 1) AimAt(<11.0, 0.0, 4.0>, "corridor");
    if (walks == 2) AimAt(<1.5, 0.0, 8.0>, "waiting-room");
  }
}
)";

// After the first path, the gurney driven to its place (the first aim taken with the notice), a
// press at the centre under each aim; each walk is waited for to its end, and the refused one for a
// while. Main Exam is shot under its aim before the press and once the doctor stands at its point.
constexpr char kClicks[] = R"(
wait 200
shot main-exam-before
click 512 384
wait-line doctor Moving 0
wait 2
shot main-exam
wait-line aim corridor
wait 3
click 512 384
wait-line doctor Moving 0
wait-line aim waiting-room
wait 3
click 512 384
wait 60
quit
)";

// How far from the props the plan keeps the gurney's front: its clearance (the driver's radius, a
// margin and the gurney's swing) and the walkable floor's cell, and the hair by which a point moved
// out of that reach lies beyond it.
constexpr float kGurneyReach = 0.9f;
constexpr float kBeside = 0.01f;
constexpr float kGurneyHalfWidth = 0.45f;
constexpr float kAtClick = 0.01f;

// The obstacle whose box holds the point, or whose reach does when `reach` is given; null for none.
const Obstacle* ObstacleAt(const std::vector<Obstacle>& obstacles, const RTFVector3D& p, float reach) {
  for (const Obstacle& obstacle : obstacles)
    if (reach > 0.0f ? obstacle.DistanceTo(p) < reach : obstacle.Holds(p)) return &obstacle;
  return nullptr;
}

TEST(RoutesInPlay, FloorClicksAcrossWallsGoThroughTheDoorwaysAndEndClearOfTheProps) {
  tesk::testing::FirstPathRun play(tesk::BuildPath(TESK_STAGE_DIR));
  tesk::testing::StartsWhenTheNoticeIsAnswered(
      play.staged, "RouteWalkThrough",
      std::string(kWalkThroughHead) + tesk::testing::kCameraAimMethods + kWalkThroughBody, "doctor");
  play.Play(kClicks, false);
  const std::string debug = play.Debug();
  ASSERT_EQ(play.run.status, 0) << play.run.err << debug;

  // The clicks' points, each in its room under its aim.
  const std::vector<std::string> floors = LinesStarting(play.run.out, "floor <");
  ASSERT_EQ(floors.size(), 3u) << play.run.out;
  const RTFVector3D aimed[] = {tesk::testing::At(5.978862f, -3.032894f), tesk::testing::At(11.0f, 4.0f),
                               tesk::testing::At(1.5f, 8.0f)};
  for (size_t i = 0; i < floors.size(); ++i) EXPECT_LT(Apart(PointIn(floors[i]), aimed[i]), 0.2f) << floors[i];

  // Each route runs from where the doctor stood to its click's point, or beside the bed that point
  // lies too near; no leg of it meets a wall. The waiting room's click gets no route, and says why.
  const char* const besideProp[] = {"bed_med_01", nullptr};
  const std::vector<Obstacle> obstacles = HospitalObstacles();
  const std::vector<std::vector<RTFVector3D>> routes = WalkRoutes(debug);
  const std::vector<std::string> stops = LinesStarting(play.run.out, "doctor Moving 0 at <");
  ASSERT_EQ(routes.size(), 2u) << debug;
  ASSERT_EQ(stops.size(), 2u) << play.run.out;
  const char* const refused = "RTTeskActor::PlanPath(): No way wide enough for the actor leads to <";
  EXPECT_NE(InOrder(debug, {floors[2], refused}), std::string::npos) << debug;
  const std::vector<RTFVector3D> places = tesk::testing::WalkPlaces(debug);
  ASSERT_FALSE(places.empty());
  EXPECT_LT(Apart(places.back(), PointIn(stops[1])), 0.05f) << "the doctor stays where the corridor's walk left him";
  for (size_t r = 0; r < routes.size(); ++r) {
    const std::vector<RTFVector3D>& route = routes[r];
    std::printf("%s\n", floors[r].c_str());
    for (const RTFVector3D& p : route) std::printf("  (%.2f, %.2f)\n", p.x, p.z);
    std::printf("%s\n", stops[r].c_str());
    ASSERT_GE(route.size(), 2u) << "route " << r;
    const RTFVector3D click = PointIn(floors[r]);
    EXPECT_FALSE(ObstacleAt(obstacles, route.back(), kGurneyHalfWidth)) << "route " << r << ": the gurney in a prop";
    if (besideProp[r]) {
      const Obstacle* near = ObstacleAt(obstacles, route.back(), kGurneyReach + 2 * kBeside);
      EXPECT_TRUE(near && near->name == besideProp[r]) << "route " << r << " ends beside " << besideProp[r];
      EXPECT_LT(Apart(route.back(), click), kGurneyReach + kBeside) << "route " << r;
    } else {
      EXPECT_LT(Apart(route.back(), click), kAtClick) << "route " << r << " ends at its click's point";
    }
    if (r > 0) {
      EXPECT_LT(Apart(route.front(), PointIn(stops[r - 1])), 0.05f) << "route " << r;
    }
    for (size_t i = 1; i < route.size(); ++i)
      EXPECT_FALSE(RayMeetsWall(route[i - 1], route[i]))
          << "route " << r << ", leg " << i << " from (" << route[i - 1].x << ", " << route[i - 1].z << ") to ("
          << route[i].x << ", " << route[i].z << ")";
    // The doctor stops at the route's end.
    EXPECT_LT(Apart(PointIn(stops[r]), route.back()), 0.1f) << stops[r];
  }

  // Main Exam drawn round its point under the camera, before the doctor comes and once he stands
  // there: its floor and beds, with almost none of the world's clear colour (a shadow's few pixels),
  // and his gurney, its front beside the point and bed_med_01, where before there was floor.
  const tesk::testing::PngImage before = play.Shot("main-exam-before");
  const tesk::testing::PngImage standing = play.Shot("main-exam");
  ASSERT_EQ(before.width, 1024);
  ASSERT_EQ(standing.width, 1024);
  constexpr uint8_t kBlack[3] = {0, 0, 0};
  const tesk::testing::ShotPiece room{"Main Exam round the point", 256, 234, 512, 350};
  const tesk::testing::ShotPiece point{"the gurney west of the point", 262, 284, 300, 150};
  for (const auto* shot : {&before, &standing}) EXPECT_LT(tesk::testing::ShareOfColour(*shot, room, kBlack), 0.05);
  EXPECT_GT(tesk::testing::Difference(before, standing, point), 30.0) << point.what;

  // The gurney's front, logged every second of the walks, never in a prop.
  const std::vector<std::string> logged = LinesStarting(debug, "doctor at <");
  EXPECT_GT(logged.size(), 10u) << debug;
  for (const std::string& line : logged)
    if (const Obstacle* prop = ObstacleAt(obstacles, PointIn(line), 0.0f))
      ADD_FAILURE() << line << " in " << prop->name;

  // From room to room through the doorways: into Main Exam, then back through the exam room into the
  // corridor; each walk ends before the next click, and he never enters the waiting room.
  EXPECT_NE(InOrder(play.run.out, {floors[0], "doctor enters Main Exam", stops[0], floors[1],
                                   "doctor enters core-exam-2", "doctor enters corridor", stops[1], floors[2]}),
            std::string::npos)
      << play.run.out;
  EXPECT_EQ(play.run.out.find("doctor enters waiting-room"), std::string::npos) << play.run.out;
}

}  // namespace
