// Every screen a player reaches in the sample, as drawn, at 1024 x 768 and at 800 x 600: the
// sample's input files screens.events and screens-800.events walk them all (the front end's, the
// hospital with its HUD, the menus, the talk, the info screen's tabs, the in-game menu's screens,
// the security screen), each screen's frame recorded with the rasterizer's notes of what drew it.
// Each recording notes the forms its screen shows, with their widgets drawn, and form-view's check
// of the screens finds nothing in any of them but what the forms mark as meant; a recording
// stripped of its notes fails that check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"
#include "noted_pieces.h"
#include "recorded_frame.h"
#include "software_rasterizer.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

constexpr int kFrameCap = 9000;

struct Screen {
  int width, height;
  const char* path;  // the sample's input file that walks every screen at that size
};

class ScreensRun : public ::testing::TestWithParam<Screen> {};

// The forms each recorded screen shows; a name ending in "_W" is the form of the screen's width
// ("HUD_PANEL_W": HUD_PANEL_1024 or HUD_PANEL_800).
const std::map<std::string, std::vector<std::string>> kScreenForms = {
    {"start-menu", {"MENU_MAIN_ICONS"}},
    {"options", {"MENU_MAIN_ICONS", "MENU_GAME_OPTIONS_SCREEN"}},
    {"load", {"MENU_MAIN_ICONS", "MENU_LOAD"}},
    {"scenarios", {"MENU_MAIN_ICONS"}},
    {"character", {"MENU_CHAR_SCREEN"}},
    {"start-screen", {"MENU_START_GAME"}},
    {"shift-dialog", {"HUD_PANEL_W", "MENU_GENERIC"}},
    {"notice", {"HUD_PANEL_W", "MENU_CONFIRMATION"}},
    {"hud-beds", {"HUD_PANEL_W"}},
    {"hud-maps", {"HUD_PANEL_W"}},
    {"specials", {"HUD_PANEL_W", "MENU_SPECIALS"}},
    {"bed-map", {"HUD_PANEL_W", "MM_PATIENT"}},
    {"perk-swap", {"PERK_SWAP"}},
    {"talk", {"HUD_CONVO_W"}},
    {"topics", {"HUD_CONVO_W", "MENU_TOPICS_SCREEN"}},
    {"info-objectives", {"MENU_INFO_SCREEN"}},
    {"info-experience", {"MENU_INFO_SCREEN"}},
    {"info-stats", {"MENU_INFO_SCREEN"}},
    {"info-staff", {"MENU_INFO_SCREEN"}},
    {"info-pda", {"MENU_INFO_SCREEN"}},
    {"game-menu", {"MENU_MAIN"}},
    {"save", {"MENU_SAVE"}},
    {"game-load", {"MENU_LOAD"}},
    {"game-load-slot", {"MENU_LOAD"}},
    {"security", {"MENU_SECURITY"}},
    {"security-floor1", {"MENU_SECURITY"}},
    {"security-floor2", {"MENU_SECURITY"}},
    {"security-port", {"MENU_SECURITY"}},
};

std::vector<std::string> FormsAt(const std::vector<std::string>& forms, int width) {
  std::vector<std::string> named;
  for (const std::string& form : forms)
    named.push_back(form.size() > 2 && form.compare(form.size() - 2, 2, "_W") == 0
                        ? form.substr(0, form.size() - 1) + std::to_string(width)
                        : form);
  return named;
}

// The names the input file records its frames under, in its order.
std::vector<std::string> Recorded(const std::string& events) {
  std::vector<std::string> names;
  std::istringstream lines(events);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("record ", 0) == 0) names.push_back(line.substr(7));
  return names;
}

// The recording's last whole frame as what drew it.
formview::RecordedFrame ReadRecording(const fs::path& file) {
  std::ifstream recording(file);
  formview::UnreadCall unread;
  const std::optional<formview::RecordedFrame> frame = formview::ReadFrame(formview::LastFrame(recording), &unread);
  EXPECT_TRUE(frame) << file << ": " << unread.why;
  return frame.value_or(formview::RecordedFrame{});
}

// What the frame's pieces of the name draw (their batches' rectangles).
std::vector<formview::Rect> DrawnBy(const formview::RecordedFrame& frame, const std::string& name) {
  std::vector<formview::Rect> rects;
  for (const formview::Drawn& drawn : frame.drawn)
    for (int holder = drawn.piece; holder >= 0; holder = frame.pieces[static_cast<size_t>(holder)].parent)
      if (frame.pieces[static_cast<size_t>(holder)].name == name) {
        rects.push_back(drawn.rect);
        break;
      }
  return rects;
}

// The rectangle the frame notes for its piece of the name.
std::optional<formview::Rect> NotedRect(const formview::RecordedFrame& frame, const std::string& name) {
  for (const formview::Piece& piece : frame.pieces)
    if (piece.name == name && piece.rect) return piece.rect;
  return std::nullopt;
}

// The pixels of the rectangle that differ between the two pictures.
int Changed(const tesk::testing::Picture& a, const tesk::testing::Picture& b, const formview::Rect& r) {
  int changed = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) changed += a.At(x, y) != b.At(x, y);
  return changed;
}

// With a camera of each floor pressed, the camera's picture covers the monitor (inside its frame's
// line, nearly every pixel changed from the empty monitor before the press) and nothing past it:
// the strips of the panel above and below the monitor are as they were before the press.
void ExpectPicturesOnTheMonitor(const fs::path& frames) {
  const std::optional<formview::Rect> monitor = NotedRect(ReadRecording(frames / "security.calls"), "SC_MVS_PNL");
  ASSERT_TRUE(monitor);
  const tesk::testing::Picture before = tesk::testing::Picture::Load(frames / "security.png");
  const int inset = 2;
  const formview::Rect inside{monitor->x + inset, monitor->y + inset, monitor->width - 2 * inset,
                              monitor->height - 2 * inset};
  const formview::Rect above{monitor->x, monitor->y - 30, monitor->width, 30};
  const formview::Rect below{monitor->x, monitor->y + monitor->height, monitor->width, 52};
  for (const char* shot : {"security-floor1", "security-floor2", "security-port"}) {
    SCOPED_TRACE(shot);
    const tesk::testing::Picture after = tesk::testing::Picture::Load(frames / (std::string(shot) + ".png"));
    ASSERT_EQ(after.width(), before.width());
    EXPECT_GE(Changed(before, after, inside), inside.width * inside.height * 99 / 100) << "the picture covers it";
    EXPECT_EQ(Changed(before, after, above), 0);
    EXPECT_EQ(Changed(before, after, below), 0);
  }
}

// The piece path of the load screen's description pane.
std::string PanePath(const formview::RecordedFrame& frame) {
  for (const formview::Piece& piece : frame.pieces)
    if (piece.name == "LS_DBX_PNL") return piece.path;
  return "LS_DBX_PNL";
}

// With a saved game's slot picked, the load screen shows its description, and the saved doctor
// stands inside the description's pane on none of its text.
void ExpectTheSavedDoctorBesideItsText(const fs::path& frames) {
  const formview::RecordedFrame frame = ReadRecording(frames / "game-load-slot.calls");
  // The figure's picture stands where its pass drew: one batch.
  const std::vector<formview::Rect> pictures = DrawnBy(frame, "doctor-preview");
  ASSERT_EQ(pictures.size(), 1u);
  const std::optional<formview::Rect> figure = pictures.front();
  const std::optional<formview::Rect> pane = NotedRect(frame, "LS_DBX_PNL");
  ASSERT_TRUE(pane);
  EXPECT_TRUE(formview::Inside(*figure, *pane)) << formview::Describe(*figure);
  std::vector<std::string> texts;
  for (const formview::Drawn& drawn : frame.drawn) {
    if (!drawn.text || !formview::PathWithin(frame.pieces[static_cast<size_t>(drawn.piece)].path, PanePath(frame)))
      continue;
    texts.push_back(drawn.text->text);
    EXPECT_FALSE(formview::Overlap(*figure, drawn.text->Shown())) << drawn.text->text;
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Episode: Ward B"), texts.end()) << "the slot's description shows";
}

// The patient bar before the shift: its patients arrive once the game goes on, so the shift's
// question and its notice show none of them; under the topics screen the bar keeps off the screen.
void ExpectThePatientBarWhereItBelongs(const fs::path& frames) {
  for (const char* screen : {"shift-dialog", "notice"})
    EXPECT_EQ(DrawnBy(ReadRecording(frames / (std::string(screen) + ".calls")), "patient-bar").size(), 0u) << screen;
  const formview::RecordedFrame topics = ReadRecording(frames / "topics.calls");
  const std::optional<formview::Rect> screen = NotedRect(topics, "TM_MAINPANEL");
  ASSERT_TRUE(screen);
  const std::vector<formview::Rect> bar = DrawnBy(topics, "patient-bar");
  EXPECT_FALSE(bar.empty());
  for (const formview::Rect& rect : bar) EXPECT_FALSE(formview::Overlap(rect, *screen)) << formview::Describe(rect);
}

// The load screen over the start menu stands clear of the menu's buttons and icons, each drawn
// whole beside it (the screen once covered half of each, cutting "New Game" to "New").
void ExpectTheStartMenuBesideTheLoadScreen(const fs::path& frames) {
  const formview::RecordedFrame frame = ReadRecording(frames / "load.calls");
  const std::optional<formview::Rect> panel = NotedRect(frame, "LS_SSG_PNL");
  ASSERT_TRUE(panel);
  size_t pieces = 0;
  for (const formview::Piece& piece : frame.pieces) {
    if (!piece.rect || piece.name.rfind("MS_", 0) != 0) continue;
    ++pieces;
    EXPECT_FALSE(formview::Overlap(*piece.rect, *panel)) << piece.name << " " << formview::Describe(*piece.rect);
  }
  EXPECT_GE(pieces, 14u) << "the menu's buttons and icons are drawn";
  std::vector<std::string> captions;
  for (const formview::Drawn& drawn : frame.drawn)
    if (drawn.text) captions.push_back(drawn.text->text);
  for (const char* caption : {"New Game", "Load Game", "Options", "Exit"})
    EXPECT_NE(std::find(captions.begin(), captions.end(), caption), captions.end()) << caption;
}

// The perk swap screen heads the player's column with the name the player gave (Ada), never the
// name of the script's object ("doctor").
void ExpectThePlayersNameOnThePerkSwapScreen(const fs::path& frames) {
  const formview::RecordedFrame frame = ReadRecording(frames / "perk-swap.calls");
  std::vector<std::string> texts;
  for (const formview::Drawn& drawn : frame.drawn)
    if (drawn.text) texts.push_back(drawn.text->text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Ada"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "doctor"), texts.end());
}

tesk::testing::CommandOutcome CheckScreens(const fs::path& stage, const fs::path& frames, int width,
                                           const fs::path& scratch) {
  return tesk::testing::RunCommand(Quoted((stage / "tools/form-view").string()) + " --frames " +
                                       Quoted(frames.string()) + " --width " + std::to_string(width),
                                   scratch);
}

TEST_P(ScreensRun, EveryScreenReadsWhole) {
  const Screen size = GetParam();
  const fs::path stage = tesk::BuildPath(TESK_STAGE_DIR);
  tesk::testing::StagedGame staged{stage};
  staged.SetScreenSize(size.width, size.height);
  const fs::path input = stage / "game/input" / size.path;
  const fs::path frames = staged.dir() / "frames";
  fs::create_directories(frames);
  const tesk::testing::CommandOutcome run = staged.Play(input, frames / "last.png", kFrameCap);
  ASSERT_EQ(run.status, 0) << run.err << tesk::testing::ReadFile(staged.debugLog());
  const std::vector<std::string> recorded = Recorded(tesk::testing::ReadFile(input));
  ASSERT_EQ(recorded.size(), kScreenForms.size()) << "every screen is recorded, each with its forms listed";
  for (const std::string& name : recorded) {
    const auto forms = kScreenForms.find(name);
    ASSERT_NE(forms, kScreenForms.end()) << name;
    const formview::RecordedFrame frame = ReadRecording(frames / (name + ".calls"));
    EXPECT_EQ(formview::MissingPieces(name, frame, FormsAt(forms->second, size.width)), std::vector<std::string>{});
  }
  ExpectPicturesOnTheMonitor(frames);
  ExpectTheSavedDoctorBesideItsText(frames);
  ExpectThePatientBarWhereItBelongs(frames);
  ExpectTheStartMenuBesideTheLoadScreen(frames);
  ExpectThePlayersNameOnThePerkSwapScreen(frames);
  const tesk::testing::CommandOutcome check = CheckScreens(stage, frames, size.width, staged.dir());
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, "");

  // The start menu's recording without its notes: nothing tells what drew it, and the check fails.
  const fs::path stripped = staged.dir() / "stripped";
  fs::create_directories(stripped);
  std::istringstream calls(tesk::testing::ReadFile(frames / "start-menu.calls"));
  std::string kept;
  for (std::string line; std::getline(calls, line);)
    if (line.rfind("Note(", 0) != 0) kept += line + "\n";
  tesk::testing::WriteFile(stripped / "start-menu.calls", kept);
  const tesk::testing::CommandOutcome bare = CheckScreens(stage, stripped, size.width, staged.dir());
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.out, "start-menu: no form is noted with a widget drawn in it\n");
}

INSTANTIATE_TEST_SUITE_P(BothWidths, ScreensRun,
                         ::testing::Values(Screen{1024, 768, "screens.events"}, Screen{800, 600, "screens-800.events"}),
                         [](const auto& info) { return std::to_string(info.param.width); });

}  // namespace
