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
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"
#include "noted_pieces.h"
#include "recorded_frame.h"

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
    {"security", {"MENU_SECURITY"}},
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
