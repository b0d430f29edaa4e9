// The stat bars: their lengths, steps, bands and arrows, over a HUD panel made by the test.
#include <gtest/gtest.h>

#include <cmath>

#include "form.h"
#include "hud_pieces_fixture.h"
#include "icon.h"
#include "tesk/game_slots.h"
#include "widget_tree.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

constexpr int32_t kMarkerWidth = 60;
constexpr double kLeft = 110;  // the marker's place on the screen
constexpr double kTop = 520;

class StatMarkers : public HudPiecesTest {
 protected:
  void SetUp() override {
    HudPiecesTest::SetUp();
    if (HasFatalFailure()) return;
    Panel();
    // The band sprites 6 to 17 one texel wide at their own sheet column, so a quad names its sprite.
    for (int32_t i = 6; i <= 17; ++i) record().hudIcons[i] = {i, 0, i + 1, 10, 3};
    ASSERT_EQ(CallScript(game::kResetStats), kRTSuccess);
  }
  void Panel() {
    std::vector<TestIcon> arrows;
    for (const char16_t* stat : {u"HYG", u"ERG", u"COM"})
      for (const char16_t* colour : {u"_GREEN_ARW", u"_RED_ARW"})
        arrows.push_back({std::u16string(stat) + colour, 8, 8, 300});
    HudPanel(arrows, kMarkerWidth);
  }
  struct Piece {
    int sprite;
    double x, y;
  };
  // The bar pieces drawn, by sprite, for the row at y.
  std::vector<Piece> Bar(const std::vector<Call>& calls, double y) {
    std::vector<Piece> pieces;
    double s = 1;
    std::vector<double> xs, ys;
    for (const Call& call : calls) {
      if (call.name == "BeginPrimitive") xs.clear(), ys.clear(), s = 1;
      if (call.name == "TexCoord") s = std::min(s, call.args.at(1));
      if (call.name == "Vertex3") xs.push_back(call.args.at(0)), ys.push_back(call.args.at(1));
      if (call.name == "EndPrimitive" && xs.size() == 4 && ys[0] == y)
        pieces.push_back({static_cast<int>(std::lround(s * 256)), xs[0], ys[0]});
    }
    return pieces;
  }
  std::vector<Call> Frame(double clock) {
    record().gameClock = clock;
    return Calls([&] { record().hudHooks.DrawStatMarkers(game()); });
  }
  void SetHygiene(float percent) {
    ASSERT_EQ(CallScript(game::kSetStats, {RealCell(percent), NumberCell(0), NumberCell(0), RealCell(100.0f),
                                           NumberCell(0), NumberCell(0), RealCell(100.0f)}),
              kRTSuccess);
  }
  bool Shown(const char16_t* arrow) { return !Icon(record().forms.hud, arrow)->IsHidden(); }
};

TEST_F(StatMarkers, FullBarsAfterResetStats) {
  const std::vector<Call> calls = Frame(0.0);
  for (int row = 0; row < 3; ++row) {
    const std::vector<Piece> bar = Bar(calls, kTop + 10 * row);
    ASSERT_EQ(bar.size(), 61u) << row;
    EXPECT_EQ(bar.front().sprite, 15);
    EXPECT_EQ(bar.front().x, kLeft);
    EXPECT_EQ(bar[1].sprite, 16);
    EXPECT_EQ(bar[1].x, kLeft + 2);
    EXPECT_EQ(bar.back().sprite, 17);
    EXPECT_EQ(bar.back().x, kLeft + 60);
  }
  for (const char16_t* arrow : {u"HYG_GREEN_ARW", u"HYG_RED_ARW", u"COM_RED_ARW"}) EXPECT_FALSE(Shown(arrow));
}

TEST_F(StatMarkers, BarsStepOnePixelATenthOfASecondAndBlinkTheirArrow) {
  SetHygiene(50.0f);
  Frame(0.05);
  EXPECT_EQ(record().stats.markers[0].target, 30);
  EXPECT_EQ(record().stats.markers[0].shown, 60) << "not yet a tenth of a second since the reset";
  for (int frame = 0; frame < 50; ++frame) Frame(0.2);
  EXPECT_EQ(record().stats.markers[0].shown, 59) << "one step however many frames";
  EXPECT_TRUE(Shown(u"HYG_RED_ARW"));
  EXPECT_FALSE(Shown(u"HYG_GREEN_ARW"));
  Frame(0.29);
  EXPECT_EQ(record().stats.markers[0].shown, 59);
  Frame(0.31);
  EXPECT_EQ(record().stats.markers[0].shown, 58);
  // The blink counts from the last start (the reset's 0 here): hidden in its second second; while
  // the bar moves it starts again after 2 s.
  Frame(1.25);
  EXPECT_FALSE(Shown(u"HYG_RED_ARW"));
  Frame(2.15);
  EXPECT_TRUE(Shown(u"HYG_RED_ARW")) << "restarted";
  Frame(2.25);
  // A paused clock: no step, no blink.
  const int32_t shown = record().stats.markers[0].shown;
  for (int frame = 0; frame < 20; ++frame) Frame(2.25);
  EXPECT_EQ(record().stats.markers[0].shown, shown);
  EXPECT_TRUE(Shown(u"HYG_RED_ARW"));
  // At 30 the bar stands; 7 s after the last restart the arrow is dark.
  double clock = 2.25;
  while (record().stats.markers[0].shown > 30) Frame(clock += 0.11);
  const double lastRestart = record().stats.markers[0].changeTime;
  Frame(lastRestart + 6.5);
  EXPECT_TRUE(Shown(u"HYG_RED_ARW")) << "the seventh second is an odd one";
  Frame(lastRestart + 7.05);
  EXPECT_FALSE(Shown(u"HYG_RED_ARW"));
  EXPECT_FALSE(Shown(u"HYG_GREEN_ARW"));
  // Back to full: the green arrow.
  SetHygiene(100.0f);
  Frame(lastRestart + 7.2);
  EXPECT_TRUE(Shown(u"HYG_GREEN_ARW"));
}

// After the episode reset (a new game, or a load), the level the script sets next stands at once in
// the next frame, without sliding or blinking; the bars slide again from then on. What the old game
// set does not stay: the reset's levels are full.
TEST_F(StatMarkers, TheFirstFrameAfterTheResetDrawsEachBarAtItsLevel) {
  SetHygiene(20.0f);
  ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kResetC), kRTSuccess);
  EXPECT_EQ(record().stats.markers[0].level, 1.0f) << "the old game's hygiene";
  SetHygiene(50.0f);
  Frame(0.05);
  EXPECT_EQ(record().stats.markers[0].shown, 30);
  EXPECT_EQ(record().stats.markers[1].shown, 60);
  for (const char16_t* arrow : {u"HYG_GREEN_ARW", u"HYG_RED_ARW"}) EXPECT_FALSE(Shown(arrow));
  SetHygiene(100.0f);
  Frame(0.2);
  EXPECT_EQ(record().stats.markers[0].shown, 31) << "a later level slides";
  EXPECT_TRUE(Shown(u"HYG_GREEN_ARW"));
}

TEST_F(StatMarkers, TheBandFollowsTheDrawnLength) {
  struct Row {
    int32_t length;
    int left;  // -1: nothing drawn
  } rows[] = {{60, 15}, {25, 15}, {24, 6}, {15, 6}, {14, 12}, {6, 12}, {5, 9}, {1, 9}, {0, -1}};
  for (const Row& row : rows) {
    game::StatMarker& bar = record().stats.markers[0];
    bar.level = (static_cast<float>(row.length) + 0.5f) / kMarkerWidth;
    bar.shown = row.length;
    const std::vector<Piece> pieces = Bar(Frame(0.0), kTop);
    if (row.left < 0) {
      EXPECT_TRUE(pieces.empty());
      continue;
    }
    ASSERT_EQ(pieces.size(), static_cast<size_t>(row.length) + 1) << row.length;
    EXPECT_EQ(pieces.front().sprite, row.left) << row.length;
    EXPECT_EQ(pieces.back().sprite, row.left + 2) << row.length;
    EXPECT_EQ(pieces.back().x, kLeft + row.length);
  }
}

TEST_F(StatMarkers, NothingWhileTheScoreboardIsUp) {
  SetHygiene(50.0f);
  Frame(0.2);
  ASSERT_TRUE(Shown(u"HYG_RED_ARW"));
  record().BBallScoreboardShown = 1;
  EXPECT_TRUE(Frame(1.5).empty());
  EXPECT_EQ(record().stats.markers[0].shown, 59);
  EXPECT_TRUE(Shown(u"HYG_RED_ARW")) << "the arrows keep their state";
}

TEST_F(StatMarkers, TheEightHundredSkinDrawsSmallerPiecesOnCloserRows) {
  StartGame(800);
  Panel();
  ASSERT_EQ(CallScript(game::kResetStats), kRTSuccess);
  const std::vector<Call> calls = Frame(0.0);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(Bar(calls, kTop + 7 * row).size(), 61u) << row;
}

TEST_F(StatMarkers, MissingControlsAreSkipped) {
  HudPanel({}, kMarkerWidth);
  SetHygiene(10.0f);
  EXPECT_FALSE(Frame(0.5).empty()) << "the bars without their arrows";
  game::GamePrivateData& game = record();
  gui::DestroyWidgetTree(game.forms.hud);
  game.forms.hud = nullptr;
  EXPECT_TRUE(Frame(1.0).empty());
}

}  // namespace
}  // namespace gametest
