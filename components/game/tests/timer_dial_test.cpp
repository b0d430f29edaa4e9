// The timer dial: its segments and runs, its lines, its mark and the ring's copy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hud_pieces_fixture.h"
#include "icon.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;

// The dial's centre on both axes: rim points and line ends are measured from (50, 50).
constexpr double kCentre = 50;
constexpr double kPi = 3.14159265;
// The texture numbers given to the ring and hub icons; kHub is also the texture SpritesOf looks
// for.
constexpr double kRing = 200;
constexpr double kHub = 201;
// Side of the square ring icon; the ring sprite is drawn 20 smaller, 52 x 52.
constexpr int32_t kRingSide = 72;

// One triangle of the fan: its segment, counted 0 to 59 counter-clockwise from 12 o'clock, and
// whether the colour in force was the blue one.
struct Triangle {
  int segment;
  bool blue;
};
// A line from (x0, y0) on the rim to (x1, y1) at the centre, as ExpectFromRim checks it.
struct Line {
  double x0, y0, x1, y1;
};

class TimerDial : public HudPiecesTest {
 protected:
  void SetUp() override {
    HudPiecesTest::SetUp();
    if (HasFatalFailure()) return;
    DialIcons();
  }
  // Called again after StartGame, so a restarted game has the same two icons.
  void DialIcons() {
    MasterIcons({{u"TIMER_BKG", kRingSide, kRingSide, static_cast<uint32_t>(kRing)},
                 {u"TIMER_CENTER", 16, 24, static_cast<uint32_t>(kHub)}});
  }
  // The game clock is set to twice the minute. The dial spans 2880 minutes, 48 to a segment, so
  // Draw(48) removes one segment and Draw(2880) all 60.
  std::vector<Call> Draw(double minute) {
    record().gameClock = minute * 2.0;
    return Calls([&] { record().hudHooks.DrawTimerDial(game()); });
  }
  // The fan's triangles: the segment of the rim point each starts at, and its colour.
  static std::vector<Triangle> Triangles(const std::vector<Call>& calls) {
    std::vector<Triangle> triangles;
    bool fan = false, blue = false;
    int vertex = 0;
    for (const Call& call : calls) {
      // A BeginPrimitive of 0x104 starts the fan and any other begin ends it; the vertex count
      // restarts either way.
      if (call.name == "BeginPrimitive") fan = call.args.at(0) == 0x104, vertex = 0;
      // A colour counts as blue when its first argument is 0 and its third is 230/255; any other
      // colour counts as orange.
      if (call.name == "SetColor") blue = call.args.at(0) == 0 && std::abs(call.args.at(2) - 230.0 / 255) < 1e-6;
      if (!fan || call.name != "Vertex3") continue;
      // Of each three vertices only the second is read, the rim point the triangle starts at.
      if (vertex++ % 3 != 1) continue;
      // Degrees counter-clockwise from 3 o'clock; y is flipped because screen y grows downwards.
      const double a = std::atan2(kCentre - call.args.at(1), call.args.at(0) - kCentre) * 180 / kPi;
      // Rounded to the nearest 6 degrees: a point at 12 o'clock has a = 90 and gives point 15.
      const int point = static_cast<int>(std::lround((a < 0 ? a + 360 : a) / 6)) % 60;
      // Shifting by 15 counts from 12 o'clock: point 15 becomes segment 0, and point 14, just
      // clockwise of twelve, becomes segment 59.
      triangles.push_back({(point - 15 + 60) % 60, blue});
    }
    return triangles;
  }
  static size_t Count(const std::vector<Triangle>& triangles, bool blue) {
    size_t n = 0;
    for (const Triangle& t : triangles) n += t.blue == blue;
    return n;
  }
  // Consecutive VertexVector calls pair up, and their first two arguments are the two ends; an end
  // left unpaired at the close is dropped.
  static std::vector<Line> Lines(const std::vector<Call>& calls) {
    std::vector<Line> lines;
    std::vector<double> ends;
    for (const Call& call : calls)
      if (call.name == "VertexVector") {
        ends.insert(ends.end(), call.args.begin(), call.args.begin() + 2);
        if (ends.size() == 4) lines.push_back({ends[0], ends[1], ends[2], ends[3]}), ends.clear();
      }
    return lines;
  }
  // The rim point `degrees` clockwise from 12 o'clock.
  static void ExpectFromRim(const Line& line, double degrees, double radius) {
    // x grows with sin and y shrinks with cos, so degrees run clockwise from 12 o'clock on a
    // screen whose y points down.
    EXPECT_NEAR(line.x0, kCentre + radius * std::sin(degrees * kPi / 180), 1e-4) << degrees;
    EXPECT_NEAR(line.y0, kCentre - radius * std::cos(degrees * kPi / 180), 1e-4) << degrees;
    EXPECT_EQ(line.x1, kCentre);
    EXPECT_EQ(line.y1, kCentre);
  }
  // The script's cells in order: the text "Edict", the key, the expiry as a real, the fireable
  // number and the dial flag. A failing ASSERT here leaves only this helper, not the test.
  void AddEdict(float expiry, int32_t fireable, int32_t dial, const char16_t* key = u"edict") {
    ASSERT_EQ(CallScript(game::kAddEdict, {TextCell(u"Edict"), TextCell(key), RealCell(expiry), NumberCell(fireable),
                                           NumberCell(dial)}),
              kRTSuccess);
  }
  void CloseEdict(const char16_t* key) {
    ASSERT_EQ(CallScript(game::kRemoveEdict, {TextCell(key), NumberCell(1)}), kRTSuccess);
  }
  // The mark sprite's quad (the textured quad whose first texture coordinate starts at the sheet
  // column): its texture coordinates and corners, (s, t) and (x, y) pairs in drawing order.
  struct MarkQuad {
    std::vector<double> st, corners;
  };
  // The quad restarts at each BeginPrimitive. A quad with four texture coordinates whose first s
  // is left/256, on a sheet 256 wide, is kept, and the last such quad wins. Without a match both
  // vectors come back empty.
  static MarkQuad Mark(const std::vector<Call>& calls, double left) {
    MarkQuad quad, found;
    for (const Call& call : calls) {
      if (call.name == "BeginPrimitive") quad = {};
      // s and t are the second and third TexCoord arguments; x and y are the first two arguments
      // of Vertex3.
      if (call.name == "TexCoord") quad.st.insert(quad.st.end(), {call.args.at(1), call.args.at(2)});
      if (call.name == "Vertex3") quad.corners.insert(quad.corners.end(), {call.args.at(0), call.args.at(1)});
      if (call.name == "EndPrimitive" && quad.st.size() == 8 && std::abs(quad.st[0] - left / 256) < 1e-6) found = quad;
    }
    return found;
  }
};

TEST_F(TimerDial, AFullDiscEmptiesClockwiseFromTwelve) {
  // At minute 0 all 60 segments are blue and in order, and both lines stand at 12 o'clock, 22 from
  // the centre.
  const std::vector<Call> start = Draw(0);
  const std::vector<Triangle> full = Triangles(start);
  ASSERT_EQ(full.size(), 60u);
  EXPECT_EQ(Count(full, true), 60u);
  for (int s = 0; s < 60; ++s) EXPECT_EQ(full[s].segment, s);
  const std::vector<Line> lines = Lines(start);
  ASSERT_EQ(lines.size(), 2u) << "the now and the start line";
  ExpectFromRim(lines[0], 0, 22);
  ExpectFromRim(lines[1], 0, 22);
  EXPECT_EQ(record().timerDial.radius, 22);

  const std::vector<Call> later = Draw(48);
  const std::vector<Triangle> less = Triangles(later);
  ASSERT_EQ(less.size(), 59u);
  EXPECT_EQ(less.back().segment, 58) << "the segment just clockwise of 12 o'clock is gone";
  // With one segment gone, the now line stands 6 degrees clockwise of twelve.
  ExpectFromRim(Lines(later).at(0), 6, 22);

  // 2880 minutes empty the dial; later times, even 1e30, keep it empty with the now line held at
  // 360 degrees.
  for (double minute : {2880.0, 2927.0, 5000.0, 1e30}) {
    const std::vector<Call> over = Draw(minute);
    EXPECT_TRUE(Triangles(over).empty()) << minute;
    ExpectFromRim(Lines(over).at(0), 360, 22);
  }
  EXPECT_EQ(Count(Triangles(Draw(-5)), true), 60u) << "a clock before the start shows the full disc";
}

TEST_F(TimerDial, TheFirstEdictWithTheDialFlagMarksItsExpiry) {
  // Dial flag 0: this edict sets no mark.
  AddEdict(960, 0, 0);
  std::vector<Triangle> plain = Triangles(Draw(480));
  EXPECT_EQ(Count(plain, false), 0u) << "no flag, no mark: no orange";
  EXPECT_EQ(record().timerDial.markTime, game::kNoDialMark);

  CloseEdict(u"edict");
  AddEdict(700, 1, 1, u"second");  // first by expiry, ahead of the closed one
  const std::vector<Call> calls = Draw(480);
  // The mark takes the edict's expiry and its fireable value.
  EXPECT_EQ(record().timerDial.markTime, 700u);
  EXPECT_EQ(record().timerDial.markFireable, 1u);
  // now: 10 segments passed; the mark 14: blue [0, 46), orange (46, 50).
  const std::vector<Triangle> runs = Triangles(calls);
  // The now line at clockwise segment 10 is index 50 counter-clockwise. The mark at 700 / 48,
  // rounded down to 14, is index 46. Segment 46 itself is counted in neither colour, so there are
  // 49 triangles in all.
  EXPECT_EQ(Count(runs, true), 46u);
  EXPECT_EQ(Count(runs, false), 3u);
  EXPECT_EQ(runs.back().segment, 49);
  const std::vector<Line> lines = Lines(calls);
  ASSERT_EQ(lines.size(), 3u);
  // The third line runs from the mark's rim point, 84 degrees clockwise.
  ExpectFromRim(lines[2], 14 * 6, 22);

  // A mark earlier than now: blue [0, M) past the now line.
  record().timerDial.markTime = 240;
  // Minute 960 is segment 20, index 40; the mark at 240 is segment 5, index 55. So blue runs to 55
  // and nothing is orange.
  const std::vector<Triangle> earlier = Triangles(Draw(960));
  EXPECT_EQ(Count(earlier, true), 55u);
  EXPECT_EQ(Count(earlier, false), 0u);
}

TEST_F(TimerDial, ExpiriesNoMinuteCanHoldAreHeldAtTheDialsEnds) {
  // Each expiry with the minute it is held at: negative and NaN fall to 0, and 1e30 goes to the
  // largest uint32_t.
  struct Row {
    float expiry;
    uint32_t mark;
  } rows[] = {{-30.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
              {1e30f, std::numeric_limits<uint32_t>::max()}};
  const char16_t* keys[] = {u"a", u"b", u"c"};
  for (size_t i = 0; i < std::size(rows); ++i) {
    // Cleared first so that each new edict's expiry is what sets the mark.
    record().timerDial.markTime = game::kNoDialMark;
    AddEdict(rows[i].expiry, 0, 1, keys[i]);
    // However the expiry is held, the fan never has more than its 60 segments.
    EXPECT_LE(Triangles(Draw(1)).size(), 60u);
    EXPECT_EQ(record().timerDial.markTime, rows[i].mark) << i;
    CloseEdict(keys[i]);  // closed after the clock's start: behind the next
  }
}

TEST_F(TimerDial, TheMarkSpriteStandsOutwardsFromItsRimPoint) {
  struct Row {
    uint32_t fireable;
    double left, top, right, bottom;
  } rows[] = {{0, 204, 128, 227, 150}, {1, 66, 151, 88, 170}};
  for (const Row& row : rows) {
    record().timerDial.markTime = 480;  // 10 segments: 60 degrees
    record().timerDial.markFireable = row.fireable;
    const MarkQuad mark = Mark(Draw(0), row.left);
    const std::vector<double>& corners = mark.corners;
    ASSERT_EQ(corners.size(), 8u) << row.fireable;
    const double w = row.right - row.left, h = row.bottom - row.top;
    // t is measured from the sheet's bottom, so v is (256 - bottom) / 256; bottom 150 gives v =
    // 106/256.
    const double u = row.left / 256, v = (256 - row.bottom) / 256;
    // The left column comes first, from v + h down to v, then the right column back from v to v +
    // h.
    const double expected[8] = {u, v + h / 256, u, v, u + w / 256, v, u + w / 256, v + h / 256};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(mark.st[i], expected[i], 1e-6) << row.fireable << " " << i;
    // The quad is rotated by the rim angle plus pi. At 12 o'clock a corner (p, q) therefore maps
    // to (rimX - p, rimY - q): the sprite starts 13 right of the rim point and rises above it,
    // away from the centre.
    const double b = 10 * 6 * kPi / 180, angle = b + kPi;
    const double rimX = kCentre + 22 * std::sin(b), rimY = kCentre - 22 * std::cos(b);
    // Corners in drawing order: p runs along the rim from offset -13, and q runs outwards by the
    // sprite's height.
    const double pq[4][2] = {{-13, 0}, {-13, h}, {-13 + w, h}, {-13 + w, 0}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(corners[2 * i], pq[i][0] * std::cos(angle) - pq[i][1] * std::sin(angle) + rimX, 1e-3) << i;
      EXPECT_NEAR(corners[2 * i + 1], pq[i][0] * std::sin(angle) + pq[i][1] * std::cos(angle) + rimY, 1e-3) << i;
    }
  }
}

TEST_F(TimerDial, TheEightHundredSkinHasASmallerDialAndMark) {
  StartGame(800);
  DialIcons();
  // Mark at minute 0, the top of the rim, so the angle is just pi.
  record().timerDial.markTime = 0;
  const std::vector<Call> calls = Draw(0);
  EXPECT_EQ(record().timerDial.radius, 15);
  ExpectFromRim(Lines(calls).at(0), 0, 15);
  const std::vector<Sprite> hub = SpritesOf(calls, kHub);
  ASSERT_EQ(hub.size(), 1u);
  // At this size the hub sits 6 and 8 up-left of the centre, against 8 and 12 at full size.
  EXPECT_EQ(hub[0].x, kCentre - 6);
  EXPECT_EQ(hub[0].y, kCentre - 8);
  const std::vector<double> corners = Mark(calls, 204).corners;
  // Angle pi at the top of the rim: the plain mark, 0.8 times its size, from offset -11.
  ASSERT_EQ(corners.size(), 8u);
  // With radius 15 the rim point is (50, 35). The first corner's x is 50 + 11, and the raised
  // corner's y is 35 - 17.6 = 17.4.
  EXPECT_NEAR(corners[0], kCentre + 11, 1e-3);
  EXPECT_NEAR(corners[4], kCentre + 11 - 23 * 0.8, 1e-3);
  EXPECT_NEAR(corners[3], kCentre - 15 - 22 * 0.8, 1e-3);
}

TEST_F(TimerDial, TheRingIsAFreshCopyEveryFrame) {
  const std::vector<Call> first = Draw(0);
  const std::vector<Sprite> hub = SpritesOf(first, kHub);
  ASSERT_EQ(hub.size(), 1u);
  // Half the 16 x 24 hub icon back from the centre.
  EXPECT_EQ(hub[0].x, kCentre - 8);
  EXPECT_EQ(hub[0].y, kCentre - 12);
  bool ring = false;
  for (const Sprite& s : Sprites(first))
    if (s.w == kRingSide - 20 && s.h == kRingSide - 20) {
      ring = true;
      // The 52-side ring is centred vertically but set 2 left of centre.
      EXPECT_EQ(s.x, kCentre - (kRingSide - 20) / 2 - 2);
      EXPECT_EQ(s.y, kCentre - (kRingSide - 20) / 2);
    }
  EXPECT_TRUE(ring);
  // Two hundred more frames must leave the count of live blocks unchanged, so each frame's copy of
  // the ring is freed. The icon itself keeps its 72 side, so the copy is not scaled in place.
  const uint32_t blocks = LiveBlocks();
  for (int frame = 0; frame < 200; ++frame) record().hudHooks.DrawTimerDial(game());
  EXPECT_EQ(LiveBlocks(), blocks);
  EXPECT_EQ(Icon(record().forms.icons, u"TIMER_BKG")->GetWidth(), kRingSide);
  EXPECT_EQ(Icon(record().forms.icons, u"TIMER_BKG")->GetHeight(), kRingSide);
}

}  // namespace
}  // namespace gametest
