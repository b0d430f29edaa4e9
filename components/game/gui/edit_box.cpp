/*
 * A one-line text field that draws itself, takes keys through CharEvent while its form gives it
 * focus, and streams its text and maximum length. HitTest returning this is what lets a form hand
 * it the focus. FocusGained and FocusLost set the flag that Draw reads for the outline colour, the
 * selection band and the caret. selected_ is set by SetText and by StreamIn and is cleared by the
 * first key. Draw advances the caret's blink, so the caret only changes while the box is drawn.
 */
#include "edit_box.h"

#include <algorithm>
#include <string>

#include "draw_primitives.h"
#include "gui_clock.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/stream_values.h"
#include "stream_fields.h"
#include "widget_text.h"

namespace tesk::game::gui {

namespace {

namespace r = kivo::rasterizer;

constexpr uint32_t kEditBoxVersion = 0x505;
// Equal to the version written, so every block this code writes carries the maximum length.
constexpr uint32_t kMaxLengthVersion = 0x505;  // the maximum length from here on
constexpr char16_t kBackspace = 8;
constexpr uint32_t kBlinkMilliseconds = 500;
constexpr uint32_t kLines = 261;  // a two-vertex line
constexpr Colour kField = {1.0f, 1.0f, 1.0f, 0.75f};
constexpr Colour kFocusedOutline = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kOutline = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr Colour kInk = {0.2f, 0.2f, 0.2f, 1.0f};
constexpr Colour kSelection = {0.6f, 0.75f, 1.0f, 1.0f};
constexpr int32_t kTextInset = 5;       // on the left, and on the right beside the caret
constexpr int32_t kSelectionInset = 3;  // the selection's band inside the outline, round the text
constexpr int32_t kCaretInset = 6;

// The end of the text that fits `room` pixels, measured on one line: the text scrolls so that the
// caret's end shows.
const char16_t* ShownEnd(RTInstance font, const char16_t* text, int32_t room) {
  const char16_t* shown = text ? text : u"";
  while (*shown && MeasureTextWidth(font, shown) > room) ++shown;
  return shown;
}

}  // namespace

// The first blink is timed from construction.
TeskEditBox::TeskEditBox() : TeskIWidget(kWidgetEditBox), blinkTime_(CoreMilliseconds()) {
  SetWidth(100);
  SetHeight(30);
}

TeskIWidget* TeskEditBox::HitTest(int32_t originX, int32_t originY, int32_t pointX, int32_t pointY) {
  return PointInside(pointX, pointY, PixelAdd(GetX(), originX), PixelAdd(GetY(), originY), GetWidth(), GetHeight())
             ? this
             : nullptr;
}

// The flag is set even if storing the text fails.
RTSuccess TeskEditBox::SetText(const char16_t* text) {
  selected_ = true;
  return text_.Set(text);
}

// With the text "Doctor" selected, 'A' gives "A" and backspace gives "". With nothing selected and
// the text at its maximum, a unit is dropped and the text is kept, but the selection has still
// been cleared.
void TeskEditBox::CharEvent(char16_t unit) {
  const bool replace = selected_;
  selected_ = false;
  std::u16string text = replace ? std::u16string() : std::u16string(text_.Get());
  if (unit == kBackspace) {
    if (!text.empty()) text.pop_back();
  } else if (text.size() < maxLength_) {
    text.push_back(unit);
  } else if (!replace) {
    return;
  }
  text_.Set(text.c_str());
}

void TeskEditBox::Draw(int32_t originX, int32_t originY, RTInstance rasterizer) {
  const int32_t x = PixelAdd(GetX(), originX);
  const int32_t y = PixelAdd(GetY(), originY);
  const int32_t w = GetWidth();
  const int32_t h = GetHeight();
  // The field is translucent (alpha 0.75), so it is drawn with blending; blending is off again
  // before the outline.
  r::EnableBlending(rasterizer, 1);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  DrawSolidQuad(rasterizer, x, y, w, h, kField);
  r::EnableBlending(rasterizer, 0);
  DrawRectOutline(rasterizer, x, y, w, h, focused_ ? kFocusedOutline : kOutline);
  const RTInstance font = GetFont();
  // One line, in the middle of the box's height: a font taller than the box is the box's fault.
  const int32_t lineHeight = MeasureLineHeight(font);
  // For h 30 and a 14 px line, textTop = 8. max keeps the text from starting above the box.
  const int32_t textTop = std::max(0, (h - lineHeight) / 2);
  // Unwrapped: the text's end that fits stands on one line.
  SetTextBounds(font, 0, PixelSub(h, textTop));
  // For w 100 the room is 100 - 11 = 89 px: the 5 px left inset plus 6 px on the right for the
  // caret.
  const char16_t* shown = ShownEnd(font, text_.Get(), PixelSub(w, 2 * kTextInset + 1));
  const int32_t textWidth = MeasureTextWidth(font, shown);
  if (selected_ && focused_) {
    // The band starts 2 px before the text (x + 3 against x + 5) and is textWidth + 4 wide, so it
    // extends 2 px past each end, and it leaves 3 px top and bottom.
    DrawSolidQuad(rasterizer, PixelAdd(x, kSelectionInset), PixelAdd(y, kSelectionInset),
                  PixelAdd(textWidth, 2 * (kTextInset - kSelectionInset)), PixelSub(h, 2 * kSelectionInset),
                  kSelection);
  }
  DrawText(font, shown, PixelAdd(x, kTextInset), PixelAdd(y, textTop), kInk);
  r::EnableDepthTest(rasterizer, 0);
  const uint32_t now = CoreMilliseconds();
  // Unsigned subtraction keeps the difference right when the millisecond clock wraps. The phase
  // flips only after more than 500 ms.
  if (now - blinkTime_ > kBlinkMilliseconds) {
    blinkTime_ = now;
    caretShown_ = !caretShown_;
  }
  // The blink keeps toggling while unfocused; only the drawing stops.
  if (!caretShown_ || !focused_) return;
  // The text starts at x + 5, so the caret stands 1 px after its end.
  const auto caretX = static_cast<float>(PixelAdd(PixelAdd(x, kCaretInset), textWidth));
  r::SetColor(rasterizer, 0.0f, 0.0f, 0.0f);
  r::BeginPrimitive(rasterizer, kLines);
  r::Vertex3(rasterizer, caretX, static_cast<float>(PixelAdd(y, 1)), 0.0f);
  // The caret runs from 1 px below the top to 2 px above the bottom.
  r::Vertex3(rasterizer, caretX, static_cast<float>(PixelSub(PixelAdd(y, h), 2)), 0.0f);
  r::EndPrimitive(rasterizer);
  // Restores white for whatever draws next.
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
}

RTSuccess TeskEditBox::StreamOut(RTInstance stream) const {
  return TeskIWidget::StreamOut(stream) && kivo::StreamWriteUInt(stream, kEditBoxVersion) &&
                 kivo::StreamWriteWString(stream, text_.Get()) && kivo::StreamWriteUInt(stream, maxLength_)
             ? kRTSuccess
             : kRTFailure;
}

// Text and maximum length are read straight into the fields. Fields the base block has already
// read stay changed if a later read fails.
RTSuccess TeskEditBox::StreamIn(RTInstance stream) {
  uint32_t version = 0;
  if (!TeskIWidget::StreamIn(stream) ||
      !ReadClassVersion(stream, kEditBoxVersion, u"TeskEditBox::StreamIn() -- Version is newer than reader",
                        &version) ||
      !ReadText(stream, &text_))
    return kRTFailure;
  // A loaded text is replaced by the first key, as one set through SetText is.
  selected_ = true;
  return version >= kMaxLengthVersion ? kivo::StreamReadUInt(stream, &maxLength_) : kRTSuccess;
}

}  // namespace tesk::game::gui
