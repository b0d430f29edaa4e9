/*
 * Sprites replays a recorded call list, keeping the last bound texture and tint and turning each
 * four-vertex primitive into a rectangle; SpritesOf and Covers then filter those sprites and place
 * them against widgets. The fixture sets a 1024 by 768 screen and swaps the test's own master-icon
 * and HUD forms into the record, destroying the previous tree each time. StartGame drops those
 * forms and the rasterizer before the start-up script runs, so start-up loads its own.
 * RecordNumbers routes the game's DrawNumber hook into the global gNumbers.
 */
#include "hud_pieces_fixture.h"

#include <gtest/gtest.h>

#include "kivo/audio/audio_service_calls.h"
#include "notice_forms.h"
#include "skin_resources.h"
#include "tesk/game_slots.h"
#include "widget.h"
#include "widget_tree.h"

namespace gametest {

namespace gui = tesk::game::gui;

// State carries across calls: a sprite takes the texture bound and the tint set most recently
// before its EndPrimitive, and the vertices gathered since the latest BeginPrimitive.
std::vector<Sprite> Sprites(const std::vector<Call>& calls) {
  std::vector<Sprite> sprites;
  double texture = 0;
  double tint[3] = {1, 1, 1};
  std::vector<double> xs, ys;
  for (const Call& call : calls) {
    if (call.name == "BindTexture") texture = call.args.at(0);
    // Its arguments: the float count, then the floats.
    if (call.name == "SetColorFromArray")
      for (int i = 0; i < 3; ++i) tint[i] = call.args.at(i + 1);
    if (call.name == "BeginPrimitive") xs.clear(), ys.clear();
    if (call.name == "Vertex3") xs.push_back(call.args.at(0)), ys.push_back(call.args.at(1));
    // Vertices 0 and 2 are taken as opposite corners, so (10,20), (30,20), (30,50), (10,50) give a
    // sprite at (10,20), 20 wide and 30 high; a primitive with any other vertex count yields no
    // sprite.
    if (call.name == "EndPrimitive" && xs.size() == 4)
      sprites.push_back({texture, xs[0], ys[0], xs[2] - xs[0], ys[2] - ys[0], {tint[0], tint[1], tint[2]}});
  }
  return sprites;
}

std::vector<Sprite> SpritesOf(const std::vector<Call>& calls, double texture) {
  std::vector<Sprite> kept;
  for (const Sprite& sprite : Sprites(calls))
    if (sprite.texture == texture) kept.push_back(sprite);
  return kept;
}

// Strict inequalities make this an open overlap test: a sprite that only touches the widget's
// edge, with sprite.x + w equal to the widget's x, does not count.
bool Covers(const Sprite& sprite, const tesk::game::gui::TeskIWidget& widget) {
  const double x = widget.AbsoluteX(), y = widget.AbsoluteY();
  return x < sprite.x + sprite.w && sprite.x < x + widget.GetWidth() && y < sprite.y + sprite.h &&
         sprite.y < y + widget.GetHeight();
}

NumberCalls gNumbers;

namespace {

// Matches the DrawNumber hook's signature, ignores the instance and always reports success.
RTSuccess RecordNumber(RTInstance, int32_t number, int32_t style, int32_t x, int32_t y, int32_t offset) {
  gNumbers.push_back({number, style, x, y, offset});
  return kRTSuccess;
}

// The old tree is destroyed before the pointer is overwritten; passing nullptr just empties the
// slot.
void Replace(gui::TeskForm*& form, gui::TeskForm* made) {
  gui::DestroyWidgetTree(form);
  form = made;
}

}  // namespace

std::vector<ResourceItem> HudPiecesTest::Resources() const { return SkinResources(); }
std::vector<std::u16string> HudPiecesTest::Fonts() const { return SkinFonts(); }

void HudPiecesTest::SetUp() {
  HudTest::SetUp();
  if (HasFatalFailure()) return;
  record().screenWidth = 1024;
  record().screenHeight = 768;
}

void HudPiecesTest::StartGame(uint32_t width) {
  // The forms the test made go: the start-up loads its own.
  Replace(record().forms.icons, nullptr);
  Replace(record().forms.hud, nullptr);
  // The start-up brings up the rasterizer itself: a game that has one counts as started.
  core().ReleaseInstance(nullptr, record().rasterizer);
  record().rasterizer = nullptr;
  RTInstance audio = nullptr;
  // The audio instance is released before loopback is asserted, so a failed open still gives the
  // instance back.
  ASSERT_TRUE(core().GetFirstInstanceByString(nullptr, kivo::audio_service::kClassName, &audio, 1, nullptr));
  const bool loopback = kivo::audio_service::OpenLoopbackDevice(audio);
  core().ReleaseInstance(nullptr, audio);
  ASSERT_TRUE(loopback);
  // The height is three quarters of the width: 1024 gives 768, and 800 gives 600.
  GiveWindow(static_cast<int32_t>(width), width, width * 3 / 4);
  ASSERT_EQ(CallScript(tesk::game::kStartup), kRTSuccess);
}

namespace {

gui::TeskPanel* PanelOf(const char16_t* name, const std::vector<TestIcon>& icons) {
  auto* panel = Panel(name, {});
  for (const TestIcon& made : icons) {
    auto* icon = Control<gui::TeskIcon>(made.name.c_str(), made.width, made.height);
    icon->SetTextureId(made.texture);
    panel->AddChild(icon);
  }
  return panel;
}

}  // namespace

void HudPiecesTest::MasterIcons(const std::vector<TestIcon>& icons) {
  Replace(record().forms.icons, Form({PanelOf(u"MASTERS", icons)}));
}

void HudPiecesTest::HudPanel(const std::vector<TestIcon>& icons, int32_t markerWidth) {
  gui::TeskPanel* panel = PanelOf(u"MAIN_PANEL", icons);
  panel->SetX(100);
  panel->SetY(500);
  auto* marker = Control<gui::TeskLabel>(u"STAT_MARKER", markerWidth, 8);
  marker->SetX(10);
  marker->SetY(20);
  panel->AddChild(marker);
  Replace(record().forms.hud, Form({panel}));
}

gui::TeskIcon* HudPiecesTest::Icon(const gui::TeskForm* form, const char16_t* name) {
  return static_cast<gui::TeskIcon*>(form->FindWidgetByName(name));
}

// The hook is installed before gNumbers is emptied, so it holds only calls made from here on.
void HudPiecesTest::RecordNumbers() {
  record().hudHooks.DrawNumber = RecordNumber;
  gNumbers.clear();
}

// The byte count is read but dropped; only the number of live blocks is returned.
uint32_t HudPiecesTest::LiveBlocks() {
  uint32_t blocks = 0, bytes = 0;
  EXPECT_TRUE(core().GetMemoryStats(nullptr, &blocks, &bytes));
  return blocks;
}

}  // namespace gametest
