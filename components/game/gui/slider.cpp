/*
 * A horizontal slider with a step count and a position in 0..steps-1. A press inside the widget,
 * or a pointer move with any button held, turns the pointer's x offset into a step by dividing it
 * by width/steps. Draw lays the track out as a left cap, then a segment, notch and segment for
 * each inner step, then a right cap, and places the knob sprite at the left cap, a notch or the
 * right cap according to the position. Streaming writes the step count and position after the base
 * block, and reading sends both through the clamping setters.
 */
#include "slider.h"

#include <algorithm>

#include "draw_primitives.h"
#include "gui_skin.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/stream_values.h"
#include "stream_fields.h"

namespace tesk::game::gui {

namespace {

namespace r = kivo::rasterizer;

// Version written after the base widget's block; on reading, blocks newer than this are refused.
constexpr uint32_t kSliderVersion = 0x500;
constexpr uint32_t kCharacterImage = 1;  // "CHARACTER_A"
// The knob sprite sits 10 pixels above the track's top and keeps a fixed 22 by 41 pixel size
// whatever the skin variant.
constexpr int32_t kKnobRaise = 10;
constexpr int32_t kKnobWidth = 22;
constexpr int32_t kKnobHeight = 41;
// The right cap is drawn 2 pixels wider than the left one, and the segment width subtracts the
// same 2.
constexpr int32_t kRightCapExtra = 2;

}  // namespace

TeskSlider::TeskSlider() : TeskIWidget(kWidgetSlider) {
  SetWidth(100);
  SetHeight(30);
}

void TeskSlider::SetStepCount(int32_t steps) {
  // The step count is kept at least 1 so width/steps never divides by zero. The position is pulled
  // under the new count: with position 7, changing to 4 steps gives position 3.
  steps_ = std::max(steps, 1);
  position_ = std::min(position_, steps_ - 1);
}

// Clamps into 0..steps-1; with one step every position becomes 0.
void TeskSlider::SetPosition(int32_t position) { position_ = std::min(std::max(position, 0), steps_ - 1); }

void TeskSlider::MoveKnobTo(int32_t offset) {
  // Example: width 100 and 5 steps give 20 pixels per step, so an offset of 45 picks step 2, and
  // offsets outside the width are clamped by SetPosition. When the width is below the step count,
  // perStep is 0 and the pointer changes nothing.
  const int32_t perStep = GetWidth() / steps_;
  if (perStep != 0) SetPosition(offset / perStep);
}

TeskIWidget* TeskSlider::HitTest(int32_t originX, int32_t originY, int32_t pointX, int32_t pointY) {
  return PointInside(pointX, pointY, PixelAdd(GetX(), originX), PixelAdd(GetY(), originY), GetWidth(), GetHeight())
             ? this
             : nullptr;
}

const char16_t* TeskSlider::Mouse(int32_t originX, int32_t originY, int32_t pointX, int32_t pointY, uint32_t) {
  const int32_t left = PixelAdd(GetX(), originX);
  if (!PointInside(pointX, pointY, left, PixelAdd(GetY(), originY), GetWidth(), GetHeight())) return nullptr;
  MoveKnobTo(PixelSub(pointX, left));
  return GetName();
}

// Only drags move the knob: with no button held, nothing happens. The y coordinate is ignored, so
// a drag still works after the pointer leaves the widget above or below.
void TeskSlider::MouseMoveEvent(int32_t pointerX, int32_t, uint32_t buttons) {
  if (!buttons) return;
  MoveKnobTo(PixelSub(AbsoluteToLocalX(pointerX), GetX()));
}

void TeskSlider::Draw(int32_t originX, int32_t originY, RTInstance rasterizer) {
  const int32_t x = PixelAdd(GetX(), originX);
  const int32_t y = PixelAdd(GetY(), originY);
  const SkinPieces& pieces = Pieces();
  const int8_t variant = GetSkinVariant();
  const int32_t cap = pieces.sliderTrack.width[variant];
  const int32_t trackHeight = pieces.sliderTrack.height[variant];
  const int32_t notch = pieces.sliderThumb.width[variant];
  // Only this piece's left u and its top and bottom reach the stretch quads that fill the
  // segments.
  const UvRect& track = Current(pieces.sliderThumb.second);
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  r::BindTexture(rasterizer, ElementTexture());
  r::EnableTexturing(rasterizer, 1);
  r::EnableBlending(rasterizer, 1);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  // pen walks right across the track. knob starts at the widget's left edge, which is where
  // position 0 draws it.
  int32_t pen = x;
  int32_t knob = x;
  DrawTexturedQuad(rasterizer, Current(pieces.sliderTrack.first), pen, y, cap, trackHeight);
  pen = PixelAdd(pen, cap);
  if (steps_ > 2) {
    // Each inner step draws a notch between two segments; the segments share what the caps and the
    // notches leave of the width, so that the track ends where the widget does (and the knob stands
    // within the width that the pointer picks its positions from).
    const int64_t inner = int64_t{steps_} - 2;
    // Example: width 100, cap 8, notch 4 and 5 steps give inner 3 and left = 100-16-2-12 = 70.
    // Each segment is then 70/6 = 11, and the track spans 8 + 3*(11+4+11) + 10 = 96 pixels. The
    // 64-bit values keep inner*notch from overflowing.
    const int64_t left = int64_t{GetWidth()} - 2 * cap - kRightCapExtra - inner * notch;
    // When there are too many steps for the width, the remainder is negative; it clamps to
    // zero-width segments instead of negative ones.
    const auto segment = static_cast<int32_t>(std::max<int64_t>(left, 0) / (2 * inner));
    for (int32_t i = 1; i <= steps_ - 2; ++i) {
      DrawColumnStretchQuad(rasterizer, pen, y, segment, trackHeight, track.left, track.top, track.bottom);
      pen = PixelAdd(pen, segment);
      if (position_ == i) knob = pen;
      DrawTexturedQuad(rasterizer, Current(pieces.sliderThumb.first), pen, y, notch, trackHeight);
      pen = PixelAdd(pen, notch);
      DrawColumnStretchQuad(rasterizer, pen, y, segment, trackHeight, track.left, track.top, track.bottom);
      pen = PixelAdd(pen, segment);
    }
  }
  DrawTexturedQuad(rasterizer, Current(pieces.sliderTrack.second), pen, y, cap + kRightCapExtra, trackHeight);
  // With two or fewer steps no notches are drawn, so the last position puts the knob at the right
  // cap.
  if (position_ == steps_ - 1) knob = pen;
  uint32_t sprite = 0;
  // The knob comes from the character image, not from the element texture bound for the track, so
  // the texture is bound again.
  GetGuiImage(kCharacterImage, &sprite);
  r::BindTexture(rasterizer, sprite);
  DrawTexturedQuad(rasterizer, pieces.sliderKnob, knob, PixelSub(y, kKnobRaise), kKnobWidth, kKnobHeight);
  // Texturing and blending are switched off again for whatever draws next.
  r::EnableTexturing(rasterizer, 0);
  r::EnableBlending(rasterizer, 0);
}

RTSuccess TeskSlider::StreamOut(RTInstance stream) const {
  // The first failed write short-circuits the chain to failure; steps and position go out as
  // unsigned 32-bit values.
  return TeskIWidget::StreamOut(stream) && kivo::StreamWriteUInt(stream, kSliderVersion) &&
                 kivo::StreamWriteUInt(stream, static_cast<uint32_t>(steps_)) &&
                 kivo::StreamWriteUInt(stream, static_cast<uint32_t>(position_))
             ? kRTSuccess
             : kRTFailure;
}

RTSuccess TeskSlider::StreamIn(RTInstance stream) {
  uint32_t version = 0;
  uint32_t steps = 0;
  uint32_t position = 0;
  if (!TeskIWidget::StreamIn(stream) ||
      !ReadClassVersion(stream, kSliderVersion, u"TeskSlider::StreamIn() -- Version is newer than reader", &version) ||
      !kivo::StreamReadUInt(stream, &steps) || !kivo::StreamReadUInt(stream, &position))
    return kRTFailure;
  // Step counts above kMaxStreamedSteps are refused before they reach the setter; a streamed 0 is
  // accepted and becomes 1 there.
  if (!RefuseAbove(steps, kMaxStreamedSteps, u"TeskSlider::StreamIn() -- Step count is out of range"))
    return kRTFailure;
  // Steps are set before the position, so the position is clamped against the streamed count
  // rather than the old one.
  SetStepCount(static_cast<int32_t>(steps));
  SetPosition(static_cast<int32_t>(position));
  return kRTSuccess;
}

}  // namespace tesk::game::gui
