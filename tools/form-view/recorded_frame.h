// A frame of the rasterizer's recording read as what drew it. The notes name the pieces: "+NAME"
// opens one (after a space, what it is: a widget's class and its rectangle on the screen, with
// "inactive" when it takes no clicks; "view" for a camera's picture, a 3-D pass of its own;
// "overlay" for what the world draws over its characters; "modal" for a screen that takes the
// player's input; "menu" for a character's menu, which takes it while the world goes on under it),
// "in WIDGET" names the widget in whose place the piece just opened is drawn, "-" ends the latest;
// pieces nest, a form's widgets inside the form. Each text is noted before its glyphs ("text X Y W
// H clip CW CH: TEXT"), by the font and by whatever else draws a run of glyphs (the HUD's numbers).
// Read from them: every batch of quads a piece drew in screen space (its rectangle on the screen,
// uncut), every text with the box its lines fill and its clip, and each camera's picture where its
// pass drew (the viewport, cut by the scissor while it is on, turned to the screen's y by the
// window's height the frame's GetWindowRect tells), in drawing order; the skin notes each frame
// around the calls that draw it ("frame X Y W H LINE", " open" for a tab without a line along its
// foot, then "frame end"; a tab's bracket holds its label too). What no piece holds (the world)
// and what a piece outside a camera's picture draws through a perspective projection are left out.
// A number the reading takes (a vertex's x and y, a note's rectangle or text box, a viewport, a
// scissor, the window's size) must be finite and lie within 1e9, or the frame does not read; nor
// does a frame that draws a camera's picture before it tells its window's size.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace formview {

struct Rect {
  int32_t x, y, width, height;
};

bool Overlap(const Rect& a, const Rect& b);
bool Inside(const Rect& inner, const Rect& outer);
// The smallest rectangle that holds both.
Rect Union(const Rect& a, const Rect& b);
// "(x, y) w x h".
std::string Describe(const Rect& r);

// Whether the piece path `path` ("A/B/C") is `holder` or lies inside it.
bool PathWithin(const std::string& path, const std::string& holder);

struct Piece {
  std::string name;
  std::string path;          // the names of the pieces that hold it and its own, joined by "/"
  std::string kind;          // a widget's class ("button", "panel", "form"...), "overlay", "modal", "menu" or empty
  std::optional<Rect> rect;  // a widget's or a view's rectangle as noted
  bool inactive = false;     // a widget that takes no clicks
  std::string place;         // the widget in whose place the piece is drawn, or empty
  int parent = -1;           // the piece that holds it, or -1
};

// A text as its font laid it out: all its lines fill `box` from the point it was drawn at; the
// clip runs from there `clipWidth` wide and `clipHeight` high (0: no clip that way). `wraps`: the
// characters (counted from the first) where the lines that wrapping broke off begin.
struct DrawnText {
  std::string text;
  Rect box;
  int32_t clipWidth = 0;
  int32_t clipHeight = 0;
  std::vector<size_t> wraps;

  bool Cut() const;
  // The box as far as the clip lets it show.
  Rect Shown() const;
};

// One batch a piece drew: its screen rectangle, for a text's glyphs the text's shown box, for a
// camera's picture all of the screen its pass drew on; `frame`: the frame (of
// RecordedFrame::frames) whose look the batch draws, or -1.
struct Drawn {
  int piece;
  Rect rect;
  std::optional<DrawnText> text;
  int frame = -1;
};

// A frame a piece drew: its outer rectangle, the width of the line along its outer side (none
// along its foot when `openFoot`), its first batch and the first batch drawn after it.
struct DrawnFrame {
  int piece;
  Rect rect;
  int32_t line;
  bool openFoot;
  size_t begin;
  size_t after;
};

struct RecordedFrame {
  std::vector<Piece> pieces;
  std::vector<Drawn> drawn;  // in drawing order
  std::vector<DrawnFrame> frames;

  // Whether `ancestor` holds `piece` (a piece does not hold itself).
  bool Holds(int ancestor, int piece) const;
};

// The calls of the recording's last whole frame (from its last BeginFrame up to the PresentFrame
// after it), a line each; empty when it has none. `firstLine`, when given, receives the number of
// the frame's first line in the recording (from 1).
std::vector<std::string> LastFrame(std::istream& recording, size_t* firstLine = nullptr);

// A call the reading refuses: its place among the frame's calls (from 0) and why.
struct UnreadCall {
  size_t index = 0;
  std::string why;
};

// The frame the calls draw; none when a call's numbers do not read (`unread`, when given, tells
// the first such call).
std::optional<RecordedFrame> ReadFrame(const std::vector<std::string>& calls, UnreadCall* unread = nullptr);

}  // namespace formview
