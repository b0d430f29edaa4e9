// The HUD's layout check over a frame of the rasterizer's recording: the pieces the frame names
// with its notes ("+NAME" opens a piece, "-" ends it; pieces nest, a form's widgets inside the
// form), the screen rectangle of each primitive batch they draw, and every two pieces whose
// rectangles overlap, unless one holds the other, they bear the same name (a template the game
// draws in its widget's place) or the forms' layout marks let the two (by their own names) overlap.
// What no piece holds (the world) is not looked at.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "layout_marks.h"

namespace formview {

struct PieceRect {
  std::string piece;  // its path: the names of the pieces that hold it and its own, joined by "/"
  int32_t x, y, width, height;
};

// The calls of the recording's last whole frame (from its last BeginFrame up to the PresentFrame
// after it), a line each; empty when it has none.
std::vector<std::string> LastFrame(std::istream& recording);

// The rectangles the frame's pieces draw, cut to the screen; batches that leave nothing on it are
// dropped.
std::vector<PieceRect> PieceRects(const std::vector<std::string>& frame, int32_t screenWidth, int32_t screenHeight);

// Each two pieces that cover each other without leave, once, a line each: "A over B: (x, y) w x h
// and (x, y) w x h".
std::vector<std::string> CheckHudLayout(const std::vector<PieceRect>& rects, const LayoutMarks& marks);

}  // namespace formview
