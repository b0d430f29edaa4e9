// The overlays the actor component draws beside its characters, each in a screen-drawing bracket
// of its own: a gambit icon, a head shot with its caption, and the gossip panel. A call whose
// widgets start-up did not find (or a gambit number without an icon) draws nothing.
#include "form.h"
#include "game_methods.h"
#include "kivo/font/font_calls.h"
#include "screen_drawing.h"
#include "widget_kind.h"

namespace tesk::game::method {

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

}  // namespace

RTSuccess DisplayGambitIcon(RTInstance self, int32_t x, int32_t y, int8_t gambit, uint32_t highlight) {
  GamePrivateData* game = RecordOf(self);
  if (!game || gambit < 0 || static_cast<size_t>(gambit) >= kGambitIconCount) return kRTSuccess;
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
RTSuccess DisplayHeadShot(RTInstance self, int32_t x, int32_t y, uint32_t texture, uint32_t highlight,
                          const char16_t* caption) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  gui::TeskIcon* frame = game->widgets.headShotFrame;
  gui::TeskIcon* head = game->widgets.headShotIcon;
  gui::TeskIcon* overlay = game->widgets.overlayHighlight;
  if (!frame || !head || (highlight && !overlay)) return kRTSuccess;
  ScreenBracket bracket(self);
  DrawAtOrigin(*game, *frame, x, y);
  SetSize(*frame, kHeadShotSide, kHeadShotSide);
  head->SetTextureId(texture);
  SetSize(*head, kHeadShotSide, kHeadShotSide);
  DrawAtOrigin(*game, *head, x, y);
  head->SetUVRect(kInsetLow, kInsetLow, kInsetHigh, kInsetHigh);
  const RTInstance font = game->subtitleFont;
  int32_t captionWidth = 0;
  if (caption) kivo::font::MeasureWidth(font, caption, &captionWidth);
  const int32_t captionX = x + kHeadShotSide / 2 - captionWidth / 2;
  int32_t captionY = y + kHeadShotSide;
  if (highlight) {
    constexpr int32_t kOverlaySide = kHeadShotSide / 2;
    SetSize(*overlay, kOverlaySide, kOverlaySide);
    DrawAtOrigin(*game, *overlay, x + kHeadShotSide / 2 - kOverlaySide / 2, y + kHeadShotSide - kOverlaySide / 2);
    captionY += kOverlaySide / 2;
  }
  if (!caption) return kRTSuccess;
  kivo::font::SetBounds(font, kCaptionBoxWidth, kCaptionBoxHeight);
  kivo::font::DrawText(font, caption, captionX, captionY, kCaptionColour);
  return kRTSuccess;
}

// The labels take the speakers' last names (3, 4), then their kinds (1, 2); the text box the
// gossip; the panel is drawn where it was put.
RTSuccess DisplayGossip(RTInstance self, int32_t x, int32_t y, const char16_t* text1, const char16_t* text2,
                        const char16_t* text3, const char16_t* text4, const char16_t* text5, uint32_t texture1,
                        uint32_t texture2) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  gui::TeskIWidget* const* widgets = game->widgets.gossip;
  gui::TeskIWidget* panel = widgets[kGossipPanel];
  gui::TeskLabel* labels[] = {
      gui::OfKind<gui::TeskLabel>(widgets[kGossipLabel1]), gui::OfKind<gui::TeskLabel>(widgets[kGossipLabel2]),
      gui::OfKind<gui::TeskLabel>(widgets[kGossipLabel3]), gui::OfKind<gui::TeskLabel>(widgets[kGossipLabel4])};
  gui::TeskTextBox* text = gui::OfKind<gui::TeskTextBox>(widgets[kGossipText]);
  gui::TeskIcon* icons[] = {gui::OfKind<gui::TeskIcon>(widgets[kGossipIcon1]),
                            gui::OfKind<gui::TeskIcon>(widgets[kGossipIcon2])};
  if (!panel || !text || !icons[0] || !icons[1]) return kRTSuccess;
  for (const gui::TeskLabel* label : labels)
    if (!label) return kRTSuccess;
  ScreenBracket bracket(self);
  panel->SetX(x);
  panel->SetY(y);
  const uint32_t textures[] = {texture1, texture2};
  for (size_t i = 0; i < 2; ++i) {
    icons[i]->SetTextureId(textures[i]);
    icons[i]->SetUVRect(kInsetLow, kInsetLow, kInsetHigh, kInsetHigh);
  }
  labels[2]->SetText(text3);
  labels[3]->SetText(text4);
  labels[0]->SetText(text1);
  labels[1]->SetText(text2);
  text->SetText(text5);
  panel->Draw(0, 0, game->rasterizer);
  return kRTSuccess;
}

}  // namespace tesk::game::method
