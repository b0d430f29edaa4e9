// The conversation's disposition meter through the HUD stage's hook of the game: the sector's
// steps frame by frame over the script's changes (the long way round across a level or a sign),
// the face and sector of each band, the level's pop, and the radius lines only beside a sector.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "build_paths.h"
#include "form.h"
#include "form_drawing.h"
#include "hud_icon_table.h"
#include "hud_pieces_fixture.h"
#include "tesk/game_slots.h"
#include "widget_children.h"
#include "widget_tree.h"

namespace gametest {
namespace {

namespace game = tesk::game;

constexpr double kSheet19 = 919, kSheet20 = 920;
constexpr double kFrameStep = 0.02;

// What a frame drew: the face (the first quad's icon, known by its sheet and its first texture
// coordinate), the sector's icon (known by the texture centre of its first slice) and slices, and
// the line strips of the radius lines.
struct MeterFrame {
  int32_t face = -1;
  int32_t sector = -1;
  size_t slices = 0;
  size_t lineStrips = 0;
  double lineColour[3] = {1, 1, 1};
};

class DispositionMeter : public HudPiecesTest {
 protected:
  void SetUp() override {
    HudPiecesTest::SetUp();
    if (HasFatalFailure()) return;
    StartGame(1024);
    if (HasFatalFailure()) return;
    MasterIcons({{u"PORTAL_FRAME", 130, 120, 502}});
    HudPanel({{u"PORTAL_FRAME", 130, 120, 602}}, 60);
    record().textures.portalBallsA = static_cast<uint32_t>(kSheet19);
    record().textures.portalBallsB = static_cast<uint32_t>(kSheet20);
    RecordNumbers();
  }

  void Initial(int32_t disposition) {
    ASSERT_EQ(CallScript(game::kSetInitialDisposition, {NumberCell(disposition)}), kRTSuccess);
    Frame();  // the level settles
  }
  void Change(int32_t disposition) {
    ASSERT_EQ(CallScript(game::kSetDisposition, {NumberCell(disposition)}), kRTSuccess);
  }
  std::vector<Call> Draw() {
    clock_ += kFrameStep;
    record().gameClock = clock_;
    return Calls([&] { record().hudHooks.DrawPortalWedges(game()); });
  }
  MeterFrame Frame() { return Read(Draw()); }
  // DispositionShown after each of the frames.
  std::vector<int32_t> Run(int frames) {
    std::vector<int32_t> shown;
    for (int i = 0; i < frames; ++i) {
      Frame();
      shown.push_back(record().DispositionShown);
    }
    return shown;
  }

  // The icon of the faces whose rectangle gives this first texture coordinate (upright: the left
  // edge and the top), or its texture centre.
  int32_t FaceAt(double sheet, double s, double t) const {
    for (int32_t index = 118; index <= 122; ++index) {
      const game::HudIconRecord& icon = game::kHudIconTable[index];
      if ((icon.sheet == 19 ? kSheet19 : kSheet20) != sheet) continue;
      if (std::abs(s - icon.x0 / 256.0) < 1e-6 && std::abs(t - (256 - icon.y0) / 256.0) < 1e-6) return index;
    }
    return -1;
  }
  int32_t SectorAt(double s, double t) const {
    for (int32_t index = 118; index <= 122; ++index) {
      const game::HudIconRecord& icon = game::kHudIconTable[index];
      const double w = icon.x1 - icon.x0, h = icon.y1 - icon.y0;
      if (std::abs(s - (icon.x0 + w / 2) / 256.0) < 1e-5 && std::abs(t - (256 - icon.y1 + h / 2) / 256.0) < 1e-5)
        return index;
    }
    return -1;
  }
  MeterFrame Read(const std::vector<Call>& calls) const {
    MeterFrame frame;
    double sheet = 0;
    uint32_t kind = 0;
    int corner = 0;
    double colour[3] = {1, 1, 1};
    for (const Call& call : calls) {
      if (call.name == "BindTexture") sheet = call.args.at(0);
      if (call.name == "SetColor") std::copy_n(call.args.begin(), 3, colour);
      if (call.name == "BeginPrimitive") {
        kind = static_cast<uint32_t>(call.args.at(0));
        corner = 0;
        if (kind == 0x106) {
          frame.lineStrips += 1;
          std::copy_n(colour, 3, frame.lineColour);
        }
      }
      if (call.name != "TexCoord") continue;
      if (kind == 0x101 && corner++ == 0 && frame.face < 0) frame.face = FaceAt(sheet, call.args.at(1), call.args.at(2));
      if (kind == 0x104 && corner++ % 3 == 0) {
        if (frame.slices++ == 0) frame.sector = SectorAt(call.args.at(1), call.args.at(2));
      }
    }
    return frame;
  }

  double clock_ = 10.0;
};

std::vector<int32_t> Span(int32_t from, int32_t to) {
  std::vector<int32_t> values;
  for (int32_t v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1) values.push_back(v);
  return values;
}
std::vector<int32_t> Joined(std::vector<int32_t> a, const std::vector<int32_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// From level 1 to 2 the sector runs on to the top and starts again from 0 (a full turn shows as
// 0 at once); back from 2 to 1 it runs down through the top, where it shows whole for a frame.
TEST_F(DispositionMeter, ALevelChangeRunsTheSectorRoundTheTop) {
  Initial(190);
  ASSERT_EQ(record().DispositionShown, 95);
  Change(210);
  const MeterFrame first = Frame();
  EXPECT_EQ(first.face, 119) << "the faces switch at once";
  EXPECT_EQ(first.sector, 118);
  EXPECT_EQ(record().ConversationPortal.PortalNumber, 2);
  EXPECT_EQ(record().ConversationPortal.NumberAnim, 1u) << "the level pops";
  ASSERT_FALSE(gNumbers.empty());
  EXPECT_EQ(gNumbers.back()[0], 2);
  const int32_t firstStep = record().DispositionShown;
  EXPECT_EQ(Joined({firstStep}, Run(16)), Joined(Span(96, 99), Joined(Span(0, 10), {10, 10})));
  Change(190);
  EXPECT_EQ(Run(17), Joined(Span(9, 1), Joined({100}, Joined(Span(99, 95), {95, 95}))));
}

// Within a level no wrap: 90 to 110 leaves level 0 for 1 the short way.
TEST_F(DispositionMeter, IntoOrOutOfLevelZeroTheSectorGoesTheShortWay) {
  Initial(90);
  Change(110);
  EXPECT_EQ(Run(11), Joined(Span(46, 55), {55}));
  EXPECT_EQ(record().ConversationPortal.PortalNumber, 1);
  EXPECT_EQ(gNumbers.back()[0], 1);
}

// Across 0 the sector runs round the top once, backwards below 0 and forwards above, and then
// goes on the short way.
TEST_F(DispositionMeter, ASignChangeRunsRoundTheTopOnce) {
  Initial(10);
  Change(-10);
  const MeterFrame first = Frame();
  EXPECT_EQ(first.face, 121);
  EXPECT_EQ(first.sector, 120);
  const int32_t firstStep = record().DispositionShown;
  EXPECT_EQ(Joined({firstStep}, Run(11)), Joined(Span(4, 1), Joined({100}, Joined(Span(99, 95), {95, 95}))));
  Change(10);
  EXPECT_EQ(Run(12), Joined(Span(96, 99), Joined(Span(0, 5), {5, 5})));
}

// One step a frame at most: a second frame at the same clock does not step.
TEST_F(DispositionMeter, OneStepAFrameAtMost) {
  Initial(0);
  Change(100);
  Frame();
  const int32_t shown = record().DispositionShown;
  record().hudHooks.DrawPortalWedges(game());
  EXPECT_EQ(record().DispositionShown, shown);
}

TEST_F(DispositionMeter, EachBandShowsItsFaceAndSector) {
  struct Row {
    int32_t disposition, face, sector;
  } rows[] = {{-301, 122, -1}, {-300, 122, 121}, {-201, 122, 121}, {-200, 121, 120}, {-2, 121, 120},
              {-1, 120, 119},  {199, 120, 119},  {200, 119, 118},  {299, 119, 118},  {300, 118, -1}};
  for (const Row& row : rows) {
    Initial(row.disposition);
    record().DispositionShown = 50;  // a sector to see
    const MeterFrame frame = Frame();
    EXPECT_EQ(frame.face, row.face) << row.disposition;
    EXPECT_EQ(frame.sector, row.sector) << row.disposition;
    EXPECT_EQ(frame.lineStrips, row.sector < 0 ? 0u : 4u) << row.disposition << ": two lines two pixels thick";
  }
}

// The lines are green after a rise and red after a fall; an empty sector draws none.
TEST_F(DispositionMeter, TheLinesShowTheTrendBesideASector) {
  Initial(20);
  Change(40);
  MeterFrame frame = Frame();
  EXPECT_EQ(frame.lineStrips, 4u);
  EXPECT_EQ(std::vector<double>(frame.lineColour, frame.lineColour + 3), (std::vector<double>{0, 1, 0}));
  Change(30);
  frame = Frame();
  EXPECT_EQ(std::vector<double>(frame.lineColour, frame.lineColour + 3), (std::vector<double>{1, 0, 0}));
  Initial(0);
  frame = Frame();
  EXPECT_EQ(frame.slices, 0u);
  EXPECT_EQ(frame.lineStrips, 0u);
}

// A disposition above 399 (only the initial setter takes one) sizes the sector as 399 does; its
// level (4) differs from 3, so the sector goes the long way there.
TEST_F(DispositionMeter, AboveTheLargestTheSectorTakesTheLargestsSize) {
  Initial(380);
  ASSERT_EQ(record().DispositionShown, 80);
  ASSERT_EQ(CallScript(game::kSetInitialDisposition, {NumberCell(450)}), kRTSuccess);
  EXPECT_EQ(record().DispositionShown, 80) << "the setter leaves the sector";
  const std::vector<int32_t> shown = Run(90);
  EXPECT_EQ(std::vector<int32_t>(shown.begin(), shown.begin() + 3), (std::vector<int32_t>{79, 78, 77}));
  EXPECT_EQ(shown[79], 100);
  EXPECT_EQ(shown[80], 99);
  EXPECT_EQ(shown.back(), 99);
}

// The talk menu's buttons stand either side of the face at both widths: the conversation form
// where the frame places it (3 left of the middle, 91 above the foot) and the face where the meter
// draws it.
TEST_F(DispositionMeter, TheTalkMenusButtonsKeepClearOfTheFace) {
  namespace gui = tesk::game::gui;
  for (const auto& [width, file] : {std::pair{1024, "hud_convo_1024.json"}, std::pair{800, "hud_convo_800.json"}}) {
    const int height = width * 3 / 4;
    record().screenWidth = static_cast<uint32_t>(width);
    record().screenHeight = static_cast<uint32_t>(height);
    Initial(20);
    const std::vector<Sprite> faces = SpritesOf(Draw(), kSheet20);
    ASSERT_FALSE(faces.empty()) << file;
    const Sprite& face = faces.front();
    gui::TeskForm* form = FormFromFile(tesk::BuildPath(GAME_FORMS_DIR) / file);
    ASSERT_NE(form, nullptr) << file;
    game::PlaceBottomForm(record(), form);
    const gui::TeskIWidget* panel = form->FindWidgetByName(u"MAIN_PANEL");
    ASSERT_NE(panel, nullptr) << file;
    size_t buttons = 0;
    for (const gui::TeskIWidget* child : gui::ChildrenOf(*panel)->Items()) {
      const std::u16string name = child->GetName();
      if (name.size() < 4 || name.compare(name.size() - 4, 4, u"_BUT") != 0) continue;
      ++buttons;
      EXPECT_FALSE(Covers(face, *child))
          << file << ": a button at (" << child->AbsoluteX() << ", " << child->AbsoluteY() << ") under the face";
    }
    EXPECT_EQ(buttons, 14u) << file << ": thirteen gambits and the exit";
    gui::DestroyWidgetTree(form);
  }
}

TEST_F(DispositionMeter, FramesLeaveNoBlocksBehind) {
  Initial(190);
  Change(210);
  Frame();
  const uint32_t blocks = LiveBlocks();
  for (int frame = 0; frame < 300; ++frame) {
    if (frame % 60 == 0) Change(frame % 120 ? 190 : 210);
    clock_ += kFrameStep;
    record().gameClock = clock_;
    record().hudHooks.DrawPortalWedges(game());
  }
  EXPECT_EQ(LiveBlocks(), blocks);
}

}  // namespace
}  // namespace gametest
