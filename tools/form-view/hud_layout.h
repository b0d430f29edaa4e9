// The HUD's layout check over a frame of the rasterizer's recording (recorded_frame.h): the screen
// rectangle of each batch its pieces draw, and every two pieces whose rectangles overlap, unless one
// holds the other, they bear the same name (a template the game draws in its widget's place) or the
// forms' layout marks let the two (by their own names) overlap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layout_marks.h"
#include "recorded_frame.h"

namespace formview {

struct PieceRect {
  std::string piece;  // its path: the names of the pieces that hold it and its own, joined by "/"
  Rect rect;
};

// The rectangles the frame's pieces draw, cut to the screen; batches that leave nothing on it are
// dropped.
std::vector<PieceRect> PieceRects(const RecordedFrame& frame, int32_t screenWidth, int32_t screenHeight);

// Each two pieces that cover each other without leave, once, a line each: "A over B: (x, y) w x h
// and (x, y) w x h".
std::vector<std::string> CheckHudLayout(const std::vector<PieceRect>& rects, const LayoutMarks& marks);

}  // namespace formview
