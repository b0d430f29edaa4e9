// Framed drawing with the skin's element image: nine-slice frames in the skin's styles (corners
// mirrored from one corner piece, edges stretched from one texel column or row, the centre
// filled), the two HUD boxes, button frames and tabs. Every operation leaves texturing and
// blending off; DrawSkinFrameB and DrawSkinFrameC also leave the depth test on.
#pragma once

#include <cstdint>

#include "kivo/types.h"
#include "widget.h"

namespace tesk::game::gui {

enum class FrameStyle { kTeal, kNavy, kBlack, kSlate, kThinTeal, kThinNavy, kList };
// A tab panel's page tab and a titled panel's title tab.
enum class TabStyle { kPage, kTitle };

// A frame noted in the rasterizer's recording around the calls that draw it (and what belongs to
// its look): "frame X Y W H LINE", its outer rectangle and the width of the line along its outer
// side (" open" after it for a tab, which has no line along its foot), then "frame end". What its
// piece draws after it inside must keep off that line: the screens' layout check reads it. The
// drawing operations below note their frames; a caller that adds to a frame's look notes the
// whole (a bracket inside another adds nothing), as a tab's label is noted inside its tab's.
class NotedFrame {
 public:
  // A closed frame of the style.
  NotedFrame(RTInstance rasterizer, FrameStyle style, int32_t x, int32_t y, int32_t w, int32_t h);
  // A tab of the style drawn at (x, y), w wide, as DrawPageTab and DrawTitleTab draw it, noted
  // between its sides (a page tab's stand in by its corners' clear columns).
  NotedFrame(RTInstance rasterizer, TabStyle style, int32_t x, int32_t y, int32_t w);
  // A frame whose line is `line` pixels wide, along its foot too unless `openFoot`.
  NotedFrame(RTInstance rasterizer, int32_t x, int32_t y, int32_t w, int32_t h, int32_t line, bool openFoot);
  ~NotedFrame();
  NotedFrame(const NotedFrame&) = delete;
  NotedFrame& operator=(const NotedFrame&) = delete;

 private:
  RTInstance rasterizer_;
};

// The width of the line along the outer side of a frame of the style: what is drawn inside the
// frame keeps off it.
int32_t FrameLine(FrameStyle style);
// The black frame's centre is blended (drawn before blending goes off); the others' are opaque.
void DrawSkinFrame(RTInstance rasterizer, FrameStyle style, int32_t x, int32_t y, int32_t w, int32_t h);
// The HUD box with its bottom edge open in the middle for the bubble's pointer at (x + w / 2 - 17,
// y + h - 6), and its centre a little larger than the corners leave.
void DrawSkinFrameB(RTInstance rasterizer, int32_t x, int32_t y, int32_t w, int32_t h);
// The same box closed, without the pointer.
void DrawSkinFrameC(RTInstance rasterizer, int32_t x, int32_t y, int32_t w, int32_t h);
// A button's frame in the colour the caller set, its centre in `fill`.
void DrawButtonFrame(RTInstance rasterizer, int32_t x, int32_t y, int32_t w, int32_t h, const Colour& fill);
// A tab's top: two corners and the edge between them, no fill and no bottom.
void DrawPageTab(RTInstance rasterizer, int32_t x, int32_t y, int32_t w);
void DrawTitleTab(RTInstance rasterizer, int32_t x, int32_t y, int32_t w);

}  // namespace tesk::game::gui
