// Five games in one run of the sample game, played headless on the fixed clock step, each left
// through the in-game menu's Quit and Exit back to the start menu: New Game along the first path
// (a save into slot 5 once its speeches are over), New Game again with the same choices, Scenarios
// then 1, and Load Game of slot 5 from the start menu twice; then the start menu's Exit.
// The script is grown to print, when the hospital's setup is done, the counts it can read of the
// running game, and, each time the start menu comes back, the core's live blocks after a collection.
// A game started after another must start as the first did: drawn alike, with the same counts and
// the same debug lines, and leaving it must give back what it took.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;

constexpr int kFrameCap = 3000;  // a cap only: the five games take about 1,300 frames, then the start menu's Exit
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kGames = 5;
constexpr int kSaveSlot = 5;

// The counts the script can read of the running game, printed once the hospital's setup is done:
// the player's perks and the game's (the specials bar's buttons), the bed map's beds, the vehicles'
// pool places and the patient list's newbie patients. The sample prints more of them itself (the
// characters near the doctor, the beds, the explosion's effect slot). The start menu's return
// prints the core's blocks (_DEBUG(5)) after a collection of the script's garbage (_DEBUG(6)). The
// core counts no instances apart: each one is a block of its own, so a leaked instance shows in the
// blocks.
constexpr char kReportCounts[] = R"(method ReportCounts()
{
  print("counts: perks " + doctor.perkList.count() + ", game perks " + GamePerks.count() + ", map beds " +
        mapBeds.count() + ", vehicles " + wheelchair.fVehicle + " " + gurney.fVehicle + ", newbie patients " +
        GetNumNewbiePatients());
}

)";

void GrowScript(const tesk::testing::StagedGame& staged) {
  const fs::path script = staged.game() / "classes/tesk/teskgame.varno";
  std::string game = tesk::testing::ReadFile(script);
  game = tesk::testing::Added(game, "event OnLoaded()", kReportCounts, true);
  game = tesk::testing::Added(game, "      ShowPerksAndPowers();\n", "      ReportCounts();\n");
  game = tesk::testing::Added(game, "      print(\"front end\");\n", "      _DEBUG(6);\n      _DEBUG(5);\n");
  tesk::testing::WriteFile(script, game);
}

// The part of `text` from the first line that starts with `from`.
std::string From(const std::string& text, const std::string& from) {
  const size_t at = text.find("\n" + from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? std::string() : text.substr(at + 1);
}

// Each "shot NAME" of the events renamed "shot NAME-GAME".
std::string ShotsOfGame(const std::string& events, int game) {
  return std::regex_replace(events, std::regex("(^|\n)shot ([^\n]+)"), "$1shot $2-" + std::to_string(game));
}

// The five games' input. The first path's world part (from the hospital's load: the shift's dialog,
// ten passes, the shot "world", the dialog's OK and the notice's OK) plays in every new game; each
// game waits for the speeches, shoots "speeches" and goes back to the start menu.
std::string FiveGames(const fs::path& inputs) {
  const std::string firstPath = tesk::testing::FirstPath(inputs);
  const std::string wayOut = tesk::testing::WayOut(inputs);
  const std::string backToTheStartMenu =
      wayOut.substr(0, wayOut.find("wait-line front end\n")) + "wait-line front end\nwait 2\n";
  const std::string world = From(firstPath, "wait-line Done LoadEnvironment()");
  const std::string newGame = From(firstPath, "click 175 224");
  const std::string speeches = "wait-line speeches done\nwait 2\nshot speeches\n";
  // The start menu's Scenarios, then the list's row "1".
  const std::string scenario = "click 175 464\nwait 2\nclick 880 204\n" + world + speeches;
  // The start menu's Load Game, the slot's row, Load; ten passes in the loaded game.
  const std::string load = "click 175 284\nwait 2\nclick 389 " + std::to_string(209 + 40 * kSaveSlot) +
                           "\nwait 2\nclick 784 589\nwait-line loaded at clock\nwait 10\nshot world\n";
  // The frame after the save shows the edicts as they were: an edict ended a few seconds before
  // keeps its row until it retires.
  const std::string save = "save " + std::to_string(kSaveSlot) + " first game\nwait 1\nshot saved\n";
  return ShotsOfGame(firstPath + speeches + save, 1) + backToTheStartMenu + ShotsOfGame(newGame + speeches, 2) +
         backToTheStartMenu + ShotsOfGame(scenario, 3) + backToTheStartMenu + ShotsOfGame(load, 4) +
         backToTheStartMenu + ShotsOfGame(load, 5) + wayOut;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The debug output cut where the start menu comes: the start before it, then from each time it comes
// on (the games, then the start menu's Exit).
std::vector<std::vector<std::string>> Sections(const std::string& debug) {
  std::vector<std::vector<std::string>> sections(1);
  for (const std::string& line : Lines(debug)) {
    if (line == "front end") sections.emplace_back();
    sections.back().push_back(line);
  }
  return sections;
}

// The line without what changes from game to game: clock stamps, times, heap figures, handles.
std::string Plain(const std::string& line) {
  static const std::regex kNumber("0x[0-9a-fA-F]+|-?[0-9]+(\\.[0-9]+)?");
  return std::regex_replace(line, kNumber, "#");
}

std::map<std::string, int> PlainLineCounts(const std::vector<std::string>& lines) {
  std::map<std::string, int> counts;
  for (const std::string& line : lines) ++counts[Plain(line)];
  return counts;
}

class SecondGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    staged_ = new tesk::testing::StagedGame(tesk::BuildPath(TESK_STAGE_DIR));
    GrowScript(*staged_);
    const fs::path input = staged_->dir() / "five-games.events";
    tesk::testing::WriteFile(input, FiveGames(tesk::BuildPath(TESK_STAGE_DIR) / "game/input"));
    run_ = new tesk::testing::CommandOutcome(staged_->Play(input, staged_->dir() / "shot.png", kFrameCap));
    debug_ = new std::string(tesk::testing::ReadFile(staged_->debugLog()));
  }
  static void TearDownTestSuite() {
    delete run_;
    delete debug_;
    delete staged_;
  }
  static Image Shot(const std::string& name, int game) {
    return Image::Load(staged_->dir() / (name + "-" + std::to_string(game) + ".png"));
  }
  // The game's debug lines, from the start menu it started from to the next one's line; game 1's
  // begin with the first path's options and load screen.
  static std::vector<std::string> Game(int game) {
    const std::vector<std::vector<std::string>> sections = Sections(*debug_);
    return game < static_cast<int>(sections.size()) ? sections[game] : std::vector<std::string>();
  }

  static tesk::testing::StagedGame* staged_;
  static tesk::testing::CommandOutcome* run_;
  static std::string* debug_;
};
tesk::testing::StagedGame* SecondGame::staged_ = nullptr;
tesk::testing::CommandOutcome* SecondGame::run_ = nullptr;
std::string* SecondGame::debug_ = nullptr;

// A rectangle of the screen at 1024 x 768.
using Piece = tesk::testing::ShotPiece;
// The world where no HUD piece and no dialog lies over it: above the shift's dialog, right of it.
constexpr Piece kWorldPieces[] = {{"the world above the dialog", 240, 100, 680, 180},
                                  {"the world right of the dialog", 720, 250, 230, 420}};
constexpr Piece kWholeFrame = {"the whole frame", 0, 0, kWidth, kHeight};
// The HUD's pieces that show its lists: the first two edict rows (inside their panels' borders, no
// world beside or between them), the active perks' buttons, the patient bar's faces and the panel
// with the bed map, the specials and the skill grid on either side of the portal (whose problem
// icons grow and shrink with the frame's phase, which a pass apart changes).
constexpr Piece kEdictRows[] = {{"the first edict row", 6, 101, 203, 122}, {"the second edict row", 6, 228, 203, 122}};
constexpr Piece kPerkButtons = {"the perk buttons", 10, 380, 60, 200};
constexpr Piece kHudPieces[] = {kEdictRows[0],
                                kEdictRows[1],
                                kPerkButtons,
                                {"the patient bar", 380, 12, 160, 70},
                                {"the HUD panel left of the portal", 54, 680, 376, 88},
                                {"the HUD panel right of the portal", 590, 680, 380, 88}};

// The share of the piece's pixels that differ between the two shots.

// The share of the piece's pixels that are not black.
double LitShare(const Image& shot, const Piece& piece) {
  int lit = 0;
  for (int y = piece.y; y < piece.y + piece.height; ++y)
    for (int x = piece.x; x < piece.x + piece.width; ++x)
      lit += shot.At(x, y)[0] + shot.At(x, y)[1] + shot.At(x, y)[2] > 48 ? 1 : 0;
  return double(lit) / (piece.width * piece.height);
}

// Whether the piece shows an edict row: most of its pixels in the fill of the shot's first row.
bool ShowsEdictRow(const Image& shot, const Piece& piece) {
  return tesk::testing::ShareOfColour(shot, piece, shot.At(200, 220)) > 0.5;
}

// The lines of the game that start with one of the prefixes.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::vector<std::string>& prefixes) {
  std::vector<std::string> found;
  for (const std::string& line : lines)
    for (const std::string& prefix : prefixes)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST_F(SecondGame, TheRunPlaysEveryGameToTheStartMenusExit) {
  EXPECT_EQ(run_->status, 0) << run_->err;
  EXPECT_EQ(Sections(*debug_).size(), size_t{kGames + 2}) << "the start menu comes before each game and after it";
}

// Ten passes after the shift's dialog opens, a later new game's frame is the first's but where the
// sample draws at random. Each component library has a generator of its own that no game seeds
// again, so a later game goes on with the draws where the one before stopped: the actor
// component's generator puts the generic patients (in the exam room's corners) together of other
// parts, and gives the walkers' steps (the touring patients, the doctor with the gurney, the nurse
// with the wheelchair) other chances of probing their way, which moves them a little otherwise. The
// script's rand() and the game component's own draws (the camera's shake, the basketball's shots)
// are not used on this path; the effects' particles are seeded at each start. A first game whose
// actor generator had drawn a patient's parts more before differs so in about 1 % of the frame. The
// world is drawn in every game.
TEST_F(SecondGame, TheSecondHospitalIsDrawnAsTheFirst) {
  const Image first = Shot("world", 1);
  ASSERT_EQ(first.width, kWidth) << "no shot of the first game";
  for (int game : {1, 2, 3}) {
    SCOPED_TRACE("game " + std::to_string(game));
    const Image shot = Shot("world", game);
    ASSERT_EQ(shot.width, kWidth) << "no shot ten passes after the shift's dialog opened";
    for (const Piece& piece : kWorldPieces) {
      const double lit = LitShare(shot, piece);
      std::printf("game %d: %s: %.3f lit\n", game, piece.what, lit);
      EXPECT_GT(lit, 0.5) << piece.what << " is not drawn";
    }
    if (game == 1) continue;
    const double differing = DifferingShare(first, shot, kWholeFrame);
    std::printf("game %d: %.3f of the frame differs from the first game's\n", game, differing);
    EXPECT_LT(differing, 0.05);
  }
}

// The counts the script reads of the running game once the hospital's setup is done, and the lines
// the sample prints of what the setup found, are those of the first game in each later new game;
// the HUD's lists show alike once the speeches are over, and the loaded game's edicts and perks are
// those the first game showed at its save, the edict ended a few seconds before it with them.
TEST_F(SecondGame, EachNewGameKeepsTheFirstGamesCounts) {
  const std::vector<std::string> prefixes = {"counts: ",          "neighbourhood ", "at the exam room ",
                                             "beds ",             "explosion ",     "newbie patients ",
                                             "gurney pool index ", "elevator mats ", "minimap flash "};
  const std::vector<std::string> first = Starting(Game(1), prefixes);
  ASSERT_FALSE(first.empty()) << *debug_;
  for (int game : {2, 3}) {
    SCOPED_TRACE("game " + std::to_string(game));
    EXPECT_EQ(Joined(Starting(Game(game), prefixes)), Joined(first)) << "the later game's lines, then the first's";
  }
  const Image firstSpeeches = Shot("speeches", 1);
  ASSERT_EQ(firstSpeeches.width, kWidth) << "no shot once the first game's speeches were over";
  for (int game : {2, 3}) {
    const Image speeches = Shot("speeches", game);
    ASSERT_EQ(speeches.width, kWidth) << "no shot once game " << game << "'s speeches were over";
    for (const Piece& piece : kHudPieces) {
      const double share = DifferingShare(firstSpeeches, speeches, piece);
      std::printf("game %d: %s: %.3f differs from the first game's\n", game, piece.what, share);
      EXPECT_LT(share, 0.01) << piece.what << " in game " << game;
    }
  }
  const Image saved = Shot("saved", 1);
  ASSERT_EQ(saved.width, kWidth) << "no shot after the first game's save";
  const Image loaded = Shot("world", 4);
  ASSERT_EQ(loaded.width, kWidth) << "no shot ten passes after the load";
  for (const Piece& piece : {kEdictRows[0], kEdictRows[1], kPerkButtons}) {
    const double share = DifferingShare(firstSpeeches, loaded, piece);
    std::printf("the loaded game: %s: %.3f differs from the first game's at its save\n", piece.what, share);
    EXPECT_LT(share, 0.01) << piece.what << " in the loaded game";
  }
  // The sample's expired edict keeps its row through the save and the load.
  EXPECT_TRUE(ShowsEdictRow(firstSpeeches, kEdictRows[1])) << "the expired edict's row before the save";
  EXPECT_TRUE(ShowsEdictRow(saved, kEdictRows[1])) << "the first game after its save";
  EXPECT_TRUE(ShowsEdictRow(loaded, kEdictRows[1])) << "the loaded game";
}

// The passes (each prints its "positions" line) from the welcome speech's start to the second
// speech's start and to the end of the speeches.
std::vector<int> SpeechPasses(const std::vector<std::string>& lines) {
  std::vector<int> passes;
  int counted = -1;
  for (const std::string& line : lines) {
    if (line == "speech D_WELCOME") counted = 0;
    if (counted < 0) continue;
    if (line.rfind("positions ", 0) == 0) ++counted;
    if (line == "speech P_PAIN" || line == "speeches done") passes.push_back(counted);
    if (line == "speeches done") break;
  }
  return passes;
}

// Each new game's speeches take as many passes as the first's: nothing of an earlier game (the
// speech source, the pause, the sounds it paused, the audio mixing on the run's clock) holds them
// back or cuts them short.
TEST_F(SecondGame, EachNewGamesSpeechesEndAtTheFirstGamesPass) {
  const std::vector<int> first = SpeechPasses(Game(1));
  ASSERT_EQ(first.size(), size_t{2}) << "the first game's speeches did not both end";
  std::printf("game 1: the second speech after %d passes, the speeches done after %d\n", first[0], first[1]);
  for (int game : {2, 3}) EXPECT_EQ(SpeechPasses(Game(game)), first) << "game " << game;
}

// No line of a later new game is one the first game did not print, nor a report printed more
// often; and leaving a game reports no fault on its way back to the start menu. The rooms a touring
// patient enters (each change of ambience is a line) follow the walkers' steps, which the actor
// component's generator draws: a later game may see another room in the same passes.
TEST_F(SecondGame, ALaterGamePrintsNoLineTheFirstDidNot) {
  const std::map<std::string, int> first = PlainLineCounts(Game(1));
  for (int game : {2, 3}) {
    SCOPED_TRACE("game " + std::to_string(game));
    const std::vector<std::string> lines = Game(game);
    ASSERT_FALSE(lines.empty());
    std::map<std::string, int> printed;
    for (const std::string& line : lines) {
      if (line.rfind("ambience ", 0) == 0) continue;
      const std::string plain = Plain(line);
      const auto known = first.find(plain);
      // The per-pass lines come as often as the game has passes; a report comes a number of times.
      const bool more = ++printed[plain] > (known == first.end() ? 0 : known->second) &&
                        line.rfind("[ERROR RAISED]", 0) == 0;
      EXPECT_FALSE(known == first.end() || more) << "a line the first game did not print: " << line;
    }
  }
  for (int game = 1; game <= kGames; ++game) {
    const std::vector<std::string> lines = Game(game);
    bool leaving = false;
    for (const std::string& line : lines) {
      leaving = leaving || line == "DoReturnToMain";
      EXPECT_FALSE(leaving && line.rfind("[ERROR RAISED]", 0) == 0) << "leaving game " << game << ": " << line;
    }
  }
}

// The core's live blocks each time the start menu comes back, after a collection of the script's
// garbage: a game left gives back what it took. The first game may leave more than the start menu
// had before it: what a first use loads once (the hospital's store items, the forms' text) stays.
// The first load from the start menu leaves the loaded script state (the game's context runs on the
// save's copy of its code from then on), once. From the second game of each kind on the figure
// stays within a few blocks: the route planner's lookup indexes, which the walkers' random searches
// build, stay with the last hospital's graph until the next one loads.
TEST_F(SecondGame, LeavingAGameGivesBackItsBlocks) {
  constexpr long kPlannerIndexes = 8;
  std::vector<long> blocks;
  std::istringstream in(*debug_);
  for (std::string line; std::getline(in, line);)
    if (const size_t at = line.find("Blocks: "); at != std::string::npos && line.find("Heap: ") != std::string::npos)
      blocks.push_back(std::stol(line.substr(at + 8)));
  ASSERT_EQ(blocks.size(), size_t{kGames + 1}) << "a count each time the start menu comes";
  for (size_t game = 1; game < blocks.size(); ++game)
    std::printf("after game %zu: %ld blocks (%+ld)\n", game, blocks[game], blocks[game] - blocks[game - 1]);
  EXPECT_LE(std::labs(blocks[3] - blocks[2]), kPlannerIndexes) << "the scenario's game after the second new game";
  EXPECT_LE(std::labs(blocks[5] - blocks[4]), kPlannerIndexes) << "the second load after the first";
}

}  // namespace
