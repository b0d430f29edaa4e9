// HUD pieces fed script values beyond their range: the ball portal's arc width and the stat bars'
// levels.
#include <gtest/gtest.h>

#include "hud_pieces_fixture.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;

// Each test starts from a started game, and a fatal failure in the base setup stops setup before
// the game is started.
class HudFaults : public HudPiecesTest {
 protected:
  void SetUp() override {
    HudPiecesTest::SetUp();
    if (HasFatalFailure()) return;
    StartGame(1024);
  }
};

// The vertices of the green line strips (the arc's three rings).
size_t GreenVertices(const std::vector<Call>& calls) {
  // Both flags stay set until the next SetColor or BeginPrimitive, so a vertex counts only while
  // the latest colour is pure green (0, 1, 0) and the latest primitive is of kind 0x106.
  bool green = false, strip = false;
  size_t vertices = 0;
  for (const Call& call : calls) {
    if (call.name == "SetColor") green = call.args.at(0) == 0 && call.args.at(1) == 1 && call.args.at(2) == 0;
    if (call.name == "BeginPrimitive") strip = call.args.at(0) == 0x106;
    if (strip && green && call.name == "VertexVector") ++vertices;
  }
  return vertices;
}

TEST_F(HudFaults, TheBallPortalsArcIsAtMostOneCircleAndANegativeOneIsNone) {
  MasterIcons({{u"BBALL_PORTAL_BKG", 108, 108, 701}, {u"PORTAL_FRAME", 130, 120, 702}});
  HudPanel({{u"PORTAL_FRAME", 130, 120, 602}}, 60);
  const struct {
    int32_t arc;
    size_t vertices;  // each of the three rings
  } cases[] = {{360, 360}, {400, 360}, {2000000000, 360}, {-90, 0}, {-400, 0}, {-2000000000, 0}};
  for (const auto& c : cases) {
    ASSERT_EQ(CallScript(game::kEnterBBallMode, {NumberCell(c.arc), RealCell(2.0f)}), kRTSuccess) << c.arc;
    // The three rings together give three times the per-ring count, for example 3 × 360 = 1080 for
    // an arc of 400.
    EXPECT_EQ(GreenVertices(Calls([&] { record().hudHooks.DrawPortal(game()); })), 3 * c.vertices) << c.arc;
  }
}

TEST_F(HudFaults, AStatBarNeverGrowsBeyondItsMarkerNorBelowNothing) {
  std::vector<TestIcon> arrows;
  for (const char16_t* stat : {u"HYG", u"ERG", u"COM"})
    for (const char16_t* colour : {u"_GREEN_ARW", u"_RED_ARW"})
      arrows.push_back({std::u16string(stat) + colour, 8, 8, 300});
  HudPanel(arrows, 60);
  ASSERT_EQ(CallScript(game::kResetStats), kRTSuccess);
  const struct {
    float percent;
    int32_t target;
  } cases[] = {{1e30f, 60}, {250.0f, 60}, {-50.0f, 0}};
  for (const auto& c : cases) {
    // Only the first cell varies, and the first marker is the one checked afterwards.
    ASSERT_EQ(CallScript(game::kSetStats, {RealCell(c.percent), NumberCell(0), NumberCell(0), RealCell(100.0f),
                                           NumberCell(0), NumberCell(0), RealCell(100.0f)}),
              kRTSuccess);
    double clock = record().gameClock;
    // 200 frames of 0.11 each move the clock 22 units, so the shown level has time to reach its
    // target.
    for (int frame = 0; frame < 200; ++frame) {
      record().gameClock = clock += 0.11;
      Calls([&] { record().hudHooks.DrawStatMarkers(game()); });
    }
    EXPECT_EQ(record().stats.markers[0].target, c.target) << c.percent;
    EXPECT_EQ(record().stats.markers[0].shown, c.target) << c.percent;
  }
}

}  // namespace
}  // namespace gametest
