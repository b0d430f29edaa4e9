/*
 * Draws a framed button with its caption centred on it and streams that caption after the base
 * widget's block. Draw sets one shade on the rasterizer for the frame's sprites and scales the
 * caption's colour by the same shade. It then restores white and turns off the depth test, so the
 * next widget starts from that state. Mouse hit-tests the button's rectangle, offset by the
 * parent's origin. StreamIn reads fields in the same order StreamOut writes them: base block,
 * version, caption.
 */
#include "button.h"

#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/stream_values.h"
#include "skin_frames.h"
#include "stream_fields.h"
#include "widget_text.h"

namespace tesk::game::gui {

namespace {

namespace r = kivo::rasterizer;

// Written after the base block; ReadClassVersion refuses a block with a newer version.
constexpr uint32_t kButtonVersion = 0x500;
constexpr int32_t kCaptionRaise = 7;  // the caption's top sits this far above the middle
// With the default fill of (7, 25, 51)/255, the highlight is (12.25, 43.75, 89.25)/255 with alpha
// kept. A channel above 1/1.75 comes out above 1.
constexpr float kHighlightGain = 0.75f;
// A dimmed button is drawn at this share of its colours, its frame's sprites and its caption alike.
constexpr float kDimmedShade = 0.5f;

Colour Brighter(const Colour& fill) {
  return {fill.r + kHighlightGain * fill.r, fill.g + kHighlightGain * fill.g, fill.b + kHighlightGain * fill.b, fill.a};
}

}  // namespace

// highlight_ is declared after fill_ in the class, so fill_ is already set when Brighter reads it.
// A later change to fill_ does not update highlight_.
TeskButton::TeskButton()
    : TeskIWidget(kWidgetButton),
      fill_{7.0f / 255.0f, 25.0f / 255.0f, 51.0f / 255.0f, 1.0f},
      highlight_(Brighter(fill_)) {
  SetWidth(60);
  SetHeight(30);
}

void TeskButton::Draw(int32_t originX, int32_t originY, RTInstance rasterizer) {
  // Only drawing is skipped; Mouse does not check hidden_.
  if (hidden_) return;
  const int32_t x = PixelAdd(GetX(), originX);
  const int32_t y = PixelAdd(GetY(), originY);
  const int32_t w = GetWidth();
  const int32_t h = GetHeight();
  const float shade = dimmed_ ? kDimmedShade : 1.0f;
  // The shade goes into all four channels, so a dimmed frame is also half transparent.
  r::SetColorRGBA(rasterizer, shade, shade, shade, shade);
  DrawButtonFrame(rasterizer, x, y, w, h, highlighted_ ? highlight_ : fill_);
  const RTInstance font = GetFont();
  const int32_t captionWidth = MeasureTextWidth(font, GetCaption());
  // Halves truncate toward zero, the caption's width downwards.
  const int32_t left = w / 2 - (captionWidth >> 1);
  // For h 30, top = 15 - 7 = 8.
  const int32_t top = h / 2 - kCaptionRaise;
  SetTextBounds(font, w, h);
  // The caption's alpha is kept; only its colour channels are dimmed.
  const Colour caption = {kTextWhite.r * shade, kTextWhite.g * shade, kTextWhite.b * shade, kTextWhite.a};
  DrawText(font, GetCaption(), PixelAdd(x, left), PixelAdd(y, top), caption);
  r::SetColorRGBA(rasterizer, 1.0f, 1.0f, 1.0f, 1.0f);
  r::EnableDepthTest(rasterizer, 0);
}

const char16_t* TeskButton::Mouse(int32_t originX, int32_t originY, int32_t pointX, int32_t pointY, uint32_t) {
  // Only IsInactive blocks a press; hidden and dimmed buttons still answer.
  if (IsInactive()) return nullptr;
  return PointInside(pointX, pointY, PixelAdd(GetX(), originX), PixelAdd(GetY(), originY), GetWidth(), GetHeight())
             ? GetName()
             : nullptr;
}

RTSuccess TeskButton::StreamOut(RTInstance stream) const {
  return TeskIWidget::StreamOut(stream) && kivo::StreamWriteUInt(stream, kButtonVersion) &&
                 kivo::StreamWriteWString(stream, GetCaption())
             ? kRTSuccess
             : kRTFailure;
}

// The caption is read straight into caption_, and fields the base block has already read stay
// changed if a later read fails.
RTSuccess TeskButton::StreamIn(RTInstance stream) {
  uint32_t version = 0;
  return TeskIWidget::StreamIn(stream) &&
                 ReadClassVersion(stream, kButtonVersion, u"TeskButton::StreamIn() -- Version is newer than reader",
                                  &version) &&
                 ReadText(stream, &caption_)
             ? kRTSuccess
             : kRTFailure;
}

}  // namespace tesk::game::gui
