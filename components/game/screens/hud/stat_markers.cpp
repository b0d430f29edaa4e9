/*
 * Each frame, for every stat row, turns the script's level into a target length in pixels of the
 * "STAT_MARKER" control's width. It moves the shown length one pixel toward that target, draws the
 * bar as capped pieces of a band chosen by its length, and blinks the row's arrow. Each StatMarker
 * keeps its own step and change stamps, so the bars move independently. The settle flag makes one
 * frame jump every bar straight to its target.
 */
#include "stat_markers.h"

#include <algorithm>
#include <cmath>

#include "form_drawing.h"
#include "gui_skin.h"
#include "hud_icons.h"
#include "icon.h"
#include "kivo/support/numeric.h"

namespace tesk::game {

namespace {

// A bar moves at most one pixel per frame, and only after more than 0.1 s since its last step, so
// at slow frame rates it moves slower than ten pixels a second.
constexpr double kStepSeconds = 0.1;
// While a bar keeps moving, its change stamp is renewed every 2 s, so its arrow goes dark between
// 5 and 7 s after the bar stops.
constexpr double kRestartSeconds = 2.0;
constexpr double kBlinkSeconds = 7.0;
constexpr int32_t kRowSpacing = 10;
// Rows are 10 pixels apart on the 1024 skin and 7 apart otherwise.
constexpr int32_t kGrow800 = -3;  // also the 640-pixel skin's

struct ArrowNames {
  const char16_t* green;
  const char16_t* red;
};
constexpr ArrowNames kArrows[kStatCount] = {
    {u"HYG_GREEN_ARW", u"HYG_RED_ARW"}, {u"ERG_GREEN_ARW", u"ERG_RED_ARW"}, {u"COM_GREEN_ARW", u"COM_RED_ARW"}};

// The HUD icon table's sprites of a band: left cap, middle piece, right cap.
struct Band {
  int32_t left, middle, right;
};
constexpr Band kFull = {15, 16, 17};
constexpr Band kHalf = {6, 7, 8};
constexpr Band kLow = {12, 13, 14};
constexpr Band kEmpty = {9, 10, 11};

// For a width of 100: over 40 pixels is full, 25 to 40 is half, 10 to 24 is low, and under 10 is
// empty.
const Band& BandOf(int32_t length, int32_t width) {
  if (length > kivo::FloatToInt<int32_t>(width * 0.4)) return kFull;
  if (length >= kivo::FloatToInt<int32_t>(width * 0.25)) return kHalf;
  if (length >= kivo::FloatToInt<int32_t>(width * 0.1)) return kLow;
  return kEmpty;
}

void Step(StatMarker& bar, double now) {
  if (now - bar.stepTime > kStepSeconds) {
    if (bar.shown < bar.target) ++bar.shown;
    if (bar.shown > bar.target) --bar.shown;
    bar.stepTime = static_cast<float>(now);
  }
  // A bar that has reached its target keeps its last arrow.
  if (bar.shown == bar.target) return;
  if (now - bar.changeTime > kRestartSeconds) bar.changeTime = static_cast<float>(now);
  bar.arrow = bar.shown < bar.target ? StatArrow::kGreen : StatArrow::kRed;
}

void DrawBar(RTInstance self, const StatMarker& bar, int32_t width, int32_t x0, int32_t y, int32_t grow) {
  const int32_t n = bar.shown;
  if (n <= 0) return;
  const Band& band = BandOf(n, width);
  DrawHudIcon(self, band.left, x0, y, grow, kHudIconUpright);
  // For n = 3: the left cap is at x0, the middles at x0 + 2 and x0 + 3, and the right cap lies
  // over the last middle at x0 + 3.
  for (int32_t j = 1; j <= n - 1; ++j) DrawHudIcon(self, band.middle, x0 + 1 + j, y, grow, kHudIconUpright);
  DrawHudIcon(self, band.right, x0 + n, y, grow, kHudIconUpright);
}

void SetHidden(gui::TeskIcon* icon, bool hidden) {
  if (icon) icon->SetHidden(hidden ? 1 : 0);
}

// The moving bar's arrow: a second on, a second off, dark from 7 s after its last restart; the
// row's other arrow stays dark.
void Blink(const GamePrivateData& game, const StatMarker& bar, const ArrowNames& names, double now) {
  gui::TeskIcon* green = FormIcon(game.forms.hud, names.green);
  gui::TeskIcon* red = FormIcon(game.forms.hud, names.red);
  const double since = now - bar.changeTime;
  if (since < kBlinkSeconds && bar.arrow != StatArrow::kNone) {
    const bool rising = bar.arrow == StatArrow::kGreen;
    const int64_t phase = kivo::FloatToInt<int64_t>(since + 1.0);
    SetHidden(rising ? green : red, phase % 2 == 0);
    SetHidden(rising ? red : green, true);
    return;
  }
  SetHidden(green, true);
  SetHidden(red, true);
}

}  // namespace

RTSuccess DrawStatMarkers(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  // Only a missing game record fails. The scoreboard or a missing marker returns success without
  // stepping the bars.
  if (!game) return kRTFailure;
  const gui::TeskIWidget* marker = FormWidget(game->forms.hud, u"STAT_MARKER");
  if (game->BBallScoreboardShown || !marker) return kRTSuccess;
  const int32_t grow = gui::GetSkinVariant() == kSkinVariant1024 ? 0 : kGrow800;
  const int32_t x0 = marker->AbsoluteX();
  const int32_t top = marker->AbsoluteY();
  const int32_t width = marker->GetWidth();
  // The clock as the bars' float stamps hold it: a restart's own frame is exactly 0 s into it.
  const double now = static_cast<float>(game->gameClock);
  for (uint32_t k = 0; k < kStatCount; ++k) {
    StatMarker& bar = game->stats.markers[k];
    // The script's level may lie outside 0..100 %: the bar never grows beyond its marker.
    bar.target = std::clamp(kivo::FloatToInt<int32_t>(static_cast<float>(width) * bar.level), 0, std::max(width, 0));
    // With width 80 and level 0.5 the target is 40. Settling copies the target to the shown
    // length, so Step returns early and sets no arrow.
    if (game->stats.settle) bar.shown = bar.target;
    Step(bar, now);
    DrawBar(self, bar, width, x0, top + static_cast<int32_t>(k) * (kRowSpacing + grow), grow);
    Blink(*game, bar, kArrows[k], now);
  }
  // Settling lasts one frame.
  game->stats.settle = 0;
  return kRTSuccess;
}

// std::round sends halves away from zero, so a level of 0.125 reads 13.
int32_t WholePercent(float level) {
  return kivo::FloatToInt<int32_t>(std::round(static_cast<double>(level) * 100.0));
}

}  // namespace tesk::game
