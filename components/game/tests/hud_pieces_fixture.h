// The clock, the timer dial, the stat bars and the experience star drawn through the HUD stage's
// hooks of the game (the game's own code), on master icons and a HUD panel made by the test: each
// icon has a texture of its own, so that a drawn quad names its icon.
#pragma once

#include <string>
#include <vector>

#include "hud_fixture.h"

namespace tesk::game::gui {
class TeskIcon;
class TeskIWidget;
}  // namespace tesk::game::gui

namespace gametest {

// One icon of a test form: its name, size and texture.
struct TestIcon {
  std::u16string name;
  int32_t width;
  int32_t height;
  uint32_t texture;
};

// A textured quad as an icon draws it: the texture bound, its top-left corner and size, and the
// tint set before it (red, green, blue).
struct Sprite {
  double texture;
  double x, y, w, h;
  double tint[3];
};
std::vector<Sprite> Sprites(const std::vector<Call>& calls);
// The sprites of one texture, in drawing order.
std::vector<Sprite> SpritesOf(const std::vector<Call>& calls, double texture);
// Whether the sprite covers part of the widget where it stands on the screen.
bool Covers(const Sprite& sprite, const tesk::game::gui::TeskIWidget& widget);

// The DrawNumber calls the HUD's pieces made through the game's hook since RecordNumbers: number,
// style, x, y and offset each.
using NumberCalls = std::vector<std::vector<int32_t>>;
extern NumberCalls gNumbers;

class HudPiecesTest : public HudTest {
 protected:
  // Everything the GUI skin loads, so that a start-up at 800 pixels gives the 800-pixel skin.
  std::vector<ResourceItem> Resources() const override;
  std::vector<std::u16string> Fonts() const override;
  void SetUp() override;
  // The game started at the width (1024 or 800) on the audio service's loopback device: its skin is
  // that width's, its sound effects ready.
  void StartGame(uint32_t width);
  // The master icons form holding the icons (the old one goes).
  void MasterIcons(const std::vector<TestIcon>& icons);
  // The HUD panel: "MAIN_PANEL" at (100, 500) holding the icons and "STAT_MARKER" of the width at
  // (10, 20).
  void HudPanel(const std::vector<TestIcon>& icons, int32_t markerWidth);
  tesk::game::gui::TeskIcon* Icon(const tesk::game::gui::TeskForm* form, const char16_t* name);
  // The game's DrawNumber hook records its calls into gNumbers, emptied.
  void RecordNumbers();
  // The core allocator's live blocks.
  uint32_t LiveBlocks();
};

}  // namespace gametest
