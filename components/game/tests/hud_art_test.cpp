// What the HUD's experience star and prestige wings show, over the game's own forms and generated
// art: the icon drawn at every experience is cut from a star, and the HUD panel's wings and
// feathers are those of the tier the prestige earns, shown and in the tier's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "build_paths.h"
#include "game_fixture.h"
#include "gui_skin.h"
#include "icon.h"
#include "kivo/support/format.h"
#include "software_rasterizer.h"
#include "tesk/game_slots.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;
using tesk::testing::Picture;

const std::vector<std::pair<const char*, const char*>> kRealForms = {{"MENU_ICONS_1", "menu_icons_1.json"},
                                                                     {"HUD_PANEL_1024", "hud_panel_1024.json"}};

// The generated image of the skin's image the stars (7, "ICONS_G") and the wings (1, "CHARACTER_A")
// are cut from, read once.
const Picture& SkinArt(uint32_t image) {
  static const Picture character = Picture::Load(tesk::BuildPath(GAME_ART_DIR) / "CHARACTER_A.png");
  static const Picture glyphs = Picture::Load(tesk::BuildPath(GAME_ART_DIR) / "ICONS_G.png");
  EXPECT_TRUE(image == 1 || image == 7) << image;
  return image == 7 ? glyphs : character;
}

// An icon's picture: its image's pixels over its texture rectangle, upright.
struct Cut {
  const Picture& art;
  int x0, y0, x1, y1;
  // The pixel at (fx, fy), fractions of the rectangle from its top-left corner.
  uint32_t At(float fx, float fy) const {
    return art.At(x0 + static_cast<int>(fx * static_cast<float>(x1 - x0)),
                  y0 + static_cast<int>(fy * static_cast<float>(y1 - y0)));
  }
};

Cut CutOf(const gui::TeskIcon& icon) {
  const gui::UvRect& uv = icon.GetUVRect();
  Cut cut{SkinArt(icon.GetImage()), 0, 0, 0, 0};
  const float w = static_cast<float>(cut.art.width()), h = static_cast<float>(cut.art.height());
  cut.x0 = static_cast<int>(std::min(uv.left, uv.right) * w);
  cut.x1 = static_cast<int>(std::max(uv.left, uv.right) * w);
  cut.y0 = static_cast<int>((1.0f - std::max(uv.top, uv.bottom)) * h);
  cut.y1 = static_cast<int>((1.0f - std::min(uv.top, uv.bottom)) * h);
  return cut;
}

int Red(uint32_t c) { return static_cast<int>(c >> 16 & 0xFF); }
int Green(uint32_t c) { return static_cast<int>(c >> 8 & 0xFF); }
int Blue(uint32_t c) { return static_cast<int>(c & 0xFF); }
constexpr uint32_t kClearArt = 0;  // a clear texel reads black

// A five-pointed star, point up: its middle and its top point drawn, the notches between the top
// point and the upper arms clear (a ring or a letter O is hollow in the middle).
std::string NotAStar(const Cut& cut) {
  if (cut.At(0.5f, 0.55f) == kClearArt) return "its middle is clear";
  if (cut.At(0.5f, 0.15f) == kClearArt) return "it has no top point";
  if (cut.At(0.22f, 0.22f) != kClearArt || cut.At(0.78f, 0.22f) != kClearArt) return "its upper notches are drawn";
  return "";
}

class HudArt : public GameTest {
 protected:
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms(kRealForms, tesk::BuildPath(GAME_FORMS_DIR));
  }
  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    GiveWindow(1024, 1024, 768);
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess);
  }
  void TearDown() override {
    gui::ReleaseGuiSkin();
    GameTest::TearDown();
  }
  gui::TeskIcon* HudIcon(const std::u16string& name) {
    return dynamic_cast<gui::TeskIcon*>(record().forms.hud->FindWidgetByName(name.c_str()));
  }
};

TEST_F(HudArt, TheExperienceStarIsAStarAtEveryLevel) {
  double clock = 1.0;
  for (int32_t experience = 0; experience <= 2100; experience += 20) {
    ASSERT_EQ(CallScript(game::kSetGeneralExp, {NumberCell(experience)}), kRTSuccess);
    // Enough frames for a level-up star to grow, shrink and give way to the empty star.
    for (int frame = 0; frame < 16; ++frame, clock += 0.06) {
      record().gameClock = clock;
      record().hudHooks.DrawExpStars(game());
      const gui::TeskIcon* star = record().expStars.widget;
      ASSERT_NE(star, nullptr) << experience;
      const std::string fault = NotAStar(CutOf(*star));
      ASSERT_EQ(fault, "") << "experience " << experience << ", frame " << frame << ", stars "
                           << record().expStars.stars;
    }
  }
}

// The colour a tier's wings and feathers are known by.
bool HasTierColour(uint32_t tier, uint32_t c) {
  const int r = Red(c), g = Green(c), b = Blue(c);
  switch (tier) {
    case 0:  // black
      return std::max({r, g, b}) < 90 && c != kClearArt;
    case 1:  // blue
      return b > r + 60 && b > g + 30;
    case 2:  // bronze
      return r > 150 && r > g + 40 && g > b + 30;
    case 3:  // silver
      return std::min({r, g, b}) > 170 && std::max({r, g, b}) - std::min({r, g, b}) < 30;
    default:  // gold
      return r > 200 && g > 150 && b < 120;
  }
}

TEST_F(HudArt, ThePrestigeShowsTheWingsAndFeathersItEarns) {
  struct Case {
    uint32_t prestige;
    uint32_t tier;
    uint32_t feathers;  // of the next tier's colour
  } cases[] = {{0, 0, 0}, {45, 0, 2}, {99, 0, 4}, {100, 1, 0}, {250, 2, 2}, {399, 3, 4}, {400, 4, 0}, {520, 4, 0}};
  for (const Case& c : cases) {
    ASSERT_EQ(CallScript(game::kSetPrestige, {NumberCell(c.prestige)}), kRTSuccess);
    for (const char16_t* side : {u"RIGHT_WING_WHOLE", u"LEFT_WING_WHOLE"}) {
      const gui::TeskIcon* wing = HudIcon(side);
      ASSERT_NE(wing, nullptr);
      EXPECT_FALSE(wing->IsHidden()) << c.prestige;
      // The wing's upper edge, away from its inked outline and feather lines.
      const uint32_t shown = CutOf(*wing).At(0.62f, 0.19f);
      EXPECT_TRUE(HasTierColour(c.tier, shown))
          << "prestige " << c.prestige << ": the wing shows " << std::hex << shown;
    }
    for (uint32_t k = 1; k <= 4; ++k) {
      for (const char16_t* side : {u"RIGHT_FEATHER_%d", u"LEFT_FEATHER_%d"}) {
        const gui::TeskIcon* feather = HudIcon(kivo::Format(side, k));
        ASSERT_NE(feather, nullptr);
        const bool gained = k <= c.feathers;
        if (!gained) {
          EXPECT_TRUE(feather->IsHidden()) << "prestige " << c.prestige << ", feather " << k;
          continue;
        }
        EXPECT_FALSE(feather->IsHidden()) << "prestige " << c.prestige << ", feather " << k;
        const uint32_t shown = CutOf(*feather).At(0.35f, 0.5f);
        EXPECT_TRUE(HasTierColour(c.tier + 1, shown))
            << "prestige " << c.prestige << ", feather " << k << " shows " << std::hex << shown;
      }
    }
  }
}

}  // namespace
}  // namespace gametest
