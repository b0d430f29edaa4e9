// The overlays the actor component draws beside its characters, each in a screen-drawing bracket
// of its own: a gambit icon, a head shot with its caption, and the gossip panel, kept inside the
// part of the screen the HUD leaves the world. A call whose widgets start-up did not find (or a
// gambit number without an icon) draws nothing, and so does one where the overlay would not show
// (overlay_room.h).
#include <algorithm>

#include "edge_icons.h"
#include "edict_rows.h"
#include "form.h"
#include "game_methods.h"
#include "hud_state.h"
#include "kivo/font/font_calls.h"
#include "overlay_room.h"
#include "patient_bar.h"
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

// The part of the screen the HUD leaves the world: below the patient bar, right of the edict rows,
// left of the icons along the right edge and above the subtitle box, which stands above the portal,
// its wings and the HUD panel.
ScreenBox WorldView(const GamePrivateData& game) {
  const int32_t left = EdictRowsRight(game);
  const int32_t right = static_cast<int32_t>(game.screenWidth) - kRightColumnWidth;
  return {left, kPatientBarReach, right - left, SubtitleBoxTop(game) - kPatientBarReach};
}

bool Holds(const ScreenBox& room, const ScreenBox& box) { return box.width <= room.width && box.height <= room.height; }

ScreenBox Clamped(const ScreenBox& box, const ScreenBox& room) {
  return {std::clamp(box.x, room.x, room.x + room.width - box.width),
          std::clamp(box.y, room.y, room.y + room.height - box.height), box.width, box.height};
}

// The box moved the shortest way into the world's view; into the screen when the view cannot hold
// it (a screen of another layout), and left where it is when neither can.
ScreenBox PlaceInWorldView(const GamePrivateData& game, const ScreenBox& box) {
  const ScreenBox view = WorldView(game);
  if (Holds(view, box)) return Clamped(box, view);
  const ScreenBox screen{0, 0, static_cast<int32_t>(game.screenWidth), static_cast<int32_t>(game.screenHeight)};
  return Holds(screen, box) ? Clamped(box, screen) : box;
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
  if (!icon || (highlight && !overlay) || !WorldOverlayFits(*game, {x, y, icon->GetWidth(), icon->GetHeight()}))
    return kRTSuccess;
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
  const RTInstance font = game->subtitleFont;
  int32_t captionWidth = 0;
  if (caption) kivo::font::MeasureWidth(font, caption, &captionWidth);
  const int32_t captionX = x + kHeadShotSide / 2 - captionWidth / 2;
  constexpr int32_t kOverlaySide = kHeadShotSide / 2;
  // The frame (at its own size until its first drawing), the head and the caption's room below.
  const int32_t side = std::max({kHeadShotSide, frame->GetWidth(), frame->GetHeight()});
  const ScreenBox shown{std::min(x, captionX), y, std::max(side, captionWidth),
                        side + kOverlaySide / 2 + (caption ? kCaptionBoxHeight : 0)};
  if (!WorldOverlayFits(*game, shown)) return kRTSuccess;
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

// The labels take the speakers' last names (3, 4), then their kinds (1, 2); the text box the
// gossip. The panel hangs at the point, moved the shortest way into the part of the screen the HUD
// leaves the world, so that it never covers the HUD's pieces nor leaves the screen.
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
  const ScreenBox placed = PlaceInWorldView(*game, {x, y, panel->GetWidth(), panel->GetHeight()});
  if (!WorldOverlayFits(*game, placed)) return kRTSuccess;
  ScreenBracket bracket(self);
  panel->SetX(placed.x);
  panel->SetY(placed.y);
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

RTSuccess WorldOverlayFits(RTInstance self, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t* fits) {
  const GamePrivateData* game = RecordOf(self);
  if (!fits) return kRTFailure;
  *fits = !game || WorldOverlayFits(*game, {x, y, width, height}) ? 1 : 0;
  return kRTSuccess;
}

}  // namespace tesk::game::method
