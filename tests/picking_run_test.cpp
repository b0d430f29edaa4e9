// Picking in the sample game played headless: after the first path into the hospital, a
// walk-through class added to the run's copy of the game aims the camera at each target in turn so
// that it lies under the window's centre, where the input presses: left on Pat, on the bed
// "bed_e2", on bare floor, on the doctor, on Ben lying on the gurney the doctor drives, left and
// right on Pat out of reach, then right on Pat and on Nina. The script's lines say what each press
// picked (a patient's talk menu is left by its exit button), the cursor the sample's characters
// choose says what a click does: the talk cursor within the 4 m between the bodies that a click
// reaches, the no-talk cursor beyond, with no script fault; the shots show both menus with their
// greyed entries.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/aim_beside_doctor.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Aims the camera at each target in turn, 40 passes apart, from 30 passes after the game's notice
// is answered (the input presses a few passes after each aim and ends the run after Nina's turn). The
// camera looks almost straight down on its point, so the window's centre lies over it. The doctor
// drives the gurney: his body stands at the driver's seat, 2.4 behind the gurney's root where his
// placement is, and Pat and Nina are brought beside it for their turns (a click reaches 4 from
// the player's body). Ben, the patient on the gurney, lies on its bed 0.6 behind its root, once the
// doctor has been put at the end of his drive, so that Ben's place on his seat (what GetPosition
// gives a rider) lies 5 from the doctor while his body lies beside him. Pat is once out of reach
// 2 ahead of the gurney: 2 from the doctor's placement, 4.4 from his body. The game's clock runs at
// a tenth of its pace meanwhile, so that little moves under the aim however long a frame takes.
constexpr char kWalkThroughHead[] = R"(WalkThrough is Thing;

attributes
{
  doctor is Doctor;
  pat is Patient;
  nina is Nurse;
  gurney is number;
  passes is number;
}

)";

constexpr char kWalkThroughBody[] = R"(method Begin(d is Doctor, p is Patient, n is Nurse, g is number)
{
  doctor = d;
  pat = p;
  nina = n;
  gurney = g;
  SetTimeDilation(0.1);
}

method LookDown(what is string)
{
  CameraDetachFromUser();
  CameraSetPitch(-89.0);
  CameraSetZoom(8.0);
  print("aim " + what);
}

method AimAtActor(actor is Actor, what is string)
{
  LookDown(what);
  CameraAttachToActor(actor);
}

method AimAtPoint(point is vector3, what is string)
{
  LookDown(what);
  CameraSetPosition(point);
}

method AimAtDriver()
{
  seat is vector3;
  seat = VehicleLocalToWorld(gurney, <0.0, 0.0, -2.4>);
  AimAtPoint(seat, "doctor");
}

' The actor stands `apart` beside the doctor, wherever its drive has taken it, and the camera over it.
method AimBesideDriver(actor is Actor, apart is real, what is string)
{
  seat is vector3;
  seat = VehicleLocalToWorld(gurney, <0.0, 0.0, -2.4>);
  seat.x = seat.x + apart;
  actor.SetPosition(seat);
  AimAtActor(actor, what);
}

'' The actor stands `ahead` in front of the gurney's root, along its length.
method AimAheadOfGurney(actor is Actor, ahead is real, what is string)
{
  local is vector3;
  local = <0.0, 0.0, 0.0>;
  local.z = ahead;
  actor.SetPosition(VehicleLocalToWorld(gurney, local));
  AimAtActor(actor, what);
}

' Back where the sample puts it, out of the next aim's way.
method StepAside(actor is Actor)
{
  actor.SetPosition(<1.0, 0.0, 4.5>);
}

state Switchboard
{
  passes = passes + 1;
  if (passes == 30) AimBesideDriver(pat, 1.5, "Pat");
  if (passes == 70)
  {
    StepAside(pat);
    AimAtPoint(<5.0, 0.0, 5.45>, "bed_e2");
  }
  if (passes == 110) AimAtPoint(<1.5, 0.0, 4.0>, "at the floor");
  if (passes == 150) AimAtDriver();
  if (passes == 190) AimAtPoint(VehicleLocalToWorld(gurney, <0.0, 0.0, -0.6>), "Ben");
  if (passes == 230) AimAheadOfGurney(pat, 2.0, "Pat out of reach");
  if (passes == 270) AimBesideDriver(pat, 1.5, "Pat again");
  if (passes == 310)
  {
    StepAside(pat);
    AimBesideDriver(nina, 1.5, "Nina");
  }
}
)";

// After the first path's input: a press at the centre once each aim is taken.
constexpr char kPresses[] = R"(
# The walk-through aims; each press goes to the window's centre.
wait-line aim Pat
wait 3
move 512 384
click 512 384
wait-line selected Pat
# A patient picked opens the talk menu; its exit button goes back to the world.
wait 3
click 896 713
wait-line OnConverseMenu doctor 13
wait-line aim bed_e2
wait 3
click 512 384
wait-line selected bed_e2
wait-line aim at the floor
wait 3
click 512 384
wait-line floor <
wait-line aim doctor
wait 3
click 512 384
wait-line aim Ben
wait 3
move 512 384
click 512 384
wait-line selected Ben
wait 3
click 896 713
wait-line OnConverseMenu doctor 13
wait-line aim Pat out of reach
wait 3
move 512 384
wait 3
click 512 384
wait 3
click right 512 384
wait-line aim Pat again
wait 3
click right 512 384
wait-line menu Pat
wait 3
shot patient-menu
wait-line aim Nina
wait 3
click right 512 384
wait-line menu Nina
wait 3
shot doctor-menu
quit
)";

using Image = tesk::testing::PngImage;
using tesk::testing::Between;
using tesk::testing::Brightness;
using tesk::testing::InOrder;

TEST(Picking, EachPressPicksWhatLiesUnderTheCentreAndTheMenusShowTheirGreyedEntries) {
  tesk::testing::StagedGame staged(tesk::BuildPath(TESK_STAGE_DIR));
  // The game starts the walk-through once the notice is answered.
  tesk::testing::StartsWhenTheNoticeIsAnswered(
      staged, "WalkThrough", std::string(kWalkThroughHead) + tesk::testing::kCameraAimMethods + kWalkThroughBody,
      "doctor, pat, nina, gurney.fVehicle");
  const fs::path input = staged.dir() / "picking.events";
  tesk::testing::WriteFile(input, tesk::testing::FirstPath(tesk::BuildPath(TESK_STAGE_DIR) / "game/input") + kPresses);

  // A cap only: the input ends the run after Nina's turn.
  const tesk::testing::CommandOutcome run = staged.Play(input, staged.dir() / "shot.png", 6000);
  const std::string debug = tesk::testing::ReadFile(staged.debugLog());
  ASSERT_EQ(run.status, 0) << run.err << debug;
  const std::vector<std::string> picked = {"selected Pat",         "selected bed_e2", "floor <",  "aim doctor",
                                           "selected Ben",         "aim Pat out of reach",
                                           "aim Pat again",        "menu Pat",        "menu Nina"};
  ASSERT_NE(InOrder(run.out, picked), std::string::npos) << run.out;
  for (const auto& [from, to] :
       {std::pair{"aim doctor", "aim Ben"}, std::pair{"aim Pat out of reach", "aim Pat again"}}) {
    const std::string presses = Between(run.out, from, to);
    EXPECT_EQ(presses.find("selected "), std::string::npos)
        << from << ": a click on the player or on a character out of reach selects nothing";
    EXPECT_EQ(presses.find("menu "), std::string::npos) << from << ": nor opens a menu";
    EXPECT_EQ(presses.find("floor <"), std::string::npos) << from;
  }

  // The cursor over a character is the one the sample's script chose, and says what the clicks
  // did: talk within reach (Pat beside the doctor, Ben on his gurney), no-talk beyond (Pat ahead
  // of the gurney: within 4 of the doctor's placement, beyond 4 of his body).
  EXPECT_NE(Between(debug, "aim Pat\n", "aim bed_e2").find("input: cursor 103\n"), std::string::npos) << debug;
  EXPECT_NE(Between(debug, "aim Ben\n", "aim Pat out of reach").find("input: cursor 103\n"), std::string::npos)
      << debug;
  EXPECT_NE(Between(debug, "aim Pat out of reach", "aim Pat again").find("input: cursor 104\n"), std::string::npos)
      << debug;
  // The whole run, the hovers and presses among it, raises nothing but its progress and two refusals:
  // the floor clicked lies in the corner by the sink that the beds wall in, and the gurney the first
  // path parks stands by the tours' stop in the exam room, (3, 3), so that a touring patient goes to
  // the nearest floor of the room he reaches for now.
  std::istringstream reports(tesk::testing::UnmeantReports(debug, staged.dir()));
  for (std::string line; std::getline(reports, line);)
    EXPECT_TRUE(line.find("No way wide enough for the actor leads to <1.30, 0.00, 4.20>.") != std::string::npos ||
                line.find("No way wide enough leads to <3.00, 0.00, 3.00> for now;") != std::string::npos)
        << line;

  // "floor <x, y, z>": a point of the exam room's floor.
  std::istringstream floor(run.out.substr(run.out.find("floor <") + 7));
  float x = 0, y = 0, z = 0;
  char comma = 0;
  floor >> x >> comma >> y >> comma >> z;
  EXPECT_GT(x, 0.0f);
  EXPECT_LT(x, 6.0f);
  EXPECT_GT(z, 0.0f);
  EXPECT_LT(z, 6.0f);
  EXPECT_LT(std::abs(y), 1e-3f);

  // The menus open at the press, their entries 90 wide at x + 5 in rows 34 apart from y + 8, each
  // framed by a bright top edge that a greyed entry draws at half colour: Pat's curbside (not
  // consultable) and lab test (diagnosed) greyed, its move-to not; Nina's relieve greyed (no
  // patient of hers), her order not.
  const Image patient = Image::Load(staged.dir() / "patient-menu.png");
  ASSERT_GT(patient.width, 0);
  const auto entry = [](const Image& shot, int row) { return Brightness(shot, 525, 384 + 8 + 34 * row, 75, 1); };
  EXPECT_LT(entry(patient, 1), 0.8 * entry(patient, 3)) << "PM_CURBSIDE greyed, PM_MOVE_TO not";
  EXPECT_LT(entry(patient, 2), 0.8 * entry(patient, 3)) << "PM_LAB_TEST greyed";
  const Image doctor = Image::Load(staged.dir() / "doctor-menu.png");
  ASSERT_GT(doctor.width, 0);
  EXPECT_LT(entry(doctor, 3), 0.8 * entry(doctor, 2)) << "DM_RELIEVE greyed, DM_ORDER not";
}

}  // namespace
