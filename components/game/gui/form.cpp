/*
 * Draws a form as a teal skin frame with an additive x-ray overlay and then its children, all
 * inside the rasterizer's form overlay mode. It keeps one focused child. Each press drops the
 * focus, then asks the children in order and gives the focus to the first whose HitTest hits. Keys
 * and pointer moves go only to the focused child. Its stream block is the base block, its version
 * and then the children.
 */
#include "form.h"

#include "draw_primitives.h"
#include "gui_skin.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/stream_values.h"
#include "skin_frames.h"
#include "stream_fields.h"
#include "widget_note.h"

namespace tesk::game::gui {

namespace {

namespace r = kivo::rasterizer;

constexpr uint32_t kFormVersion = 0x500;
constexpr uint32_t kOverlayForm = 2;  // the rasterizer's overlay mode around a form's drawing
constexpr uint32_t kOverlayOff = 0;
constexpr uint32_t kBlendOne = 1;  // GL_ONE: the x-ray overlay adds itself to the frame
constexpr UvRect kWholeImage = {0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace

void TeskForm::Draw(int32_t originX, int32_t originY, RTInstance rasterizer) {
  const int32_t x = PixelAdd(GetX(), originX);
  const int32_t y = PixelAdd(GetY(), originY);
  // The mode covers the children as well, and it is set back to 0 once the inner scope has closed.
  r::SetOverlayMode(rasterizer, kOverlayForm);
  {
    const NotedWidget piece(rasterizer, *this, x, y);
    // An inactive form skips its frame and overlay but still draws its children.
    if (!IsInactive()) {
      // The scan lines belong to the frame's look: one bracket round both.
      const NotedFrame frame(rasterizer, FrameStyle::kTeal, x, y, GetWidth(), GetHeight());
      DrawSkinFrame(rasterizer, FrameStyle::kTeal, x, y, GetWidth(), GetHeight());
      r::EnableTexturing(rasterizer, 1);
      r::EnableBlending(rasterizer, 1);
      // Additive blending: the overlay only brightens the frame under it.
      r::SetBlendFunc(rasterizer, kBlendOne, kBlendOne);
      r::BindTexture(rasterizer, XrayOverlayTexture());
      DrawTexturedQuad(rasterizer, kWholeImage, x, y, GetWidth(), GetHeight());
      r::EnableTexturing(rasterizer, 0);
      r::EnableBlending(rasterizer, 0);
    }
    // The form's absolute corner is the children's origin.
    children_.Draw(x, y, rasterizer);
  }
  r::SetOverlayMode(rasterizer, kOverlayOff);
  ClearMouseState();
}

const char16_t* TeskForm::Mouse(int32_t originX, int32_t originY, int32_t pointX, int32_t pointY, uint32_t buttons) {
  const int32_t x = PixelAdd(GetX(), originX);
  const int32_t y = PixelAdd(GetY(), originY);
  // Focus is lost on every press, even one outside all children.
  if (focus_) {
    focus_->FocusLost();
    focus_ = nullptr;
  }
  // Children after the first one that answers are neither asked nor hit-tested.
  for (TeskIWidget* child : children_.Items()) {
    const char16_t* handled = child->Mouse(x, y, pointX, pointY, buttons);
    if (!focus_) {
      // A child can take the focus without answering; then the loop goes on to the next child.
      focus_ = child->HitTest(x, y, pointX, pointY);
      if (focus_) focus_->FocusGained();
    }
    if (handled) return handled;
  }
  return nullptr;
}

void TeskForm::MouseMoveEvent(int32_t pointerX, int32_t pointerY, uint32_t buttons) {
  if (focus_) focus_->MouseMoveEvent(pointerX, pointerY, buttons);
}

void TeskForm::CharEvent(char16_t unit) {
  if (focus_) focus_->CharEvent(unit);
}

void TeskForm::RemoveChild(TeskIWidget* widget) {
  children_.Remove(widget);
  // Clears the focus, so no pointer to a removed child remains.
  if (focus_ == widget) focus_ = nullptr;
}

RTSuccess TeskForm::StreamOut(RTInstance stream) const {
  return TeskIWidget::StreamOut(stream) && kivo::StreamWriteUInt(stream, kFormVersion) && children_.StreamOut(stream)
             ? kRTSuccess
             : kRTFailure;
}

RTSuccess TeskForm::StreamIn(RTInstance stream) {
  uint32_t version = 0;
  if (!TeskIWidget::StreamIn(stream) || !ReadClassVersion(stream, kFormVersion, nullptr, &version)) return kRTFailure;
  // Blocks older than 0x500 end after the version and carry no children.
  return version < kFormVersion ? kRTSuccess : children_.StreamIn(stream, this);
}

}  // namespace tesk::game::gui
