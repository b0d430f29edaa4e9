/*
 * Draws a colour swatch with a textured frame sprite over it, and streams the swatch colour after
 * the base widget's block. Draw fills the swatch first, then draws the sprite tinted with the
 * outline colour under alpha blending. A selected box gets a second, additive pass that brightens
 * the sprite. Blending and texturing are left off afterwards. The selection and outline live only
 * in memory.
 */
#include "color_box.h"

#include "draw_primitives.h"
#include "gui_skin.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/stream_values.h"
#include "stream_fields.h"

namespace tesk::game::gui {

namespace {

namespace r = kivo::rasterizer;

constexpr uint32_t kColorBoxVersion = 0x500;
constexpr uint32_t kCharacterImage = 1;  // "CHARACTER_A"
constexpr uint32_t kBlendOne = 1;        // GL_ONE: the glow adds the sprite again
// The 13 x 13 swatch sits at (4, 3) inside the box's default 18 x 18.
constexpr int32_t kSwatchLeft = 4;
constexpr int32_t kSwatchTop = 3;
constexpr int32_t kSwatchSide = 13;
// The 29 px sprite starts 5 px up and left of the box, so it overhangs 5 px on the top and left
// and 29 - 5 - 18 = 6 px on the bottom and right.
constexpr int32_t kSpriteInset = -5;
constexpr int32_t kSpriteSide = 29;

}  // namespace

TeskColorBox::TeskColorBox() : TeskIWidget(kWidgetColorBox) {
  TeskIWidget::SetWidth(18);
  TeskIWidget::SetHeight(18);
}

void TeskColorBox::Draw(int32_t originX, int32_t originY, RTInstance rasterizer) {
  const int32_t x = PixelAdd(GetX(), originX);
  const int32_t y = PixelAdd(GetY(), originY);
  DrawSolidQuad(rasterizer, PixelAdd(x, kSwatchLeft), PixelAdd(y, kSwatchTop), kSwatchSide, kSwatchSide, colour_);
  uint32_t sprite = 0;
  // GetGuiImage's result is ignored. If the lookup fails, sprite stays 0 and that value is bound.
  GetGuiImage(kCharacterImage, &sprite);
  const UvRect& piece = Pieces().colorBoxPiece;
  const int32_t spriteX = PixelAdd(x, kSpriteInset);
  const int32_t spriteY = PixelAdd(y, kSpriteInset);
  // Passes the address of the first channel, so the colour is read as consecutive floats starting
  // at r.
  r::SetColorFromArray(rasterizer, &outline_.r);
  r::EnableTexturing(rasterizer, 1);
  r::BindTexture(rasterizer, sprite);
  r::EnableBlending(rasterizer, 1);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  DrawTexturedQuad(rasterizer, piece, spriteX, spriteY, kSpriteSide, kSpriteSide);
  if (selected_) {
    // Same sprite and place, added on top of the first pass.
    r::SetBlendFunc(rasterizer, kBlendOne, kBlendOne);
    DrawTexturedQuad(rasterizer, piece, spriteX, spriteY, kSpriteSide, kSpriteSide);
  }
  r::EnableBlending(rasterizer, 0);
  r::EnableTexturing(rasterizer, 0);
}

// No inactive or hidden check: a press inside the box is always answered with its name.
const char16_t* TeskColorBox::Mouse(int32_t originX, int32_t originY, int32_t pointX, int32_t pointY, uint32_t) {
  return PointInside(pointX, pointY, PixelAdd(GetX(), originX), PixelAdd(GetY(), originY), GetWidth(), GetHeight())
             ? GetName()
             : nullptr;
}

RTSuccess TeskColorBox::StreamOut(RTInstance stream) const {
  return TeskIWidget::StreamOut(stream) && kivo::StreamWriteUInt(stream, kColorBoxVersion) &&
                 kivo::StreamWriteColor(stream, colour_)
             ? kRTSuccess
             : kRTFailure;
}

// The colour is applied only after all three reads succeed, although fields the base block has
// already read stay changed on a later failure.
RTSuccess TeskColorBox::StreamIn(RTInstance stream) {
  uint32_t version = 0;
  Colour read = colour_;
  if (!TeskIWidget::StreamIn(stream) ||
      !ReadClassVersion(stream, kColorBoxVersion, u"TeskColorBox::StreamIn() -- Version is newer than reader",
                        &version) ||
      !ReadColour(stream, &read))
    return kRTFailure;
  SetColor(read);
  return kRTSuccess;
}

}  // namespace tesk::game::gui
