// The subtitle box: the subtitle font lays out, times and draws the lines; the game places its box,
// queues the lines and ends them.
#include "form_drawing.h"
#include "game_context.h"
#include "game_methods.h"
#include "gui_skin.h"
#include "hud_state.h"
#include "kivo/font/font_calls.h"
#include "skin_frames.h"

namespace tesk::game {

namespace {

// The end time used when SetupSubtitleBox is given -1 seconds, meaning a subtitle with no set end.
constexpr float kNoEnd = 999999.0f;
constexpr int32_t kTextLeft = 200;
constexpr int32_t kSideMargins = 400;
constexpr int32_t kTextHeight = 54;

int32_t TextWidth(const GamePrivateData& game) { return static_cast<int32_t>(game.screenWidth) - kSideMargins; }

}  // namespace

// On the 1024 skin the top is 225 pixels above the bottom, so a 768-high screen puts it at 543. On
// the 800 skin it is 215 pixels above the bottom, and any other skin puts it at 0.
int32_t SubtitleBoxTop(const GamePrivateData& game) {
  const int32_t height = static_cast<int32_t>(game.screenHeight);
  switch (gui::GetSkinVariant()) {
    case kSkinVariant1024:
      return height - 225;
    case kSkinVariant800:
      return height - 215;
    default:
      return 0;
  }
}

void DrawSubtitleBox(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  if (!game || !game->subtitlesOn) return;
  // The frame reaches 10 pixels past the text on each side. The text box starts 5 below the
  // frame's top, which leaves 5 pixels above and below the 54-pixel text.
  gui::DrawSkinFrameB(game->rasterizer, kTextLeft - 10, SubtitleBoxTop(*game), TextWidth(*game) + 20, kTextHeight + 10);
  if (game->subtitleFont) kivo::font::DrawLines(game->subtitleFont, static_cast<float>(game->gameClock));
}

namespace method {

TESK_GAME_SCRIPT_METHOD(SetupSubtitleBox) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const std::optional<float> seconds = read.Real(0);
  if (read.refused()) return kRTFailure;
  // With subtitles off nothing is set, not even the end time.
  if (!game || !game->subtitlesOn) return kRTSuccess;
  if (game->subtitleFont)
    kivo::font::SetTextBox(game->subtitleFont, kTextLeft, SubtitleBoxTop(*game) + 5, TextWidth(*game), kTextHeight,
                           game->screenWidth, game->screenHeight);
  const float duration = seconds.value_or(0.0f);
  // Only exactly -1 means no end; any other value, negative ones included, counts from the clock.
  game->subtitleEndTime = duration == -1.0f ? kNoEnd : static_cast<float>(game->gameClock + duration);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(EndSubtitles) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  game->subtitleActive = 0;
  if (game->subtitleFont) kivo::font::ClearQueuedLines(game->subtitleFont);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(AddSubtitleText) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  // Only the second argument, the line's text, is read.
  const char16_t* line = read.Text(1);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  if (game->subtitleFont)
    kivo::font::AddLine(game->subtitleFont, line, static_cast<float>(game->gameClock), game->subtitleLineWord);
  // The box is marked active even when there is no font to queue the line.
  game->subtitleActive = 1;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
