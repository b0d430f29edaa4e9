/*
 * Draws the skin's frames, tabs and HUD boxes from one element texture. A style picks a kStyles
 * row naming its SkinPieces record and centre fill. DrawBorder lays the nine-slice's corners and
 * edges from that record, and DrawCentre fills the rest. BeginSprites and EndSprites switch
 * texturing and alpha blending around the pieces. Each public operation holds a NotedFrame while
 * it draws, so its calls fall between the frame's note and its end note.
 */
#include "skin_frames.h"

#include "draw_primitives.h"
#include "gui_skin.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/format.h"
#include "skin_piece_table.h"

namespace tesk::game::gui {

namespace {

namespace r = kivo::rasterizer;

// A pixel coordinate computed wide and wrapped back to 32 bits.
int32_t Px(int64_t value) { return static_cast<int32_t>(value); }

// Maps a 0–255 channel into 0–1; for example, 104 gives about 0.408.
constexpr float Byte(int value) { return static_cast<float>(value) / 255.0f; }

// A style's pieces, chosen through a SkinPieces member pointer, its centre fill, and whether that
// fill is drawn with blending still on.
struct StyleRow {
  SkinFrameRecord SkinPieces::*record;
  Colour fill;
  bool blendedCentre;
};

// By FrameStyle.
constexpr StyleRow kStyles[] = {
    {&SkinPieces::tealFrame, {0.0f, Byte(104), Byte(147), 0.8f}, false},
    {&SkinPieces::navyFrame, {Byte(7), Byte(25), Byte(56), 0.8f}, false},
    {&SkinPieces::blackFrame, {0.0f, 0.0f, 0.0f, 0.8f}, true},
    {&SkinPieces::slateFrame, {Byte(37), Byte(57), Byte(81), 0.8f}, false},
    {&SkinPieces::thinFrame, {0.0f, Byte(104), Byte(147), 0.8f}, false},
    {&SkinPieces::thinFrame, {Byte(7), Byte(25), Byte(56), 0.8f}, false},
    {&SkinPieces::listFrame, {Byte(7), Byte(25), Byte(51), 0.8f}, false},
};

constexpr Colour kHudBoxFill = {Byte(10), Byte(49), Byte(84), 0.85f};

// Example: a corner 26 wide gives a line of 4. A corner 9 wide gives 1, since 9 / 6 is 1 and the
// line is at least 1.
int32_t LineOf(const SkinFrameRecord& record) { return FrameLineWidth(CornerWidth(record)); }

// The skin image's sprites blend over what lies beneath.
void BeginSprites(RTInstance rasterizer) {
  r::EnableTexturing(rasterizer, 1);
  r::BindTexture(rasterizer, ElementTexture());
  r::EnableBlending(rasterizer, 1);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
}

void EndSprites(RTInstance rasterizer) {
  r::EnableBlending(rasterizer, 0);
  r::EnableTexturing(rasterizer, 0);
}

// The four corners and the top, left, (bottom,) right edges of a nine-slice frame.
void DrawBorder(RTInstance rasterizer, const SkinFrameRecord& record, int32_t x, int32_t y, int32_t w, int32_t h,
                bool bottom) {
  const int32_t cw = CornerWidth(record);
  const int32_t ch = CornerHeight(record);
  const UvRect& corner = Current(record.corner);
  const UvRect& top = Current(record.topEdge);
  const UvRect& side = Current(record.sideEdge);
  // For a 100 x 60 frame with 26 x 26 corners, the right corners start at x + 74 and the lower
  // ones at y + 34. The edges stretch 48 across and 8 down.
  const int32_t right = Px(int64_t{x} + w - cw);
  const int32_t lower = Px(int64_t{y} + h - ch);
  const int32_t innerWidth = Px(int64_t{w} - 2 * cw);
  const int32_t innerHeight = Px(int64_t{h} - 2 * ch);
  DrawTexturedQuad(rasterizer, corner, x, y, cw, ch);
  DrawTexturedQuadMirrorX(rasterizer, corner, right, y, cw, ch);
  DrawTexturedQuadMirrorY(rasterizer, corner, x, lower, cw, ch);
  DrawTexturedQuadMirrorXY(rasterizer, corner, right, lower, cw, ch);
  DrawColumnStretchQuad(rasterizer, Px(int64_t{x} + cw), y, innerWidth, ch, top.left, top.top, top.bottom);
  DrawRowStretchQuad(rasterizer, x, Px(int64_t{y} + ch), cw, innerHeight, side.left, side.right, side.top);
  // The bottom edge reuses the top piece with its texture top and bottom swapped, so it draws
  // flipped. The right side swaps the side piece's left and right in the same way.
  if (bottom)
    DrawColumnStretchQuad(rasterizer, Px(int64_t{x} + cw), lower, innerWidth, ch, top.left, top.bottom, top.top);
  DrawRowStretchQuad(rasterizer, right, Px(int64_t{y} + ch), cw, innerHeight, side.right, side.left, side.top);
}

void DrawCentre(RTInstance rasterizer, const SkinFrameRecord& record, int32_t x, int32_t y, int32_t w, int32_t h,
                int32_t grow, const Colour& fill) {
  const int32_t cw = CornerWidth(record);
  const int32_t ch = CornerHeight(record);
  // grow widens the centre by that many pixels on each side past the corners' inner edge; with 0
  // it meets them exactly.
  DrawSolidQuad(rasterizer, Px(int64_t{x} + cw - grow), Px(int64_t{y} + ch - grow), Px(int64_t{w} - 2 * cw + 2 * grow),
                Px(int64_t{h} - 2 * ch + 2 * grow), fill);
}

// The nine-slice frame in the colour already set.
void DrawNineSlice(RTInstance rasterizer, const SkinFrameRecord& record, int32_t x, int32_t y, int32_t w, int32_t h,
                   const Colour& fill, bool blendedCentre) {
  BeginSprites(rasterizer);
  DrawBorder(rasterizer, record, x, y, w, h, true);
  // Both paths turn texturing off before the fill. Only the blended centre keeps blending on, so
  // its 0.8 alpha shows what lies beneath.
  if (blendedCentre) {
    r::EnableTexturing(rasterizer, 0);
    DrawCentre(rasterizer, record, x, y, w, h, 0, fill);
    r::EnableBlending(rasterizer, 0);
  } else {
    EndSprites(rasterizer);
    DrawCentre(rasterizer, record, x, y, w, h, 0, fill);
  }
}

// What the two HUD boxes share around their bottom edge: the depth test goes off for the sprites
// and comes back on before the centre, three pixels larger on every side than the corners leave.
void DrawHudBox(RTInstance rasterizer, int32_t x, int32_t y, int32_t w, int32_t h, bool withPointer) {
  const SkinFrameRecord& thin = Pieces().thinFrame;
  const NotedFrame noted(rasterizer, x, y, w, h, LineOf(thin), false);
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  r::EnableDepthTest(rasterizer, 0);
  BeginSprites(rasterizer);
  DrawBorder(rasterizer, thin, x, y, w, h, !withPointer);
  // With the pointer, DrawBorder skips the bottom edge, which is drawn as two stretches around a
  // gap. For w = 200, half is 100: the left stretch is 75 wide from x + cw, and the right one is
  // 77 wide from x + 115. The 32 x 18 pointer spans x + 83 to x + 115 and starts 6 above the foot.
  if (withPointer) {
    const int32_t cw = CornerWidth(thin);
    const int32_t ch = CornerHeight(thin);
    const UvRect& top = Current(thin.topEdge);
    const int32_t half = w / 2;
    const int32_t lower = Px(int64_t{y} + h - ch);
    DrawColumnStretchQuad(rasterizer, Px(int64_t{x} + cw), lower, half - 25, ch, top.left, top.bottom, top.top);
    DrawColumnStretchQuad(rasterizer, Px(int64_t{x} + half + 15), lower, half - 23, ch, top.left, top.bottom, top.top);
    DrawTexturedQuad(rasterizer, Current(Pieces().bubblePointer), Px(int64_t{x} + half - 17), Px(int64_t{y} + h - 6),
                     32, 18);
  }
  EndSprites(rasterizer);
  r::EnableDepthTest(rasterizer, 1);
  DrawCentre(rasterizer, thin, x, y, w, h, 3, kHudBoxFill);
}

// Every style but the page tab gives the title tab's record.
const SkinFrameRecord& TabRecord(TabStyle style) {
  return style == TabStyle::kPage ? Pieces().pageTab : Pieces().titleTab;
}

void DrawTab(RTInstance rasterizer, TabStyle style, int32_t x, int32_t y, int32_t w) {
  const SkinFrameRecord& record = TabRecord(style);
  const int32_t cw = CornerWidth(record);
  const int32_t ch = CornerHeight(record);
  const NotedFrame noted(rasterizer, style, x, y, w);
  const UvRect& corner = Current(record.corner);
  const UvRect& top = Current(record.topEdge);
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  // The sprites' own blending: a piece drawn before (the HUD's digits) may have left another.
  BeginSprites(rasterizer);
  DrawTexturedQuad(rasterizer, corner, x, y, cw, ch);
  DrawTexturedQuadMirrorX(rasterizer, corner, Px(int64_t{x} + w - cw), y, cw, ch);
  DrawColumnStretchQuad(rasterizer, Px(int64_t{x} + cw), y, Px(int64_t{w} - 2 * cw), ch, top.left, top.top, top.bottom);
  EndSprites(rasterizer);
}

// Indexes kStyles by the enum's value, so the rows must stay in FrameStyle's order. Thin teal and
// thin navy share thinFrame and differ only in fill.
const StyleRow& RowOf(FrameStyle style) { return kStyles[static_cast<int>(style)]; }

}  // namespace

NotedFrame::NotedFrame(RTInstance rasterizer, FrameStyle style, int32_t x, int32_t y, int32_t w, int32_t h)
    : NotedFrame(rasterizer, x, y, w, h, FrameLine(style), false) {}

// A tab is noted as high as its corner and open at its foot, since DrawTab draws no bottom edge.
NotedFrame::NotedFrame(RTInstance rasterizer, TabStyle style, int32_t x, int32_t y, int32_t w)
    : NotedFrame(rasterizer, x, y, w, CornerHeight(TabRecord(style)), LineOf(TabRecord(style)), true) {}

NotedFrame::NotedFrame(RTInstance rasterizer, int32_t x, int32_t y, int32_t w, int32_t h, int32_t line, bool openFoot)
    : rasterizer_(rasterizer) {
  // Writes, for example, "frame 10 20 100 60 4", with " open" appended for a tab.
  r::Note(rasterizer_, kivo::Format(u"frame %d %d %d %d %d%s", x, y, w, h, line, openFoot ? u" open" : u"").c_str());
}

// The end note is written when the object leaves scope, so the object must be declared before the
// draw calls it covers.
NotedFrame::~NotedFrame() { r::Note(rasterizer_, u"frame end"); }

// Reads the style's record through its kStyles row's member pointer.
int32_t FrameLine(FrameStyle style) { return LineOf(Pieces().*RowOf(style).record); }

void DrawSkinFrame(RTInstance rasterizer, FrameStyle style, int32_t x, int32_t y, int32_t w, int32_t h) {
  const NotedFrame noted(rasterizer, style, x, y, w, h);
  const StyleRow& row = RowOf(style);
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  DrawNineSlice(rasterizer, Pieces().*row.record, x, y, w, h, row.fill, row.blendedCentre);
}

void DrawSkinFrameB(RTInstance rasterizer, int32_t x, int32_t y, int32_t w, int32_t h) {
  DrawHudBox(rasterizer, x, y, w, h, true);
}

void DrawSkinFrameC(RTInstance rasterizer, int32_t x, int32_t y, int32_t w, int32_t h) {
  DrawHudBox(rasterizer, x, y, w, h, false);
}

void DrawButtonFrame(RTInstance rasterizer, int32_t x, int32_t y, int32_t w, int32_t h, const Colour& fill) {
  const NotedFrame noted(rasterizer, x, y, w, h, LineOf(Pieces().buttonFrame), false);
  DrawNineSlice(rasterizer, Pieces().buttonFrame, x, y, w, h, fill, false);
}

void DrawPageTab(RTInstance rasterizer, int32_t x, int32_t y, int32_t w) {
  DrawTab(rasterizer, TabStyle::kPage, x, y, w);
}

void DrawTitleTab(RTInstance rasterizer, int32_t x, int32_t y, int32_t w) {
  DrawTab(rasterizer, TabStyle::kTitle, x, y, w);
}

}  // namespace tesk::game::gui
