// The bed map's boxes by bed state on both layouts, their flashing, and the click that sends the
// selected actor to a bed, with the beds as scene nodes bound to script objects of a small class.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bed_lookup.h"
#include "bed_map.h"
#include "build_paths.h"
#include "form_drawing.h"
#include "gui_skin.h"
#include "hud_fixture.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/list.h"
#include "skin_resources.h"
#include "widget.h"
#include "widget_tree.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

// The script class each bed, patient and game object is made of: the map reads the bed flags, the
// user attribute and the patient's problem and severity, and GoBed appends its bed's name to
// heard; the empty Switchboard state gives objects a context for events.
constexpr char kWardSource[] = R"(Ward is Thing;

attributes
{
  user is Ward;
  disabled is bool;
  bDying is bool;
  bVisuallyDying is bool;
  inUse is bool;
  bFlicker is bool;
  lastFlashTime is real;
  bUserAbandoned is bool;
  bPlayerMO is bool;
  bDiagnosed is bool;
  bIsDead is bool;
  problem is number;
  problem_severity is number;
  bGameMiniBedMapDisabled is bool;
  heard is string;
}

event GoBed(bed is Ward)
{
  heard = heard + "GoBed " + bed.name + ";";
}

state Switchboard
{
}
)";

using Rgb = std::array<double, 3>;
// Colours are compared as doubles within 1e-6, so 182 / 255 can be written as a fraction.
constexpr Rgb kWhite = {1, 1, 1};
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kGrey = {0.6, 0.6, 0.6};

// A solid box (a quad batch) or a one-pixel line (a line strip) with the colour set before it.
struct Box {
  // x and y are the first vertex; w and h run to the third, the opposite corner.
  double x, y, w, h;
  Rgb colour;
};
struct Line {
  double x0, y0, x1, y1;
  Rgb colour;
};
struct Drawn {
  std::vector<Box> boxes;
  std::vector<Line> lines;
};

// Tracks the colour of the last SetColor (white before any) and collects the x and y of each
// vertex between BeginPrimitive and EndPrimitive; four points make a box, two a line, and any
// other count is dropped. For corners (100, 50) and (110, 68) the box is 10 × 18.
Drawn Parse(const std::vector<Call>& calls) {
  Drawn drawn;
  Rgb colour = kWhite;
  std::vector<std::array<double, 2>> points;
  for (const Call& call : calls) {
    if (call.name == "SetColor") colour = {call.args.at(0), call.args.at(1), call.args.at(2)};
    if (call.name == "BeginPrimitive") points.clear();
    if (call.name == "Vertex3" || call.name == "VertexVector") points.push_back({call.args.at(0), call.args.at(1)});
    if (call.name != "EndPrimitive") continue;
    if (points.size() == 4)
      drawn.boxes.push_back({points[0][0], points[0][1], points[2][0] - points[0][0], points[2][1] - points[0][1],
                             colour});
    if (points.size() == 2) drawn.lines.push_back({points[0][0], points[0][1], points[1][0], points[1][1], colour});
  }
  return drawn;
}

void ExpectColour(const Rgb& actual, const Rgb& expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << what << " channel " << i;
}

// What a bed prop's scene node needs.
constexpr std::string_view kNodeComponents[] = {"RTEditable", "RTRenderable", "RTSceneNode", "RTTeskSceneNode"};

class BedMap : public HudTest {
 protected:
  // Beds are scene nodes with script objects, so the components such a node needs are installed on
  // top of the HUD's.
  void InstallMore(tesk::testing::CoreHost& host) override {
    HudTest::InstallMore(host);
    for (std::string_view name : kNodeComponents)
      host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
  }
  std::vector<ResourceItem> Resources() const override { return SkinResources(); }
  std::vector<std::u16string> Fonts() const override { return SkinFonts(); }
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override { return {{"Ward", kWardSource}}; }

  // Creates the bed list, then one bed per entry of kBedMapBeds in order, so list position and map
  // row agree, and starts on skin variant 0, the 1024 table.
  void SetUp() override {
    HudTest::SetUp();
    // HudTest's set-up may already have failed; the rest would only pile up errors on top.
    if (HasFatalFailure()) return;
    record().vm = vm();
    kivo::ListCreate(&record().environment.lists.beds);
    game_ = Object(u"game");
    record().gameObject = game_;
    for (const char16_t* name : game::kBedMapBeds) beds_.push_back(Bed(name));
    Skin(0);
  }
  void TearDown() override {
    // The list is destroyed before the nodes it points at are released with nodes_.
    kivo::ListDestroy(record().environment.lists.beds);
    record().environment.lists.beds = nullptr;
    nodes_.clear();
    HudTest::TearDown();
  }

  // Variant 0 is the 1024 table, 1 the 800 table, and 2 the 640 layout, which has no map.
  void Skin(int8_t variant) { ASSERT_EQ(gui::LoadGuiSkin(variant), kRTSuccess) << host_.ErrorLog(); }
  scripting::Symbol Object(const char16_t* name) {
    const scripting::Symbol object = NewObjectOf(u"Ward");
    SetText(object, u"name", name);
    SetText(object, u"heard", u"");
    return object;
  }
  // A bed prop: a scene node of the name, in the bed list, bound to a new object of the name.
  scripting::Symbol Bed(const char16_t* nodeName) {
    // A deque keeps earlier InstanceRefs in place as more are added, so nodes_.front() stays valid
    // for the whole test.
    kivo::InstanceRef& node = nodes_.emplace_back();
    EXPECT_TRUE(core().CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, node.out(), 0, 0));
    EXPECT_TRUE(core().SetInstanceName(nullptr, node.get(), nodeName));
    const scripting::Symbol object = Object(nodeName);
    EXPECT_TRUE(kivo::tesk_scene_node::SetScriptObject(node.get(), object));
    kivo::ListAppend(record().environment.lists.beds, node.get());
    return object;
  }
  // A patient in the bed, diagnosed with problem 0 at the severity (-1: not diagnosed).
  scripting::Symbol Patient(scripting::Symbol bed, int32_t severity) {
    const scripting::Symbol patient = Object(u"patient");
    // A severity of -1 clears bDiagnosed, so the map shows no problem colour.
    SetFlag(patient, u"bDiagnosed", severity >= 0);
    SetNumber(patient, u"problem", 0);
    SetNumber(patient, u"problem_severity", severity);
    Cell cell{};
    cell.type = varno::kFirstClassType;
    cell.value.pointer = patient;
    // The patient is written to the bed's user attribute as a first-class object cell.
    EXPECT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), bed, u"user", scripting::kWholeAttribute, &cell));
    return patient;
  }
  void SetFlag(scripting::Symbol object, const char16_t* name, bool flag) {
    Cell cell{};
    cell.type = varno::kTypeBool;
    cell.value.number = flag;
    ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &cell));
  }
  void SetReal(scripting::Symbol object, const char16_t* name, float real) {
    const Cell cell = RealCell(real);
    ASSERT_TRUE(scripting::SymbolWriteAttribute(varno(), vm(), object, name, scripting::kWholeAttribute, &cell));
  }
  float Real(scripting::Symbol object, const char16_t* name) {
    Cell cell{};
    EXPECT_TRUE(scripting::SymbolReadAttribute(varno(), vm(), object, name, scripting::kWholeAttribute,
                                               varno::kTypeReal, &cell));
    return cell.value.real;
  }
  std::string Heard(scripting::Symbol object) {
    Cell cell{};
    // Returns empty when the attribute cannot be read or has no text.
    if (!scripting::SymbolReadAttribute(varno(), vm(), object, u"heard", scripting::kWholeAttribute,
                                        varno::kTypeString, &cell) ||
        !cell.value.text)
      return {};
    std::string text;
    // Narrows each UTF-16 unit to one char, which suits only the ASCII texts these tests write;
    // the read text is then freed with the core's array free.
    for (const char16_t* p = cell.value.text; *p; ++p) text += static_cast<char>(*p);
    core().ArrayFree(nullptr, cell.value.text);
    return text;
  }
  // Records the draw calls made while the map is drawn at (x, y) and parses them; the expected
  // result lets a test check a partial map.
  Drawn Map(int32_t x, int32_t y, RTSuccess expected = kRTSuccess) {
    RTSuccess result = kRTFailure;
    const Drawn drawn = Parse(Calls([&] { result = game::DrawBedMap(game(), x, y); }));
    EXPECT_EQ(result, expected);
    return drawn;
  }
  RTSuccess Click(uint32_t x, uint32_t y, uint32_t fromPatientMenu = 1) {
    // The map sits at (kMapX, kMapY), so tests give clicks as offsets from it; by default the
    // click comes from the patient menu.
    return game::MiniBedMapClick(game(), kMapX, kMapY, x, y, fromPatientMenu);
  }
  // An object with a context of its own, where the events raised on it run.
  scripting::Symbol Actor(scripting::Symbol object) {
    SetText(object, u"heard", u"");
    // A context of its own, so GoBed raised on the actor queues there until HeardBy runs it.
    EXPECT_TRUE(scripting::VarnoVMSetNewContext(varno(), vm(), object, u"Switchboard", 0));
    return object;
  }
  // The events the actor's queue held, after one pass of the scheduler over it.
  std::string HeardBy(scripting::Symbol actor) {
    RunOnePass(actor);
    return Heard(actor);
  }

  static constexpr uint32_t kMapX = 300;
  static constexpr uint32_t kMapY = 200;
  scripting::Symbol game_ = nullptr;
  std::vector<scripting::Symbol> beds_;
  std::deque<kivo::InstanceRef> nodes_;
};

TEST_F(BedMap, EveryBedOfBothTablesHasItsBoxInRowOrder) {
  struct Layout {
    int8_t variant;
    std::vector<std::array<double, 4>> rows;  // x, y, w, h of rows 0, 2, 8 and 12
  } layouts[] = {{0, {{9, 12, 10, 18}, {72, 10, 10, 18}, {5, 48, 18, 10}, {84, 73, 18, 10}}},
                 {1, {{7, 10, 8, 14}, {55, 5, 8, 14}, {3, 36, 14, 8}, {65, 55, 14, 8}}}};
  for (const Layout& layout : layouts) {
    Skin(layout.variant);
    const Drawn drawn = Map(100, 50);
    // A free bed draws a frame and a fill and no cross.
    ASSERT_EQ(drawn.boxes.size(), 26u) << "a frame and a fill for each of the 13 free beds";
    const size_t rows[] = {0, 2, 8, 12};
    for (size_t k = 0; k < 4; ++k) {
      // Row k's frame is box 2k and its fill box 2k + 1.
      const Box& frame = drawn.boxes[2 * rows[k]];
      const Box& fill = drawn.boxes[2 * rows[k] + 1];
      const auto& [x, y, w, h] = layout.rows[k];
      EXPECT_EQ(std::vector<double>({frame.x, frame.y, frame.w, frame.h}), std::vector<double>({100 + x, 50 + y, w, h}))
          << "variant " << int{layout.variant} << " row " << rows[k];
      EXPECT_EQ(std::vector<double>({fill.x, fill.y, fill.w, fill.h}),
                std::vector<double>({101 + x, 51 + y, w - 2, h - 2}));
    }
    EXPECT_TRUE(drawn.lines.empty());
  }
}

TEST_F(BedMap, EachCaseOfTheTableGivesItsFrameFillAndCross) {
  // The colour of severity 7, as the cases below expect it.
  const Rgb severity7 = {1, 182.0 / 255, 0};
  struct Case {
    const char* what;
    std::function<void(scripting::Symbol bed)> set;
    Rgb frame;
    Rgb fill;
    std::optional<Rgb> cross;
  } cases[] = {
      {"a free bed", [](scripting::Symbol) {}, kWhite, kGrey, std::nullopt},
      {"a free bed in use", [this](scripting::Symbol bed) { SetFlag(bed, u"inUse", true); }, kBlack, kGrey,
       std::nullopt},
      {"a disabled bed, whatever its patient",
       [this](scripting::Symbol bed) {
         SetFlag(bed, u"disabled", true);
         SetFlag(Patient(bed, 7), u"bIsDead", true);
       },
       kWhite, kBlack, kWhite},
      {"a dead patient's",
       [this](scripting::Symbol bed) {
         SetFlag(bed, u"inUse", false);
         SetFlag(Patient(bed, 7), u"bIsDead", true);
       },
       kBlack, kGrey, kBlack},
      {"severity 7", [this](scripting::Symbol bed) { Patient(bed, 7); }, kWhite, severity7, std::nullopt},
      {"severity 7 in use",
       [this](scripting::Symbol bed) {
         Patient(bed, 7);
         SetFlag(bed, u"inUse", true);
       },
       kBlack, severity7, std::nullopt},
      {"severity 10", [this](scripting::Symbol bed) { Patient(bed, 10); }, kWhite, {1, 0, 0}, std::nullopt},
      {"under the player's pointer on the bar",
       [this](scripting::Symbol bed) {
         Patient(bed, 7);
         SetFlag(bed, u"bPlayerMO", true);
       },
       kWhite, kWhite, std::nullopt},
      {"a patient not diagnosed", [this](scripting::Symbol bed) { Patient(bed, -1); }, kWhite, kGrey,
       std::nullopt},
      {"a dying, visually dying patient not diagnosed, no flicker",
       [this](scripting::Symbol bed) {
         Patient(bed, -1);
         SetFlag(bed, u"bDying", true);
         SetFlag(bed, u"bVisuallyDying", true);
       },
       kWhite, kGrey, std::nullopt},
      {"dying but not visually: a known problem shows",
       [this](scripting::Symbol bed) {
         Patient(bed, 7);
         SetFlag(bed, u"bDying", true);
       },
       kWhite, severity7, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh bed object for each case, bound to the first node in place of the fixture's, so no
    // flag or patient carries over from the case before.
    const scripting::Symbol bed = Object(u"bed_t1_01");
    ASSERT_TRUE(kivo::tesk_scene_node::SetScriptObject(nodes_.front().get(), bed));
    c.set(bed);
    const Drawn drawn = Map(0, 0);
    ASSERT_GE(drawn.boxes.size(), 2u) << c.what;
    ExpectColour(drawn.boxes[0].colour, c.frame, std::string(c.what) + ": frame");
    ExpectColour(drawn.boxes[1].colour, c.fill, std::string(c.what) + ": fill");
    // Drawing goes on to the other beds after the case's bed, so box 2 is row 1's frame at x 45.
    EXPECT_EQ(drawn.boxes[2].x, 45) << c.what << ": the next box is row 1's";
    if (!c.cross) {
      EXPECT_TRUE(drawn.lines.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(drawn.lines.size(), 2u) << c.what;
    // Row 0 is (9, 12) 10 x 18: the cross joins the inner corners.
    const Line& down = drawn.lines[0];
    const Line& up = drawn.lines[1];
    // The fill of row 0 is (10, 13) 8 × 16, so one stroke runs from (10, 13) to (18, 29) and the
    // other from (18, 13) to (10, 29).
    EXPECT_EQ(std::vector<double>({down.x0, down.y0, down.x1, down.y1}), std::vector<double>({10, 13, 18, 29}));
    EXPECT_EQ(std::vector<double>({up.x0, up.y0, up.x1, up.y1}), std::vector<double>({18, 13, 10, 29}));
    for (const Line& line : drawn.lines) ExpectColour(line.colour, *c.cross, std::string(c.what) + ": cross");
  }
}

// Half a game minute is one second of the game clock; the flash fill shows from a quarter game
// minute after the stamp.
TEST_F(BedMap, AFlickeringBedAlternatesAndRenewsItsStampEveryHalfGameMinute) {
  const scripting::Symbol bed = beds_[0];
  SetFlag(bed, u"bDying", true);
  SetFlag(bed, u"bVisuallyDying", true);
  SetFlag(bed, u"bFlicker", true);
  Patient(bed, -1);
  // The steps below fit half the game clock measured against the stamp: at 20.4, 10.2 is 0.2 past
  // 10.0, grey; at 20.6, 0.3 past, struck; at 21.2, 0.6 past, the stamp renews to 10.6 and the box
  // is struck.
  SetReal(bed, u"lastFlashTime", 10.0f);
  struct Step {
    double clock;
    bool struck;  // black with a white cross, else grey
    float stamp;
  } steps[] = {{20.4, false, 10.0f}, {20.6, true, 10.0f}, {21.2, true, 10.6f}, {21.4, false, 10.6f},
               {21.8, true, 10.6f}, {22.4, true, 11.2f}};
  for (const Step& step : steps) {
    record().gameClock = step.clock;
    const Drawn drawn = Map(0, 0);
    ExpectColour(drawn.boxes[1].colour, step.struck ? kBlack : kGrey, "clock " + std::to_string(step.clock));
    EXPECT_EQ(drawn.lines.size(), step.struck ? 2u : 0u) << step.clock;
    EXPECT_FLOAT_EQ(Real(bed, u"lastFlashTime"), step.stamp) << step.clock;
  }
  // A known problem flashes black with a cross while dying, grey when abandoned, else its colour.
  Patient(bed, 10);
  SetReal(bed, u"lastFlashTime", 0.0f);
  // Diagnosed with severity 10 and a stamp of 0, the bed is long past its stamp and shows struck.
  EXPECT_EQ(Map(0, 0).lines.size(), 2u);
  SetFlag(bed, u"bVisuallyDying", false);
  SetFlag(bed, u"bUserAbandoned", true);
  SetReal(bed, u"lastFlashTime", 0.0f);
  ExpectColour(Map(0, 0).boxes[1].colour, kGrey, "abandoned");
  // Without the flicker the stamp stays.
  SetFlag(bed, u"bFlicker", false);
  SetReal(bed, u"lastFlashTime", 0.0f);
  ExpectColour(Map(0, 0).boxes[1].colour, {1, 0, 0}, "no flicker");
  // Without flicker the fill is severity 10's red and the stamp is not renewed.
  EXPECT_EQ(Real(bed, u"lastFlashTime"), 0.0f);
}

TEST_F(BedMap, TheBedListBoundsTheRowsAndAMissingBedEndsTheMap) {
  kivo::List* beds = record().environment.lists.beds;
  while (beds->count > 5) kivo::ListRemoveLink(beds, beds->last);
  // Only the beds still in the list are drawn: five rows, ten boxes.
  EXPECT_EQ(Map(0, 0).boxes.size(), 10u) << "rows 0 to 4";
  // Row 3's bed is gone: rows 0 to 2 are drawn, and the map says so.
  kivo::ListRemoveLink(beds, beds->first->next->next->next);
  EXPECT_EQ(Map(0, 0, kRTFailure).boxes.size(), 6u);
  // A bed without a script object is skipped.
  ASSERT_TRUE(kivo::tesk_scene_node::SetScriptObject(nodes_.front().get(), nullptr));
  // Row 0's node now has no script object, so only rows 1 and 2 are drawn, and the failure from
  // row 3 remains.
  EXPECT_EQ(Map(0, 0, kRTFailure).boxes.size(), 4u);
}

TEST_F(BedMap, The640LayoutHasNoMap) {
  Skin(2);
  EXPECT_TRUE(Map(0, 0).boxes.empty());
  EXPECT_EQ(Click(kMapX + 9, kMapY + 12), kRTFailure);
}

// The rectangles the minimap was drawn into.
std::vector<std::array<float, 4>> gMiniMaps;
// Stands in for the HUD's minimap hook and records where each minimap was asked to appear.
RTSuccess RecordMiniMap(RTInstance, float x, float y, float width, float height) {
  gMiniMaps.push_back({x, y, width, height});
  return kRTSuccess;
}

TEST_F(BedMap, TheHudShowsTheMapAtItsControlOrTheMinimapWhileItIsShown) {
  for (const char* file : {"hud_panel_1024.json", "hud_panel_800.json"}) {
    gui::TeskForm* hud = FormFromFile(tesk::BuildPath(GAME_FORMS_DIR) / file);
    // Both panel files are loaded in turn, the 1024 one with skin 0 and the 800 one with skin 1.
    ASSERT_NE(hud, nullptr);
    record().forms.hud = hud;
    const gui::TeskIWidget* rooms = game::FormWidget(hud, u"BEDMAP_ROOMS");
    ASSERT_NE(rooms, nullptr);
    const bool large = std::string(file) == "hud_panel_1024.json";
    Skin(large ? 0 : 1);
    // 104 × 83 covers row 12's box at (84, 73) 18 × 10 on the 1024 table, and 83 × 64 covers (65,
    // 55) 14 × 8 on the 800 table.
    EXPECT_GE(rooms->GetWidth(), large ? 104 : 83) << file << " holds the boxes";
    EXPECT_GE(rooms->GetHeight(), large ? 83 : 64) << file;
    record().miniMapMode = 0;
    const Drawn drawn = Parse(Calls([&] { game::DrawBedMapRooms(game()); }));
    ASSERT_EQ(drawn.boxes.size(), 26u) << file;
    // Boxes are placed from the rooms control's absolute position, offset by row 0's place in the
    // table.
    EXPECT_EQ(drawn.boxes[0].x, rooms->AbsoluteX() + (large ? 9 : 7)) << file;
    EXPECT_EQ(drawn.boxes[0].y, rooms->AbsoluteY() + (large ? 12 : 10)) << file;
    // Every box lies on the map's plate, under its title strip, and within the panel's gold band.
    const gui::TeskIWidget* panel = game::FormWidget(hud, u"MAIN_PANEL");
    const gui::TeskIWidget* plate = game::FormWidget(hud, u"BED_MAP");
    const gui::TeskIWidget* title = game::FormWidget(hud, u"MAPS_LBL");
    ASSERT_TRUE(panel && plate && title) << file;
    const int band = large ? 4 : 3;
    for (const Box& box : drawn.boxes) {
      EXPECT_GE(box.x, panel->AbsoluteX() + band) << file;
      EXPECT_LE(box.x + box.w, panel->AbsoluteX() + panel->GetWidth() - band) << file;
      EXPECT_GE(box.y, panel->AbsoluteY() + band) << file;
      EXPECT_LE(box.y + box.h, panel->AbsoluteY() + panel->GetHeight() - band) << file << ": above the panel's foot";
      EXPECT_GT(box.x, plate->AbsoluteX()) << file;
      EXPECT_LT(box.x + box.w, plate->AbsoluteX() + plate->GetWidth()) << file;
      EXPECT_GE(box.y, title->AbsoluteY() + title->GetHeight()) << file << ": below the title strip";
      EXPECT_LT(box.y + box.h, plate->AbsoluteY() + plate->GetHeight()) << file;
    }
    // In minimap mode the rooms control draws no beds and calls the hook with its own place and
    // size instead.
    record().miniMapMode = 1;
    record().hudHooks.DrawMiniMap = RecordMiniMap;
    gMiniMaps.clear();
    EXPECT_TRUE(Parse(Calls([&] { game::DrawBedMapRooms(game()); })).boxes.empty()) << file;
    const std::vector<std::array<float, 4>> shown = {
        {static_cast<float>(rooms->AbsoluteX()), static_cast<float>(rooms->AbsoluteY()),
         static_cast<float>(rooms->GetWidth()), static_cast<float>(rooms->GetHeight())}};
    EXPECT_EQ(gMiniMaps, shown) << file << ": the minimap at the control's place and size";
    // DrawBedMap, the patient menu's map, still draws every bed while the minimap is shown.
    EXPECT_EQ(Map(0, 0).boxes.size(), 26u) << "the patient menu still shows the beds";
    // The record stops pointing at the form before the form is destroyed.
    record().forms.hud = nullptr;
    gui::DestroyWidgetTree(hud);
  }
  gui::TeskForm* menu = FormFromFile(tesk::BuildPath(GAME_FORMS_DIR) / "mm_patient.json");
  ASSERT_NE(menu, nullptr);
  const gui::TeskIWidget* underlay = game::FormWidget(menu, u"PM_BEDMAP_UNDERLAY");
  ASSERT_NE(underlay, nullptr);
  // The patient menu's underlay must hold the larger 1024 table.
  EXPECT_GE(underlay->GetWidth(), 104);
  EXPECT_GE(underlay->GetHeight(), 83);
  gui::DestroyWidgetTree(menu);
}

TEST_F(BedMap, FindBedByNameComparesTheBedPartOfTheNodeName) {
  // A fresh list with only the three beds made here.
  kivo::ListDestroy(record().environment.lists.beds);
  kivo::ListCreate(&record().environment.lists.beds);
  const scripting::Symbol suffixed = Bed(u"BED_T1_01_left");
  const scripting::Symbol mainExam = Bed(u"bed_mea_01x");
  const scripting::Symbol shortName = Bed(u"bed_e1");
  struct Case {
    const char16_t* name;
    scripting::Symbol bed;  // null: not found
  } cases[] = {{u"bed_t1_01", suffixed}, {u"bed_mea_01", mainExam}, {u"bed_e1", shortName},
               {u"bed_mea_0", nullptr},  {u"bed_t1_0", nullptr},    {u"bed_e1_01", nullptr}};
  for (const Case& c : cases) {
    game::ScriptObject found = nullptr;
    EXPECT_EQ(game::FindBedByName(record(), c.name, &found), c.bed != nullptr);
    EXPECT_EQ(found, c.bed);
  }
}

TEST_F(BedMap, AClickOnABoxSendsTheSelectedActorToItsBed) {
  const scripting::Symbol patient = Actor(Object(u"patient"));
  SetNumber(patient, u"problem", 3);
  record().selectedActor = patient;
  // The bed the click sent the patient to ("" for none); one event runs a pass.
  auto sent = [&](uint32_t dx, uint32_t dy) {
    EXPECT_EQ(Click(kMapX + dx, kMapY + dy), kRTSuccess) << dx << ", " << dy;
    const std::string heard = HeardBy(patient);
    SetText(patient, u"heard", u"");
    return heard;
  };
  // Row 0 (9, 12) 10 x 18 and row 2 (72, 10) 10 x 18 of the 1024 table.
  EXPECT_EQ(sent(9 + 10, 12 + 18), "GoBed bed_t1_01;") << "the right and bottom edges hit";
  EXPECT_EQ(Click(kMapX + 8, kMapY + 12), kRTFailure) << "left of the box";
  EXPECT_EQ(sent(72, 10), "GoBed bed_e2_03;");
  // Where the record's boxes overlap, the lower row wins.
  record().bedMapRects[0][6] = {70, 10, 10, 18};
  // (80, 20) lies in both rectangles and goes to row 2's bed; (70, 20) lies only in row 6's.
  EXPECT_EQ(sent(80, 20), "GoBed bed_e2_03;");
  EXPECT_EQ(sent(70, 20), "GoBed bed_meb_01;");
  // The 800 table: row 8 (3, 36) 14 x 8.
  Skin(1);
  // On the 800 table row 8 spans 3 to 17 and 36 to 44, so the corner (17, 44) hits bed_e1_01.
  EXPECT_EQ(sent(17, 44), "GoBed bed_e1_01;");
}

TEST_F(BedMap, RefusedClicksRaiseNothing) {
  const scripting::Symbol patient = Actor(Object(u"patient"));
  // A probe with problem -1 stands for a staff member, whom the map does not send.
  const scripting::Symbol staff = Actor(NewProbe());
  SetNumber(staff, u"problem", -1);
  const uint32_t x = kMapX + 10, y = kMapY + 20;  // on row 0's bed
  struct Case {
    const char* what;
    std::function<void()> set;
    uint32_t fromPatientMenu;
    RTSuccess result;
  } cases[] = {
      {"no selected actor", [this]() { record().selectedActor = nullptr; }, 1, kRTFailure},
      {"a staff member without a problem", [&]() { record().selectedActor = staff; }, 1, kRTFailure},
      {"a disabled bed", [this]() { SetFlag(beds_[0], u"disabled", true); }, 1, kRTFailure},
      {"a bed prop without a script object",
       [this]() { kivo::tesk_scene_node::SetScriptObject(nodes_.front().get(), nullptr); }, 1, kRTFailure},
      {"the HUD's map disabled", [this]() { SetFlag(game_, u"bGameMiniBedMapDisabled", true); }, 0,
       kRTFailure},
      {"the patient menu's map while the HUD's is disabled",
       [this]() { SetFlag(game_, u"bGameMiniBedMapDisabled", true); }, 1, kRTSuccess},
      {"a bed not in the list", [this]() { kivo::ListRemoveLink(record().environment.lists.beds,
                                                                     record().environment.lists.beds->first); },
       1, kRTFailure},
  };
  for (const Case& c : cases) {
    // Each case starts from a selectable patient, an enabled bed and an enabled HUD map before its
    // own change is applied.
    record().selectedActor = patient;
    SetFlag(beds_[0], u"disabled", false);
    SetFlag(game_, u"bGameMiniBedMapDisabled", false);
    c.set();
    EXPECT_EQ(Click(x, y, c.fromPatientMenu), c.result) << c.what;
    // Both actors are run, so a GoBed sent to the wrong one is also caught.
    const std::string heard = HeardBy(patient) + HeardBy(staff);
    EXPECT_EQ(heard, c.result ? "GoBed bed_t1_01;" : "") << c.what;
    SetText(patient, u"heard", u"");
    // The first node's script object is restored, and, when the last case took it out of the list,
    // the node is put back at the front so row 0 is its bed again.
    ASSERT_TRUE(kivo::tesk_scene_node::SetScriptObject(nodes_.front().get(), beds_[0]));
    if (record().environment.lists.beds->count < game::kBedMapRows)
      kivo::ListPrepend(record().environment.lists.beds, nodes_.front().get());
  }
}

}  // namespace
}  // namespace gametest
