// The overlays the actor component draws beside its characters, each in a screen-drawing bracket
// of its own: a gambit icon, a head shot with its caption, and the gossip panel. A call whose
// widgets start-up did not find (or a gambit number without an icon) draws nothing.
#include "actor_overlays.h"

#include <algorithm>
#include <optional>
#include <span>

#include "game_methods.h"
#include "kivo/font/font_calls.h"
#include "kivo/rasterizer/noted_piece.h"
#include "overlay_room.h"
#include "screen_drawing.h"
#include "widget_kind.h"

namespace tesk::game {

namespace {

constexpr int32_t kHeadShotSide = 48;
constexpr int32_t kCaptionBoxWidth = 100;
constexpr int32_t kCaptionBoxHeight = 40;
constexpr float kCaptionColour[4] = {1.0f, 1.0f, 1.0f, 0.0f};
// Just inside the texture, so that a head's edge texels do not wrap into view.
constexpr float kInsetLow = 0.001f;
constexpr float kInsetHigh = 0.999f;

// The widget's own position becomes (0, 0): the origin alone places it.
void DrawAtOrigin(const GamePrivateData& game, gui::TeskIWidget& widget, int32_t x, int32_t y) {
  widget.SetX(0);
  widget.SetY(0);
  widget.Draw(x, y, game.rasterizer);
}

void SetSize(gui::TeskIWidget& widget, int32_t width, int32_t height) {
  widget.SetWidth(width);
  widget.SetHeight(height);
}

class ScreenBracket {
 public:
  explicit ScreenBracket(RTInstance self) : self_(self) { gui::BeginScreenDrawing(self_, &saved_); }
  ~ScreenBracket() { gui::EndScreenDrawing(self_, saved_); }
  ScreenBracket(const ScreenBracket&) = delete;
  ScreenBracket& operator=(const ScreenBracket&) = delete;

 private:
  RTInstance self_;
  gui::SavedProjection saved_{};
};

// The gossip panel's widgets; none when start-up did not find them all.
struct GossipWidgets {
  gui::TeskIWidget* panel;
  gui::TeskLabel* labels[4];
  gui::TeskTextBox* text;
  gui::TeskIcon* icons[2];
};

std::optional<GossipWidgets> FindGossipWidgets(const GamePrivateData& game) {
  gui::TeskIWidget* const* widgets = game.widgets.gossip;
  const GossipWidgets found{
      widgets[kGossipPanel],
      {gui::OfKind<gui::TeskLabel>(widgets[kGossipLabel1]), gui::OfKind<gui::TeskLabel>(widgets[kGossipLabel2]),
       gui::OfKind<gui::TeskLabel>(widgets[kGossipLabel3]), gui::OfKind<gui::TeskLabel>(widgets[kGossipLabel4])},
      gui::OfKind<gui::TeskTextBox>(widgets[kGossipText]),
      {gui::OfKind<gui::TeskIcon>(widgets[kGossipIcon1]), gui::OfKind<gui::TeskIcon>(widgets[kGossipIcon2])}};
  if (!found.panel || !found.text || !found.icons[0] || !found.icons[1]) return std::nullopt;
  for (const gui::TeskLabel* label : found.labels)
    if (!label) return std::nullopt;
  return found;
}

// The labels take the speakers' last names (3, 4), then their kinds (1, 2); the text box the
// gossip. The panel hangs over its point, its foot there (so that it rises over the speaker's head
// rather than covering the speaker), moved the shortest way into the room the HUD leaves the world
// and off what the step's other overlays took: it covers neither the HUD's pieces nor a speech
// bubble, and stays on the screen.
void DrawGossip(RTInstance self, GamePrivateData& game, const GossipCall& call) {
  const std::optional<GossipWidgets> gossip = FindGossipWidgets(game);
  if (!gossip) return;
  gui::TeskIWidget* panel = gossip->panel;
  const int32_t width = panel->GetWidth();
  const int32_t height = panel->GetHeight();
  OverlayStep& step = game.overlayStep;
  const ScreenBox placed = PlaceInWorldRoom(game, {call.x, call.y - height, width, height},
                                            std::span<const ScreenBox>(step.taken, step.takenCount));
  TakeOverlayBox(step, placed);
  const kivo::rasterizer::NotedPiece piece(game.rasterizer, u"gossip", kivo::rasterizer::kWorldOverlay);
  ScreenBracket bracket(self);
  panel->SetX(placed.x);
  panel->SetY(placed.y);
  for (size_t i = 0; i < 2; ++i) {
    gossip->icons[i]->SetTextureId(call.textures[i]);
    gossip->icons[i]->SetUVRect(kInsetLow, kInsetLow, kInsetHigh, kInsetHigh);
  }
  gossip->labels[2]->SetText(call.texts[2]);
  gossip->labels[3]->SetText(call.texts[3]);
  gossip->labels[0]->SetText(call.texts[0]);
  gossip->labels[1]->SetText(call.texts[1]);
  gossip->text->SetText(call.texts[4]);
  panel->Draw(0, 0, game.rasterizer);
}

}  // namespace

void BeginOverlayStep(GamePrivateData& game) {
  OverlayStep& step = game.overlayStep;
  step.running = 1;
  step.takenCount = 0;
  step.heldCount = 0;
}

void EndOverlayStep(RTInstance self, GamePrivateData& game) {
  OverlayStep& step = game.overlayStep;
  for (uint32_t i = 0; i < step.heldCount; ++i) DrawGossip(self, game, step.held[i]);
  step = {};
}

namespace method {

RTSuccess DisplayGambitIcon(RTInstance self, int32_t pixelX, int32_t pixelY, int8_t gambit, uint32_t highlight) {
  GamePrivateData* game = RecordOf(self);
  if (!game || gambit < 0 || static_cast<size_t>(gambit) >= kGambitIconCount) return kRTSuccess;
  const int32_t x = OverlayCoordinate(pixelX);
  const int32_t y = OverlayCoordinate(pixelY);
  gui::TeskIcon* icon = game->widgets.gambitIcons[gambit];
  gui::TeskIcon* overlay = game->widgets.overlayHighlight;
  if (!icon || (highlight && !overlay)) return kRTSuccess;
  ScreenBracket bracket(self);
  DrawAtOrigin(*game, *icon, x, y);
  if (!highlight) return kRTSuccess;
  SetSize(*overlay, icon->GetWidth(), icon->GetHeight());
  DrawAtOrigin(*game, *overlay, x, y);
  return kRTSuccess;
}

// The frame keeps the size 48 x 48 from its first call on, the head the inset texture corners.
RTSuccess DisplayHeadShot(RTInstance self, int32_t pixelX, int32_t pixelY, uint32_t texture, uint32_t highlight,
                          const char16_t* caption) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const int32_t x = OverlayCoordinate(pixelX);
  const int32_t y = OverlayCoordinate(pixelY);
  gui::TeskIcon* frame = game->widgets.headShotFrame;
  gui::TeskIcon* head = game->widgets.headShotIcon;
  gui::TeskIcon* overlay = game->widgets.overlayHighlight;
  if (!frame || !head || (highlight && !overlay)) return kRTSuccess;
  const RTInstance font = game->subtitleFont;
  int32_t captionWidth = 0;
  if (caption) kivo::font::MeasureWidth(font, caption, &captionWidth);
  const int32_t captionX = x + kHeadShotSide / 2 - captionWidth / 2;
  constexpr int32_t kOverlaySide = kHeadShotSide / 2;
  ScreenBracket bracket(self);
  DrawAtOrigin(*game, *frame, x, y);
  SetSize(*frame, kHeadShotSide, kHeadShotSide);
  head->SetTextureId(texture);
  SetSize(*head, kHeadShotSide, kHeadShotSide);
  DrawAtOrigin(*game, *head, x, y);
  head->SetUVRect(kInsetLow, kInsetLow, kInsetHigh, kInsetHigh);
  int32_t captionY = y + kHeadShotSide;
  if (highlight) {
    SetSize(*overlay, kOverlaySide, kOverlaySide);
    DrawAtOrigin(*game, *overlay, x + kHeadShotSide / 2 - kOverlaySide / 2, y + kHeadShotSide - kOverlaySide / 2);
    captionY += kOverlaySide / 2;
  }
  if (!caption) return kRTSuccess;
  kivo::font::SetBounds(font, kCaptionBoxWidth, kCaptionBoxHeight);
  kivo::font::DrawText(font, caption, captionX, captionY, kCaptionColour);
  return kRTSuccess;
}

// Held for the end of the actors' step while it runs (drawn at once when its room is full).
RTSuccess DisplayGossip(RTInstance self, int32_t x, int32_t y, const char16_t* text1, const char16_t* text2,
                        const char16_t* text3, const char16_t* text4, const char16_t* text5, uint32_t texture1,
                        uint32_t texture2) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const GossipCall call{OverlayCoordinate(x), OverlayCoordinate(y), {text1, text2, text3, text4, text5},
                        {texture1, texture2}};
  OverlayStep& step = game->overlayStep;
  if (step.running && step.heldCount < kHeldGossips)
    step.held[step.heldCount++] = call;
  else
    DrawGossip(self, *game, call);
  return kRTSuccess;
}

RTSuccess WorldOverlaysShow(RTInstance self, uint32_t* shows) {
  const GamePrivateData* game = RecordOf(self);
  if (!shows) return kRTFailure;
  *shows = !game || !ScreenStandsOverWorld(*game) ? 1 : 0;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
