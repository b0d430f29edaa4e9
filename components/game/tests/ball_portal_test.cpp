// The ball portal of basketball mode through the HUD stage's portal hook: the green arc's width and
// radii, the ball picture's corners and texture as the ring turns, and the states it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "build_paths.h"
#include "form_drawing.h"
#include "hud_pieces_fixture.h"
#include "tesk/game_slots.h"
#include "widget_tree.h"

namespace gametest {
namespace {

namespace game = tesk::game;

// Texture names the fixture hands out: 701 and 702 are the ids `SetUp` gives the master icons'
// portal background and frame, and 905 is stored as `mainC` so the ball quad can be picked out by
// its bind.
constexpr double kBackground = 701, kFrame = 702, kBallSheet = 905;
// The portal's centre on the 1024-wide screen: the background sprite's top left is (458, 628), and
// adding half its 108 side gives (512, 682).
constexpr double kCentreX = 512, kCentreY = 682;

// The green vertices of each line strip that has some.
std::vector<std::vector<std::pair<double, double>>> GreenStrips(const std::vector<Call>& calls) {
  std::vector<std::vector<std::pair<double, double>>> strips;
  bool green = false, strip = false;
  std::vector<std::pair<double, double>> vertices;
  for (const Call& call : calls) {
    // The colour persists across primitives until the next `SetColor`, so a strip counts as green
    // if any earlier call set pure green.
    if (call.name == "SetColor") green = call.args.at(0) == 0 && call.args.at(1) == 1 && call.args.at(2) == 0;
    // Only primitives begun with code 0x106 collect vertices; any other begin clears the flag.
    if (call.name == "BeginPrimitive") strip = call.args.at(0) == 0x106;
    if (strip && green && call.name == "VertexVector") vertices.emplace_back(call.args.at(0), call.args.at(1));
    if (call.name != "EndPrimitive") continue;
    // Primitives that gathered no green vertices add no strip, so the result holds only the arc's
    // strips.
    if (!vertices.empty()) strips.push_back(vertices);
    vertices.clear();
    strip = false;
  }
  return strips;
}

// The quad drawn from the ball's sheet: its corners and their texture coordinates, in order.
struct Corner {
  double x, y, s, t;
};
std::vector<Corner> BallQuad(const std::vector<Call>& calls) {
  std::vector<Corner> corners;
  bool ball = false;
  double s = 0, t = 0;
  for (const Call& call : calls) {
    // Binding any other texture ends the ball's run, so vertices of later sprites are not taken as
    // corners.
    if (call.name == "BindTexture") ball = call.args.at(0) == kBallSheet;
    if (!ball) continue;
    // Argument 0 is skipped; each corner takes the last `TexCoord` seen before its `Vertex3`.
    if (call.name == "TexCoord") s = call.args.at(1), t = call.args.at(2);
    if (call.name == "Vertex3") corners.push_back({call.args.at(0), call.args.at(1), s, t});
  }
  return corners;
}

class BallPortal : public HudPiecesTest {
 protected:
  void SetUp() override {
    HudPiecesTest::SetUp();
    if (HasFatalFailure()) return;
    StartGame(1024);
    if (HasFatalFailure()) return;
    // Gives the background (108 by 108) and frame (130 by 120) the texture ids that `kBackground`
    // and `kFrame` look for.
    MasterIcons({{u"BBALL_PORTAL_BKG", 108, 108, 701}, {u"PORTAL_FRAME", 130, 120, 702}});
    HudPanel({{u"PORTAL_FRAME", 130, 120, 602}}, 60);
    record().textures.mainC = static_cast<uint32_t>(kBallSheet);
    record().ScreenMode = game::ScreenBBallPlay;
  }
  std::vector<Call> Frame(int32_t arc, uint32_t position) {
    record().BBallArcDegrees = arc;
    RTTeskActorWedgeData& ring = record().ProblemPortals[0];
    // Target and position are set equal, so the ring stands at the given position for the drawn
    // frame.
    ring.WedgePos = ring.WedgeTarget = position;
    return Calls([&] { record().hudHooks.DrawPortal(game()); });
  }
};

TEST_F(BallPortal, TheArcIsTheScriptsWidthThreePixelsWideAtTheTop) {
  const struct {
    int32_t arc;
    size_t vertices;
  } cases[] = {{0, 0}, {90, 90}, {91, 90}};
  for (const auto& c : cases) {
    const auto strips = GreenStrips(Frame(c.arc, 300));
    size_t drawn = 0;
    for (const auto& strip : strips) drawn += strip.size();
    EXPECT_EQ(drawn, 3 * c.vertices) << c.arc;
    if (c.vertices == 0) continue;
    ASSERT_EQ(strips.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      ASSERT_EQ(strips[i].size(), c.vertices);
      // The three strips lie at radii 61, 60 and 59, one pixel apart, giving the arc its
      // three-pixel width.
      const double radius = 61.0 - static_cast<double>(i);
      for (const auto& [x, y] : strips[i]) EXPECT_NEAR(std::hypot(x - kCentreX, y - kCentreY), radius, 1e-3);
      const auto& middle = strips[i][c.vertices / 2];
      EXPECT_NEAR(middle.first, kCentreX, 1e-3) << "the arc's middle is the circle's top";
      EXPECT_NEAR(middle.second, kCentreY - radius, 1e-3);
    }
  }
}

TEST_F(BallPortal, TheBallTurnsWithTheRingFromRightThroughDownLeftAndUp) {
  const struct {
    uint32_t position;
    double dx, dy;  // which way the ball's far end points
  } cases[] = {{300, 1, 0}, {225, 0, 1}, {150, -1, 0}, {75, 0, -1}};
  // The quad's local corners are offset from the centre: a = -38.94 and b = -39.5, so its far edge
  // lies at a + w = 79.06, the distance checked below.
  const double a = 118 * -0.33, b = 79 * -0.5, w = 118, h = 79;
  const double u = 0.5390625, v = 0.5859375, du = 0.4609375, dv = 0.30859375;
  for (const auto& c : cases) {
    const std::vector<Call> calls = Frame(90, c.position);
    const std::vector<Corner> quad = BallQuad(calls);
    ASSERT_EQ(quad.size(), 4u) << c.position;
    // One ring position turns the ball by 2π/300 radians. For example, position 225 gives 75
    // steps, which is π/2, and with y growing downwards the ball points down. The float cast keeps
    // the drawing code's precision.
    const double theta = static_cast<float>((300 - c.position % 300) * 0.02094395183223784);
    const double local[4][2] = {{a, b}, {a, b + h}, {a + w, b + h}, {a + w, b}};
    const double texture[4][2] = {{u, v + dv}, {u, v}, {u + du, v}, {u + du, v + dv}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(quad[i].x, kCentreX + local[i][0] * std::cos(theta) - local[i][1] * std::sin(theta), 1e-3);
      EXPECT_NEAR(quad[i].y, kCentreY + local[i][0] * std::sin(theta) + local[i][1] * std::cos(theta), 1e-3);
      EXPECT_NEAR(quad[i].s, texture[i][0], 1e-6);
      EXPECT_NEAR(quad[i].t, texture[i][1], 1e-6);
    }
    const double farX = (quad[2].x + quad[3].x) / 2 - kCentreX, farY = (quad[2].y + quad[3].y) / 2 - kCentreY;
    EXPECT_NEAR(farX, c.dx * 79.06, 0.05) << c.position;
    EXPECT_NEAR(farY, c.dy * 79.06, 0.05) << c.position;
    // Starting from every state dirtied, drawing must leave blending, texturing and smoothing off,
    // and lighting and depth testing on.
    const HudStates left = Replay(calls, kDirtyStates);
    EXPECT_EQ(left.blending, 0);
    EXPECT_EQ(left.texturing, 0);
    EXPECT_EQ(left.lighting, 1);
    EXPECT_EQ(left.depthTest, 1);
    EXPECT_EQ(left.smoothing, 0);
  }
}

TEST_F(BallPortal, TheBackgroundAndFrameStandAtThePortal) {
  const std::vector<Call> calls = Frame(90, 300);
  const std::vector<Sprite> background = SpritesOf(calls, kBackground);
  ASSERT_EQ(background.size(), 1u);
  EXPECT_EQ(background[0].x, 512 - 54);
  // 768 - 108 - 32 = 628, the background's top edge; its centre is therefore `kCentreY`.
  EXPECT_EQ(background[0].y, 768 - 108 - 32);
  EXPECT_EQ(SpritesOf(calls, kFrame).size(), 1u);
}

// The ball portal over the game's own HUD panel of each width, placed where the HUD stage puts it
// (3 left of the middle, 91 above the foot): a press on a pixel the green arc is drawn through
// starts the wheel, as a press on the portal's middle does; one a few pixels beyond the arc does
// not.
class BallPortalPress : public BallPortal, public ::testing::WithParamInterface<uint32_t> {
 protected:
  void SetUp() override {
    // Calls the base fixture directly, skipping `BallPortal::SetUp`, so the stub HUD panel and
    // ball sheet are not installed. The game's real panel form for this width replaces the HUD
    // form instead.
    HudPiecesTest::SetUp();
    if (HasFatalFailure()) return;
    StartGame(GetParam());
    if (HasFatalFailure()) return;
    MasterIcons({{u"BBALL_PORTAL_BKG", 108, 108, 701}, {u"PORTAL_FRAME", 130, 120, 702}});
    tesk::game::gui::DestroyWidgetTree(record().forms.hud);
    record().forms.hud =
        FormFromFile(tesk::BuildPath(GAME_FORMS_DIR) / ("hud_panel_" + std::to_string(GetParam()) + ".json"));
    ASSERT_NE(record().forms.hud, nullptr);
    game::PlaceBottomForm(record(), record().forms.hud);
    record().ScreenMode = game::ScreenBBallPlay;
  }
  // Whether a press at the pixel starts the wheel.
  bool StartsTheWheel(double x, double y) {
    // Cleared before each press so that an earlier press cannot make this one look as if it
    // started the wheel.
    record().bballWheel.aiming = 0;
    const auto px = static_cast<int32_t>(std::floor(x)), py = static_cast<int32_t>(std::floor(y));
    EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, px, py), kRTSuccess);
    return record().bballWheel.aiming == 1;
  }
};

INSTANTIATE_TEST_SUITE_P(Widths, BallPortalPress, ::testing::Values(1024u, 800u));

TEST_P(BallPortalPress, TheArcTakesThePressWhereItIsDrawn) {
  // GetParam() is unsigned, so the division is integral. On 1024 this gives (512, 682), matching
  // `kCentreY`; on 800 it gives (400, 514).
  const double centreX = GetParam() / 2, centreY = GetParam() * 3 / 4 - 86;
  const auto strips = GreenStrips(Frame(90, 300));
  ASSERT_EQ(strips.size(), 3u);
  for (const auto& strip : strips)
    for (const auto& [x, y] : strip) EXPECT_TRUE(StartsTheWheel(x, y)) << "the arc at (" << x << ", " << y << ")";
  EXPECT_TRUE(StartsTheWheel(centreX, centreY));
  // 64 pixels up is beyond the outer radius of 61. Likewise, 66 to the right is past half the
  // 130-wide frame.
  EXPECT_FALSE(StartsTheWheel(centreX, centreY - 64)) << "above the arc";
  EXPECT_FALSE(StartsTheWheel(centreX + 66, centreY)) << "right of the portal";
}

}  // namespace
}  // namespace gametest
