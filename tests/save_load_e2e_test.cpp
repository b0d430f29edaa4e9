// A save and its load in the sample game played headless: save-load.events takes the first path
// into the hospital, saves through the in-game menu's save screen into slot 3 as "round trip",
// goes back to the world and loads slot 3 through the load screen. A second run starts afresh and
// loads slot 3 from the start menu's Load Game, then loads it again through the in-game menu's
// load screen. Each run saves once each load is in, shoots the loaded hospital, and after its
// first load opens the info screen on its Stats tab: the game loaded from the start menu shows the
// player's skill numbers, stat bars and stats as the game loaded in play does, and it and the
// game loaded again save what that one saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/saved_game_layout.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Image = tesk::testing::PngImage;
using Piece = tesk::testing::ShotPiece;

// The file's own pace, as ./tesk run plays it: the clock moves 16 ms a pass, and the file's last shot comes
// after about 330 passes; the Stats tab and the second load take some more.
constexpr int kFrameCap = 1200;
constexpr int kWidth = 1024;
constexpr int kInPlaySlot = 4, kStartMenuSlot = 5, kLoadedAgainSlot = 6;

// Once the load is in, a save of it (between two passes: no pass of its own); and once the loaded
// hospital is shot, ENTER opens the info screen on its first tab, whose Stats tab is pressed and
// shot.
std::string SaveOnLoad(int slot) { return "wait-line loaded at clock\nsave " + std::to_string(slot) + " next\n"; }
std::string StatsTab(const std::string& shot) {
  return "key Return\nwait-line the game pauses\nwait 2\nclick 382 122\nwait-line OnStatsScreen\nwait 2\n"
         "move 100 100\nwait 2\nshot " + shot + "\n";
}

// The start menu's Load Game, slot 3's row, Load; twenty passes on, as save-load.events shoots;
// the Stats tab; ENTER closes the info screen, and the in-game menu's Load Game loads slot 3 again,
// shot as the first load is.
std::string LoadFromTheStartMenu() {
  return "wait-line intro done\nwait-line front end\nwait 2\nclick 175 284\nwait 2\nclick 389 329\nwait 2\n"
         "click 784 589\n" + SaveOnLoad(kStartMenuSlot) + "wait 20\nshot start-menu-loaded\n" +
         StatsTab("start-menu-stats") +
         "key Return\nwait-line the game goes on\nwait 2\nkey Escape\nwait-line the game pauses\nwait 2\n"
         "click 416 408\nwait 2\nclick 262 329\nwait 2\nclick 657 589\n" + SaveOnLoad(kLoadedAgainSlot) +
         "wait 20\nshot loaded-again\nquit\n";
}

// The HUD's skill numbers, each cell left of its badge (specialty order along the rows: 8 0 7, 0 5
// 0 in the sample's shift), and the three stat bars' rows in the HUD panel.
constexpr Piece kNumberCells[] = {{"the first number", 678, 709, 14, 18}, {"the second number", 767, 709, 14, 18},
                                  {"the third number", 854, 709, 16, 18}, {"the fourth number", 678, 731, 14, 18},
                                  {"the fifth number", 767, 731, 14, 18}, {"the sixth number", 854, 731, 16, 18}};
constexpr Piece kSkillGrid = {"the skill grid", 675, 705, 225, 47};
constexpr Piece kStatBars = {"the stat bars", 330, 718, 70, 40};
constexpr int kHudBarRows[] = {730, 740, 750};  // hygiene, energy, composure
// The Stats tab's page: its three stat bars with their percentages, the skills' rows and the
// prestige.
constexpr Piece kStatsPage = {"the Stats tab's page", 135, 135, 530, 330};
constexpr int kTabBarRows[] = {156, 186, 216};

// How long a bar's fill runs along the row from x0 to x1: its pixels that `filled` takes.
template <class Filled>
int FillLength(const Image& shot, int row, int x0, int x1, Filled filled) {
  int length = 0;
  for (int x = x0; x < x1; ++x) length += filled(shot.At(x, row)) ? 1 : 0;
  return length;
}
bool HudFill(const uint8_t* p) { return p[0] > 200 && p[1] > 180 && p[2] < 150; }
bool TabFill(const uint8_t* p) { return p[1] > 200 && p[0] < 80 && p[2] < 80; }

// Hygiene at half, energy and composure full: the sample's doctor once the shift has begun.
void ExpectHalfHygiene(const int (&lengths)[3], const std::string& where) {
  EXPECT_GT(lengths[1], 40) << where << ": energy's bar";
  EXPECT_EQ(lengths[2], lengths[1]) << where << ": composure's bar against energy's";
  EXPECT_NEAR(lengths[0] * 2, lengths[1], 4) << where << ": hygiene's bar against energy's";
}

class SaveLoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    staged_ = new tesk::testing::StagedGame(tesk::BuildPath(TESK_STAGE_DIR));
    const fs::path inputs = tesk::BuildPath(TESK_STAGE_DIR) / "game/input";
    const std::string inPlay = tesk::testing::Added(tesk::testing::WithoutTheEnd(tesk::testing::ReadFile(
                                                        inputs / "save-load.events")),
                                                    "wait-line loaded at clock\n", "save 4 next\n");
    const fs::path inPlayInput = staged_->dir() / "in-play.events";
    tesk::testing::WriteFile(inPlayInput, inPlay + StatsTab("stats") + "quit\n");
    inPlay_ = new tesk::testing::CommandOutcome(staged_->Play(inPlayInput, staged_->dir() / "shot.png", kFrameCap));
    inPlayDebug_ = new std::string(tesk::testing::ReadFile(staged_->debugLog()));

    const fs::path startMenuInput = staged_->dir() / "start-menu.events";
    tesk::testing::WriteFile(startMenuInput, LoadFromTheStartMenu());
    startMenu_ =
        new tesk::testing::CommandOutcome(staged_->Play(startMenuInput, staged_->dir() / "shot.png", kFrameCap));
  }
  static void TearDownTestSuite() {
    delete inPlay_;
    delete inPlayDebug_;
    delete startMenu_;
    delete staged_;
  }
  void SetUp() override { ASSERT_EQ(inPlay_->status, 0) << inPlay_->err << *inPlayDebug_; }
  static Image Shot(const char* name) { return Image::Load(staged_->dir() / (std::string(name) + ".png")); }
  static std::string Saved(int slot) {
    return tesk::testing::ReadFile(staged_->game() / ("game" + std::to_string(slot) + ".save"));
  }
  // A shot of each run: the load in play's, then the start menu's.
  static std::pair<Image, Image> Shots(const char* inPlay, const char* startMenu) {
    return {Shot(inPlay), Shot(startMenu)};
  }

  static tesk::testing::StagedGame* staged_;
  static tesk::testing::CommandOutcome* inPlay_;
  static std::string* inPlayDebug_;
  static tesk::testing::CommandOutcome* startMenu_;
};
tesk::testing::StagedGame* SaveLoad::staged_ = nullptr;
tesk::testing::CommandOutcome* SaveLoad::inPlay_ = nullptr;
std::string* SaveLoad::inPlayDebug_ = nullptr;
tesk::testing::CommandOutcome* SaveLoad::startMenu_ = nullptr;

TEST_F(SaveLoad, TheSaveScreenWritesSlotThreeAndTheLoadScreenLoadsIt) {
  EXPECT_NE(tesk::testing::InOrder(*inPlayDebug_, {"SaveC(): Camera state complete", "LoadC(): Done with load!",
                                                   "loaded at clock "}),
            std::string::npos)
      << *inPlayDebug_;
  EXPECT_EQ(inPlayDebug_->find("DoNextEpisode"), std::string::npos) << "a saved shift goes on where it was";
  EXPECT_TRUE(fs::exists(staged_->game() / "game3.save"));

  // Before the save every row reads "Empty"; on the load screen slot 3's reads "round trip", the
  // others as they were.
  const Image saveScreen = Shot("save-screen");
  const Image loadScreen = Shot("load-screen");
  ASSERT_EQ(saveScreen.width, kWidth);
  ASSERT_EQ(loadScreen.width, kWidth);
  EXPECT_LT(tesk::testing::SlotRowDifference(saveScreen, 2, loadScreen, 2), 1.0);
  EXPECT_GT(tesk::testing::SlotRowDifference(saveScreen, 3, loadScreen, 3), 10.0);
}

// The loaded hospital's HUD twenty passes after the load: the six skill numbers drawn and the stat
// bars at the saved stats (hygiene half), in every game loaded, pixel for pixel alike.
TEST_F(SaveLoad, AGameLoadedFromTheStartMenuShowsTheSkillNumbersAndStatBarsOfALoadInPlay) {
  ASSERT_EQ(startMenu_->status, 0) << startMenu_->err;
  const Image inPlay = Shot("loaded");
  const Image startMenu = Shot("start-menu-loaded");
  const Image again = Shot("loaded-again");
  for (const auto& [shot, where] : {std::pair{&inPlay, "loaded in play"}, {&startMenu, "loaded from the start menu"},
                                    {&again, "loaded again in play"}}) {
    ASSERT_EQ(shot->width, kWidth) << where;
    for (const Piece& cell : kNumberCells)
      EXPECT_GT(tesk::testing::BrightPixels(*shot, cell), 10) << where << ": " << cell.what;
    int lengths[3];
    for (int bar = 0; bar < 3; ++bar) lengths[bar] = FillLength(*shot, kHudBarRows[bar], 330, 400, HudFill);
    ExpectHalfHygiene(lengths, where);
    for (const Piece& piece : {kSkillGrid, kStatBars})
      EXPECT_EQ(tesk::testing::DifferingShare(inPlay, *shot, piece), 0.0) << where << ": " << piece.what;
  }
}

// The info screen's Stats tab: hygiene at 50 %, energy and composure full, the skills and the
// prestige as the load in play shows them.
TEST_F(SaveLoad, AGameLoadedFromTheStartMenuShowsTheStatsTabOfALoadInPlay) {
  ASSERT_EQ(startMenu_->status, 0) << startMenu_->err;
  const auto [inPlay, startMenu] = Shots("stats", "start-menu-stats");
  ASSERT_EQ(inPlay.width, kWidth);
  ASSERT_EQ(startMenu.width, kWidth);
  for (const auto& [shot, where] : {std::pair{&inPlay, "loaded in play"}, {&startMenu, "loaded from the start menu"}}) {
    int lengths[3];
    for (int bar = 0; bar < 3; ++bar) lengths[bar] = FillLength(*shot, kTabBarRows[bar], 240, 384, TabFill);
    ExpectHalfHygiene(lengths, where);
  }
  EXPECT_EQ(tesk::testing::DifferingShare(inPlay, startMenu, kStatsPage), 0.0);
}

constexpr char kLoadSound[] = "INTERFACE_OK";  // the Load button's

// The offsets of the words that the way to a load sets and no game reads, by the file's layout:
// the return position of the game's script context's top frame (where the pass the load came in
// goes on), and the play position of the Load button's sound, the one voice of it still sounding,
// which two runs' audio clocks round apart; then the checksum over them.
std::vector<size_t> WordsTheWayToTheLoadSets(const std::string& file, const std::string& which) {
  std::string why;
  const std::optional<tesk::testing::SavedGameLayout> layout = tesk::testing::ReadSavedGameLayout(file, &why);
  EXPECT_TRUE(layout) << which << ": " << why;
  if (!layout) return {};
  std::vector<size_t> words = {layout->returnPosition};
  for (const tesk::testing::SavedVoice& voice : layout->voices)
    if (voice.sounding && voice.sound == kLoadSound) words.push_back(voice.position);
  EXPECT_EQ(words.size(), 2u) << which << ": the Load button's sound, sounding";
  words.push_back(layout->checksum);
  return words;
}

// A loaded game's save against the save of the game loaded in play: the file that one writes (the
// music's layers too, which the load's fade must not replay) but in those words.
void ExpectTheSaveOfTheLoadInPlay(const std::string& inPlay, const std::string& saved, const std::string& which) {
  ASSERT_GT(inPlay.size(), 1000u);
  ASSERT_EQ(saved.size(), inPlay.size()) << which;
  const std::vector<size_t> words = WordsTheWayToTheLoadSets(inPlay, "loaded in play");
  ASSERT_EQ(WordsTheWayToTheLoadSets(saved, which), words) << which << ": the file is laid out otherwise";
  std::string differing;
  int count = 0;
  for (size_t i = 0; i < inPlay.size(); ++i) {
    const bool inAWord = std::any_of(words.begin(), words.end(), [i](size_t word) { return i - word < 4; });
    if (inPlay[i] != saved[i] && !inAWord && ++count <= 10) differing += " " + std::to_string(i);
  }
  EXPECT_EQ(count, 0) << which << ": the bytes at" << differing << (count > 10 ? " ..." : "");
}

TEST_F(SaveLoad, AGameLoadedFromTheStartMenuSavesWhatALoadInPlaySaves) {
  ASSERT_EQ(startMenu_->status, 0) << startMenu_->err;
  ExpectTheSaveOfTheLoadInPlay(Saved(kInPlaySlot), Saved(kStartMenuSlot), "loaded from the start menu");
}

// The same game loaded again in play, after its load from the start menu, saves that file too.
TEST_F(SaveLoad, ALoadAfterALoadFromTheStartMenuSavesWhatALoadInPlaySaves) {
  ASSERT_EQ(startMenu_->status, 0) << startMenu_->err;
  ExpectTheSaveOfTheLoadInPlay(Saved(kInPlaySlot), Saved(kLoadedAgainSlot), "loaded again in play");
}

}  // namespace
