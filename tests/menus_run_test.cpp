// The menus as a player uses them, in the sample game played headless: the first path with the
// name "Zed Quinn" typed over the character screen's default name (a shot after each key), then,
// with the camera looking down on each in turn, Pat's patient menu, opened once the doctor has
// driven the gurney toward him and he stands beside it, sending him to a bed of its bed map and
// Nina's doctor menu opening the perk swap screen; then a save. The same run shows the sample's
// clock in the form the options chose and its expired edict ended: the save keeps it failed, its
// count-down at 0:00.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "host/aim_beside_doctor.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/stream_bytes.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;
using tesk::testing::InOrder;

// The doctor drives the gurney a metre on, as a floor click ahead of it sends it (the gurney's front
// to the point, or beside the bed it lies too near, the doctor 2.4 behind it), then Pat and later
// Nina are each brought 1.5 beside him; the camera looks straight down on each in turn (a press at
// the window's centre lands on them); from a minute after the shift's edict has run out the clock
// runs at a tenth of its pace.
constexpr char kMenusWalkHead[] = R"(MenusWalk is Thing;

attributes
{
  doc is Doctor;
  pat is Patient;
  nina is Nurse;
  driving is bool;
  slowed is bool;
  aimedAt is number;
  gurney is number;
  passes is number;
}

method string FormatGameTime() implemented "RTTeskGame.FormatGameTime";
)";

constexpr char kMenusWalkBody[] = R"(method Begin(d is Doctor, p is Patient, n is Nurse, g is number)
{
  doc = d;
  pat = p;
  nina = n;
  gurney = g;
  aimedAt = 1000000;
}

method AimBeside(actor is Actor, what is string)
{
  seat is vector3;
  seat = VehicleLocalToWorld(gurney, <0.0, 0.0, -2.4>);
  seat.x = seat.x + 1.5;
  actor.SetPosition(seat);
  CameraDetachFromUser();
  CameraSetPitch(-89.0);
  CameraSetZoom(8.0);
  CameraAttachToActor(actor);
  print("aim " + what);
}

state Switchboard
{
  passes = passes + 1;
  if (passes == 30)
  {
    doc.WalkTo(<5.0, 0.0, 2.6>);
    driving = true;
    print("drive to Pat");
  }
  if ((slowed == false) and (FormatGameTime() == "7:02"))
  {
    slowed = true;
    SetTimeDilation(0.1);
  }
  if (driving)
  {
    if (doc.Moving() == 0)
    {
      driving = false;
      aimedAt = passes;
      AimBeside(pat, "Pat");
    }
  }
  if (passes == aimedAt + 170)
  {
    pat.SetPosition(<1.0, 0.0, 4.5>);
    AimBeside(nina, "Nina");
  }
}
)";

// The name box of the character screen at 1024 x 768: 180 x 28 from (542, 488).
constexpr int kBoxX = 542;
constexpr int kBoxY = 488;
constexpr int kBoxWidth = 180;
constexpr int kBoxHeight = 28;
constexpr char kName[] = "Zed Quinn";

// The name's keys, each followed by a shot of the frame that shows it.
std::string TypedName() {
  std::string keys = "wait 2\nshot name-0\n";
  const std::string name = kName;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    keys += c == ' '
                ? std::string("key Space\n")
                : "key " + std::string(1, static_cast<char>(std::tolower(c))) + (std::isupper(c) ? " shift\n" : "\n");
    keys += "wait 1\nshot name-" + std::to_string(i + 1) + "\n";
  }
  return keys;
}

// The menus open at the press (512, 384). Pat's: Move To (5, 110, 90 x 26) shows the bed map panel
// at (108, 100), whose first box, "bed_t1_01", lies at (9, 12, 10 x 18). Nina's: Interact (5, 42)
// opens its panel at (108, 42), whose Trade Perk lies at (5, 39); the perk swap screen's OK closes it.
constexpr char kPresses[] = R"(
wait-line aim Pat
wait 3
click right 512 384
wait-line menu Pat
wait 3
click 567 507
wait 3
shot bed-map
click 634 505
wait-line GoBed bed_t1_01
wait-line aim Nina
wait 3
click right 512 384
wait-line menu Nina
wait 3
click 562 439
wait 3
click 670 478
wait-line OnPerkSwapRefresh
wait 3
shot perk-swap
save 9 menus run
quit
)";

// The dark pixels of the text inside the name box.
int Ink(const Image& shot) {
  int ink = 0;
  for (int y = kBoxY + 2; y < kBoxY + kBoxHeight - 2; ++y)
    for (int x = kBoxX + 2; x < kBoxX + kBoxWidth - 2; ++x) {
      const uint8_t* p = shot.At(x, y);
      ink += p[0] + p[1] + p[2] < 3 * 110 ? 1 : 0;
    }
  return ink;
}

TEST(MenusRun, ANameIsTypedOverTheDefaultABedIsChosenAndThePerkSwapScreenOpens) {
  tesk::testing::StagedGame staged(tesk::BuildPath(TESK_STAGE_DIR));
  tesk::testing::StartsWhenTheNoticeIsAnswered(
      staged, "MenusWalk", std::string(kMenusWalkHead) + tesk::testing::kCameraAimMethods + kMenusWalkBody,
      "doctor, pat, nina, gurney.fVehicle");
  std::string path = tesk::testing::FirstPath(tesk::BuildPath(TESK_STAGE_DIR) / "game/input");
  path.replace(path.find("type Ada\n"), 9, TypedName());
  const fs::path input = staged.dir() / "menus.events";
  tesk::testing::WriteFile(input, path + kPresses);

  const tesk::testing::CommandOutcome run = staged.Play(input, staged.dir() / "shot.png", 8000);
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());

  // The name: each letter adds ink to the box, and the doctor is saved under the name typed.
  int before = Ink(Image::Load(staged.dir() / "name-0.png"));
  for (size_t i = 1; i <= sizeof kName - 1; ++i) {
    const Image shot = Image::Load(staged.dir() / ("name-" + std::to_string(i) + ".png"));
    ASSERT_EQ(shot.width, 1024) << i;
    const int ink = Ink(shot);
    if (kName[i - 1] != ' ') EXPECT_GT(ink, i == 1 ? 0 : before) << "after " << i << " keys";
    before = ink;
  }
  EXPECT_TRUE(fs::exists(staged.game() / "Zed Quinn.doctor"));
  EXPECT_FALSE(fs::exists(staged.game() / "UnnamedZed Quinn.doctor"));

  const std::string debug = tesk::testing::ReadFile(staged.debugLog());
  EXPECT_NE(InOrder(debug, {"clock 0:00", "clock 7:00\n"}), std::string::npos) << debug;
  EXPECT_NE(InOrder(run.out, {"drive to Pat", "doctor Moving 0", "aim Pat", "menu Pat", "GoBed bed_t1_01", "aim Nina",
                              "menu Nina", "OnPerkSwapRefresh"}),
            std::string::npos)
      << run.out;

  // The edict whose minute ran out in the shift, ended by the script: its saved row.
  constexpr char16_t kCleanHands[] = u"Wash before every patient until the edict expires.";
  EXPECT_NE(run.out.find("edict expired Wash before every patient until the edict expires."), std::string::npos)
      << run.out;
  // It ends two seconds of clock after it was given (its expiry a game minute on, two seconds a
  // game minute), at 7:01; from 7:02 the walk runs the clock at a tenth of its pace, so the save comes
  // a few seconds of clock after the end, short of the 10 s after which an ended row retires. It is
  // saved not fireable, not retired and failed, its time expired.
  const std::string saved = tesk::testing::ReadFile(staged.game() / "game9.save");
  tesk::testing::StreamBytes row;
  row.Wide(kCleanHands).Wide(u"Clean Hands").U8(0).U8(0).U8(0).U8(1).Wide(u"").Wide(u"Time Expired");
  const size_t at = saved.find(row.bytes());
  ASSERT_NE(at, std::string::npos) << "the edict saved not fireable, not retired and failed, its time expired";
  tesk::testing::StreamBytes countDown;
  countDown.Wide(u"Remaining: 0:00");
  EXPECT_NE(saved.find(countDown.bytes(), at), std::string::npos) << "its row's count-down";
}

}  // namespace
