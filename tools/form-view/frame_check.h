// The screens' layout check over a recorded frame (recorded_frame.h), as a player sees it: a text
// cut by its clip (a line dropped, or cut at its foot), a line that wrapping ended inside a word
// where the text has no break, a piece or a text outside the screen or outside the panel that
// holds it (a piece the game draws in a widget's place, a camera's picture among them: that
// widget), a piece or a text on the line of a frame that holds it (drawn after the frame by its
// piece or a piece it holds), a tab's label (a text in its tab's bracket) on the sides or top line
// of its tab or on a tab its piece draws over it later, a piece drawn over a button (or an icon that
// takes clicks) or over another piece's text (a panel's caption among them) and a text drawn over
// another piece, two texts drawn over each other (unless the same text drawn again where it stood),
// a panel (a container, or a box the game frames, as a subtitle's) drawn over what the player reads
// (an icon, a list, a bar, a piece the game draws), and a world overlay drawn on a HUD piece, where
// a modal screen stands or over a character's menu. A modal screen or a menu covers what was drawn
// before it by design (the world's overlays under a menu among it); the forms' layout marks let
// pass the rest they mark: a widget that clips its text or stands out of its panel (and off its
// lines), and two pieces meant to cover each other (marked on the piece on top or on a piece that
// holds it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layout_marks.h"
#include "recorded_frame.h"

namespace formview {

// Each fault a line, "SCREEN at WIDTH: what, with the pieces and their rectangles".
std::vector<std::string> CheckFrame(const std::string& screen, const RecordedFrame& frame, int32_t screenWidth,
                                    int32_t screenHeight, const LayoutMarks& marks);

}  // namespace formview
