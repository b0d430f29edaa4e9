// The wheelchair and the gurney across a save made late in the shift and loaded at once, in the
// sample game played headless on the fixed clock step. The script is grown to print, each pass once
// the speeches are over, where the vehicles stand (through the handles their script objects hold)
// and where their riders, drivers and pushers stand, with the vehicle each of them uses. After the
// load every one of them goes on from where it was at the save, on the same vehicle; the script's
// handles still name the vehicles; the gurney's patient is drawn lying on the bed as at the save.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"

namespace {

using tesk::testing::Difference;
using tesk::testing::PngImage;

// The clock; the gurney, its patient and its driver, the wheelchair, its rider and its pusher (x, y,
// z each, the characters' roots in the world); the pool places of the vehicles the four characters
// use, in the order doctor, gurney's patient, nurse, wheelchair's patient.
constexpr char kReportRides[] = R"(method ReportRides()
{
  print("rides " + GetCurrentTime() + " " + GetVehiclePosition(gurney.fVehicle) + " " +
        gurneyPatient.LocalToWorld(<0.0, 0.0, 0.0>) + " " + doctor.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        GetVehiclePosition(wheelchair.fVehicle) + " " + wheelchairPatient.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        nurse.LocalToWorld(<0.0, 0.0, 0.0>) + " " + doctor.GetVehicle() + " " + gurneyPatient.GetVehicle() + " " +
        nurse.GetVehicle() + " " + wheelchairPatient.GetVehicle());
}

)";
constexpr size_t kPlaces = 6;
constexpr size_t kNumbers = 1 + 3 * kPlaces + 4;
constexpr size_t kGurney = 0, kGurneyPatient = 1, kWheelchair = 3, kWheelchairPatient = 4;

// The gurney's bed with its patient in the shots, clear of the doctor's glow.
constexpr int kBedX = 280, kBedY = 350, kBedWidth = 275, kBedHeight = 100;

struct Rides {
  std::vector<double> numbers;

  static Rides Of(const std::string& line) {
    Rides rides;
    std::string text = line.substr(line.find(' ') + 1);
    for (char& c : text)
      if (c == '<' || c == '>' || c == ',') c = ' ';
    std::istringstream in(text);
    for (double value = 0; in >> value;) rides.numbers.push_back(value);
    return rides;
  }
  bool whole() const { return numbers.size() == kNumbers; }
  const double* place(size_t i) const { return &numbers[1 + 3 * i]; }
  double vehicleOf(size_t character) const { return numbers[1 + 3 * kPlaces + character]; }
};

double Apart(const double* a, const double* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The "rides" lines of the output, in order, with the place of the first line after `mark`.
std::vector<std::string> RidesLines(const std::string& out, const std::string& mark, size_t* afterMark) {
  std::vector<std::string> lines;
  const size_t markAt = out.find(mark);
  *afterMark = std::string::npos;
  std::istringstream in(out);
  size_t at = 0;
  for (std::string line; std::getline(in, line); at += line.size() + 1) {
    if (line.rfind("rides ", 0) != 0) continue;
    if (*afterMark == std::string::npos && markAt != std::string::npos && at > markAt) *afterMark = lines.size();
    lines.push_back(line);
  }
  return lines;
}

TEST(SaveLoadVehicles, ALateSaveLoadedAtOnceBringsBackTheVehiclesWithTheirRidersInTheirSeats) {
  tesk::testing::FirstPathRun run{tesk::BuildPath(TESK_STAGE_DIR)};
  const std::filesystem::path script = run.staged.game() / "classes/tesk/teskgame.varno";
  std::string game = tesk::testing::ReadFile(script);
  game = tesk::testing::Added(game, "event OnLoaded()", kReportRides, true);
  game = tesk::testing::Added(game, "            secondPatient.GetPosition());\n",
                              "    if (speechStage == 3) ReportRides();\n");
  tesk::testing::WriteFile(script, game);
  run.Play(R"(wait 200
shot next-to-last
wait 1
shot at-save
save 8 late save
load 8
wait-line loaded at clock
wait 1
shot after-load
wait 100
)");
  const std::string debug = run.Debug();
  ASSERT_EQ(run.run.status, 0) << run.run.err << debug;

  // The load's first step is the script's reset: the last line before it is the save's.
  size_t afterLoad = 0;
  const std::vector<std::string> lines = RidesLines(run.run.out, "ResetGame\n", &afterLoad);
  ASSERT_NE(afterLoad, std::string::npos) << run.run.out;
  ASSERT_GT(afterLoad, 1u);
  ASSERT_GT(lines.size(), afterLoad + 60) << "the run goes on after the load";
  const Rides before = Rides::Of(lines[afterLoad - 2]);
  const Rides saved = Rides::Of(lines[afterLoad - 1]);
  const Rides loaded = Rides::Of(lines[afterLoad]);
  const Rides later = Rides::Of(lines[afterLoad + 60]);
  ASSERT_TRUE(before.whole() && saved.whole() && loaded.whole() && later.whole()) << lines[afterLoad];
  // The load's first pass moves each one on from its place at the save as far as two passes do.
  for (size_t i = 0; i < kPlaces; ++i)
    EXPECT_LE(Apart(loaded.place(i), saved.place(i)), 2 * Apart(saved.place(i), before.place(i)) + 1e-3)
        << "place " << i << "\n" << lines[afterLoad - 1] << "\n" << lines[afterLoad];
  for (size_t character = 0; character < 4; ++character) {
    EXPECT_GE(saved.vehicleOf(character), 0) << "character " << character << " rides at the save";
    EXPECT_EQ(loaded.vehicleOf(character), saved.vehicleOf(character)) << "character " << character;
    EXPECT_EQ(later.vehicleOf(character), saved.vehicleOf(character)) << "character " << character;
  }
  // The gurney drives on with its patient on the bed; the wheelchair's rider stays in its seat.
  EXPECT_GT(Apart(later.place(kGurney), loaded.place(kGurney)), 0.1);
  EXPECT_NEAR(Apart(later.place(kGurneyPatient), later.place(kGurney)),
              Apart(saved.place(kGurneyPatient), saved.place(kGurney)), 1e-3);
  EXPECT_NEAR(Apart(later.place(kWheelchairPatient), later.place(kWheelchair)),
              Apart(saved.place(kWheelchairPatient), saved.place(kWheelchair)), 1e-3);

  EXPECT_EQ(debug.find("NULL vehicle"), std::string::npos) << "a handle the script holds names no vehicle";

  const PngImage nextToLast = run.Shot("next-to-last");
  const PngImage atSave = run.Shot("at-save");
  const PngImage loadedShot = run.Shot("after-load");
  ASSERT_GT(atSave.width, kBedX + kBedWidth);
  ASSERT_EQ(loadedShot.width, atSave.width);
  ASSERT_EQ(nextToLast.width, atSave.width);
  EXPECT_LE(Difference(atSave, loadedShot, kBedX, kBedY, kBedWidth, kBedHeight),
            Difference(nextToLast, atSave, kBedX, kBedY, kBedWidth, kBedHeight) + 1.0)
      << "the bed and its patient across the load, against two frames in a row";
}

}  // namespace
