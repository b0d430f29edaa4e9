// The sample game as ./tesk run plays it headless: the staged Tesk on the staged components, store
// and game directory (laid out again in a temporary folder, so the run writes nothing into the
// staged tree), frames offscreen and a screenshot. The game starts up with its resources and fonts
// and loads the hospital, whose elevator mats, exam room and lobby spawn point it prints; the
// screenshot shows the exam room from the camera that follows the doctor, walled and with props of
// different colours and the magenta glow over the doctor, and the bed map's boxes on the HUD panel; the music, the speeches one after the other and the rooms' ambience play; the doctor and the patients, whose places the game prints every pass, keep
// out of each other and of the props; a gurney, a wheelchair and the ambulance drive off; a carried
// patient is let go; the doctor counts who is near and the first patient hides and shows again; and
// the rasterizer's recording shows the loading screen first, then every
// frame whole, its floors drawn with their baked lightmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"
#include "recorded_frame.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

constexpr int kWidth = 1024;  // the sample's tesk.ini
constexpr int kHeight = 768;
constexpr uint32_t kClearColour = 0x000000;
const std::string kIdentity = "[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]";  // the screen stages' view

using Image = tesk::testing::PngImage;

uint32_t Rgb(const uint8_t* pixel) { return uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2]; }

// Whether two pixels differ by at most a few steps in each channel (the sprites' filtering).
bool Near(const uint8_t* a, const uint8_t* b) {
  for (int channel = 0; channel < 3; ++channel)
    if (std::abs(int{a[channel]} - int{b[channel]}) > 4) return false;
  return true;
}

// The HUD after the first dialog's answer, at 1024 x 768: the hint icon (the skin's cell 59, 48
// pixels square, 20 in from the right at y 145) with its count, the right prestige wing rebuilt
// from the bronze template (cell 132, 64 x 48 at (562, 607), above the panel beside the portal's
// frame, clear of the talking head and of the small portals' rings), and the subtitle box across the
// bottom (x 190 to 834 from y 543), one fill from side to side. A pixel inside a sprite's picture
// (the hint's bulb beside its question mark, the wing's upper edge) shows its cell's texel there, as
// the skin's character image holds it (32-texel cells).
void TheHudShowsTheAnswersNotices(const Image& picture) {
  const Image character = Image::Load(tesk::BuildPath(GAME_ART_DIR) / "CHARACTER_A.png");
  ASSERT_EQ(character.width, 512);
  const struct {
    const char* what;
    int x, y, cell, i, j;  // the screen pixel, and the texel (i, j) of the cell it shows
  } sprites[] = {{"the hint icon", 956 + 12, 145 + 20, 59, 8, 13}, {"the bronze wing", 562 + 44, 607 + 9, 132, 22, 6}};
  for (const auto& sprite : sprites) {
    const uint8_t* texel = character.At(sprite.cell % 16 * 32 + sprite.i, sprite.cell / 16 * 32 + sprite.j);
    EXPECT_TRUE(Near(picture.At(sprite.x, sprite.y), texel))
        << sprite.what << std::hex << " " << Rgb(picture.At(sprite.x, sprite.y)) << " against " << Rgb(texel);
  }
  const uint32_t box = Rgb(picture.At(200, 590));
  for (int x = 200; x <= 820; x += 20) EXPECT_EQ(Rgb(picture.At(x, 590)), box) << "the subtitle box at x " << x;
  EXPECT_NE(box, kClearColour);
}

// The bed map on the HUD panel at 1024 x 768 ("BEDMAP_ROOMS" at (208, 677)): the second patient's
// bed in use at severity 7 (a black frame round the severity's colour), a free bed (white round
// grey) and the disabled bed (black with a white cross); each box is probed beside its frame's left
// edge and off its diagonals.
void TheHudShowsTheBedMap(const Image& picture) {
  constexpr int kMapX = 208, kMapY = 677;
  const struct {
    const char* what;
    int x, y, h;  // the box's corner on the map and its height
    uint32_t frame, fill;
  } beds[] = {{"bed_e2_01, severity 7", 94, 10, 18, 0x000000, 0xFFB600},
              {"bed_e2_03, free", 72, 10, 18, 0xFFFFFF, 0x999999},
              {"bed_e1_03, disabled", 5, 70, 10, 0xFFFFFF, 0x000000}};
  for (const auto& bed : beds) {
    const int x = kMapX + bed.x, y = kMapY + bed.y + bed.h / 2;
    EXPECT_EQ(Rgb(picture.At(x, y)), bed.frame) << bed.what << ": frame";
    EXPECT_EQ(Rgb(picture.At(x + 2, y)), bed.fill) << bed.what << ": fill";
  }
}

// Where the game printed its people after one pass: the game clock and the x-z places of the doctor
// and the two patients.
struct Pass {
  float clock = 0;
  std::array<std::array<float, 2>, 3> at{};
};
constexpr const char* kPeople[] = {"the doctor", "the first patient", "the second patient"};
constexpr float kActorRadius = 0.3f;  // every character's, as the actor component makes it

std::vector<Pass> PrintedPasses(const std::string& output) {
  std::vector<Pass> passes;
  std::istringstream lines(output);
  for (std::string text; std::getline(lines, text);) {
    Pass pass;
    float y[3];
    if (std::sscanf(text.c_str(), "positions %f <%f, %f, %f> <%f, %f, %f> <%f, %f, %f>", &pass.clock, &pass.at[0][0],
                    &y[0], &pass.at[0][1], &pass.at[1][0], &y[1], &pass.at[1][1], &pass.at[2][0], &y[2],
                    &pass.at[2][1]) == 10)
      passes.push_back(pass);
  }
  return passes;
}

// The x-z extent (min x, max x, min z, max z) of every obstacle box of the hospital's rooms, as the
// sample's store describes them, by node name.
std::vector<std::pair<std::string, std::array<float, 4>>> HospitalObstacles() {
  std::ifstream in(tesk::BuildPath(SAMPLE_STORE_DESCRIPTION));
  const nlohmann::json store = nlohmann::json::parse(in);
  std::vector<std::pair<std::string, std::array<float, 4>>> boxes;
  for (const nlohmann::json& instance : store.at("instances")) {
    if (instance.at("path").get<std::string>().rfind("Root:Tesk:Assets:Rooms:", 0) != 0) continue;
    for (const nlohmann::json& node : instance.at("room").value("nodes", nlohmann::json::array())) {
      if (!node.contains("obstacle")) continue;
      const nlohmann::json& at = node.at("position");  // placed without a turn
      const nlohmann::json& box = node.at("obstacle");
      boxes.push_back({node.at("name").get<std::string>(),
                       {at[0].get<float>() + box[0][0].get<float>(), at[0].get<float>() + box[1][0].get<float>(),
                        at[2].get<float>() + box[0][2].get<float>(), at[2].get<float>() + box[1][2].get<float>()}});
    }
  }
  return boxes;
}

// No two people stand closer than the sum of their radii (less a centimetre) for more than a fifth
// of a second of game time at a stretch (a few frames), and none ever stands inside a prop's
// obstacle box.
void PeopleKeepOutOfEachOtherAndOfTheProps(const std::string& output) {
  constexpr float kSlack = 0.01f;
  constexpr float kLongestOverlap = 0.2f;  // seconds of game time
  const std::vector<Pass> passes = PrintedPasses(output);
  ASSERT_GT(passes.size(), 100u) << output;
  EXPECT_GT(passes.back().clock, 4.0f) << "the run lasts until the people have met";
  const auto boxes = HospitalObstacles();
  EXPECT_GE(boxes.size(), 4u);
  for (size_t a = 0; a < 3; ++a) {
    for (size_t b = a + 1; b < 3; ++b) {
      float since = -1;  // the clock at which the present overlap began
      for (const Pass& pass : passes) {
        const float apart = std::hypot(pass.at[a][0] - pass.at[b][0], pass.at[a][1] - pass.at[b][1]);
        if (apart >= 2 * kActorRadius - kSlack) {
          since = -1;
          continue;
        }
        if (since < 0) since = pass.clock;
        EXPECT_LE(pass.clock - since, kLongestOverlap)
            << kPeople[a] << " and " << kPeople[b] << " " << apart << " apart at " << pass.clock;
        if (pass.clock - since > kLongestOverlap) break;
      }
    }
  }
  for (size_t person = 0; person < 3; ++person)
    for (const auto& [name, box] : boxes) {
      const auto inside = std::find_if(passes.begin(), passes.end(), [&, &box = box](const Pass& pass) {
        const auto& [x, z] = pass.at[person];
        return x > box[0] && x < box[1] && z > box[2] && z < box[3];
      });
      EXPECT_TRUE(inside == passes.end()) << kPeople[person] << " inside " << name << " at " << inside->clock;
    }
}

// The tours' stop in the waiting room, (4, 9), is chair02's centre: each patient comes to its side
// (no nearer than his radius to the chair's box, within 0.8 of the stop) and then tours on, 1.5 m
// from it.
void ThePatientsTourByTheChair(const std::string& output) {
  constexpr float kStopX = 4.0f, kStopZ = 9.0f, kChairHalf = 0.3f;
  const std::vector<Pass> passes = PrintedPasses(output);
  for (size_t person = 1; person < 3; ++person) {
    const auto apart = [&](const Pass& pass) {
      return std::hypot(pass.at[person][0] - kStopX, pass.at[person][1] - kStopZ);
    };
    const auto by = std::find_if(passes.begin(), passes.end(), [&](const Pass& pass) { return apart(pass) < 0.8f; });
    ASSERT_NE(by, passes.end()) << kPeople[person] << " never comes to the chair";
    const float outside = std::max(std::fabs(by->at[person][0] - kStopX), std::fabs(by->at[person][1] - kStopZ));
    EXPECT_GE(outside, kChairHalf + kActorRadius - 0.05f) << kPeople[person] << " in the chair at " << by->clock;
    EXPECT_TRUE(std::any_of(by, passes.end(), [&](const Pass& pass) { return apart(pass) > 1.5f; }))
        << kPeople[person] << " stays by the chair from " << by->clock;
  }
}

// The places printed after "<what> at " (the wheelchair's or the gurney's, one a second of game
// time).
std::vector<std::array<float, 3>> PrintedPlaces(const std::string& output, const std::string& what) {
  std::vector<std::array<float, 3>> places;
  std::istringstream lines(output);
  const std::string format = what + " at <%f, %f, %f>";
  for (std::string text; std::getline(lines, text);) {
    std::array<float, 3> at{};
    if (std::sscanf(text.c_str(), format.c_str(), &at[0], &at[1], &at[2]) == 3) places.push_back(at);
  }
  return places;
}

// The gurney and the wheelchair are taken without a refusal, the gurney's pool index printed once,
// and each drives off: some printed place lies 0.5 m or more from its first.
void TheVehiclesDriveOff(const std::string& output, const std::string& log) {
  EXPECT_EQ(log.find("Unable to use"), std::string::npos) << log;
  const size_t index = output.find("gurney pool index ");
  ASSERT_NE(index, std::string::npos) << output;
  EXPECT_EQ(output.find("gurney pool index ", index + 1), std::string::npos) << "printed once";
  for (const char* vehicle : {"wheelchair", "gurney"}) {
    const std::vector<std::array<float, 3>> places = PrintedPlaces(output, vehicle);
    ASSERT_GE(places.size(), 2u) << vehicle << " in\n" << output;
    float farthest = 0;
    for (const auto& at : places)
      farthest = std::max(farthest, std::hypot(at[0] - places[0][0], at[1] - places[0][1], at[2] - places[0][2]));
    EXPECT_GE(farthest, 0.5f) << "the " << vehicle << " drives off";
  }
}

// The ambulance drives off (a printed place 0.5 m or more from its first) and is hidden; the
// carried patient, let go, lands on the floor within 1.5 m of where his carrier stood.
void TheAmbulanceDrivesOffAndTheCarriedPatientLands(const std::string& output) {
  const std::vector<std::array<float, 3>> places = PrintedPlaces(output, "ambulance");
  ASSERT_GE(places.size(), 2u) << output;
  float farthest = 0;
  for (const auto& at : places)
    farthest = std::max(farthest, std::hypot(at[0] - places[0][0], at[1] - places[0][1], at[2] - places[0][2]));
  EXPECT_GE(farthest, 0.5f) << "the ambulance drives off";
  EXPECT_NE(output.find("\nambulance hidden\n"), std::string::npos) << output;
  const std::vector<std::array<float, 3>> carrier = PrintedPlaces(output, "carrier");
  const std::vector<std::array<float, 3>> landed = PrintedPlaces(output, "let go");
  ASSERT_FALSE(carrier.empty()) << output;
  ASSERT_EQ(landed.size(), 1u) << output;
  const auto& [x, y, z] = landed[0];
  EXPECT_EQ(y, 0.0f);
  EXPECT_LE(std::hypot(x - carrier.back()[0], z - carrier.back()[2]), 1.5f) << "let go beside the carrier";
}

// The doctor counts one or more characters around it and at the exam room's middle; the first
// patient, hidden, shows again later.
void TheDoctorAsksAroundAndThePatientHidesAndShows(const std::string& output) {
  for (const std::string count : {"\nneighbourhood ", "\nat the exam room "}) {
    const size_t at = output.find(count);
    ASSERT_NE(at, std::string::npos) << count << " in\n" << output;
    EXPECT_GE(std::atoi(output.c_str() + at + count.size()), 1) << count;
  }
  const size_t hidden = output.find("\nOtto visible 0\n");
  ASSERT_NE(hidden, std::string::npos) << output;
  EXPECT_NE(output.find("\nOtto visible 1\n", hidden), std::string::npos) << "shown again later";
}

// A quiet run: standard output holds the script's prints alone (each also a line of the debug
// log), none of its frequent reports (those stay in the log), and standard error nothing (no device left open for
// OpenAL Soft to complain of); the debug log holds the rest, the silent sound device reported once among it.
void RunIsQuiet(const tesk::testing::CommandOutcome& run, const std::string& debugLog) {
  EXPECT_EQ(run.err, "");
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(("\n" + debugLog).find("\n" + line + "\n"), std::string::npos) << line;
    for (const char* debug : {"[ERROR RAISED]", "Start with module binding", "************ QuadTree"})
      EXPECT_EQ(line.find(debug), std::string::npos) << line;
    for (const char* frequent : {"positions ", "game clock ", "wheelchair at ", "gurney at ", "ambulance at "})
      EXPECT_NE(line.rfind(frequent, 0), 0u) << line;
    for (const char* detail : {" tween ", " severity ", "GivePerk "}) EXPECT_EQ(line.find(detail), std::string::npos) << line;
  }
  EXPECT_NE(debugLog.find("Start with module binding\n"), std::string::npos);
  EXPECT_NE(debugLog.find("[ERROR RAISED]: ("), std::string::npos);
  // On the fixed step the sounds play on a silent device that follows the run's clock, by choice:
  // no missing sound card is reported.
  EXPECT_EQ(debugLog.find("no sound device could be opened"), std::string::npos);
}

// The character screen's doctor, Ada with three stars on each attribute, is saved in the data root
// (the game's folder) as carry-view reads it; the script writes mark 1 and reads it back over a
// changed name and prestige.
void TheDoctorIsCarriedOver(const std::string& out, const fs::path& game, const fs::path& scratch) {
  const auto carryView = [&](const fs::path& file) {
    return tesk::testing::RunCommand(
        Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools/carry-view").string()) + " " + Quoted(file.string()), scratch);
  };
  const tesk::testing::CommandOutcome view = carryView(game / "Ada.doctor");
  EXPECT_EQ(view.status, 0) << view.err;
  EXPECT_EQ(view.out.rfind("doctor Ada: tone 1 ", 0), 0u) << view.out;
  EXPECT_NE(view.out.find(" stars dex 3 con 3 chm 3 int 3 pool 0 model Root:MaleDocVezarE\n"), std::string::npos)
      << view.out;
  const std::string doctor = tesk::testing::ReadFile(game / "Ada.doctor");
  tesk::testing::WriteFile(scratch / "Cut.doctor", doctor.substr(0, doctor.size() - 1));
  const tesk::testing::CommandOutcome refused = carryView(scratch / "Cut.doctor");
  EXPECT_EQ(refused.status, 1) << "a cut doctor file is refused";
  EXPECT_NE(refused.err.find("The doctor file's length does not match its character block"), std::string::npos)
      << refused.err;
  // The two shots of the character screen, before and after the dark skin tone, differ inside the
  // preview's square (its panel's inner 324 pixels from (480, 146)).
  const Image light = Image::Load(scratch / "character-light.png");
  const Image dark = Image::Load(scratch / "character-dark.png");
  ASSERT_EQ(light.width, kWidth);
  ASSERT_EQ(dark.width, kWidth);
  int differing = 0;
  for (int y = 146; y < 146 + 324; y += 2)
    for (int x = 480; x < 480 + 324; x += 2) differing += Near(light.At(x, y), dark.At(x, y)) ? 0 : 1;
  EXPECT_GT(differing, 100) << "the doctor's skin darkens in the preview";
  const size_t written = out.find("mark 1 written\n");
  ASSERT_NE(written, std::string::npos) << out;
  EXPECT_NE(out.find("mark 1 read: Ada exp 250.000000 prestige 120\n", written), std::string::npos) << out;
}

// A widget of a recorded frame ("NAME.calls" of an input file's `record`) by its name: its
// rectangle and the texts it drew.
struct RecordedWidget {
  formview::Rect rect{};
  std::vector<formview::DrawnText> texts;
};
RecordedWidget WidgetOf(const fs::path& calls, const std::string& name) {
  std::ifstream recording(calls);
  const formview::RecordedFrame frame = formview::ReadFrame(formview::LastFrame(recording)).value();
  RecordedWidget widget;
  for (size_t piece = 0; piece < frame.pieces.size(); ++piece) {
    if (frame.pieces[piece].name != name || !frame.pieces[piece].rect) continue;
    widget.rect = *frame.pieces[piece].rect;
    for (const formview::Drawn& drawn : frame.drawn)
      if (drawn.text && drawn.piece == static_cast<int>(piece)) widget.texts.push_back(*drawn.text);
  }
  return widget;
}

// The character screen's name box takes 31 characters (its form's limit): of the 34 typed, the
// hyphen among them, it keeps the first 31 and shows the end of them, up to its caret, in the middle
// of its height; the doctor file bears the name it keeps (carry-view reads it under that name).
void TheNameBoxKeepsItsLimitAndShowsItsEnd(const fs::path& scratch, const fs::path& game) {
  const std::string kept = std::string("Bartholomew-Higginbotham Fairbanks").substr(0, 31);
  const RecordedWidget box = WidgetOf(scratch / "character-light.calls", "CD_CRE_NAM_EBX");
  ASSERT_EQ(box.texts.size(), 1u) << "the name box's one line";
  const formview::DrawnText& shown = box.texts[0];
  EXPECT_LT(shown.text.size(), kept.size()) << "the box is narrower than the name";
  EXPECT_TRUE(kept.ends_with(shown.text)) << shown.text;
  EXPECT_TRUE(formview::Inside(shown.box, box.rect)) << formview::Describe(shown.box);
  const int32_t above = shown.box.y - box.rect.y;
  const int32_t below = box.rect.y + box.rect.height - (shown.box.y + shown.box.height);
  EXPECT_LE(std::abs(above - below), 1) << "above " << above << ", below " << below;
  const fs::path doctor = game / (kept + ".doctor");
  ASSERT_TRUE(fs::exists(doctor)) << doctor;
  const tesk::testing::CommandOutcome view = tesk::testing::RunCommand(
      Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools/carry-view").string()) + " " + Quoted(doctor.string()), scratch);
  EXPECT_EQ(view.out.rfind("doctor " + kept + ": ", 0), 0u) << view.out << view.err;
}

// The start screen stands on the start menu's backdrop, and shows the script's first difficulty,
// normal, chosen: its button in the chosen fill, the hard one's plain.
void TheStartScreenShowsItsBackdropAndDifficulty(const fs::path& scratch) {
  const Image start = Image::Load(scratch / "start-screen.png");
  const Image menu = Image::Load(scratch / "start-menu.png");
  ASSERT_EQ(start.width, kWidth);
  EXPECT_NE(Rgb(start.At(100, 100)), kClearColour);
  EXPECT_EQ(Rgb(start.At(100, 100)), Rgb(menu.At(100, 100))) << "the start menu's backdrop";
  const auto fill = [&](const char* button) {
    const formview::Rect rect = WidgetOf(scratch / "start-screen.calls", button).rect;
    return Rgb(start.At(rect.x + 4, rect.y + rect.height / 2));
  };
  EXPECT_NE(fill("SG_DIF_NORM_BTN"), fill("SG_DIF_HARD_BTN"));
  EXPECT_EQ(fill("SG_DIF_HARD_BTN"), fill("SG_GO")) << "the hard button's fill is a plain button's";
}

// The world in play and behind the in-game menu, a few frames apart, lit alike: the exam room's bed
// and its patient right of the menu within 10 % of each other's brightness, and in play at least
// three quarters as bright as the exam room's lamps and daylight show them (111; without them, 46);
// and the talking head's face, in the notices' shot, lit (the rasterizer's own light on it left it
// at a fifth of its colour).
void TheWorldIsLitAlikeInPlayAndBehindTheMenu(const fs::path& scratch) {
  const tesk::testing::ShotPiece bed{"the exam room's bed and patient", 680, 320, 180, 70};
  constexpr double kLitBed = 111;
  const double inPlay =
      tesk::testing::Brightness(Image::Load(scratch / "in-play.png"), bed.x, bed.y, bed.width, bed.height);
  const double behindMenu =
      tesk::testing::Brightness(Image::Load(scratch / "game-menu.png"), bed.x, bed.y, bed.width, bed.height);
  EXPECT_NEAR(inPlay, behindMenu, 0.1 * behindMenu) << bed.what;
  EXPECT_GT(inPlay, 0.75 * kLitBed) << bed.what << ", lit";
  const tesk::testing::ShotPiece face{"the talking head's face", 492, 660, 40, 40};
  EXPECT_GT(tesk::testing::Brightness(Image::Load(scratch / "notices.png"), face.x, face.y, face.width, face.height),
            128.0)
      << face.what;
}

class SampleRun : public ::testing::Test {
 protected:
  fs::path game() const { return staged_.game(); }
  fs::path debugLog() const { return staged_.debugLog(); }

  // The run plays the staged input file, as ./tesk run does, without its ending: the run goes on
  // until `frames` or the sample's own end (none: null).
  tesk::testing::CommandOutcome Play(const fs::path& shot, int frames, const std::string& more = "",
                                     const char* input = "first-path.events",
                                     tesk::testing::RunClock clock = tesk::testing::RunClock::kFixedStep) {
    if (!input) return staged_.Play(fs::path(), shot, frames, more, clock);
    const fs::path events = staged_.dir() / input;
    tesk::testing::WriteFile(
        events,
        tesk::testing::WithoutTheEnd(tesk::testing::ReadFile(tesk::BuildPath(TESK_STAGE_DIR) / "game/input" / input)));
    return staged_.Play(events, shot, frames, more, clock);
  }

  tesk::testing::StagedGame staged_{tesk::BuildPath(TESK_STAGE_DIR)};
};

// The hospital loads, the Switchboard prints what it found, the screenshot shows the walled exam
// room and its coloured props from the camera that follows the doctor, its people keep out of each
// other and of the props, and the gurney and the wheelchair drive off.
TEST_F(SampleRun, TheHospitalLoadsAndShowsFromTheFollowCamera) {
  const fs::path shot = staged_.dir() / "shot.png";
  // Frames enough for the second patient to pass the doctor, meet the first, who comes from the
  // corridor, and reach the main entrance (about 950 frames in), and for both to come to the
  // waiting room's chair and leave it (about 1500 and 1860 frames in). The clock moves a fixed step
  // a frame, so the people's paths do not hang on how fast the machine runs.
  const tesk::testing::CommandOutcome run = Play(shot, 2000);
  const std::string log = tesk::testing::ReadFile(staged_.kivo() / "kivo-error-log.txt");
  ASSERT_EQ(run.status, 0) << run.err << log;
  size_t at = 0;
  for (const char* line : {"Startup()... Loaded all fonts and resources", "Startup()... Loaded FX objects",
                           "Startup()... Loaded all SFX objects",
                           "Startup()... Loaded the ambulance",
                           "LoadEnvironment()", "Getting first room", "Done getting the first room",
                           "Done LoadEnvironment()"}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in order in\n" << log;
  }
  EXPECT_EQ(log.find("Cannot locate the environment's scenetree"), std::string::npos);
  EXPECT_EQ(log.find("(): argument "), std::string::npos) << "every call hands the method the kinds it takes";
  EXPECT_EQ(log.find("Couldn't load MINIMAP_OVERLAY"), std::string::npos);
  EXPECT_EQ(log.find("Unable to find the PAUSE buffer"), std::string::npos) << "the bank has the pause tune";
  // The script's prints are all in the debug log, the frequent and the detailed ones there alone.
  const std::string debug = tesk::testing::ReadFile(debugLog());
  RunIsQuiet(run, debug);
  EXPECT_EQ(tesk::testing::UnmeantReports(debug, staged_.dir()), "") << "the first path raises nothing but its progress";
  // The speeches follow each other as each ends on the sound device, and the first patient's room
  // gives the ambience.
  size_t spoken = 0;
  for (const char* line : {"speech D_WELCOME\n", "speech P_PAIN\n", "speeches done\n"}) {
    spoken = debug.find(line, spoken);
    ASSERT_NE(spoken, std::string::npos) << line << " in order in\n" << debug;
  }
  EXPECT_NE(debug.find("\nambience ENV_"), std::string::npos) << debug;
  // The patient bar: every patient the sample adds is a character, the newbie has one patient;
  // later the player's dead patient leaves the player's list and the newbie's patient passes to the
  // player.
  EXPECT_EQ(log.find("Trying to add a patient who doesn't exist in the actor list."), std::string::npos);
  size_t bar = 0;
  for (const char* line : {"newbie patients 1\n", "doctor RemoveFromPatList Otto\n", "Nick RemoveFromPatList Mei\n",
                           "doctor AddToPatList Mei\n"}) {
    bar = debug.find(line, bar);
    ASSERT_NE(bar, std::string::npos) << line << " in order in\n" << debug;
  }
  for (const char* printed : {"elevator mats 2", "core-exam-2 centre <3.000000, 0.000000, 3.000000>",
                              "spawn_lobby at <15.000000, 0.000000, 3.000000>", "minimap flash Main Exam 1\n",
                              "minimap flash main exam 0\n", "beds 17\n",
                              "bed bed_t1 severity 10\n", "bed bed_e2 severity 7\n", "bed bed_m1 severity 4\n",
                              "vending type 0\n", "\nexplosion 1\n"})
    EXPECT_NE(debug.find(printed), std::string::npos) << printed << " in\n" << debug;
  // The elliptical trainer swings: its heading 100 passes after it started differs.
  std::vector<std::string> headings;
  for (size_t at = debug.find("elliptical ahead "); at != std::string::npos;
       at = debug.find("elliptical ahead ", at + 1))
    headings.push_back(debug.substr(at, debug.find('\n', at) - at));
  ASSERT_EQ(headings.size(), 2u) << debug;
  EXPECT_NE(headings[0], headings[1]);
  TheDoctorIsCarriedOver(debug, game(), staged_.dir());
  TheVehiclesDriveOff(debug, log + debug);
  TheAmbulanceDrivesOffAndTheCarriedPatientLands(debug);
  TheDoctorAsksAroundAndThePatientHidesAndShows(debug);

  const Image picture = Image::Load(shot);
  ASSERT_EQ(picture.width, kWidth) << run.err;
  ASSERT_EQ(picture.height, kHeight);
  // Not blank: many colours, and the middle (where the doctor stands) is not the clear colour. The
  // walls rise round the room where the clear colour showed beyond its far edge (a third of the
  // picture without them), and the props show their materials' images: the scale red, the beds
  // blue.
  std::set<uint32_t> colours;
  int clear = 0, red = 0, blue = 0, magenta = 0, magentaX = 0, samples = 0;
  for (int y = 0; y < kHeight; y += 4)
    for (int x = 0; x < kWidth; x += 4) {
      const uint8_t* pixel = picture.At(x, y);
      const int r = pixel[0], g = pixel[1], b = pixel[2];
      colours.insert(Rgb(pixel));
      ++samples;
      clear += Rgb(pixel) == kClearColour ? 1 : 0;
      red += r > g + 60 && r > b + 60 ? 1 : 0;
      blue += b > r + 50 && b > g + 20 ? 1 : 0;
      const bool glow = y < kHeight / 2 && r > g + 80 && b > g + 80;
      magenta += glow ? 1 : 0;
      magentaX += glow ? x : 0;
    }
  EXPECT_GT(colours.size(), 50u);
  EXPECT_NE(Rgb(picture.At(kWidth / 2, kHeight / 2)), kClearColour);
  EXPECT_LT(clear, samples / 4) << "the walls stand round the room";
  EXPECT_GT(red, samples / 250) << "a red prop";
  EXPECT_GT(blue, samples / 200) << "a blue prop";
  ASSERT_GT(magenta, 3) << "the glow over the doctor";
  // The camera follows the doctor's body, so the glow over him stands about the middle column
  // wherever his drive has taken the gurney (his root, at the gurney's front, is elsewhere).
  EXPECT_LT(std::abs(magentaX / magenta - kWidth / 2), kWidth / 8) << "the glow's middle column";
  TheHudShowsTheBedMap(picture);

  PeopleKeepOutOfEachOtherAndOfTheProps(debug);
  ThePatientsTourByTheChair(debug);
  // The second patient's tour passes the main entrance, within reach of its doors' sensor.
  const std::vector<Pass> passes = PrintedPasses(debug);
  EXPECT_TRUE(std::any_of(passes.begin(), passes.end(), [](const Pass& pass) {
    return std::hypot(pass.at[2][0] - 13.8f, pass.at[2][1] - 8.5f) < 3.0f;
  })) << "the second patient comes near the entrance; the run ended at clock "
        << (passes.empty() ? 0.0f : passes.back().clock);
}

// The loading screen's frames are presented without a frame begun and set the loading screen's fog
// colour: the sample pumps it while it starts the game and loads the hospital. The front end's
// frames come between, in screen space only: BeginFrame, BeginScene, EndScene and PresentFrame.
// Every frame after them is whole: BeginFrame, BeginScene, the scene's view pushed, the doctor's
// rings' view pushed inside it, both popped, EndScene and PresentFrame, in that order, and draws a
// floor with its lightmap; while a speech plays the talking head's view is pushed and popped after
// the scene's (the characters' overlays push the scene's view again, in pairs, left out here). The
// patients' highlight stamps the stencil with values of their own (always, all bits) and draws
// their rims where the stamp is not.
TEST_F(SampleRun, TheLoadingScreenShowsFirstThenEveryFrameIsWholeAndItsFloorsBaked) {
  constexpr int kPasses = 90;
  // A front-end frame of the character screen pushes its preview's view once.
  const std::vector<std::string> kCharacterScreenFrame = {"BeginFrame(",    "BeginScene(", "PushViewMatrix(",
                                                          "PopViewMatrix(", "EndScene(",   "PresentFrame("};
  const fs::path record = staged_.dir() / "calls.txt";
  // On the real clock: the loading screen is drawn while the game loads, at most once in 67 ms of it.
  const tesk::testing::CommandOutcome run =
      Play(staged_.dir() / "shot.png", kPasses, "TESK_RASTERIZER_RECORD=" + Quoted(record.string()) + " ",
           "first-path.events", tesk::testing::RunClock::kReal);
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream calls(record);
  std::vector<std::string> frame;
  int loadingFrames = 0;
  int frontEndFrames = 0;
  int frames = 0;
  int litFrames = 0;  // the scene frames that drew a floor with its lightmap (only those draw indexed)
  int headFrames = 0;
  bool lit = false;
  bool loading = false;      // the frame set the loading screen's fog colour
  std::vector<bool> pushes;  // the view pushes still open, true for the scene's (not the identity)
  std::string sceneView;     // the frame's first view push: the camera's
  bool overlays = false;     // the scene's view was pushed: a push of it again is an overlay's
  std::set<std::string> stamps;  // the patients' stencil stamps, each with its value
  int rims = 0;                  // and the rims drawn where their stamp is not
  for (std::string line; std::getline(calls, line);) {
    if (line.rfind("BeginFrame(", 0) == 0) {
      frame.clear();
      lit = false;
      sceneView.clear();
      overlays = false;
    }
    if (line.find(", 0xffffffff) -> 1") != std::string::npos) {
      if (line.rfind("SetStencilFunc(0x207, ", 0) == 0) stamps.insert(line);
      if (line.rfind("SetStencilFunc(0x205, ", 0) == 0) ++rims;
    }
    if (line.rfind("DrawIndexedTriangles(", 0) == 0) lit = true;
    if (line.rfind("SetFogColor(0.003921569, 0.09019608, 0.1254902, 0)", 0) == 0) loading = true;
    for (const char* call : {"BeginFrame(", "BeginScene(", "EndScene(", "PresentFrame("})
      if (line.rfind(call, 0) == 0) frame.push_back(call);
    if (line.rfind("PushViewMatrix(", 0) == 0) {
      // The characters' overlays push the scene's view again after the scene: left out.
      const bool outermost = pushes.empty() && line.find(kIdentity) == std::string::npos;
      if (outermost && sceneView.empty()) sceneView = line;
      pushes.push_back(line.find(kIdentity) == std::string::npos && !(outermost && line == sceneView && overlays));
      if (outermost && line == sceneView) overlays = true;
      if (pushes.back()) frame.push_back("PushViewMatrix(");
    }
    if (line.rfind("PopViewMatrix(", 0) == 0 && !pushes.empty()) {
      if (pushes.back()) frame.push_back("PopViewMatrix(");
      pushes.pop_back();
    }
    if (line.rfind("PresentFrame(", 0) != 0) continue;
    if (frames == 0 && loading && frame == std::vector<std::string>{"PresentFrame("}) {
      ++loadingFrames;
    } else if (frames == 0 &&
               (frame == std::vector<std::string>{"BeginFrame(", "BeginScene(", "EndScene(", "PresentFrame("} ||
                frame == kCharacterScreenFrame)) {
      ++frontEndFrames;
    } else {
      const std::vector<std::string> expected = {"BeginFrame(",     "BeginScene(",    "PushViewMatrix(",
                                                 "PushViewMatrix(", "PopViewMatrix(",  "PopViewMatrix(",
                                                 "EndScene(",       "PresentFrame("};
      const std::vector<std::string> withHead = {"BeginFrame(",     "BeginScene(",    "PushViewMatrix(",
                                                 "PushViewMatrix(", "PopViewMatrix(",  "PopViewMatrix(",
                                                 "PushViewMatrix(", "PopViewMatrix(",  "EndScene(",
                                                 "PresentFrame("};
      if (frame == withHead)
        ++headFrames;
      else
        EXPECT_EQ(frame, expected) << "frame " << loadingFrames + frontEndFrames + frames;
      ++frames;
      litFrames += lit ? 1 : 0;
    }
    frame.clear();
    loading = false;
  }
  // One loading frame at least (the pump draws one at most every 67 ms: more on a busy machine), a
  // front-end frame a pass until the first path starts the episode; the rest of the run's passes
  // draw the hospital.
  EXPECT_GE(loadingFrames, 1);
  EXPECT_GT(frontEndFrames, 10);
  EXPECT_GT(frames, 0);
  EXPECT_LE(loadingFrames + frontEndFrames + frames, kPasses);
  EXPECT_EQ(litFrames, frames) << "the floors draw with the lightmaps the content build baked";
  EXPECT_GT(headFrames, 0) << "the sample's speeches show their talking heads";
  EXPECT_GE(stamps.size(), 2u) << "each outlined patient stamps a value of its own";
  EXPECT_GT(rims, 0) << "the patients' rims";
}

using RoundTrip = SampleRun;

// The round trip a player takes: the start menu, the options (a new effects volume, the 24-hour
// clock), the load screen, a new game (a name longer than its box) into the hospital, its dialog
// answered (the doctor hears the answer, then the notice's OK), the in-game menu's way back to the
// front end and its exit, which ends the program from the script. The options go to the game's
// tesk.ini, the start menu's shot is not the world's, the world's shows the dialog and the next the
// HUD that its answer filled; the name box, the start screen and the world's light read as above.
TEST_F(RoundTrip, TheRoundTripEntersTheHospitalReturnsToTheFrontEndAndExits) {
  const fs::path shot = staged_.dir() / "shot.png";
  // A cap only: the script's exit ends the run, once the speeches are over.
  const tesk::testing::CommandOutcome run = Play(shot, 5000, "", "round-trip.events");
  const std::string debug = tesk::testing::ReadFile(debugLog());
  ASSERT_EQ(run.status, 0) << run.err << debug;
  size_t at = 0;
  for (const char* line : {"front end", "StartEpisode 1", "Done LoadEnvironment()", "dialog open",
                           "GenericDialogInput 1", "GenericConfirmationInput", "the game pauses", "DoReturnToMain",
                           "front end", "DoExit"}) {
    at = debug.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in order in\n" << debug;
    at += std::string(line).size();
  }
  const std::string options = tesk::testing::ReadFile(game() / "tesk.ini");
  EXPECT_NE(options.find("Clock=24"), std::string::npos) << options;
  EXPECT_EQ(options.find("Effects Volume=20"), std::string::npos) << options;
  EXPECT_NE(options.find("Effects Volume="), std::string::npos) << options;
  const std::string startMenu = tesk::testing::ReadFile(staged_.dir() / "start-menu.png");
  const std::string world = tesk::testing::ReadFile(staged_.dir() / "world.png");
  ASSERT_FALSE(startMenu.empty());
  ASSERT_FALSE(world.empty());
  EXPECT_NE(startMenu, world);
  // The world's shot holds the dialog, centred: its panel's fill near its top and bottom edges.
  const Image dialog = Image::Load(staged_.dir() / "world.png");
  ASSERT_EQ(dialog.width, kWidth);
  EXPECT_EQ(Rgb(dialog.At(512, 300)), 0x006893u);
  EXPECT_EQ(Rgb(dialog.At(330, 470)), 0x006893u);
  TheHudShowsTheAnswersNotices(Image::Load(staged_.dir() / "notices.png"));
  TheNameBoxKeepsItsLimitAndShowsItsEnd(staged_.dir(), game());
  TheStartScreenShowsItsBackdropAndDifficulty(staged_.dir());
  TheWorldIsLitAlikeInPlayAndBehindTheMenu(staged_.dir());
}

// The staged intro plays first, upright over the whole window: its eight bars across the top, its
// grey below them.
TEST_F(SampleRun, TheIntroMovieShowsFirst) {
  fs::create_directory_symlink(tesk::BuildPath(TESK_STAGE_DIR) / "game/movies", game() / "movies");
  const fs::path shot = staged_.dir() / "intro.png";
  const tesk::testing::CommandOutcome run = Play(shot, 12, "", nullptr);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("intro done"), std::string::npos) << "still playing after 12 passes";
  const Image picture = Image::Load(shot);
  ASSERT_EQ(picture.width, kWidth);
  const uint32_t bars[8] = {0xFFFFFF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000, 0x0000FF, 0x000000};
  auto near = [](const uint8_t* pixel, uint32_t colour) {
    for (int channel = 0; channel < 3; ++channel)
      if (std::abs(int{pixel[channel]} - int((colour >> (16 - 8 * channel)) & 0xFF)) > 16) return false;
    return true;
  };
  for (int bar = 0; bar < 8; ++bar)
    EXPECT_TRUE(near(picture.At(128 * bar + 64, 256), bars[bar])) << "bar " << bar << ": " << std::hex
                                                                  << Rgb(picture.At(128 * bar + 64, 256));
  EXPECT_TRUE(near(picture.At(900, 700), 0x202020)) << std::hex << Rgb(picture.At(900, 700));
}

// With showPictures set and no intro, the slide show's first picture fills the window, its marker
// top left; closing the window ends the show and the run.
TEST_F(SampleRun, TheSlideShowShowsTheWardAndEndsWithTheWindow) {
  fs::create_directory_symlink(tesk::BuildPath(TESK_STAGE_DIR) / "game/pictures", game() / "pictures");
  const fs::path script = game() / "classes/tesk/teskgame.varno";
  std::string source = tesk::testing::ReadFile(script);
  const std::string off = "showPictures = false;";
  ASSERT_NE(source.find(off), std::string::npos);
  source.replace(source.find(off), off.size(), "showPictures = true;");
  tesk::testing::WriteFile(script, source);
  const fs::path shot = staged_.dir() / "ward.png";
  const tesk::testing::CommandOutcome run = Play(shot, 5, "", nullptr);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("intro done"), std::string::npos);
  const Image picture = Image::Load(shot);
  ASSERT_EQ(picture.width, kWidth);
  const uint8_t white[3] = {255, 255, 255};
  const uint8_t ward[3] = {160, 208, 160};  // the sample's ward.bmp
  EXPECT_TRUE(Near(picture.At(10, 10), white)) << std::hex << Rgb(picture.At(10, 10));
  EXPECT_TRUE(Near(picture.At(512, 384), ward)) << std::hex << Rgb(picture.At(512, 384));
  EXPECT_TRUE(Near(picture.At(10, 700), ward)) << std::hex << Rgb(picture.At(10, 700));
}

}  // namespace
