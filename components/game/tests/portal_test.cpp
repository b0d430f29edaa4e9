// The character portal through the HUD stage's hook and the game's method-table entries: where
// the portals go for each number of problems, the number's pop, the problem icon's swap, the rings'
// slices and colours, the needle's mirror and the ring's steps over the script's changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "build_paths.h"
#include "form.h"
#include "form_drawing.h"
#include "hud_pieces_fixture.h"
#include "icon.h"
#include "tesk/game_slots.h"
#include "widget_tree.h"

namespace gametest {
namespace {

namespace game = tesk::game;

// Textures given to the master icons in SetUp, apart from the 601 and 602 given to the HUD panel's
// icons; SpritesOf picks drawn pieces out of a call list by these values.
constexpr double kWheel = 501, kFrame = 502, kDisc = 503;
// SetUp stores these as the record's textures mainA, mainC and mainD; NeedleTs switches on and off
// at each bind of kSheet3.
constexpr uint32_t kSheet3 = 903, kSheet5 = 905;  // the needles' and icon 0's sheet; icons 31 and 36's
constexpr uint32_t kSheet6 = 906;                  // icons 20 and 21's
// The disc icon's width and height; the tests subtract half of it to turn a disc's centre into its
// drawn corner.
constexpr int32_t kDiscSide = 40;

// The triangles of a ring's batch, each with the colour set before it.
struct Slice {
  // The colour last set before the slice's first corner, white when no SetColor came earlier in
  // the list.
  double colour[3];
  // Each corner's x and y, the first two arguments of its Vertex3.
  double vertices[3][2];
};

// Walks the calls once, in order. A BeginPrimitive whose first argument is 0x104 switches
// collection on and any other switches it off. SetColor updates the running colour inside or
// outside a batch, and each collected Vertex3 fills the next corner, with a new slice opened at
// every third. Example: SetColor(0, 0, 0), BeginPrimitive(0x104) and six Vertex3 calls give two
// black slices.
std::vector<Slice> Slices(const std::vector<Call>& calls) {
  std::vector<Slice> slices;
  bool triangles = false;
  double colour[3] = {1, 1, 1};
  int corner = 0;
  for (const Call& call : calls) {
    if (call.name == "BeginPrimitive") triangles = call.args.at(0) == 0x104;
    if (call.name == "SetColor") std::copy_n(call.args.begin(), 3, colour);
    if (!triangles || call.name != "Vertex3") continue;
    // The slice takes its colour when its first corner arrives, so a SetColor between its corners
    // only colours the slice after it.
    if (corner == 0) slices.push_back({{colour[0], colour[1], colour[2]}, {}});
    slices.back().vertices[corner][0] = call.args.at(0);
    slices.back().vertices[corner][1] = call.args.at(1);
    corner = (corner + 1) % 3;
  }
  return slices;
}

// The texture coordinates' t of the needle's quad (the quad drawn from the needles' sheet), in the
// order of its corners.
std::vector<double> NeedleTs(const std::vector<Call>& calls) {
  std::vector<double> ts;
  bool needle = false;
  for (const Call& call : calls) {
    // Every bind decides again: binding another texture stops collection until the needles' sheet
    // is bound again, so only coordinates drawn under kSheet3 are kept.
    if (call.name == "BindTexture") needle = call.args.at(0) == kSheet3;
    // The third argument of each TexCoord is kept as t.
    if (needle && call.name == "TexCoord") ts.push_back(call.args.at(2));
  }
  return ts;
}

class Portal : public HudPiecesTest {
 protected:
  // The screen width passed to StartGame; SetUp calls it virtually, so PortalLayouts' parameter
  // takes effect there.
  virtual uint32_t Width() const { return 1024; }
  void SetUp() override {
    HudPiecesTest::SetUp();
    // A fatal failure in the base SetUp or in StartGame only returns from that call, so these
    // checks keep SetUp from going on with a game that was not started.
    if (HasFatalFailure()) return;
    StartGame(Width());
    if (HasFatalFailure()) return;
    // Each master icon with its width, height and texture: the wheel 110 by 110, the frame 130 by
    // 120, the disc kDiscSide square.
    MasterIcons({{u"COLOR_WHEEL", 110, 110, 501}, {u"PORTAL_FRAME", 130, 120, 502}, {u"CROSS_DISP_BKG", kDiscSide,
                                                                                       kDiscSide, 503}});
    HudPanel({{u"COLOR_WHEEL", 110, 110, 601}, {u"PORTAL_FRAME", 130, 120, 602}}, 60);
    // The frame sits 10 left of the wheel on the HUD form; the count-one check below sees them
    // drawn at 500 and 491.
    Icon(record().forms.hud, u"COLOR_WHEEL")->SetX(400);
    Icon(record().forms.hud, u"PORTAL_FRAME")->SetX(390);
    record().textures.mainA = kSheet3;
    record().textures.mainC = kSheet5;
    record().textures.mainD = kSheet6;
    RecordNumbers();
  }
  // The clock is stored before the hook runs, so every animation the draw steps reads the new
  // time; the result is the calls of that one draw.
  std::vector<Call> Frame(double clock) {
    record().gameClock = clock;
    return Calls([&] { record().hudHooks.DrawPortal(game()); });
  }
  // Draws one small ring through the game's method table at (300, 200). The ring goes by pointer,
  // so fields the draw updates, such as WedgeTrend, can be read afterwards. The default radius 37
  // is the one QuestionMarkDisc uses at 1024 wide.
  std::vector<Call> MiniWedge(RTTeskActorWedgeData& ring, double clock = 0.0, int32_t radius = 37) {
    record().gameClock = clock;
    return Calls([&] {
      EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kDrawMiniWedge, 300u, 200u, radius, &ring), kRTSuccess);
    });
  }
  // ASSERT_EQ inside a helper returns only from the helper, so a failed script call marks the test
  // failed while the test body goes on.
  void Script(varno::NativeMethodSlot slot, std::vector<Cell> cells) { ASSERT_EQ(CallScript(slot, cells), kRTSuccess); }
};

// The places and the allocations at both layouts.
class PortalLayouts : public Portal, public ::testing::WithParamInterface<uint32_t> {
 protected:
  uint32_t Width() const override { return GetParam(); }
};

// Each PortalLayouts test runs once at 1024 wide and once at 800.
INSTANTIATE_TEST_SUITE_P(Widths, PortalLayouts, ::testing::Values(1024u, 800u));

TEST_P(PortalLayouts, TheNumberOfProblemsPlacesTheSmallPortals) {
  const bool is800 = Width() == 800;
  // fx is the x the two- and three-portal layouts hang from. Example at 1024 with two problems:
  // numbers at x 467 - 10 = 457 and 467 + 80 = 547, both at y 768 - 128 = 640.
  const int32_t fx = is800 ? 355 : 467, offset = is800 ? -14 : -8, centreX = is800 ? 400 : 512;
  const int32_t bottom = is800 ? 600 : 768;
  // One row per count. In each entry the third and fourth fields are the number's x and y and the
  // fifth its growth; counts 0 and 4 draw no number.
  const NumberCalls expected[] = {
      {},
      {{0, 10, is800 ? 389 : 496, bottom - (is800 ? 154 : 175), is800 ? -8 : 0}},
      {{0, 10, fx - 10, bottom - 128, offset}, {0, 10, fx + 80, bottom - 128, offset}},
      {{0, 10, centreX - 10, bottom - 178, offset}, {0, 10, fx + 80, bottom - 110, offset},
       {0, 10, fx - 10, bottom - 110, offset}},
      {}};
  for (uint32_t count = 0; count <= 4; ++count) {
    SCOPED_TRACE("count " + std::to_string(count));
    Script(game::kSetNumProblems, {NumberCell(static_cast<int32_t>(count))});
    // Cleared after the script call, so only the checked frame's number draws are compared.
    gNumbers.clear();
    const std::vector<Call> calls = Frame(1.0);
    EXPECT_EQ(gNumbers, expected[count]);
    if (count == 0 || count == 4) {
      EXPECT_TRUE(calls.empty());
    }
    const std::vector<Sprite> discs = SpritesOf(calls, kDisc);
    // Discs come only with two or three problems; the single portal draws none.
    ASSERT_EQ(discs.size(), count == 2 || count == 3 ? count : 0u);
    // Each disc lies on its ring's centre: the given point's x, and the radius less 6 below it.
    const double rho = is800 ? 24 : 31;
    for (size_t i = 0; i < discs.size(); ++i) {
      const std::vector<int32_t>& number = expected[count][i];
      // Example at 1024 with two problems: the first number at (457, 640) puts its disc at 457 +
      // 10 - 20 = 447 and 640 + 10 + 31 - 20 - 1 = 660.
      EXPECT_EQ(discs[i].x, number[2] + 10 - kDiscSide / 2) << i;
      EXPECT_EQ(discs[i].y, number[3] + 10 + rho - kDiscSide / 2 - 1) << i;
    }
    // One frame for one to three problems, none for zero or four.
    EXPECT_EQ(SpritesOf(calls, kFrame).size(), count >= 1 && count <= 3 ? 1u : 0u);
    if (count != 1) continue;
    const std::vector<Sprite> wheel = SpritesOf(calls, kWheel);
    ASSERT_EQ(wheel.size(), 1u);
    EXPECT_EQ(wheel[0].x, 500);
    EXPECT_EQ(wheel[0].y, 500);
    EXPECT_EQ(SpritesOf(calls, kFrame).at(0).x, 491) << "the frame goes one pixel right and down";
  }
  // With ScreenMode 27, one problem draws neither the wheel nor a number.
  record().ScreenMode = 27;
  Script(game::kSetNumProblems, {NumberCell(1)});
  gNumbers.clear();
  const std::vector<Call> ball = Frame(1.0);
  EXPECT_TRUE(SpritesOf(ball, kWheel).empty()) << "the basketball mode's portal is its own";
  EXPECT_TRUE(gNumbers.empty());
}

// The question mark of a problem not yet diagnosed fills its small portal's disc as the other
// problems' pictures fill theirs: square, centred on the disc, its size among theirs; and in the
// large portal it is square and about as large as they are.
class QuestionMarkDisc : public PortalLayouts {};

INSTANTIATE_TEST_SUITE_P(Widths, QuestionMarkDisc, ::testing::Values(1024u, 800u));

TEST_P(QuestionMarkDisc, FillsItsDiscAsTheOtherProblemsDo) {
  // Problem pictures come from sheet 5 or sheet 6, and each draw must hold exactly one of them; a
  // default Sprite is returned when none is drawn, so the checks below still run.
  const auto picture = [](const std::vector<Call>& calls) {
    std::vector<Sprite> drawn = SpritesOf(calls, kSheet5);
    for (const Sprite& sprite : SpritesOf(calls, kSheet6)) drawn.push_back(sprite);
    EXPECT_EQ(drawn.size(), 1u);
    return drawn.empty() ? Sprite{} : drawn.front();
  };
  RTTeskActorWedgeData& ring = record().ProblemPortals[0];
  // The radius the small ring is given at each width.
  const int32_t radius = Width() == 800 ? 30 : 37;
  double smallest = 1e9, largest = 0, largestInPortal = 0;
  // Shown value 9 comes last, so the size range it is checked against already holds the sizes of
  // values 1 to 6.
  for (uint32_t shown : {1u, 2u, 3u, 4u, 5u, 6u, 9u}) {
    SCOPED_TRACE("problem " + std::to_string(shown - 1));
    ring.Problem = ring.ShownProblem = shown;
    const std::vector<Call> calls = MiniWedge(ring, 0.0, radius);
    const Sprite small = picture(calls);
    // Shows the large portal with one problem. The ring's problem is set again after the script
    // call, so the large frame draws the same picture.
    Script(game::kSetNumProblems, {NumberCell(1)});
    ring.Problem = ring.ShownProblem = shown;
    const Sprite large = picture(Frame(1.0));
    if (shown != 9) {
      smallest = std::min({smallest, small.w, small.h});
      largest = std::max({largest, small.w, small.h});
      largestInPortal = std::max(largestInPortal, large.w);
      continue;
    }
    const std::vector<Sprite> disc = SpritesOf(calls, kDisc);
    ASSERT_EQ(disc.size(), 1u);
    // Each centre must be within 3 pixels of the disc's centre.
    EXPECT_NEAR(small.x + small.w / 2, disc[0].x + disc[0].w / 2, 3.0);
    EXPECT_NEAR(small.y + small.h / 2, disc[0].y + disc[0].h / 2, 3.0);
    EXPECT_EQ(small.w, small.h);
    EXPECT_GE(small.w, smallest);
    EXPECT_LE(small.w, largest);
    EXPECT_EQ(large.w, large.h);
    // The large question mark may be up to 10 narrower than the widest other picture in the large
    // portal.
    EXPECT_GE(large.w, largestInPortal - 10);
  }
}

TEST_F(Portal, ANewNumberPopsAndTenIsDrawnAsItsDigits) {
  RTTeskActorWedgeData& portal = record().ProblemPortals[0];
  // Draws the number of ProblemPortals[0] at the given point and returns the number draws of that
  // call alone.
  const auto draw = [&](uint32_t x, uint32_t y) {
    gNumbers.clear();
    EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRenderPortalNumber, x, y, &portal), kRTSuccess);
    return gNumbers;
  };
  // The pop starts at the clock current when the number changes, so the clock is set first.
  record().gameClock = 3.0;
  Script(game::kSetPortalNumber, {NumberCell(0), NumberCell(4)});
  std::vector<int32_t> growth;
  // 13 frames 0.06 apart span 0.72 seconds, long enough for the pop to rise to 6 and fall back to
  // 0.
  for (int frame = 0; frame < 13; ++frame) {
    record().gameClock = 3.0 + 0.06 * frame;
    const auto numbers = draw(0, 0);
    ASSERT_EQ(numbers.size(), 1u);
    growth.push_back(numbers[0][4]);
    // The cast truncates: growth 5 gives 496 - 2.5 = 493.5, drawn at 493.
    EXPECT_EQ(numbers[0][2], static_cast<int32_t>(496 - numbers[0][4] * 0.5)) << "half the growth to the left";
  }
  EXPECT_EQ(growth, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 0}));
  Script(game::kSetPortalNumber, {NumberCell(0), NumberCell(4)});
  record().gameClock += 0.06;
  EXPECT_EQ(draw(0, 0).at(0).at(4), 0) << "the same number again does not pop";

  Script(game::kSetPortalNumber, {NumberCell(0), NumberCell(10)});
  // 12 frames of 0.06 let the 10's pop finish, so the draws below show growth 0.
  for (int frame = 0; frame < 12; ++frame) {
    record().gameClock += 0.06;
    draw(0, 0);
  }
  // A 10 is its 1 and its 0 a spacing apart, once: nothing drawn under them.
  EXPECT_EQ(draw(0, 0), (NumberCalls{{1, 10, 486, 593, 0}, {0, 10, 512, 593, 0}}));
  // With (0, 0) the digits sit at y 593, the single portal number's row. With a given point they
  // sit 10 either side of its x and 10 above its y: 600 gives 590 and 610, and 650 gives 640.
  EXPECT_EQ(draw(600, 650), (NumberCalls{{1, 10, 590, 640, -8}, {0, 10, 610, 640, -8}}));
  // Set straight on the field, without the script; the draw still sees a changed number and starts
  // a pop.
  portal.PortalNumber = 11;
  EXPECT_GT(draw(0, 0).at(0).at(4), 0) << "a number without a digit still pops";
}

TEST_F(Portal, AProblemGrowsInAndAChangeShrinksTheOldIconFirst) {
  Script(game::kSetNumProblems, {NumberCell(1)});
  double clock = 10.0;
  record().gameClock = clock;
  Script(game::kSetProblem, {NumberCell(0), NumberCell(2)});  // icon 31, 77 x 75, at (475, 648)
  // Draws count frames 0.06 apart and keeps each frame's one sheet-5 sprite as x, y and width; a
  // frame with any other number of such sprites is reported and skipped.
  const auto frames = [&](int count) {
    std::vector<std::vector<double>> icons;
    for (int frame = 0; frame < count; ++frame) {
      const std::vector<Sprite> drawn = SpritesOf(Frame(clock), kSheet5);
      clock += 0.06;
      if (drawn.size() != 1) {
        ADD_FAILURE() << "frame " << frame << ": " << drawn.size() << " icons";
        continue;
      }
      icons.push_back({drawn[0].x, drawn[0].y, drawn[0].w});
    }
    return icons;
  };
  std::vector<std::vector<double>> expected;
  // Integer division: k = 9 gives 475 + 4 = 479. The icon grows from 67 to 77 wide while its
  // corner moves up and left by half the growth.
  for (int k = 10; k >= 0; --k) expected.push_back({475.0 + k / 2, 648.0 + k / 2, 77.0 - k});
  EXPECT_EQ(frames(11), expected);

  // The change takes the current clock as its start.
  record().gameClock = clock;
  Script(game::kSetProblem, {NumberCell(0), NumberCell(4)});  // icon 36, 66 x 67, at (477, 648)
  expected.clear();
  // The old icon first shrinks one pixel a frame, from 76 down to 68.
  for (int c = 1; c <= 9; ++c) expected.push_back({475.0 + c / 2, 648.0 + c / 2, 77.0 - c});
  // The step that begins the growth still shows the old icon; the new one comes at the next.
  expected.push_back({480, 653, 67});
  // Then the new icon grows from 57 to 66 wide; 9 + 1 + 10 steps make the 20 frames.
  for (int k = 9; k >= 0; --k) expected.push_back({477.0 + k / 2, 648.0 + k / 2, 66.0 - k});
  EXPECT_EQ(frames(20), expected);

  RTTeskActorWedgeData& portal = record().ProblemPortals[0];
  // Problems 7, 8 and 10, set straight on the ring, each draw icon 0 from the needles' sheet.
  for (uint32_t stored : {7u, 8u, 10u}) {
    portal.Problem = portal.ShownProblem = stored;
    const std::vector<Sprite> drawn = SpritesOf(Frame(clock), kSheet3);  // the needle, then the icon
    ASSERT_EQ(drawn.size(), 2u) << stored;
    const Sprite& icon = drawn.back();
    EXPECT_EQ(std::vector<double>({icon.x, icon.y, icon.w, icon.h}), (std::vector<double>{0, 0, 127, 111}))
        << "icon 0 where it was asked for: " << stored;
  }
}

TEST_F(Portal, RingsMaskFromTheTopAndLightTheRestInTheTargetsColour) {
  const double green5 = 31.0 / 255.0;
  // Positions run 30 to a value, downward: 300 is value 0, 150 is value 5 and 0 is value 10. The
  // last row wraps, since 300 - 330 in unsigned arithmetic is 2^32 - 30. masked and lit count the
  // black and coloured slices expected.
  struct Row {
    uint32_t position;
    size_t masked, lit;
    std::vector<double> litColour;
  } rows[] = {
      {300, 39, 0, {}},                     // value 0: all black, the last wedge segment by segment
      {0, 0, 10, {1, 0, 0}},                // value 10
      {150, 34, 5, {1, 1, green5}},         // value 5
      {155, 10, 29, {1, 1, green5}},        // between values: segments up to the next border
      {330, 39, 0, {}},                     // value -1: masked once round
      {300u - 30u * 11u, 39, 0, {}},        // value 11 wrapped far past the ring
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("position " + std::to_string(row.position));
    RTTeskActorWedgeData ring{};
    ring.WedgePos = ring.WedgeLastPos = ring.WedgeTarget = row.position;
    ring.WedgeStepSeconds = 1.0f;  // a ring that does not move within the frame
    // The 155 row aims at 150, so the ring sits between value 5 and the next border.
    if (row.position == 155) ring.WedgeTarget = 150;
    const std::vector<Slice> slices = Slices(MiniWedge(ring));
    ASSERT_EQ(slices.size(), row.masked + row.lit);
    for (size_t i = 0; i < slices.size(); ++i) {
      // Masked slices come first and are black; the rest take the row's lit colour.
      const std::vector<double> colour = i < row.masked ? std::vector<double>{0, 0, 0} : row.litColour;
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(slices[i].colour[c], colour[c], 1e-6) << i;
      // Every slice's first corner is the ring's centre: x as given, and y 200 + 37 - 6 = 231 at
      // the default radius.
      EXPECT_EQ(slices[i].vertices[0][0], 300);
      EXPECT_EQ(slices[i].vertices[0][1], 231) << "the centre lies the radius less 6 below the given point";
    }
    if (row.masked > 0) {
      EXPECT_NEAR(slices[0].vertices[1][0], 300, 1e-3) << "the mask starts at the top";
      EXPECT_NEAR(slices[0].vertices[1][1], 200, 1e-3);
    }
  }
  Script(game::kSetNumProblems, {NumberCell(1)});
  RTTeskActorWedgeData& first = record().ProblemPortals[0];
  // Position 60 is value 8.
  first.WedgePos = first.WedgeLastPos = first.WedgeTarget = 60;
  const std::vector<Slice> large = Slices(Frame(1.0));
  ASSERT_EQ(large.size(), 31u) << "one whole wedge, then the second segment by segment; nothing lit";
  // The large ring's mask is drawn in this colour, not in black.
  EXPECT_EQ(std::vector<double>(large[0].colour, large[0].colour + 3),
            (std::vector<double>{0, 0.30078125, 0.5546875}));
  EXPECT_EQ(large[0].vertices[0][0], 513);
  EXPECT_EQ(large[0].vertices[0][1], 5) << "the HUD form's y + 5";
  // 330 is value -1: the small ring masked all 39 slices there, while the large ring draws none.
  first.WedgePos = first.WedgeTarget = 330;
  EXPECT_TRUE(Slices(Frame(1.0)).empty()) << "the large ring has no mask past the empty ring";
}

TEST_F(Portal, AReversalMirrorsTheNeedle) {
  RTTeskActorWedgeData ring{};
  // Rising: the target lies above the position, and a 0.01-second step lets the ring move during
  // the frame at clock 0.1.
  ring.WedgePos = ring.WedgeLastPos = 150;
  ring.WedgeTarget = 300;
  ring.WedgeStepSeconds = 0.01f;
  const std::vector<double> rising = NeedleTs(MiniWedge(ring, 0.1));
  EXPECT_EQ(ring.WedgeTrend, 1u);
  // A target below the position turns the trend to 0 at the next frame.
  ring.WedgeTarget = 0;
  const std::vector<double> falling = NeedleTs(MiniWedge(ring, 0.2));
  EXPECT_EQ(ring.WedgeTrend, 0u);
  ASSERT_EQ(rising.size(), 4u);
  ASSERT_EQ(falling.size(), 4u);
  // Corners A, C, D, B: the rising needle's t runs high, low, low, high; the falling one's the other way.
  EXPECT_GT(rising[0], rising[1]);
  EXPECT_EQ(rising[1], rising[2]);
  EXPECT_LT(falling[0], falling[1]);
  EXPECT_EQ(falling[1], falling[2]);
  // The target is above the position again, yet the trend must stay 0.
  ring.ShownProblem = 9;
  ring.WedgeTarget = 300;
  EXPECT_TRUE(NeedleTs(MiniWedge(ring, 0.3)).empty()) << "no needle for the ninth problem";
  EXPECT_EQ(ring.WedgeTrend, 0u) << "and no trend check";
}

TEST_F(Portal, AChangeToValueZeroTakes150FramesAndTheNumberOneDrops) {
  // Two problems, so ring 0 is drawn; it starts at value 10 with number 1.
  Script(game::kSetNumProblems, {NumberCell(2)});
  Script(game::kSetWedge, {NumberCell(0), NumberCell(10)});
  Script(game::kSetPortalNumber, {NumberCell(0), NumberCell(1)});
  double clock = 20.0;
  record().gameClock = clock;
  // The change to value 0 starts at clock 20.
  Script(game::kChangeWedge, {NumberCell(0), NumberCell(0), RealCell(2.0f)});
  const RTTeskActorWedgeData& ring = record().ProblemPortals[0];
  int frames = 0;
  // Stops at position 300, value 0; the 400-frame limit ends the loop if the ring stalls.
  while (ring.WedgePos < 300 && frames < 400) {
    const uint32_t before = ring.WedgePos;
    clock += 1.0 / 60.0;
    Frame(clock);
    ++frames;
    EXPECT_EQ(ring.WedgePos - before, 2u) << frames;
  }
  // 300 positions at 2 a frame take 150 frames at 60 a second.
  EXPECT_EQ(frames, 150);
  // Reaching value 0 drops the number from 1 to 0.
  EXPECT_EQ(ring.PortalNumber, 0);
  Script(game::kChangeWedge, {NumberCell(0), NumberCell(10), RealCell(1.0f)});
  // With no problems the ring is not drawn, and the change just set does not move it even 5
  // seconds on.
  Script(game::kSetNumProblems, {NumberCell(0)});
  Frame(clock + 5.0);
  EXPECT_EQ(ring.WedgePos, 300u) << "a ring that is not drawn does not move";
}

// Two or three small portals, their rings and discs, keep clear of the HUD panel's specials and
// info buttons, the panel's form where the frame places it (3 left of the middle, 91 above the foot).
TEST_P(PortalLayouts, TheSmallPortalsKeepClearOfTheHudsButtons) {
  namespace gui = tesk::game::gui;
  // The HUD panel's layout file for this width, placed by the game's bottom-form placement so its
  // buttons stand where the game puts them.
  gui::TeskForm* hud =
      FormFromFile(tesk::BuildPath(GAME_FORMS_DIR) / ("hud_panel_" + std::to_string(Width()) + ".json"));
  ASSERT_NE(hud, nullptr);
  game::PlaceBottomForm(record(), hud);
  for (const int32_t count : {2, 3}) {
    Script(game::kSetNumProblems, {NumberCell(count)});
    const std::vector<Call> calls = Frame(1.0);
    std::vector<Sprite> drawn = SpritesOf(calls, kDisc);
    // Each triangle becomes its bounding box, so ring slices go through the same cover test as the
    // disc sprites.
    for (const Slice& slice : Slices(calls)) {
      double left = slice.vertices[0][0], top = slice.vertices[0][1], right = left, bottom = top;
      for (const auto& vertex : slice.vertices) {
        left = std::min(left, vertex[0]), right = std::max(right, vertex[0]);
        top = std::min(top, vertex[1]), bottom = std::max(bottom, vertex[1]);
      }
      // A Sprite with texture 0 and the box's corner, width and height.
      drawn.push_back({0, left, top, right - left, bottom - top, {}});
    }
    // More pieces than discs means at least one ring slice was found as well.
    ASSERT_GT(drawn.size(), static_cast<size_t>(count)) << count;
    for (const auto& [name, what] : {std::pair{u"SPECIALS_BUTTON", "specials"}, std::pair{u"INFO_BUTTON", "info"}}) {
      const gui::TeskIWidget* button = hud->FindWidgetByName(name);
      ASSERT_NE(button, nullptr);
      for (const Sprite& piece : drawn)
        EXPECT_FALSE(Covers(piece, *button))
            << count << " problems: the " << what << " button at (" << button->AbsoluteX() << ", "
            << button->AbsoluteY() << ") under a portal at (" << piece.x << ", " << piece.y << ")";
    }
  }
  gui::DestroyWidgetTree(hud);
}

TEST_P(PortalLayouts, FramesLeaveNoBlocksBehind) {
  // Problems go on the first three rings before any count is set, so each count draws rings that
  // already have problems.
  Script(game::kSetProblem, {NumberCell(0), NumberCell(1)});
  Script(game::kSetProblem, {NumberCell(1), NumberCell(3)});
  Script(game::kSetProblem, {NumberCell(2), NumberCell(5)});
  for (int32_t count = 1; count <= 3; ++count) {
    Script(game::kSetNumProblems, {NumberCell(count)});
    // Each drawn ring is sent to value 0, 4 or 8 with 3.0 as the change's real argument, so the
    // 300 frames draw moving rings.
    for (int32_t i = 0; i < count; ++i) Script(game::kChangeWedge, {NumberCell(i), NumberCell(i * 4), RealCell(3.0f)});
    const uint32_t before = LiveBlocks();
    // 300 frames at 60 a second from a start of 30 times the count: 30, 60 and 90, so each count's
    // clock runs past the one before.
    for (int frame = 0; frame < 300; ++frame) Frame(30.0 * count + frame / 60.0);
    // The frames together must leave exactly as many live blocks as there were before them.
    EXPECT_EQ(LiveBlocks(), before) << count;
  }
}

}  // namespace
}  // namespace gametest
