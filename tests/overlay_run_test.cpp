// What the world draws over its characters, the welcome subtitle and the gossip panel as a player
// meets them over four minutes of the sample's shift at 1024 x 768, headless, the clock moving 250
// ms a pass: after the first path into the hospital (the clock stands at 3000 s until the shift
// begins), Nina's menu opened while the doctor's "Who is next?" (said at 3000 s for 60 s) and her
// gossip show and left open over the line's end, then the info screen, and the shift played on to
// the twelfth gossip item, in its fourth minute, a frame recorded at chosen moments (the sample's
// debug log gives the clock every pass).
// The same path without the menu and without the screen, recorded at the same moments, is what
// the first run is held to: the actors' menus do not pause the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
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

// The frames of the gossip, a pass into an item of Nina's, as its panel starts to rise from her
// feet ("-rising"), and 5 s into it (an item every 20 s, shown for 12 s, the sample's three in turn): the first two, then
// after Nina's menu the next first item, during which the info screen opens, and every other item
// to the fourth minute's end.
struct GossipFrame {
  const char* name;
  const char* item;  // the item's first line, as the sample's log names it
};
constexpr GossipFrame kGossipFrames[] = {{"gossip-1", "Did you hear"},  {"gossip-2", "The lab lost"},
                                         {"gossip-4", "Did you hear"},  {"gossip-6", "The chief was"},
                                         {"gossip-8", "The lab lost"},  {"gossip-10", "Did you hear"},
                                         {"gossip-12", "The chief was"}};
constexpr size_t kGossipBeforeTheMenu = 2;
constexpr size_t kGossipUnderTheScreen = 2;  // the item over which the info screen opens

std::string GossipRecords(size_t first, size_t end) {
  std::string records;
  for (size_t i = first; i < end; ++i)
    records += std::string("wait-line gossip ") + kGossipFrames[i].item + "\nrecord " + kGossipFrames[i].name +
               "-rising\nwait 19\nrecord " + kGossipFrames[i].name + "\n";
  return records;
}

// At 3055 s the press on Nina (she stands behind the doctor) or, without the menu, the pointer
// taken there; the frame two passes later recorded and shot; the frames over the line's end.
std::string AtNina(const std::string& press) {
  return "wait-line positions 3055.\n" + press + " 525 190\nwait 2\nrecord menu-over\nshot menu-over\n" +
         "wait-line positions 3059.\n" + EndRecords();
}

// The run with the menu: the welcome subtitle before and after its 6 s, the gossip, Nina's menu
// from 3055 s over the line's end, closed; then while the next gossip shows, the info screen (it
// opens on the pass after its key and stops the clock there).
std::string WithTheMenu() {
  return "wait-line positions 3005.\nrecord welcome\nwait-line positions 3007.\nrecord welcome-gone\n" +
         GossipRecords(0, kGossipBeforeTheMenu) + AtNina("click right") + "click 150 300\nwait 3\n" +
         GossipRecords(kGossipUnderTheScreen, kGossipUnderTheScreen + 1) +
         "key Return\nwait-line OnExperienceScreen\nwait 2\nrecord info\nkey Return\nwait-line the game goes on\n" +
         GossipRecords(kGossipUnderTheScreen + 1, std::size(kGossipFrames)) + "quit\n";
}

// The run without them: the pointer where the press went, the same frames at Nina and over the
// line's end, and the frame of the pass at which the info screen would open.
std::string WithoutTheMenu() {
  return AtNina("move") + "wait 3\n" + GossipRecords(kGossipUnderTheScreen, kGossipUnderTheScreen + 1) +
         "record info\nquit\n";
}

using Image = tesk::testing::PngImage;

RecordedFrame Frame(const fs::path& recording) {
  std::ifstream calls(recording);
  return formview::ReadFrame(formview::LastFrame(calls)).value();
}

using Chooser = std::function<bool(const formview::Piece&)>;

// Whether the piece, or a piece that holds it, is one that `chosen` picks.
bool ChosenAround(const RecordedFrame& frame, int piece, const Chooser& chosen) {
  for (; piece >= 0; piece = frame.pieces[static_cast<size_t>(piece)].parent)
    if (chosen(frame.pieces[static_cast<size_t>(piece)])) return true;
  return false;
}

// What the frame drew inside the pieces that `chosen` picks (and those they hold), batch by batch.
std::vector<formview::Drawn> DrawnIn(const RecordedFrame& frame, const Chooser& chosen) {
  std::vector<formview::Drawn> found;
  for (const formview::Drawn& drawn : frame.drawn)
    if (ChosenAround(frame, drawn.piece, chosen)) found.push_back(drawn);
  return found;
}

// Where in the frame's drawing order those pieces drew first and last.
std::pair<size_t, size_t> DrawnBetween(const RecordedFrame& frame, const Chooser& chosen) {
  size_t first = frame.drawn.size(), last = 0;
  for (size_t i = 0; i < frame.drawn.size(); ++i)
    if (ChosenAround(frame, frame.drawn[i].piece, chosen)) {
      first = std::min(first, i);
      last = i;
    }
  return {first, last};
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
  static Image ShotWithMenu(const std::string& name) { return Image::Load(withMenu_->dir() / (name + ".png")); }
  static Image ShotWithoutMenu(const std::string& name) { return Image::Load(withoutMenu_->dir() / (name + ".png")); }

  static tesk::testing::StagedGame* withMenu_;
  static tesk::testing::StagedGame* withoutMenu_;
  static tesk::testing::CommandOutcome withMenuRun_;
  static tesk::testing::CommandOutcome withoutMenuRun_;
};
tesk::testing::StagedGame* OverlaysInPlay::withMenu_ = nullptr;
tesk::testing::StagedGame* OverlaysInPlay::withoutMenu_ = nullptr;
tesk::testing::CommandOutcome OverlaysInPlay::withMenuRun_;
tesk::testing::CommandOutcome OverlaysInPlay::withoutMenuRun_;

// The doctor's line shows in the same frames over its end with Nina's menu open as without it: it
// ends at the same game time, and shows until then.
TEST_F(OverlaysInPlay, TheSpeechUnderAnActorsMenuEndsWhenItEndsWithoutTheMenu) {
  std::vector<bool> withMenu, withoutMenu;
  for (int i = 1; i <= kEndFrames; ++i) {
    const std::string name = "end-" + std::to_string(i);
    const RecordedFrame menuFrame = WithMenu(name);
    ASSERT_TRUE(Extent(OfKind(menuFrame, "menu"))) << name << ": Nina's menu stands";
    withMenu.push_back(!Named(menuFrame, "speech-bubble").empty());
    withoutMenu.push_back(!Named(WithoutMenu(name), "speech-bubble").empty());
  }
  EXPECT_EQ(withMenu, withoutMenu);
  EXPECT_EQ(withoutMenu, (std::vector<bool>{true, true, true, true, true, false}))
      << "the line said at 3000 s for 60 s shows up to the frame at 3060.25 s";
}

// With Nina's menu open over the doctor's bubble, the bubble, her gossip and her name stay drawn
// and the menu is drawn after them, over them: outside the menu the shot is the shot without the
// menu (which draws them), where the menu meets the bubble it differs.
TEST_F(OverlaysInPlay, TheOverlaysStayDrawnUnderNinasMenuWhichIsDrawnOverThem) {
  const RecordedFrame frame = WithMenu("menu-over");
  const std::optional<Rect> menu = Extent(OfKind(frame, "menu"));
  const std::optional<Rect> bubble = Extent(Named(frame, "speech-bubble"));
  const std::optional<Rect> gossip = Extent(Named(frame, "gossip"));
  ASSERT_TRUE(menu) << "Nina's menu";
  ASSERT_TRUE(bubble) << "the doctor's line";
  ASSERT_TRUE(gossip) << "Nina's gossip";
  EXPECT_FALSE(Named(frame, "name-plate").empty()) << "Nina's name, under the pointer";
  ASSERT_TRUE(formview::Overlap(*bubble, *menu))
      << "the menu at " << formview::Describe(*menu) << " meets the bubble at " << formview::Describe(*bubble);
  const size_t menuFirst = DrawnBetween(frame, [](const formview::Piece& p) { return p.kind == "menu"; }).first;
  const size_t overlayLast = DrawnBetween(frame, [](const formview::Piece& p) { return p.kind == "overlay"; }).second;
  EXPECT_LT(overlayLast, menuFirst) << "every overlay before the menu";
  const RecordedFrame without = WithoutMenu("menu-over");
  EXPECT_FALSE(Named(without, "speech-bubble").empty());
  EXPECT_FALSE(Named(without, "gossip").empty());
  const Image withShot = ShotWithMenu("menu-over");
  const Image withoutShot = ShotWithoutMenu("menu-over");
  ASSERT_EQ(withShot.width, kScreen.width);
  ASSERT_EQ(withoutShot.width, kScreen.width);
  const Rect bubbleBesideTheMenu{bubble->x, bubble->y, menu->x - bubble->x, bubble->height};
  const int32_t overlapRight = std::min(bubble->x + bubble->width, menu->x + menu->width);
  const Rect bubbleUnderTheMenu{menu->x, bubble->y, overlapRight - menu->x, bubble->height};
  ASSERT_GT(bubbleBesideTheMenu.width, 0);
  const std::tuple<const char*, Rect, double, double> shares[] = {
      {"the bubble beside the menu", bubbleBesideTheMenu, 0.0, 0.02},
      {"the gossip panel", *gossip, 0.0, 0.02},
      {"the bubble under the menu", bubbleUnderTheMenu, 0.3, 1.0}};
  for (const auto& [what, rect, least, most] : shares) {
    const double share =
        tesk::testing::DifferingShare(withShot, withoutShot, rect.x, rect.y, rect.width, rect.height);
    std::printf("%s: %.3f of its pixels differ from the frame without the menu\n", what, share);
    EXPECT_GE(share, least) << what << " at " << formview::Describe(rect);
    EXPECT_LE(share, most) << what << " at " << formview::Describe(rect);
  }
}

// Under the info screen, opened while Nina gossips, nothing the world draws over its characters
// is drawn; the frame of the same moment without the screen draws her gossip panel.
TEST_F(OverlaysInPlay, NothingOfTheWorldsOverlaysIsDrawnUnderTheInfoScreen) {
  const RecordedFrame info = WithMenu("info");
  ASSERT_TRUE(Extent(OfKind(info, "modal"))) << "the info screen";
  EXPECT_EQ(OfKind(info, "overlay").size(), 0u) << Texts(OfKind(info, "overlay"));
  const RecordedFrame without = WithoutMenu("info");
  EXPECT_FALSE(Extent(OfKind(without, "modal"))) << "no screen";
  EXPECT_NE(Texts(Named(without, "gossip")).find("Did you hear"), std::string::npos) << "the gossip shows without it";
}

// The welcome subtitle, given 6 s when the shift begins at 3000 s, shows at 3005 s and is gone at
// 3007 s, and it does not come back.
TEST_F(OverlaysInPlay, TheWelcomeSubtitleLeavesWhenItsTimeIsOver) {
  EXPECT_NE(Texts(Named(WithMenu("welcome"), "subtitles")).find("Welcome to Ward B, Doctor."), std::string::npos);
  std::vector<std::string> later = {"welcome-gone", "menu-over", "info"};
  for (const GossipFrame& gossip : kGossipFrames)
    later.insert(later.end(), {gossip.name, gossip.name + std::string("-rising")});
  for (const std::string& name : later) EXPECT_TRUE(Named(WithMenu(name), "subtitles").empty()) << name;
}

// Wherever Nina stands, and while it rises, the gossip panel lies on the screen, clear of the
// patient bar, the edict rows and the doctor's bubble while it shows; its lines change from item to
// item. Under her menu, her name above her head shows: the panel hangs above it.
TEST_F(OverlaysInPlay, TheGossipPanelKeepsClearOfTheHudAndTheBubblesAndItsLinesChange) {
  std::set<std::string> lines;
  // Each frame with the item it shows (none named for the menu's frame).
  std::vector<std::pair<std::string, std::string>> frames = {{"menu-over", ""}};
  for (const GossipFrame& item : kGossipFrames)
    frames.insert(frames.end(), {{item.name, item.item}, {item.name + std::string("-rising"), item.item}});
  size_t besideABubble = 0;
  for (const auto& [name, item] : frames) {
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
    const std::vector<formview::Drawn> bubble = Named(frame, "speech-bubble");
    besideABubble += bubble.empty() ? 0 : 1;
    for (const formview::Drawn& part : bubble)
      EXPECT_FALSE(formview::Overlap(*panel, part.rect))
          << name << ": the gossip at " << formview::Describe(*panel) << ", the bubble's part at "
          << formview::Describe(part.rect);
    if (name == "menu-over") {
      const std::optional<Rect> plate = Extent(Named(frame, "name-plate"));
      ASSERT_TRUE(plate) << "Nina's name";
      EXPECT_LE(panel->y + panel->height, plate->y)
          << "the gossip at " << formview::Describe(*panel) << " over Nina's name at " << formview::Describe(*plate);
      continue;
    }
    const std::string texts = Texts(gossip);
    EXPECT_NE(texts.find(item), std::string::npos) << name << ": " << texts;
    lines.insert(texts);
  }
  EXPECT_EQ(besideABubble, 5u) << "the first two items' frames and the menu's show the doctor's line";
  EXPECT_EQ(lines.size(), 3u) << "the sample's three items in turn";
}

}  // namespace
