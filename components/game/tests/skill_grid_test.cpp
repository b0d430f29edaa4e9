// The skill grid through the HUD stage's hook of the game, over a HUD panel and frame templates
// made by the test: the cells' anchors at both layouts, the numbers, the hover frame, the
// experience bars and the switch to them with its one "OnBLI"; and the bars' rows in extended
// precision.
#include <gtest/gtest.h>

#include <map>

#include "exp_bar_rows.h"
#include "hud_pieces_fixture.h"
#include "icon.h"
#include "panel.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

constexpr char kLookerSource[] = R"(Looker is Thing;

attributes
{
  expSpecific is list;
  looked is number;
}

method MakeLists()
{
  expSpecific = [1250, 0, 499, -100, 250, 30];
}

event OnBLI()
{
  looked = looked + 1;
}

state Switchboard
{
}
)";

// The form at (7, 11), "MAIN_PANEL" at (100, 500) in it, "SKILL_GRID" at (620, 10), 270 x 70, in
// that: the grid's origin is (727, 521), its column step 93 and its row step 23.
constexpr uint32_t kFrameTexture = 600;  // PORTAL_SKILLS_...: 600 + specialty

struct CellPlace {
  const char16_t* cell;
  const char16_t* frame;
  int32_t x, y;  // in "MAIN_PANEL"
};
// Specialty order; each cell 84 x 31, 3 pixels into its third of the grid.
constexpr CellPlace kCellPlaces[] = {
    {u"SKILL_CARDIO", u"PORTAL_SKILLS_CARD", 623, 47}, {u"SKILL_TOXIC", u"PORTAL_SKILLS_TOXI", 713, 12},
    {u"SKILL_NEURO", u"PORTAL_SKILLS_NEUR", 803, 12},  {u"SKILL_GENSUR", u"PORTAL_SKILLS_GSUR", 623, 12},
    {u"SKILL_PEDIA", u"PORTAL_SKILLS_PEDI", 713, 47},  {u"SKILL_ORTHO", u"PORTAL_SKILLS_ORTH", 803, 47}};

class SkillGrid : public HudPiecesTest {
 protected:
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override {
    return {{"Looker", kLookerSource}};
  }
  virtual uint32_t Width() const { return 1024; }
  // The game started at the width with the test's panel, templates and player.
  void SetUp() override {
    HudPiecesTest::SetUp();
    if (HasFatalFailure()) return;
    StartGame(Width());
    record().vm = vm();
    std::vector<TestIcon> cells = {{u"SKILL_GRID", 270, 70, 1}};
    std::vector<TestIcon> frames;
    for (uint32_t i = 0; i < 6; ++i) {
      cells.push_back({kCellPlaces[i].cell, 84, 31, 2});
      frames.push_back({kCellPlaces[i].frame, 10, 10, kFrameTexture + i});
    }
    HudPanel(cells, 60);
    MasterIcons(frames);
    record().forms.hud->SetX(7);
    record().forms.hud->SetY(11);
    Place(u"SKILL_GRID", 620, 10);
    for (const CellPlace& place : kCellPlaces) Place(place.cell, place.x, place.y);
    record().playerObject = player_ = NewObjectOf(u"Looker");
    ASSERT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), player_, u"Switchboard", 0));
    ASSERT_TRUE(scripting::RunMethodByName(varno(), vm(), player_, u"MakeLists", 1));
    scripting::ArgPopStack(varno(), vm());
  }
  void Place(const char16_t* name, int32_t x, int32_t y) {
    gui::TeskIWidget* widget = record().forms.hud->FindWidgetByName(name);
    ASSERT_NE(widget, nullptr);
    widget->SetX(x);
    widget->SetY(y);
  }
  void SetNumbers(std::vector<int32_t> numbers, std::vector<int32_t> styles) {
    std::copy(numbers.begin(), numbers.end(), record().skills.numbers);
    std::copy(styles.begin(), styles.end(), record().skills.styles);
  }
  std::vector<Call> Frame(double clock) {
    record().gameClock = clock;
    return Calls([&] { record().hudHooks.DrawSkillGrid(game()); });
  }
  // How often the player heard "OnBLI".
  int32_t Looked() {
    RunOnePass(player_);
    return Number(player_, u"looked");
  }

  scripting::Symbol player_ = nullptr;
};

class SkillGridAt800 : public SkillGrid {
 protected:
  uint32_t Width() const override { return 800; }
};

TEST(SkillGridBars, RowsFollowTheExtendedShareOfAPoint) {
  struct Row {
    int32_t experience, height, filled, empty;
  } rows[] = {{0, 25, 0, 23},     {20, 25, 1, 22},   {40, 25, 2, 21},   {100, 25, 4, 19},  {1250, 25, 12, 11},
              {499, 25, 24, 0},   {250, 30, 14, 14}, {300, 30, 17, 11}, {350, 30, 21, 7},  {500, 30, 0, 28},
              {-100, 25, -4, 27}, {-1000, 25, 0, 23}};
  for (const Row& row : rows) {
    const game::ExpBarRows got = game::SpecialtyExpBarRows(row.experience, row.height);
    EXPECT_EQ(got.filled, row.filled) << row.experience << " of " << row.height;
    EXPECT_EQ(got.empty, row.empty) << row.experience << " of " << row.height;
  }
}

// Drawn in the order Toxicology, Neurosurgery, General Surgery, Cardiology, Pediatrics,
// Orthopedics; 10 as the cells 1 and 0, ten pixels apart.
TEST_F(SkillGrid, NumbersStandAtTheLayoutsAnchors) {
  RecordNumbers();
  SetNumbers({10, -2, 5, 11, 3, 0}, {10, 15, 16, 10, 16, 10});
  record().SkillGridStamp = 100.0f;
  Frame(100.0);
  EXPECT_EQ(gNumbers, (std::vector<std::vector<int32_t>>{{-2, 15, 820, 544, -15},
                                                         {5, 16, 908, 544, -15},
                                                         {11, 10, 731, 544, -15},
                                                         {1, 10, 721, 566, -15},
                                                         {0, 10, 731, 566, -15},
                                                         {3, 16, 820, 566, -15},
                                                         {0, 10, 908, 566, -15}}));
}

TEST_F(SkillGridAt800, NumbersStandHigherAndSmaller) {
  RecordNumbers();
  SetNumbers({4, 4, 4, 4, 4, 4}, {10, 10, 10, 10, 10, 10});
  record().SkillGridStamp = 100.0f;
  Frame(100.0);
  ASSERT_EQ(gNumbers.size(), 6u);
  EXPECT_EQ(gNumbers[0], (std::vector<int32_t>{4, 10, 820, 540, -18}));
  EXPECT_EQ(gNumbers[3], (std::vector<int32_t>{4, 10, 731, 564, -18}));
}

// With the game's DrawNumber: a minus box pair before the digit, and nothing for a number outside
// -3..10 or for style 0, the styles before the first SetSkillNumbers.
TEST_F(SkillGrid, OnlyNumbersInRangeWithAStyleDraw) {
  record().SkillGridStamp = 100.0f;
  EXPECT_TRUE(Quads(Frame(100.0)).empty()) << "a new record's numbers and styles";
  SetNumbers({11, -4, 12, 11, -5, 11}, {10, 10, 10, 10, 10, 10});
  EXPECT_TRUE(Quads(Frame(100.0)).empty());
  SetNumbers({11, -2, 11, 11, 11, 11}, {10, 15, 10, 10, 10, 10});
  const std::vector<Quad> quads = Quads(Frame(100.0));
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].x, 810);  // the minus box, 10 left of the cell
  EXPECT_EQ(quads[2].x, 820);
  EXPECT_EQ(quads[2].w, 17);
}

TEST_F(SkillGrid, NothingWhileTheScoreboardIsUp) {
  SetNumbers({1, 2, 3, 4, 5, 6}, {10, 10, 10, 10, 10, 10});
  record().SkillHover[1] = 1;
  record().SkillGridStamp = 0.0f;
  record().BBallScoreboardShown = 1;
  EXPECT_TRUE(Frame(50.0).empty());
  EXPECT_EQ(record().SkillGridExpMode, 0u);
  EXPECT_EQ(Looked(), 0);
}

// The frame encloses the cell with 3 pixels to spare, placed from the cell every frame.
TEST_F(SkillGrid, TheHoveredCellIsFramed) {
  record().SkillGridStamp = 100.0f;
  record().SkillHover[4] = 1;
  std::vector<Sprite> frames = SpritesOf(Frame(100.0), kFrameTexture + 4);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].x, 7 + 100 + 713 - 3);
  EXPECT_EQ(frames[0].y, 11 + 500 + 47 - 3);
  EXPECT_EQ(frames[0].w, 90);
  EXPECT_EQ(frames[0].h, 37);
  Place(u"SKILL_PEDIA", 700, 40);
  frames = SpritesOf(Frame(100.0), kFrameTexture + 4);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].x, 7 + 100 + 700 - 3);
  EXPECT_EQ(frames[0].y, 11 + 500 + 40 - 3);
  for (uint32_t other : {0u, 1u, 2u, 3u, 5u}) EXPECT_TRUE(SpritesOf(Frame(100.0), kFrameTexture + other).empty());
}

// The rows of one bar from row 4 (the top bar of a column reaches the bottom one's first rows, a
// bar of negative experience one further) to `depth`: each row's offset from the bar's top and how
// many sprites stand on it.
std::map<double, int> BarRows(const std::vector<Call>& calls, double x, double top, double depth = 30) {
  std::map<double, int> rows;
  for (const Sprite& sprite : Sprites(calls))
    if (sprite.x == x && sprite.y >= top + 4 && sprite.y <= top + depth) rows[sprite.y - top] += 1;
  return rows;
}

// Cardiology's 1250 points fill rows 11 to 24 of its 25; hovered, Pediatrics' 250 fill rows 14 to
// 28 of its 30. A bar stands 19 (bottom row) or 20 (top row) above its number's anchor.
TEST_F(SkillGrid, BarsFillFromTheBottomCap) {
  record().SkillGridExpMode = 1;
  record().SkillGridStamp = 100.0f;
  record().SkillHover[4] = 1;
  const std::vector<Call> calls = Frame(100.0);
  std::map<double, int> expected = {{25, 1}};
  for (int row = 4; row < 25; ++row) expected[row] = row >= 11 ? 2 : 1;
  EXPECT_EQ(BarRows(calls, 731, 566 - 19), expected);
  expected = {{30, 1}};
  for (int row = 4; row < 29; ++row) expected[row] = row >= 14 ? 2 : 1;
  EXPECT_EQ(BarRows(calls, 820, 566 - 19), expected);
  // Orthopedics' 30 points fill a row (the fill sprite stands on the last three); General
  // Surgery's -100 fill none, down to where Cardiology's bar begins.
  EXPECT_EQ(BarRows(calls, 908, 566 - 19).at(22), 2);
  EXPECT_EQ(BarRows(calls, 908, 566 - 19).at(21), 1);
  expected.clear();
  for (int row = 4; row <= 22; ++row) expected[row] = 1;
  EXPECT_EQ(BarRows(calls, 731, 544 - 20, 22), expected);
}

// A new record's stamp (9999) switches nothing before the clock passes 10000; the first frame more
// than a second after the stamp switches to the bars and raises "OnBLI", once.
TEST_F(SkillGrid, TheGridSwitchesToBarsOnceASecondAfterTheLook) {
  ASSERT_FLOAT_EQ(record().SkillGridStamp, 9999.0f);
  Frame(10000.0);
  EXPECT_EQ(record().SkillGridExpMode, 0u);
  Frame(10000.01);
  EXPECT_EQ(record().SkillGridExpMode, 1u);
  EXPECT_EQ(Looked(), 1);
  for (int frame = 0; frame < 5; ++frame) Frame(10001.0 + frame);
  EXPECT_EQ(Looked(), 1);
  record().SkillGridExpMode = 0;
  record().SkillGridStamp = 20.0f;
  Frame(21.0);
  EXPECT_EQ(record().SkillGridExpMode, 0u);
  Frame(21.01);
  EXPECT_EQ(record().SkillGridExpMode, 1u);
  EXPECT_EQ(Looked(), 2);
}

TEST_F(SkillGrid, FramesLeaveNoBlocksBehind) {
  SetNumbers({10, -2, 5, 11, 3, 0}, {10, 15, 16, 10, 16, 10});
  record().SkillHover[1] = 1;
  record().SkillGridStamp = 1.0e12f;  // numbers and bars in turn, no switch
  Frame(0.5);
  record().SkillGridExpMode = 1;
  Frame(1.0);
  const uint32_t blocks = LiveBlocks();
  for (int frame = 0; frame < 300; ++frame) {
    record().SkillGridExpMode = frame % 2;
    record().gameClock = 2.0 + frame * 0.02;
    record().hudHooks.DrawSkillGrid(game());
  }
  EXPECT_EQ(LiveBlocks(), blocks);
}

}  // namespace
}  // namespace gametest
