#include "exp_stars.h"

#include <algorithm>

#include "form_drawing.h"
#include "gui_skin.h"
#include "game_methods.h"
#include "icon.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/numeric.h"
#include "kivo/support/raise.h"
#include "master_glyphs.h"
#include "sound_effects.h"
#include "widget_clone.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

constexpr uint32_t kPointsPerLevel = 100;
constexpr double kLevelPerPoint = 0.01;
constexpr uint32_t kPointsPerStar = 20;
constexpr uint32_t kLevelUpStar = 5;
constexpr int32_t kShakeSteps = 10;
constexpr int32_t kShakePixels = 3;
constexpr double kShakeSeconds = 0.01;
constexpr int32_t kGrowSteps = 7;     // steps 1 to 6 grow ...
constexpr int32_t kLevelUpEnd = 14;   // ... 7 to 13 shrink, 14 ends
constexpr double kLevelUpSeconds = 0.05;
constexpr float kSoundVolume = 0.5f;
constexpr int32_t kDigitStyle = 10;
constexpr int32_t kDigitOffset = -12;
constexpr uint32_t kLargestLevelShown = 99;

constexpr const char16_t* kStarIcons[] = {u"EXP_STAR_O", u"EXP_STAR_1", u"EXP_STAR_2", u"EXP_STAR_3", u"EXP_STAR_4"};

struct StarPlace {
  int32_t x, y;
};

// (width - 75, 80) on the 1024-pixel skin, (width - 70, 60) on the 800- and 640-pixel ones.
StarPlace PlaceOf(const GamePrivateData& game) {
  const auto width = static_cast<int32_t>(game.screenWidth);
  if (gui::GetSkinVariant() == kSkinVariant1024) return {width - 75, 80};
  return {width - 70, 60};
}

// Levels 1 to 9 as one digit, 10 and up as two (the display's tens and units; above 99 it shows
// 99); level 0 shows nothing. The number keeps its place through the shake and the growth.
void DrawLevel(RTInstance self, const GamePrivateData& game, StarPlace at) {
  const auto draw = game.hudHooks.DrawNumber;
  const uint32_t level = game.expStars.level;
  if (level == 0 || !draw) return;
  if (level < 10) {
    draw(self, static_cast<int32_t>(level), kDigitStyle, at.x + 40, at.y + 25, kDigitOffset);
    return;
  }
  const uint32_t shown = std::min(level, kLargestLevelShown);
  draw(self, static_cast<int32_t>(shown / 10), kDigitStyle, at.x + 37, at.y + 25, kDigitOffset);
  draw(self, static_cast<int32_t>(shown % 10), kDigitStyle, at.x + 50, at.y + 25, kDigitOffset);
}

// A changed star count: the level-up star plays its element sound and starts (or goes on) one
// step on; any other count shakes the star with its sound.
void NoteChange(GamePrivateData& game) {
  ExpStarState& star = game.expStars;
  if (star.stars == star.starsShown) return;
  if (star.stars == kLevelUpStar) {
    PlaySoundByName(game, u"INTERFACE_STAR_ELEMENT", kSoundVolume, 0, nullptr);
    star.anim += 1;
  } else {
    PlaySoundByName(game, u"INTERFACE_STAR", kSoundVolume, 0, nullptr);
    star.anim = kShakeSteps;
  }
  star.animTime = static_cast<float>(game.gameClock);
  star.starsShown = star.stars;
}

void DrawStar(RTInstance self, GamePrivateData& game, StarPlace at) {
  ExpStarState& star = game.expStars;
  ReleaseLevelUpStar(star);
  int32_t offset = 0;
  if (star.anim > 0) {
    offset = star.anim % 2 == 0 ? kShakePixels : -kShakePixels;
    if (game.gameClock - star.animTime > kShakeSeconds) {
      star.animTime = static_cast<float>(game.gameClock);
      star.anim -= 1;
    }
  }
  star.widget = DrawMasterGlyph(game, kStarIcons[std::min<uint32_t>(star.stars, 4)], at.x + offset, at.y);
  DrawLevel(self, game, at);
}

// The animation's one copy of "EXP_STAR_FULL", made at its first frame; null without the template.
gui::TeskIcon* LevelUpCopy(ExpStarState& star, const gui::TeskIcon* full) {
  if (star.levelUp || !full) return star.levelUp;
  star.levelUp = gui::CloneOfKind(full);
  return star.levelUp;
}

// Steps 1 to 6 grow the full star by the step, 7 to 13 shrink it back (by 14 - step), sized from
// the template each frame; step 14 ends it, and the next frame shows "EXP_STAR_O".
void DrawLevelUp(RTInstance self, GamePrivateData& game, StarPlace at) {
  ExpStarState& star = game.expStars;
  if (star.anim >= kLevelUpEnd) {
    star.stars = star.starsShown = 0;
    star.anim = 0;
    ReleaseLevelUpStar(star);
    star.widget = MasterGlyph(game, kStarIcons[0]);
    return;
  }
  const gui::TeskIcon* full = MasterGlyph(game, u"EXP_STAR_FULL");
  if (gui::TeskIcon* copy = LevelUpCopy(star, full)) {
    const int32_t grow = star.anim < kGrowSteps ? star.anim : kLevelUpEnd - star.anim;
    copy->SetHeight(full->GetHeight() + grow);
    copy->SetWidth(full->GetWidth() + grow);
    const float half = static_cast<float>(grow) * 0.5f;
    DrawGlyphAt(game, copy, kivo::FloatToInt<int32_t>(static_cast<float>(at.x) - half),
                kivo::FloatToInt<int32_t>(static_cast<float>(at.y) - half));
    star.widget = copy;
  }
  DrawLevel(self, game, at);
  if (game.gameClock - star.animTime > kLevelUpSeconds) {
    star.animTime = static_cast<float>(game.gameClock);
    star.anim += 1;
  }
}

// The stars earned within the level at whole experience `points`, and the level `levels` cut to a
// whole number; the level-up star when `levels` passes the current level while no star is earned.
void SetStarsAndLevel(ExpStarState& star, uint32_t points, double levels) {
  uint32_t stars = points % kPointsPerLevel / kPointsPerStar;
  if (levels > static_cast<double>(star.level) && stars == 0) stars = kLevelUpStar;
  star.stars = stars;
  star.level = static_cast<uint32_t>(kivo::FloatToInt<int32_t>(levels));
}

}  // namespace

void ReleaseLevelUpStar(ExpStarState& star) {
  if (!star.levelUp) return;
  if (star.widget == star.levelUp) star.widget = nullptr;
  gui::DestroyWidgetTree(star.levelUp);
  star.levelUp = nullptr;
}

RTSuccess DrawExpStars(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTFailure;
  r::EnableLighting(game->rasterizer, 0);
  const StarPlace at = PlaceOf(*game);
  NoteChange(*game);
  if (game->expStars.stars < kLevelUpStar)
    DrawStar(self, *game, at);
  else
    DrawLevelUp(self, *game, at);
  r::EnableLighting(game->rasterizer, 1);
  return kRTSuccess;
}

void SetExpStarsFromReal(ExpStarState& star, float experience) {
  const double points = experience > 0.0f ? static_cast<double>(experience) : 0.0;
  SetStarsAndLevel(star, static_cast<uint32_t>(kivo::FloatToInt<int32_t>(points)), kLevelPerPoint * points);
}

namespace method {

// Experience e gives level e / 100 and (e mod 100) / 20 stars; a higher level with no star yet
// starts the level-up star. Negative experience is refused.
TESK_GAME_SCRIPT_METHOD(SetGeneralExp) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<int32_t> given = read.Integer(0);
  if (!game || read.refused()) return kRTFailure;
  const int32_t experience = given.value_or(0);
  if (experience < 0) {
    kivo::RaiseFormatted(kivo::kLevelError, u"RTTeskGame::SetGeneralExp()... Negative experience %d ignored",
                         experience);
    return kRTSuccess;
  }
  const auto points = static_cast<uint32_t>(experience);
  SetStarsAndLevel(game->expStars, points, points / kPointsPerLevel);
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
