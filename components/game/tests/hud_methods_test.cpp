// The game's HUD methods through its slots, over small forms of the test: the overlays the actor
// component draws (gambit icon, head shot, gossip) as the recording rasterizer and the recording
// font see them, the minimap's map toggle, level and flash, and the HUD and title switches.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "form.h"
#include "hud_fixture.h"
#include "notice_forms.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

constexpr uint32_t kGambitTexture = 100;  // gambit icon n: texture 100 + n, 30 + n wide, 20 high
constexpr uint32_t kFrameTexture = 201, kHeadTemplateTexture = 202, kHighlightTexture = 203;
constexpr uint32_t kMapsTexture = 301, kBedsTexture = 302;

gui::TeskIcon* Textured(const char16_t* name, uint32_t texture, int32_t width, int32_t height) {
  auto* icon = Control<gui::TeskIcon>(name, width, height);
  icon->SetTextureId(texture);
  return icon;
}

// The minimap's panel, its controls in the order the HUD form's description lists them.
constexpr const char16_t* kMiniMapControls[] = {u"FLOOR_TOGGLE",   u"1_ICON",   u"2_ICON",       u"A_ICON",
                                                u"1_LBL",          u"2_LBL",    u"A_LBL",        u"BED_MAP",
                                                u"MAPS_LBL",       u"BEDS_LBL", u"BEDMAP_ROOMS", u"MOUSEOVER_REGION",
                                                u"SPECIALS_BUTTON"};

gui::TeskIWidget* MiniMapControl(const std::u16string& name) {
  if (name.ends_with(u"_LBL")) return Control<gui::TeskLabel>(name.c_str());
  if (name == u"BEDMAP_ROOMS" || name == u"MOUSEOVER_REGION") return Control<gui::TeskPanel>(name.c_str());
  return Control<gui::TeskIcon>(name.c_str());
}

class HudMethods : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    if (HasFatalFailure()) return;
    record().vm = vm();
    record().subtitleFont = Font(core(), u"Verdana");
    BuildForms();
  }
  void BuildForms() {
    game::GamePrivateData& g = record();
    game::StartupWidgets& w = g.widgets;
    auto* masters = Panel(u"MASTERS", {});
    for (size_t n = 0; n < game::kGambitIconCount; ++n) {
      const std::u16string name = u"GAMBIT_" + platform::FromUtf8(std::to_string(n));
      masters->AddChild(w.gambitIcons[n] = Textured(name.c_str(), kGambitTexture + n, 30 + int32_t(n), 20));
    }
    masters->AddChild(w.headShotFrame = Textured(u"HEAD_SHOT_FRAME", kFrameTexture, 52, 52));
    masters->AddChild(w.headShotIcon = Textured(u"HEAD_SHOT_ICON", kHeadTemplateTexture, 40, 40));
    masters->AddChild(w.overlayHighlight = Textured(u"GAMBIT_HIGHLIGHT", kHighlightTexture, 10, 10));
    masters->AddChild(Textured(u"MINI_MAP_MAPS", kMapsTexture, 50, 50));
    masters->AddChild(Textured(u"MINI_MAP_BEDS", kBedsTexture, 50, 50));
    masters->AddChild(Textured(u"ALERT_ICON", kHighlightTexture, 20, 20));
    g.forms.icons = Form({masters});

    auto* hudPanel = Panel(u"MAIN_PANEL", {});
    for (const char16_t* name : kMiniMapControls) hudPanel->AddChild(MiniMapControl(name));
    g.forms.hud = Form({hudPanel});

    auto* gossip = Panel(u"GOSSIP_3ICN", {});
    gossip->SetFrameStyle(gui::kPanelNoFrame);
    w.gossip[game::kGossipPanel] = gossip;
    const char16_t* labels[] = {u"PER1_TYPE", u"PER2_TYPE", u"PER1_LASTNAME", u"PER2_LASTNAME"};
    for (size_t i = 0; i < 4; ++i)
      gossip->AddChild(w.gossip[game::kGossipLabel1 + i] = Control<gui::TeskLabel>(labels[i]));
    gossip->AddChild(w.gossip[game::kGossipText] = Control<gui::TeskTextBox>(u"GOSSIP_TEXT"));
    gossip->AddChild(w.gossip[game::kGossipIcon1] = Textured(u"GOSSIP_PER1", 0, 40, 40));
    gossip->AddChild(w.gossip[game::kGossipIcon2] = Textured(u"GOSSIP_PER2", 0, 40, 40));
    g.forms.gossip = Form({gossip});
  }
  gui::TeskIWidget* Hud(const char16_t* name) { return record().forms.hud->FindWidgetByName(name); }
  gui::TeskIcon* HudIcon(const char16_t* name) { return static_cast<gui::TeskIcon*>(Hud(name)); }
  std::vector<std::string> MiniMapOrder() {
    const auto* panel = static_cast<const gui::TeskPanel*>(Hud(u"FLOOR_TOGGLE")->GetParent());
    std::vector<std::string> names;
    for (uint32_t i = 0; i < panel->Children().Count(); ++i)
      names.push_back(platform::ToUtf8(panel->ChildAt(i)->GetName()));
    return names;
  }
  // Whether each floor control shows (icons and labels not hidden) and the level icons are active.
  bool FloorControlsShown() {
    bool shown = true;
    for (const char16_t* name : {u"FLOOR_TOGGLE", u"1_ICON", u"2_ICON", u"A_ICON"}) shown &= !HudIcon(name)->IsHidden();
    for (const char16_t* name : {u"1_LBL", u"2_LBL", u"A_LBL"})
      shown &= !static_cast<gui::TeskLabel*>(Hud(name))->IsHidden();
    for (const char16_t* name : {u"1_ICON", u"2_ICON", u"A_ICON"}) shown &= !Hud(name)->IsInactive();
    return shown;
  }
  std::vector<Call> Gambit(int32_t x, int32_t y, int8_t n, uint32_t highlight) {
    return Calls([&] { EXPECT_EQ(game::call::DisplayGambitIcon(game(), x, y, n, highlight), kRTSuccess); });
  }
};

// Every quad of the calls lies inside the one screen-drawing bracket they open.
void ExpectOneBracketAroundTheQuads(const std::vector<Call>& calls) {
  const std::vector<Call> marks = Named(calls, {"PushViewMatrix", "PopViewMatrix", "Vertex3"});
  ASSERT_GE(marks.size(), 2u);
  EXPECT_EQ(marks.front().name, "PushViewMatrix");
  EXPECT_EQ(marks.back().name, "PopViewMatrix");
  EXPECT_EQ(Named(calls, {"PushViewMatrix"}).size(), 1u);
}

TEST_F(HudMethods, AGambitIconOutsideTheTwentyDrawsNothingAndTheHighlightGoesOverTheIcon) {
  for (int8_t n : {-1, 20, 127, -128}) EXPECT_TRUE(Gambit(5, 6, n, 1).empty()) << int(n);
  const std::vector<Call> plain = Gambit(100, 200, 0, 0);
  ExpectOneBracketAroundTheQuads(plain);
  const std::vector<Quad> one = Quads(plain);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ((std::array{one[0].x, one[0].y, one[0].w, one[0].h, one[0].texture}),
            (std::array<double, 5>{100, 200, 30, 20, kGambitTexture}));

  const std::vector<Call> lit = Gambit(100, 200, 3, 1);
  ExpectOneBracketAroundTheQuads(lit);
  const std::vector<Quad> two = Quads(lit);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ((std::array{two[0].x, two[0].y, two[0].w, two[0].h, two[0].texture}),
            (std::array<double, 5>{100, 200, 33, 20, kGambitTexture + 3}));
  EXPECT_EQ((std::array{two[1].x, two[1].y, two[1].w, two[1].h, two[1].texture}),
            (std::array<double, 5>{100, 200, 33, 20, kHighlightTexture}))
      << "the highlight at the icon's size, over it";
  EXPECT_EQ((std::array{record().widgets.gambitIcons[3]->GetX(), record().widgets.gambitIcons[3]->GetY()}),
            (std::array{0, 0}));

  // A widget start-up did not find draws nothing, still answering 1.
  record().widgets.gambitIcons[4] = nullptr;
  EXPECT_TRUE(Gambit(1, 2, 4, 0).empty());
  record().widgets.overlayHighlight = nullptr;
  EXPECT_TRUE(Gambit(1, 2, 3, 1).empty());
}

TEST_F(HudMethods, AHeadShotDrawsItsFrameHeadHighlightAndCaptionWhereThePartsGo) {
  struct Case {
    uint32_t highlight;
    const char16_t* caption;
    std::vector<std::array<double, 5>> quads;  // x, y, w, h, texture
    const char* text;                          // the caption's draw, or null
  };
  // "Dr" measures 20 pixels: the caption starts at x + 24 - 10; the highlight (half the head's
  // 48 pixels each way) sits at (x + 24 - 12, y + 48 - 12) and moves the caption down 12.
  const Case cases[] = {
      {0, nullptr, {{100, 200, 52, 52, kFrameTexture}, {100, 200, 48, 48, 77}}, nullptr},
      {0,
       u"Dr",
       {{100, 200, 48, 48, kFrameTexture}, {100, 200, 48, 48, 77}},
       "RTFont.DrawText(Verdana, \"Dr\", 114, 248, rgb(1, 1, 1))"},
      {1,
       u"Dr",
       {{100, 200, 48, 48, kFrameTexture}, {100, 200, 48, 48, 77}, {112, 236, 24, 24, kHighlightTexture}},
       "RTFont.DrawText(Verdana, \"Dr\", 114, 260, rgb(1, 1, 1))"},
      {1,
       nullptr,
       {{100, 200, 48, 48, kFrameTexture}, {100, 200, 48, 48, 77}, {112, 236, 24, 24, kHighlightTexture}},
       nullptr},
  };
  for (const Case& c : cases) {
    const size_t before = Logged("RTFont.DrawText");
    const size_t bounds = Logged("RTFont.SetBounds(Verdana, 100, 40)");
    const std::vector<Call> calls = Calls(
        [&] { EXPECT_EQ(game::call::DisplayHeadShot(game(), 100, 200, 77, c.highlight, c.caption), kRTSuccess); });
    ExpectOneBracketAroundTheQuads(calls);
    std::vector<std::array<double, 5>> quads;
    for (const Quad& q : Quads(calls)) quads.push_back({q.x, q.y, q.w, q.h, q.texture});
    EXPECT_EQ(quads, c.quads) << c.highlight;
    EXPECT_EQ(Logged("RTFont.DrawText") - before, c.text ? 1u : 0u);
    EXPECT_EQ(Logged("RTFont.SetBounds(Verdana, 100, 40)") - bounds, c.text ? 1u : 0u);
    if (c.text) {
      EXPECT_EQ(Logged(c.text), 1u) << c.text;
    }
    const gui::UvRect& uv = record().widgets.headShotIcon->GetUVRect();
    EXPECT_EQ((std::array{uv.left, uv.top, uv.right, uv.bottom}), (std::array{0.001f, 0.001f, 0.999f, 0.999f}));
  }
  record().widgets.headShotFrame = nullptr;
  EXPECT_TRUE(Calls([&] { EXPECT_EQ(game::call::DisplayHeadShot(game(), 1, 2, 3, 0, u"x"), kRTSuccess); }).empty());
}

TEST_F(HudMethods, GossipFillsTheLastNamesBeforeTheKindsAndHangsThePanelOverItsPoint) {
  game::StartupWidgets& w = record().widgets;
  auto label = [&](size_t i) { return static_cast<gui::TeskLabel*>(w.gossip[i]); };
  // The first label stands in for the third too: the kind (set last) must win.
  gui::TeskIWidget* third = std::exchange(w.gossip[game::kGossipLabel3], w.gossip[game::kGossipLabel1]);
  const std::vector<Call> calls = Calls([&] {
    EXPECT_EQ(
        game::call::DisplayGossip(game(), 300, 220, u"Nurse", u"Doctor", u"Moss", u"Reed", u"Did you hear?", 55, 66),
        kRTSuccess);
  });
  w.gossip[game::kGossipLabel3] = third;
  ExpectOneBracketAroundTheQuads(calls);
  EXPECT_EQ(platform::ToUtf8(label(game::kGossipLabel1)->GetText()), "Nurse");
  EXPECT_EQ(platform::ToUtf8(label(game::kGossipLabel2)->GetText()), "Doctor");
  EXPECT_EQ(platform::ToUtf8(label(game::kGossipLabel4)->GetText()), "Reed");
  EXPECT_EQ(platform::ToUtf8(static_cast<gui::TeskTextBox*>(w.gossip[game::kGossipText])->GetText()), "Did you hear?");
  EXPECT_EQ((std::array{w.gossip[game::kGossipPanel]->GetX(), w.gossip[game::kGossipPanel]->GetY()}),
            (std::array{300, 120}));
  std::vector<double> textures;
  for (const Quad& q : Quads(calls)) textures.push_back(q.texture);
  EXPECT_EQ(textures, (std::vector<double>{55, 66}));
  for (size_t i : {game::kGossipIcon1, game::kGossipIcon2}) {
    const gui::UvRect& uv = static_cast<gui::TeskIcon*>(w.gossip[i])->GetUVRect();
    EXPECT_EQ((std::array{uv.left, uv.top, uv.right, uv.bottom}), (std::array{0.001f, 0.001f, 0.999f, 0.999f}));
  }
  // A label of another kind is no label: nothing is drawn or set.
  w.gossip[game::kGossipLabel2] = w.gossip[game::kGossipIcon1];
  EXPECT_TRUE(Calls([&] {
                EXPECT_EQ(game::call::DisplayGossip(game(), 1, 2, u"a", u"b", u"c", u"d", u"e", 1, 2), kRTSuccess);
              }).empty());
  EXPECT_EQ(platform::ToUtf8(label(game::kGossipLabel1)->GetText()), "Nurse");
}

// On a screen of the 1024 layout the gossip panel hangs at its point moved the shortest way into the
// part of the screen the HUD leaves the world: right of the edict rows (here their template's 100
// from x 5), below the patient bar's reach (150), left of the right edge's column (80 wide) and
// above the subtitle box (225 above the foot).
// The gossip panel (100 x 100 here) hangs over its point, its foot there, moved the shortest way
// into the room the HUD leaves the world at 1024 x 768 (right of the edict rows at 105, left of
// the right column at 944, above the subtitle box at 543; below the patient bar's reach at 150 or
// beside the bar, whose four patients take 412 to 612) and off the boxes the step's bubbles took;
// where no free place is left, into the room alone.
TEST_F(HudMethods, TheGossipPanelHangsOverItsPointInTheRoomOffTheBubbles) {
  game::GamePrivateData& g = record();
  g.screenWidth = 1024;
  g.screenHeight = 768;
  g.forms.edict = EdictBoxForm();
  gui::TeskIWidget* panel = g.widgets.gossip[game::kGossipPanel];
  ASSERT_TRUE(kivo::ListCreate(&g.lists.patientList));
  int patients[4] = {};
  const std::vector<game::ScreenBox> none, bubble = {{250, 150, 230, 42}},
                                          stacked = {{250, 150, 230, 42}, {200, 192, 400, 60}},
                                          everywhere = {{0, 0, 1024, 768}};
  const struct {
    int32_t x, y;
    size_t bar;
    const std::vector<game::ScreenBox>& taken;
    int32_t placedX, placedY;
  } cases[] = {{300, 300, 0, none, 300, 200},   {-500, 300, 0, none, 105, 200},   {300, 50, 0, none, 300, 0},
               {5000, 5000, 0, none, 844, 443}, {450, 120, 4, none, 450, 150},    {430, 60, 4, none, 312, 0},
               {600, 80, 4, none, 612, 0},      {300, 260, 0, bubble, 300, 192},  {300, 260, 0, stacked, 300, 252},
               {300, 300, 0, everywhere, 300, 200}};
  for (const auto& c : cases) {
    kivo::ListClear(g.lists.patientList);
    for (size_t i = 0; i < c.bar; ++i) ASSERT_TRUE(kivo::ListAppend(g.lists.patientList, &patients[i]));
    std::copy(c.taken.begin(), c.taken.end(), g.overlayStep.taken);
    g.overlayStep.takenCount = static_cast<uint32_t>(c.taken.size());
    const std::vector<Call> calls = Calls([&] {
      EXPECT_EQ(game::call::DisplayGossip(game(), c.x, c.y, u"a", u"b", u"c", u"d", u"e", 1, 2), kRTSuccess);
    });
    EXPECT_FALSE(Quads(calls).empty());
    EXPECT_EQ((std::array{panel->GetX(), panel->GetY()}), (std::array{c.placedX, c.placedY}))
        << c.x << ", " << c.y << " with " << c.bar << " patients and " << c.taken.size() << " boxes taken";
  }
  kivo::ListDestroy(g.lists.patientList);
  g.lists.patientList = nullptr;
  g.overlayStep.takenCount = 0;
}

// Pixels that saturated at the ends of the int range (a point projected from about the camera's
// own plane) reach the overlays' sums: a speech bubble with its alert icon and the box it notes, the
// gossip panel hung over its point and moved off that box into the room, a head shot with its
// caption, a gambit icon with its highlight. None of their sums overflows (the sanitizer tree stops
// on one), and the gossip panel still lands in the room on the screen.
using SaturatedOverlays = HudMethods;

TEST_F(SaturatedOverlays, PixelsAtTheEndsOfTheIntRangeOverflowNoSum) {
  game::GamePrivateData& g = record();
  g.screenWidth = 1024;
  g.screenHeight = 768;
  g.forms.edict = EdictBoxForm();
  const gui::TeskIWidget* panel = g.widgets.gossip[game::kGossipPanel];
  constexpr int32_t kEnds[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  for (const int32_t x : kEnds)
    for (const int32_t y : kEnds) {
      const std::string at = std::to_string(x) + ", " + std::to_string(y);
      g.overlayStep = {};
      g.overlayStep.running = 1;
      EXPECT_EQ(game::call::RenderTextBubble(game(), x, y, 230, 30, nullptr, 1, 1), kRTSuccess) << at;
      g.overlayStep.running = 0;
      EXPECT_EQ(game::call::DisplayGossip(game(), x, y, u"a", u"b", u"c", u"d", u"e", 1, 2), kRTSuccess) << at;
      EXPECT_GE(panel->GetX(), 105) << at;
      EXPECT_LE(panel->GetX() + panel->GetWidth(), 944) << at;
      EXPECT_GE(panel->GetY(), 0) << at;
      EXPECT_LE(panel->GetY() + panel->GetHeight(), 768) << at;
      EXPECT_EQ(game::call::DisplayHeadShot(game(), x, y, 42, 1, u"SMITH"), kRTSuccess) << at;
      EXPECT_EQ(game::call::DisplayGambitIcon(game(), x, y, 3, 1), kRTSuccess) << at;
    }
  g.overlayStep = {};
}

// While the actors' step runs, each speech bubble notes the box it covers (the first with its
// tail, the group's last with the alert icon over the first one's corner) and a gossip panel waits
// for the step's end, drawing nothing; past the room for the waiting panels one is drawn at once.
TEST_F(HudMethods, DuringTheActorsStepBubblesNoteTheirBoxesAndGossipWaits) {
  game::OverlayStep& step = record().overlayStep;
  step.running = 1;
  for (int32_t bubble : {1, 2})
    ASSERT_EQ(game::call::RenderTextBubble(game(), 300, 200 - 40 * (bubble - 1), 230, 30, nullptr, bubble, 2),
              kRTSuccess);
  ASSERT_EQ(step.takenCount, 3u);
  const auto box = [&](uint32_t i) {
    const game::ScreenBox& b = step.taken[i];
    return std::array{b.x, b.y, b.width, b.height};
  };
  EXPECT_EQ(box(0), (std::array{300, 200, 230, 42})) << "the first, with its tail";
  EXPECT_EQ(box(1), (std::array{300, 160, 230, 30}));
  EXPECT_EQ(box(2), (std::array{285, 180, 20, 20})) << "the alert icon";
  const auto gossip = [&] {
    return Quads(Calls([&] {
      EXPECT_EQ(game::call::DisplayGossip(game(), 300, 300, u"a", u"b", u"c", u"d", u"e", 1, 2), kRTSuccess);
    }));
  };
  for (size_t i = 0; i < game::kHeldGossips; ++i) EXPECT_TRUE(gossip().empty()) << i;
  EXPECT_EQ(step.heldCount, game::kHeldGossips);
  EXPECT_FALSE(gossip().empty()) << "past the room";
  step = {};
}

// What the actors draw over their characters shows unless a screen over the world is drawn: not
// under the info screen, but beside an open actor's menu (drawn over it) and in a mode whose form
// start-up did not load.
TEST_F(HudMethods, TheWorldsOverlaysShowUnlessAScreenStandsOverTheWorld) {
  game::GamePrivateData& g = record();
  g.forms.patientMenu = Form({Panel(u"PM_MAIN_PANEL", {})});
  const auto shows = [&] {
    uint32_t answer = 7;
    EXPECT_EQ(game::call::WorldOverlaysShow(game(), &answer), kRTSuccess);
    return answer;
  };
  g.ScreenMode = 15;
  EXPECT_EQ(shows(), 1u) << "the info screen's mode without its form";
  g.forms.info = Form({Panel(u"IN_TAB_PANEL", {})});
  const struct {
    uint8_t mode;
    uint32_t menuOpen, shown;
  } cases[] = {{0, 0, 1}, {0, 1, 1}, {15, 0, 0}, {15, 1, 0}};
  for (const auto& c : cases) {
    g.ScreenMode = c.mode;
    g.patientMenuOpen = c.menuOpen;
    EXPECT_EQ(shows(), c.shown) << int(c.mode) << " " << c.menuOpen;
  }
  EXPECT_EQ(game::call::WorldOverlaysShow(game(), nullptr), kRTFailure);
  g.ScreenMode = 0;
  g.patientMenuOpen = 0;
}

TEST_F(HudMethods, ToggleMapsSwapsTheBedMapAndBringsTheViewsControlsToTheFront) {
  const std::vector<std::string> floorOrder = {
      "1_ICON",   "2_ICON",       "A_ICON", "BEDMAP_ROOMS", "SPECIALS_BUTTON", "BED_MAP",         "MAPS_LBL",
      "BEDS_LBL", "FLOOR_TOGGLE", "1_LBL",  "2_LBL",        "A_LBL",           "MOUSEOVER_REGION"};
  const gui::TeskIcon* previous = HudIcon(u"BED_MAP");
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(CallScript(game::kToggleMaps, {NumberCell(7)}), kRTSuccess);
    EXPECT_EQ(record().miniMapMode, 1u);
    EXPECT_NE(HudIcon(u"BED_MAP"), previous) << "replaced again, pass " << pass;
    previous = HudIcon(u"BED_MAP");
    EXPECT_EQ(previous->GetTextureId(), kMapsTexture);
    EXPECT_TRUE(FloorControlsShown());
    EXPECT_TRUE(Hud(u"BEDMAP_ROOMS")->IsInactive());
    EXPECT_EQ(MiniMapOrder(), floorOrder) << pass;
  }
  ASSERT_EQ(CallScript(game::kToggleMaps, {NumberCell(0)}), kRTSuccess);
  EXPECT_EQ(record().miniMapMode, 0u);
  EXPECT_EQ(HudIcon(u"BED_MAP")->GetTextureId(), kBedsTexture);
  for (const char16_t* name : {u"FLOOR_TOGGLE", u"1_ICON", u"2_ICON", u"A_ICON"})
    EXPECT_TRUE(HudIcon(name)->IsHidden());
  for (const char16_t* name : {u"1_LBL", u"2_LBL", u"A_LBL"})
    EXPECT_TRUE(static_cast<gui::TeskLabel*>(Hud(name))->IsHidden());
  for (const char16_t* name : {u"1_ICON", u"2_ICON", u"A_ICON"}) EXPECT_TRUE(Hud(name)->IsInactive());
  EXPECT_FALSE(Hud(u"BEDMAP_ROOMS")->IsInactive());
  const std::vector<std::string> bedOrder = MiniMapOrder();
  ASSERT_GE(bedOrder.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(bedOrder.end() - 4, bedOrder.end()),
            (std::vector<std::string>{"BEDMAP_ROOMS", "MAPS_LBL", "BEDS_LBL", "MOUSEOVER_REGION"}));
}

int gLevelCalls[3];
std::u16string gFlashedEntry;
uint32_t gFlashValue;

TEST_F(HudMethods, TheMiniMapLevelTakesZeroToTwoAndTheFlashAnswersWhatTheMiniMapSays) {
  // Without the minimap's hooks: the level is still checked, the flash answers 0.
  ASSERT_EQ(CallScript(game::kSetMiniMapLevel, {NumberCell(1)}), kRTSuccess);
  Cell result = NumberCell(9);
  EXPECT_EQ(CallScript(game::kEnableMiniMapFlash, {TextCell(u"ER_1"), NumberCell(1)}, &result), kRTFailure);
  EXPECT_EQ(result.value.number, 0) << "no stale value";

  game::HudHooks& hooks = record().hudHooks;
  hooks.SelectMiniMapLevel = [](RTInstance, int32_t level) { ++gLevelCalls[level]; };
  hooks.SetMiniMapEntryFlash = [](RTInstance, const char16_t* entry, uint32_t value) -> RTSuccess {
    gFlashedEntry = entry ? entry : u"";
    gFlashValue = value;
    return gFlashedEntry == u"ER_1" ? kRTSuccess : kRTFailure;
  };
  for (int32_t level : {3, -1, 2, 0, 2}) ASSERT_EQ(CallScript(game::kSetMiniMapLevel, {NumberCell(level)}), kRTSuccess);
  EXPECT_EQ((std::array{gLevelCalls[0], gLevelCalls[1], gLevelCalls[2]}), (std::array{1, 0, 2}));

  EXPECT_EQ(CallScript(game::kEnableMiniMapFlash, {TextCell(u"ER_1"), NumberCell(4)}, &result), kRTSuccess);
  EXPECT_EQ(result.value.number, 1);
  EXPECT_EQ(gFlashValue, 4u);
  EXPECT_EQ(CallScript(game::kEnableMiniMapFlash, {TextCell(u"NOWHERE"), NumberCell(1)}, &result), kRTFailure);
  EXPECT_EQ(result.value.number, 0);
}

TEST_F(HudMethods, ShowHudShowsForAnyNonZeroAndASecondTitleFreesTheFirst) {
  for (const auto& [flag, hidden] : {std::pair{5, 0u}, {0, 1u}, {-1, 0u}, {0, 1u}, {1, 0u}}) {
    ASSERT_EQ(CallScript(game::kShowHud, {NumberCell(flag)}), kRTSuccess);
    EXPECT_EQ(record().hudHidden, hidden) << flag;
  }
  auto title = [&](const char16_t* text) {
    ASSERT_EQ(CallScript(game::kDrawTitleText,
                         {NumberCell(10), NumberCell(20), NumberCell(30), NumberCell(40), TextCell(text)}),
              kRTSuccess);
  };
  title(u"Episode 1");
  uint32_t blocks = 0, bytes = 0, blocksAfter = 0, bytesAfter = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocks, &bytes));
  title(u"Episode 2");
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocksAfter, &bytesAfter));
  EXPECT_EQ(blocksAfter, blocks) << "the first title's text is freed";
  const game::GamePrivateData& g = record();
  EXPECT_EQ(platform::ToUtf8(g.titleText), "Episode 2");
  EXPECT_EQ((std::array{g.titleX, g.titleY}), (std::array{10, 20}));
  EXPECT_EQ((std::array{g.titleCharWidth, g.titleCharHeight, g.titleActive}), (std::array{30u, 40u, 1u}));
  EXPECT_EQ((std::array{g.titleColor[0], g.titleColor[1], g.titleColor[2]}), (std::array{1.0f, 1.0f, 1.0f}));
  ASSERT_EQ(CallScript(game::kEndTitleText), kRTSuccess);
  EXPECT_EQ(g.titleText, nullptr);
  EXPECT_EQ(g.titleActive, 0u);
  uint32_t blocksEnded = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocksEnded, &bytes));
  EXPECT_EQ(blocksEnded, blocks - 1);
  title(u"Left for the game to free");
}

}  // namespace
}  // namespace gametest
