// What the world draws over its characters, the welcome subtitle and the gossip panel as a player
// meets them over four minutes of the sample's shift at 1024 x 768, headless, the clock moving 250
// ms a pass: after the first path into the hospital (the clock stands at 3000 s until the shift
// begins), Pat's menu opened while the doctor's "Who is next?" shows (said at 3000 s for 60 s) and
// left open over the line's end, then the info screen, and the shift played on to 3240 s, a frame
// recorded at chosen moments (the sample's debug log gives the clock every pass). The same path
// without the menu, recorded over the line's end, is what the menu's run is held to: the actors'
// menus do not pause the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "build_paths.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "recorded_frame.h"

namespace {

namespace fs = std::filesystem;
using formview::Rect;
using formview::RecordedFrame;

constexpr int kStepMs = 250;
constexpr int kFrameCap = 3000;
constexpr Rect kScreen{0, 0, 1024, 768};

// The frames over the line's end, a pass apart from 3059.25 s to 3060.5 s.
constexpr int kEndFrames = 6;
std::string EndRecords() {
  std::string records;
  for (int i = 1; i <= kEndFrames; ++i) records += "record end-" + std::to_string(i) + "\n";
  return records;
}

// The frames of the gossip, each 5 s into an item of Nina's (an item every 20 s, shown for
// 12 s, the sample's three in turn): the first two, then after Pat's menu the next first item,
// during which Nina's menu and the info screen open, and every other item to the fourth minute's
// end.
struct GossipFrame {
  const char* name;
  const char* item;  // the item's first line, as the sample's log names it
};
constexpr GossipFrame kGossipFrames[] = {{"gossip-1", "Did you hear"},  {"gossip-2", "The lab lost"},
                                         {"gossip-4", "Did you hear"},  {"gossip-6", "The chief was"},
                                         {"gossip-8", "The lab lost"},  {"gossip-10", "Did you hear"},
                                         {"gossip-12", "The chief was"}};
constexpr size_t kGossipBeforePatsMenu = 2;
constexpr size_t kGossipUnderTheScreens = 2;  // the item over which Nina's menu and the info screen open

std::string GossipRecords(size_t first, size_t end) {
  std::string records;
  for (size_t i = first; i < end; ++i)
    records += std::string("wait-line gossip ") + kGossipFrames[i].item + "\nwait 20\nrecord " + kGossipFrames[i].name +
               "\n";
  return records;
}

// The run with the menu: the welcome subtitle before and after its 6 s, the gossip, Pat's menu
// from 3055 s over the line's end (the press takes the pointer to Pat, who stands below the
// doctor), closed; then while the next gossip shows, Nina's menu (she stands behind the doctor,
// under the gossip's place), closed, and the info screen.
std::string WithTheMenu() {
  return "wait-line positions 3005.\nrecord welcome\nwait-line positions 3007.\nrecord welcome-gone\n" +
         GossipRecords(0, kGossipBeforePatsMenu) +
         "wait-line positions 3055.\nclick right 350 560\nwait-line menu Pat\nrecord menu-speech\n"
         "wait-line positions 3059.\n" +
         EndRecords() + "click 150 300\nwait 3\n" + GossipRecords(kGossipUnderTheScreens, kGossipUnderTheScreens + 1) +
         "click right 525 190\nwait-line menu Nina\nwait 2\nrecord menu-gossip\nclick 150 300\nwait 3\n"
         "key Return\nwait-line OnExperienceScreen\nwait 2\nrecord info\nkey Return\nwait-line the game goes on\n" +
         GossipRecords(kGossipUnderTheScreens + 1, std::size(kGossipFrames)) + "wait-line positions 3240.\nquit\n";
}

// The run without it: the pointer where the press went, the same frames over the line's end.
std::string WithoutTheMenu() {
  return "wait-line positions 3055.\nmove 350 560\nwait-line positions 3059.\n" + EndRecords() + "quit\n";
}

RecordedFrame Frame(const fs::path& recording) {
  std::ifstream calls(recording);
  return formview::ReadFrame(formview::LastFrame(calls)).value();
}

// What the frame drew inside the pieces that `chosen` picks (and those they hold), batch by batch.
std::vector<formview::Drawn> DrawnIn(const RecordedFrame& frame, const std::function<bool(const formview::Piece&)>& chosen) {
  std::vector<formview::Drawn> found;
  for (const formview::Drawn& drawn : frame.drawn)
    for (int piece = drawn.piece; piece >= 0; piece = frame.pieces[static_cast<size_t>(piece)].parent)
      if (chosen(frame.pieces[static_cast<size_t>(piece)])) {
        found.push_back(drawn);
        break;
      }
  return found;
}

std::vector<formview::Drawn> Named(const RecordedFrame& frame, const std::string& name) {
  return DrawnIn(frame, [&](const formview::Piece& p) { return p.name == name; });
}

std::vector<formview::Drawn> OfKind(const RecordedFrame& frame, const std::string& kind) {
  return DrawnIn(frame, [&](const formview::Piece& p) { return p.kind == kind; });
}

// The box round the batches; none for no batch.
std::optional<Rect> Extent(const std::vector<formview::Drawn>& drawn) {
  std::optional<Rect> box;
  for (const formview::Drawn& d : drawn) box = box ? formview::Union(*box, d.rect) : d.rect;
  return box;
}

std::string Texts(const std::vector<formview::Drawn>& drawn) {
  std::string texts;
  for (const formview::Drawn& d : drawn)
    if (d.text) texts += d.text->text + "|";
  return texts;
}

class OverlaysInPlay : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path stage = tesk::BuildPath(TESK_STAGE_DIR);
    withMenu_ = new tesk::testing::StagedGame(stage);
    withoutMenu_ = new tesk::testing::StagedGame(stage);
    const std::string firstPath = tesk::testing::FirstPath(stage / "game/input");
    for (auto [staged, more, outcome] : {std::tuple{withMenu_, WithTheMenu(), &withMenuRun_},
                                         std::tuple{withoutMenu_, WithoutTheMenu(), &withoutMenuRun_}}) {
      const fs::path input = staged->dir() / "run.events";
      tesk::testing::WriteFile(input, firstPath + more);
      *outcome = staged->Play(input, staged->dir() / "shot.png", kFrameCap, "", tesk::testing::RunClock::kFixedStep,
                              kStepMs);
    }
  }
  static void TearDownTestSuite() {
    delete withMenu_;
    delete withoutMenu_;
    withMenu_ = withoutMenu_ = nullptr;
  }
  void SetUp() override {
    ASSERT_EQ(withMenuRun_.status, 0) << withMenuRun_.err << tesk::testing::ReadFile(withMenu_->debugLog());
    ASSERT_EQ(withoutMenuRun_.status, 0) << withoutMenuRun_.err << tesk::testing::ReadFile(withoutMenu_->debugLog());
  }
  static RecordedFrame WithMenu(const std::string& name) { return Frame(withMenu_->dir() / (name + ".calls")); }
  static RecordedFrame WithoutMenu(const std::string& name) { return Frame(withoutMenu_->dir() / (name + ".calls")); }

  static tesk::testing::StagedGame* withMenu_;
  static tesk::testing::StagedGame* withoutMenu_;
  static tesk::testing::CommandOutcome withMenuRun_;
  static tesk::testing::CommandOutcome withoutMenuRun_;
};
tesk::testing::StagedGame* OverlaysInPlay::withMenu_ = nullptr;
tesk::testing::StagedGame* OverlaysInPlay::withoutMenu_ = nullptr;
tesk::testing::CommandOutcome OverlaysInPlay::withMenuRun_;
tesk::testing::CommandOutcome OverlaysInPlay::withoutMenuRun_;

// The doctor's line shows in the same frames over its end with Pat's menu open as without it: it
// ends at the same game time, and shows until then.
TEST_F(OverlaysInPlay, TheSpeechUnderAnActorsMenuEndsWhenItEndsWithoutTheMenu) {
  std::vector<bool> withMenu, withoutMenu;
  for (int i = 1; i <= kEndFrames; ++i) {
    const std::string name = "end-" + std::to_string(i);
    const RecordedFrame menuFrame = WithMenu(name);
    ASSERT_TRUE(Extent(OfKind(menuFrame, "modal"))) << name << ": Pat's menu stands";
    withMenu.push_back(!Named(menuFrame, "speech-bubble").empty());
    withoutMenu.push_back(!Named(WithoutMenu(name), "speech-bubble").empty());
  }
  EXPECT_EQ(withMenu, withoutMenu);
  EXPECT_EQ(withoutMenu, (std::vector<bool>{true, true, true, true, true, false}))
      << "the line said at 3000 s for 60 s shows up to the frame at 3060.25 s";
}

// Over Pat's menu the doctor's bubble and Pat's name show, and nothing the world draws over its
// characters meets an actor's menu (Nina's stands where the gossip would hang); under the info
// screen, opened while the gossip shows, none of it is drawn.
TEST_F(OverlaysInPlay, NamesAndBubblesShowBesideAnActorsMenuAndNothingUnderTheInfoScreen) {
  bool bubble = false, name = false;
  for (const std::string frameName : {"menu-speech", "end-1", "menu-gossip"}) {
    const RecordedFrame frame = WithMenu(frameName);
    const std::optional<Rect> menu = Extent(OfKind(frame, "modal"));
    ASSERT_TRUE(menu) << frameName;
    bubble = bubble || !Named(frame, "speech-bubble").empty();
    name = name || !Named(frame, "name-plate").empty();
    for (const formview::Drawn& drawn : OfKind(frame, "overlay"))
      EXPECT_FALSE(formview::Overlap(drawn.rect, *menu))
          << frameName << ": " << frame.pieces[static_cast<size_t>(drawn.piece)].path << " at "
          << formview::Describe(drawn.rect) << " meets the menu at " << formview::Describe(*menu);
  }
  EXPECT_TRUE(bubble) << "the doctor's line";
  EXPECT_TRUE(name) << "the name of the character under the pointer";
  const RecordedFrame info = WithMenu("info");
  ASSERT_TRUE(Extent(OfKind(info, "modal"))) << "the info screen";
  EXPECT_EQ(OfKind(info, "overlay").size(), 0u) << Texts(OfKind(info, "overlay"));
}

// The welcome subtitle, given 6 s when the shift begins at 3000 s, shows at 3005 s and is gone at
// 3007 s, and it does not come back.
TEST_F(OverlaysInPlay, TheWelcomeSubtitleLeavesWhenItsTimeIsOver) {
  EXPECT_NE(Texts(Named(WithMenu("welcome"), "subtitles")).find("Welcome to Ward B, Doctor."), std::string::npos);
  std::vector<std::string> later = {"welcome-gone", "menu-speech", "menu-gossip", "info"};
  for (const GossipFrame& gossip : kGossipFrames) later.push_back(gossip.name);
  for (const std::string& name : later) EXPECT_TRUE(Named(WithMenu(name), "subtitles").empty()) << name;
}

// Wherever Nina stands, the gossip panel lies on the screen, clear of the patient bar and the
// edict rows; its lines change from item to item.
TEST_F(OverlaysInPlay, TheGossipPanelKeepsClearOfTheHudAndItsLinesChange) {
  std::set<std::string> lines;
  for (const GossipFrame& item : kGossipFrames) {
    const std::string name = item.name;
    const RecordedFrame frame = WithMenu(name);
    const std::vector<formview::Drawn> gossip = Named(frame, "gossip");
    const std::optional<Rect> panel = Extent(gossip);
    ASSERT_TRUE(panel) << name << ": the gossip shows";
    EXPECT_TRUE(formview::Inside(*panel, kScreen)) << name << ": " << formview::Describe(*panel);
    for (const char* piece : {"patient-bar", "edicts"}) {
      const std::optional<Rect> hud = Extent(Named(frame, piece));
      ASSERT_TRUE(hud) << name << ": " << piece;
      EXPECT_FALSE(formview::Overlap(*panel, *hud))
          << name << ": the gossip at " << formview::Describe(*panel) << ", the " << piece << " at "
          << formview::Describe(*hud);
    }
    const std::string texts = Texts(gossip);
    EXPECT_NE(texts.find(item.item), std::string::npos) << name << ": " << texts;
    lines.insert(texts);
  }
  EXPECT_EQ(lines.size(), 3u) << "the sample's three items in turn";
}

}  // namespace
