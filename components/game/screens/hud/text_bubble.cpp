// A speech bubble of the actor component's speech: the framed box (with the tail towards the speaker
// for the first bubble of a group), and after the group's last bubble the alert icon over the first
// one's top-left corner. During the actors' step each notes what it covers, for the gossip panels
// to keep off.
#include "game_methods.h"
#include "icon.h"
#include "kivo/rasterizer/noted_piece.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "master_glyphs.h"
#include "skin_frames.h"

namespace tesk::game::method {

namespace {

// How far the tail reaches below the first bubble's box (the skin draws it 18 high, 6 inside).
constexpr int32_t kTailReach = 12;

}  // namespace

RTSuccess RenderTextBubble(RTInstance self, int32_t pixelX, int32_t pixelY, int32_t length, int32_t height,
                           const RTFColorRGB*, int32_t bubble, int32_t total) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const int32_t x = OverlayCoordinate(pixelX);
  const int32_t y = OverlayCoordinate(pixelY);
  if (bubble == 1) {
    gui::DrawSkinFrameB(game->rasterizer, x, y, length, height);
    game->AlertIconX = x - 15;
    game->AlertIconY = y - 20;
  } else {
    gui::DrawSkinFrameC(game->rasterizer, x, y, length, height);
  }
  TakeOverlayBox(game->overlayStep, {x, y, length, height + (bubble == 1 ? kTailReach : 0)});
  kivo::rasterizer::SetColorRGBA(game->rasterizer, 1.0f, 1.0f, 1.0f, 1.0f);
  if (bubble == total) {
    // A piece of its own: it stands over the frame's corner by design.
    const kivo::rasterizer::NotedPiece piece(game->rasterizer, u"ALERT_ICON");
    if (const gui::TeskIcon* icon = DrawMasterGlyph(*game, u"ALERT_ICON", game->AlertIconX, game->AlertIconY))
      TakeOverlayBox(game->overlayStep, {game->AlertIconX, game->AlertIconY, icon->GetWidth(), icon->GetHeight()});
  }
  return kRTSuccess;
}

}  // namespace tesk::game::method
