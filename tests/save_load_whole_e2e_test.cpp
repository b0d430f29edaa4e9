// A save late in the shift and its load, then damaged saves refused, in the sample game played
// headless on the fixed clock step. The script is grown to print every character's and vehicle's
// place each pass once the speeches are over, with the vehicles the riders use.
// The first run saves, plays two passes, then loads: everyone stands where they stood at the save
// and rides what they rode, no vehicle is lost, the frame after the load is the frame the run drew
// without it (its first already with the HUD the script puts back), a save right after the load is
// the loaded file, and so is a save right after a load of that save in the same pass, and an ended
// edict's row shows until it retires. The second run loads the late save from the front end; the slot list shows five
// damaged saves made of it as damaged, the load screen does not offer Load on a damaged row, the
// game's load of each is refused with its reason and leaves its file as it was, and the save screen
// asks before overwriting one. The third run
// loads the late save and plays to the clock the second reached after the refusals: its frame and
// places are those the second run had, so the refusals changed nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/damaged_copies.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;
using tesk::testing::Difference;
using tesk::testing::DifferingShare;
using tesk::testing::SlotRowDifference;

constexpr int kFrameCap = 6000;  // a cap only: each run leaves the game the round trip's way
constexpr int kWidth = 1024, kHeight = 768;

// The places of everyone the script holds (their roots in the world, where a rider sits too) and
// of its two vehicles, then the vehicles the doctor, the gurney's patient, the nurse and the
// wheelchair's patient use.
constexpr char kReportPlaces[] = R"(method ReportPlaces()
{
  print("places " + GetCurrentTime() + " " +
        doctor.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        firstPatient.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        secondPatient.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        thirdPatient.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        fourthPatient.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        newbie.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        nurse.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        gurneyPatient.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        wheelchairPatient.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        pat.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        nina.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        visitor.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        coach.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        paramedic.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        porter.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        carriedPatient.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        genericMan.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        genericWoman.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        genericGirl.LocalToWorld(<0.0, 0.0, 0.0>) + " " +
        GetVehiclePosition(wheelchair.fVehicle) + " " + GetVehiclePosition(gurney.fVehicle) + " " +
        doctor.GetVehicle() + " " + gurneyPatient.GetVehicle() + " " + nurse.GetVehicle() + " " +
        wheelchairPatient.GetVehicle());
}

)";

// The staged game's script grown to report the places each pass once the speeches are over.
void GrowScript(const tesk::testing::StagedGame& staged) {
  const fs::path script = staged.game() / "classes/tesk/teskgame.varno";
  std::string game = tesk::testing::ReadFile(script);
  game = tesk::testing::Added(game, "event OnLoaded()", kReportPlaces, true);
  game = tesk::testing::Added(game, "\" \" + secondPatient.GetPosition());\n",
                              "    if (speechStage == 3) ReportPlaces();\n");
  tesk::testing::WriteFile(script, game);
}

// A "places" line: the clock, x, y, z of each place, then the vehicle (a pool place, or -1) of each
// rider.
constexpr size_t kPlaceCount = 21, kRiderCount = 4;
constexpr size_t kGurneyPatient = 7, kWheelchairPatient = 8, kWheelchair = 19, kGurney = 20;
struct Places {
  std::vector<double> numbers;

  static Places Of(const std::string& line) {
    Places places;
    std::string text = line.substr(line.find(' ') + 1);
    for (char& c : text)
      if (c == '<' || c == '>' || c == ',') c = ' ';
    std::istringstream in(text);
    for (double value = 0; in >> value;) places.numbers.push_back(value);
    return places;
  }
  bool whole() const { return numbers.size() == 1 + 3 * kPlaceCount + kRiderCount; }
  double clock() const { return numbers[0]; }
  const double* place(size_t i) const { return &numbers[1 + 3 * i]; }
  double vehicleOf(size_t rider) const { return numbers[1 + 3 * kPlaceCount + rider]; }
};

double Apart(const double* a, const double* b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The "places" lines of the output, and how many of them come before the first line holding
// `mark`.
std::vector<std::string> PlacesLines(const std::string& out, const std::string& mark, size_t* beforeMark) {
  std::vector<std::string> lines;
  const size_t markAt = out.find(mark);
  *beforeMark = 0;
  std::istringstream in(out);
  size_t at = 0;
  for (std::string line; std::getline(in, line); at += line.size() + 1) {
    if (line.rfind("places ", 0) != 0) continue;
    if (at < markAt) *beforeMark = lines.size() + 1;
    lines.push_back(line);
  }
  return lines;
}

// Screen rectangles of the pieces a load must draw again: Nina's gossip panel, the bed map's floor
// buttons and the patient bar's first face (the welcome subtitle has left before the late save).
using Piece = tesk::testing::ShotPiece;
constexpr Piece kHudPieces[] = {{"the gossip panel", 605, 0, 320, 100},
                                {"the floor buttons", 96, 716, 90, 24},
                                {"the first face's bar", 340, 66, 44, 12}};
constexpr Piece kWholeFrame = {"the whole frame", 0, 0, kWidth, kHeight};
constexpr Piece kPerkColumn = {"the active perks' column", 10, 380, 60, 200};
// The two edict rows: the running edict's, then the ended one's with its outcome panel below it.
constexpr Piece kEdictRows = {"the edict rows", 5, 100, 221, 252};
constexpr Piece kEndedEdictRow = {"the ended edict's row", 5, 227, 221, 125};
// Where the doctor's glow shows at the late save.
constexpr Piece kGlow = {"the doctor's glow", 416, 196, 144, 124};

// The GUI panels' fill, which Nina's gossip panel shows round its faces and its text.
constexpr uint8_t kPanelFill[] = {7, 25, 56};

// Whether the piece shows a panel: most of its pixels in the panels' fill.
bool ShowsPanel(const Image& shot, const Piece& piece) {
  return tesk::testing::ShareOfColour(shot, piece, kPanelFill) > 0.5;
}

// The share of pixels that differ between the two frames outside the piece.
double DifferingShareOutside(const Image& a, const Image& b, const Piece& piece) {
  const double whole = DifferingShare(a, b, kWholeFrame) * kWidth * kHeight;
  const double inside = DifferingShare(a, b, piece) * piece.width * piece.height;
  return (whole - inside) / (kWidth * kHeight - piece.width * piece.height);
}

// The load screen's Load and Cancel.
constexpr Piece kLoadButton = {"the load screen's Load", 602, 574, 110, 30};
constexpr Piece kCancelButton = {"the load screen's Cancel", 722, 574, 110, 30};
// The words on them, inside their frames.
constexpr Piece kLoadWord = {"the word Load", 612, 580, 90, 18};
constexpr Piece kCancelWord = {"the word Cancel", 732, 580, 90, 18};

// The save screen's question over its list.
constexpr int kQuestionX = 330, kQuestionY = 310, kQuestionWidth = 370, kQuestionHeight = 40;

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The damaged saves put into slots 0 to 4, made of the late save: the header's bytes flipped are
// those after its version.
std::vector<tesk::testing::DamagedCopy> DamagedSaves(const std::string& late) {
  constexpr size_t kAfterVersion = 4 + 11 * 2 + 4;  // the magic's count and units with the terminator, the version
  return tesk::testing::DamagedCopies(late, kAfterVersion, late.size() / 2);
}

// The late save loaded from the front end, and the pointer put aside.
constexpr char kLateSaveFromTheFrontEnd[] = R"(wait-line intro done
wait-line front end
wait 2
load 8
wait-line loaded at clock
move 100 100
)";

// The in-game menu's Quit, the start menu's Exit and its Yes.
constexpr char kWayOut[] = R"(key Escape
wait 2
click 416 468
wait 2
click 512 699
wait-line front end
wait 2
click 175 584
wait 2
click 402 449
wait-line DoExit
)";

// The second run: the late save loaded from the front end; the load screen's list; each damaged
// slot chosen on the load screen and a press where Load stands (not offered), a shot of the last,
// then back in the world the game's own load of the slot, as the load screen calls it, refused; a
// shot back in the world; the save screen's question for slot 0 and its No; then the game is left.
std::string DamagedLoads(size_t slots) {
  std::string events = std::string(kLateSaveFromTheFrontEnd) + R"(wait 5
key Escape
wait-line the game pauses
wait 2
click 416 408
wait 2
move 100 100
wait 2
shot load-list
key Escape
wait 2
key Escape
wait 2
)";
  // The in-game menu's Load Game, the slot's row, a press on Load; out to the world; the load.
  for (size_t slot = 0; slot < slots; ++slot) {
    events += "key Escape\nwait-line the game pauses\nwait 2\nclick 416 408\nwait 2\nclick 262 " +
              std::to_string(209 + 40 * slot) + "\nwait 2\nclick 657 589\nwait 2\n";
    if (slot + 1 == slots) events += "move 100 100\nwait 2\nshot load-not-offered\n";
    events += "key Escape\nwait 2\nkey Escape\nwait 2\nload " + std::to_string(slot) + "\n";
  }
  // The in-game menu's Save Game, slot 0's row, Save, the question and its No; the way out.
  return events + R"(move 100 100
wait 1
shot after-refusals
key Escape
wait-line the game pauses
wait 2
click 416 348
wait 2
click 262 209
wait 2
click 657 589
wait 2
move 100 100
wait 2
shot overwrite-question
click 597 449
wait 2
move 100 100
wait 2
shot after-no
)" + kWayOut;
}

// The clock of the frame shot back in the world after the refusals: the game pauses right after
// that shot, and the places printed last before it carry the frame's clock.
std::string ClockAfterTheRefusals(const std::string& debug) {
  const size_t lastRefusal = debug.rfind("): LoadC failed");
  const size_t pause = debug.find("the game pauses", lastRefusal == std::string::npos ? 0 : lastRefusal);
  const size_t places = debug.rfind("\nplaces ", pause);
  if (lastRefusal == std::string::npos || pause == std::string::npos || places == std::string::npos) return {};
  const size_t clock = places + 8;
  return debug.substr(clock, debug.find(' ', clock) - clock);
}

// The third run: the late save loaded from the front end and played, with no refused load, to the
// clock of the frame after the refusals; a shot of that frame; then the game is left.
std::string NoRefusals(const std::string& clock) {
  return std::string(kLateSaveFromTheFrontEnd) + "wait-line places " + clock + " \nshot no-refusals\n" + kWayOut;
}

// The late save's run: the first path, the speeches, 201 passes (the sample's edict ended 4.7 s
// before, its row still showing its failure), a shot at the save, the save
// into slot 8, a shot a pass on, a second pass, the load of slot 8 and, before a pass, a save into
// slot 9, the load of slot 9 and a save into slot 10; shots of the first and the second frame after
// the loads; a hundred passes on a shot, and
// 300 more, once the ended edict's row has retired, a last one; then the game is left. Then the
// other two runs.
class LateSave : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    staged_ = new tesk::testing::StagedGame(tesk::BuildPath(TESK_STAGE_DIR));
    GrowScript(*staged_);
    const fs::path input = staged_->dir() / "late-save.events";
    tesk::testing::WriteFile(input, tesk::testing::FirstPathEvents(tesk::BuildPath(TESK_STAGE_DIR) / "game/input",
                                                                   R"(
wait 201
shot at-save
save 8 late save
wait 1
shot without-load
wait 1
load 8
save 9 late save
load 9
save 10 late save
wait 1
shot first-after-load
wait-line loaded at clock
wait 1
shot after-load
wait 100
shot later
wait 300
shot retired
)",
                                                                   true));
    run_ = new tesk::testing::CommandOutcome(staged_->Play(input, staged_->dir() / "shot.png", kFrameCap));
    debug_ = new std::string(tesk::testing::ReadFile(staged_->debugLog()));

    const std::vector<tesk::testing::DamagedCopy> damaged =
        DamagedSaves(tesk::testing::ReadFile(staged_->game() / "game8.save"));
    for (size_t slot = 0; slot < damaged.size(); ++slot)
      tesk::testing::WriteFile(staged_->game() / ("game" + std::to_string(slot) + ".save"), damaged[slot].bytes);
    const fs::path damagedInput = staged_->dir() / "damaged.events";
    tesk::testing::WriteFile(damagedInput, DamagedLoads(damaged.size()));
    damagedRun_ = new tesk::testing::CommandOutcome(staged_->Play(damagedInput, staged_->dir() / "shot.png", kFrameCap));
    damagedDebug_ = new std::string(tesk::testing::ReadFile(staged_->debugLog()));

    clockAfterRefusals_ = new std::string(ClockAfterTheRefusals(*damagedDebug_));
    const fs::path plainInput = staged_->dir() / "no-refusals.events";
    tesk::testing::WriteFile(plainInput, NoRefusals(*clockAfterRefusals_));
    plainRun_ = new tesk::testing::CommandOutcome(staged_->Play(plainInput, staged_->dir() / "shot.png", kFrameCap));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete debug_;
    delete damagedRun_;
    delete damagedDebug_;
    delete clockAfterRefusals_;
    delete plainRun_;
    delete staged_;
  }
  static Image Shot(const char* name) { return Image::Load(staged_->dir() / (std::string(name) + ".png")); }
  void SetUp() override { ASSERT_EQ(run_->status, 0) << run_->err << *debug_; }

  static tesk::testing::StagedGame* staged_;
  static tesk::testing::CommandOutcome* run_;
  static std::string* debug_;
  static tesk::testing::CommandOutcome* damagedRun_;
  static std::string* damagedDebug_;
  static std::string* clockAfterRefusals_;
  static tesk::testing::CommandOutcome* plainRun_;
};
tesk::testing::StagedGame* LateSave::staged_ = nullptr;
tesk::testing::CommandOutcome* LateSave::run_ = nullptr;
std::string* LateSave::debug_ = nullptr;
tesk::testing::CommandOutcome* LateSave::damagedRun_ = nullptr;
std::string* LateSave::damagedDebug_ = nullptr;
std::string* LateSave::clockAfterRefusals_ = nullptr;
tesk::testing::CommandOutcome* LateSave::plainRun_ = nullptr;

// The save comes between two passes; the game plays two more, then the load takes it back to the
// save. The first pass after the load moves nobody (the clock went back), so the places it prints
// lie within 1 mm of those printed last before the save, and everyone rides what they rode.
TEST_F(LateSave, EveryoneStandsAndRidesWhereTheyWereAtTheSave) {
  size_t beforeLoad = 0;
  const std::vector<std::string> lines = PlacesLines(run_->out, "ResetGame\n", &beforeLoad);
  ASSERT_GT(beforeLoad, 3u) << run_->out;
  ASSERT_GT(lines.size(), beforeLoad + 60) << "the run goes on after the load";
  const Places saved = Places::Of(lines[beforeLoad - 3]);
  const Places loaded = Places::Of(lines[beforeLoad]);
  const Places later = Places::Of(lines[beforeLoad + 60]);
  ASSERT_TRUE(saved.whole() && loaded.whole() && later.whole()) << lines[beforeLoad];
  EXPECT_NEAR(loaded.clock(), Places::Of(lines[beforeLoad - 2]).clock(), 1e-3) << "the pass after the save again";
  for (size_t i = 0; i < kPlaceCount; ++i)
    EXPECT_LE(Apart(loaded.place(i), saved.place(i)), 1e-3) << "place " << i << "\n"
                                                            << lines[beforeLoad - 3] << "\n"
                                                            << lines[beforeLoad];
  for (size_t rider = 0; rider < kRiderCount; ++rider) {
    EXPECT_GE(saved.vehicleOf(rider), 0) << "rider " << rider << " rides at the save";
    EXPECT_EQ(loaded.vehicleOf(rider), saved.vehicleOf(rider)) << "rider " << rider;
    EXPECT_EQ(later.vehicleOf(rider), saved.vehicleOf(rider)) << "rider " << rider;
  }
  // Sixty passes on, the gurney stands where its drive ended before the save (a load sets no parked
  // vehicle moving), with its patient on the bed, and the wheelchair's patient sits in its seat.
  EXPECT_LT(Apart(later.place(kGurney), loaded.place(kGurney)), 1e-3) << "the gurney stands";
  EXPECT_NEAR(Apart(later.place(kGurneyPatient), later.place(kGurney)),
              Apart(saved.place(kGurneyPatient), saved.place(kGurney)), 1e-3);
  EXPECT_NEAR(Apart(later.place(kWheelchairPatient), later.place(kWheelchair)),
              Apart(saved.place(kWheelchairPatient), saved.place(kWheelchair)), 1e-3);
  EXPECT_EQ(debug_->find("NULL vehicle"), std::string::npos) << "a handle the script holds names no vehicle";
}

// The frame of the second pass after the load against the one drawn a pass after the save without
// the load: its HUD pieces as they were (Nina's gossip panel showing in both), and outside the
// doctor's glow (which builds up again, below) at most 1% of its pixels differing. What differs is
// what the file does not hold, the gurney's wheels at rest and a blend between two motions of the
// people standing about: 0.15-0.25% of the pixels. The frame a hundred passes on differs from it in
// 5%; the share is a fixed limit because a pass may change the frame as little as the load does.
TEST_F(LateSave, TheFrameAfterTheLoadIsTheFrameWithoutIt) {
  const Image withoutLoad = Shot("without-load");
  const Image afterLoad = Shot("after-load");
  for (const Image* shot : {&withoutLoad, &afterLoad}) ASSERT_EQ(shot->width, kWidth);
  EXPECT_TRUE(ShowsPanel(withoutLoad, kHudPieces[0])) << "the gossip panel without the load";
  EXPECT_TRUE(ShowsPanel(afterLoad, kHudPieces[0])) << "the gossip panel after the load";
  for (const Piece& piece : kHudPieces) {
    const double loadedAgainstNot = Difference(withoutLoad, afterLoad, piece);
    std::printf("%s: %.3f after the load against none\n", piece.what, loadedAgainstNot);
    EXPECT_LE(loadedAgainstNot, 0.5) << piece.what;
  }
  const double share = DifferingShareOutside(withoutLoad, afterLoad, kGlow);
  std::printf("the frame but the glow: %.4f of its pixels differ after the load against none\n", share);
  EXPECT_LE(share, 0.01);
}

// The first frame after the load against the frame of the same pass after the save without it:
// the active perks, which the script puts back on hearing the load, pixel for pixel. The rest differs where the file holds nothing: the characters stand where the save found
// them for that one pass, and the doctor's glow builds up again.
TEST_F(LateSave, TheFirstFrameAfterTheLoadDrawsTheHudOfTheFrameWithoutIt) {
  const Image withoutLoad = Shot("without-load");
  const Image afterLoad = Shot("first-after-load");
  for (const Image* shot : {&withoutLoad, &afterLoad}) ASSERT_EQ(shot->width, kWidth);
  const struct {
    Piece piece;
    double most;
  } limits[] = {{kPerkColumn, 0.0}, {kWholeFrame, 0.03}};
  for (const auto& [piece, most] : limits) {
    const double share = DifferingShare(withoutLoad, afterLoad, piece);
    std::printf("%s: %.4f of its pixels differ after the load from the frame without it\n", piece.what, share);
    EXPECT_LE(share, most) << piece.what;
  }
}

// The save made right after the load, before a pass, is the loaded file byte for byte (the same
// clock included); so is the save made right after a load of that save in the same pass, which
// keeps nothing of the game the first load replaced (its characters' contexts included).
TEST_F(LateSave, ASaveRightAfterTheLoadWritesTheLoadedFile) {
  const std::string loaded = tesk::testing::ReadFile(staged_->game() / "game8.save");
  ASSERT_GT(loaded.size(), 1000u);
  for (const char* slot : {"game9.save", "game10.save"}) {
    const std::string saved = tesk::testing::ReadFile(staged_->game() / slot);
    EXPECT_EQ(saved.size(), loaded.size()) << slot;
    EXPECT_TRUE(saved == loaded) << slot << ": the save of the loaded game differs from the file it loaded";
  }
}

// The edict that ended 4.7 s before the save shows its row and its failure before the save, in the
// running game after it and in the loaded game, until its ten seconds are over.
TEST_F(LateSave, AnEdictEndedBeforeTheSaveShowsItsRowUntilItRetires) {
  const Image atSave = Shot("at-save");
  const Image withoutLoad = Shot("without-load");
  const Image afterLoad = Shot("first-after-load");
  const Image retired = Shot("retired");
  for (const Image* shot : {&atSave, &withoutLoad, &afterLoad, &retired}) ASSERT_EQ(shot->width, kWidth);
  EXPECT_EQ(DifferingShare(atSave, withoutLoad, kEdictRows), 0.0) << "the save changed the edict rows";
  EXPECT_EQ(DifferingShare(atSave, afterLoad, kEdictRows), 0.0) << "the loaded game's edict rows";
  const double gone = DifferingShare(afterLoad, retired, kEndedEdictRow);
  std::printf("%s: %.3f of its pixels differ once it has retired\n", kEndedEdictRow.what, gone);
  EXPECT_GT(gone, 0.2) << "the ended edict's row stays";
}

// The doctor's glow, an effect the file does not hold, is played again by the load's OnLoaded and
// builds up from nothing: a hundred passes on, it shows over the doctor as at the save.
TEST_F(LateSave, TheDoctorsGlowShowsAgain) {
  const auto magenta = [](const Image& shot) {
    int count = 0;
    for (int y = 0; y < kHeight / 2; y += 2)
      for (int x = 0; x < kWidth; x += 2) {
        const uint8_t* pixel = shot.At(x, y);
        count += pixel[0] > pixel[1] + 80 && pixel[2] > pixel[1] + 80 ? 1 : 0;
      }
    return count;
  };
  const Image atSave = Shot("at-save");
  const Image later = Shot("later");
  ASSERT_EQ(later.width, kWidth);
  ASSERT_GT(magenta(atSave), 20) << "the glow at the save";
  EXPECT_GT(magenta(later), magenta(atSave) / 4) << "the glow after the load";
}

// Each damaged slot is listed as damaged (its row drawn as the others', not as an empty slot's),
// Load is not offered on its row (greyed, its word too, and a press there loads nothing), the
// game's load of it is refused with the file's reason, and the file stays byte for byte as it was;
// no refusal resets the game.
TEST_F(LateSave, DamagedSavesAreListedAsDamagedAndRefusedWithTheirReason) {
  ASSERT_EQ(damagedRun_->status, 0) << damagedRun_->err << *damagedDebug_;
  const Image list = Shot("load-list");
  const Image notOffered = Shot("load-not-offered");
  ASSERT_EQ(list.width, kWidth);
  ASSERT_EQ(notOffered.width, kWidth);
  const double greyed = Difference(list, notOffered, kLoadButton);
  std::printf("%s: %.1f apart with no row picked and on a damaged row\n", kLoadButton.what, greyed);
  EXPECT_GT(greyed, 10.0) << "Load is drawn as when it is offered";
  EXPECT_LT(Difference(list, notOffered, kCancelButton), 1.0) << "the load screen has gone";
  // Its word greyed with it, Cancel's lit.
  EXPECT_GT(tesk::testing::BrightPixels(list, kLoadWord), 20) << "the word Load, offered";
  EXPECT_EQ(tesk::testing::BrightPixels(notOffered, kLoadWord), 0) << "the word Load, not offered";
  EXPECT_GT(tesk::testing::BrightPixels(notOffered, kCancelWord), 20);
  const std::vector<tesk::testing::DamagedCopy> damaged =
      DamagedSaves(tesk::testing::ReadFile(staged_->game() / "game8.save"));
  const std::string reasons[] = {"the file is damaged", "the file is damaged", "the file is not a saved game",
                                 "the file is damaged", "the file is not a saved game"};
  ASSERT_EQ(damaged.size(), std::size(reasons));
  for (size_t slot = 0; slot < damaged.size(); ++slot) {
    SCOPED_TRACE(damaged[slot].what);
    const std::string refusal = "Couldn't load save game slot (" + std::to_string(slot) + "), stream position (";
    const size_t at = damagedDebug_->find(refusal);
    ASSERT_NE(at, std::string::npos) << *damagedDebug_;
    EXPECT_EQ(damagedDebug_->find(refusal, at + 1), std::string::npos) << "refused once";
    EXPECT_NE(damagedDebug_->find("LoadC(): " + reasons[slot], at), std::string::npos);
    EXPECT_TRUE(tesk::testing::ReadFile(staged_->game() / ("game" + std::to_string(slot) + ".save")) ==
                damaged[slot].bytes)
        << "the file changed";
    if (slot > 0)
      EXPECT_LT(SlotRowDifference(list, 0, list, static_cast<int>(slot)), 1.0) << "the row reads as slot 0's";
  }
  EXPECT_GT(SlotRowDifference(list, 0, list, 5), 10.0) << "slot 5 is empty, and reads otherwise";
  EXPECT_EQ(Count(*damagedDebug_, "Couldn't load game!"), 0u) << "the load screen loaded a damaged row";
  EXPECT_EQ(Count(damagedRun_->out, "ResetGame\n"), 1u) << "only the late save's load resets the game";
}

// Back in the world after the refusals, the frame and everyone's places are those of the run that
// loaded the late save and played on to the same clock with no refused load; while the game was
// paused on the load screen no place changed.
TEST_F(LateSave, TheRunningGameIsAsBeforeTheRefusedLoads) {
  ASSERT_FALSE(clockAfterRefusals_->empty()) << *damagedDebug_;
  ASSERT_EQ(plainRun_->status, 0) << plainRun_->err;
  const Image after = Shot("after-refusals");
  const Image plain = Shot("no-refusals");
  ASSERT_EQ(after.width, kWidth);
  ASSERT_EQ(plain.width, kWidth);
  std::vector<Piece> pieces(std::begin(kHudPieces), std::end(kHudPieces));
  pieces.push_back(kWholeFrame);
  for (const Piece& piece : pieces) {
    const double refusedAgainstNone = Difference(after, plain, piece);
    std::printf("%s: %.3f after the refusals against no refusal\n", piece.what, refusedAgainstNone);
    EXPECT_LE(refusedAgainstNone, 0.5) << piece.what;
  }
  const std::string placesAtTheClock = "\nplaces " + *clockAfterRefusals_ + " ";
  const auto placesLine = [&](const std::string& out) {
    const size_t at = out.find(placesAtTheClock);
    return at == std::string::npos ? std::string() : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
  };
  EXPECT_FALSE(placesLine(plainRun_->out).empty());
  EXPECT_EQ(placesLine(damagedRun_->out), placesLine(plainRun_->out));
  // While paused the clock stands, and each pass prints the same places.
  std::map<std::string, std::set<std::string>> placesAtClock;
  std::istringstream lines(damagedRun_->out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("places ", 0) == 0) placesAtClock[line.substr(7, line.find(' ', 7) - 7)].insert(line);
  ASSERT_FALSE(placesAtClock.empty()) << damagedRun_->out;
  for (const auto& [clock, places] : placesAtClock) EXPECT_EQ(places.size(), 1u) << "at clock " << clock;
}

TEST_F(LateSave, TheSaveScreenAsksBeforeOverwritingADamagedSave) {
  const Image question = Shot("overwrite-question");
  const Image afterNo = Shot("after-no");
  ASSERT_EQ(question.width, kWidth);
  EXPECT_GT(Difference(question, afterNo, kQuestionX, kQuestionY, kQuestionWidth, kQuestionHeight), 10.0)
      << "no question was asked";
  EXPECT_TRUE(tesk::testing::ReadFile(staged_->game() / "game0.save") ==
              DamagedSaves(tesk::testing::ReadFile(staged_->game() / "game8.save"))[0].bytes)
      << "No keeps the damaged file";
}

}  // namespace
