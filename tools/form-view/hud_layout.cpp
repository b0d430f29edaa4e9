/*
 * Finds HUD pieces that overlap in one recorded frame. PieceRects turns each drawn batch into its
 * piece's path and its rectangle cut to the screen. CheckHudLayout takes that list in drawing
 * order and compares every pair. It reports each overlapping pair of pieces once, unless one path
 * holds the other, their last names match, or the marks allow that pair of last names.
 */
#include "hud_layout.h"

#include <algorithm>
#include <set>
#include <utility>

namespace formview {

namespace {

// The text after the last '/', or the whole path when it has none: "hud/map/arrow" gives "arrow".
std::string Leaf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One piece holds the other (or they are one).
bool Nested(const std::string& a, const std::string& b) { return PathWithin(a, b) || PathWithin(b, a); }

}  // namespace

std::vector<PieceRect> PieceRects(const RecordedFrame& frame, int32_t screenWidth, int32_t screenHeight) {
  std::vector<PieceRect> rects;
  for (const Drawn& drawn : frame.drawn) {
    const Rect& r = drawn.rect;
    const int32_t left = std::max(r.x, 0);
    const int32_t top = std::max(r.y, 0);
    // The sums are taken in 64 bits so that x + width cannot overflow before the cut. For example,
    // x = -10 and width 50 on a 1024-wide screen give left 0, right 40 and a width of 40.
    const auto right = static_cast<int32_t>(std::min<int64_t>(int64_t{r.x} + r.width, screenWidth));
    const auto bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{r.y} + r.height, screenHeight));
    // A batch wholly off the screen ends with right <= left or bottom <= top, and is dropped.
    if (right > left && bottom > top)
      rects.push_back({frame.pieces[static_cast<size_t>(drawn.piece)].path, {left, top, right - left, bottom - top}});
  }
  return rects;
}

std::vector<std::string> CheckHudLayout(const std::vector<PieceRect>& rects, const LayoutMarks& marks) {
  std::vector<std::string> faults;
  std::set<std::pair<std::string, std::string>> told;
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const PieceRect& a = rects[i];
      const PieceRect& b = rects[j];
      const std::string leafA = Leaf(a.piece);
      const std::string leafB = Leaf(b.piece);
      // A piece of the same name is the widget again: the game draws its template in its place.
      if (Nested(a.piece, b.piece) || leafA == leafB || !Overlap(a.rect, b.rect) || marks.MayOverlap(leafA, leafB)) continue;
      // The key is the pair sorted by path, so two pieces that meet in several batches are
      // reported only once.
      if (!told.insert(std::minmax(a.piece, b.piece)).second) continue;
      // Rects keep the frame's drawing order, so b was drawn later and is named as lying over a.
      faults.push_back(b.piece + " over " + a.piece + ": " + Describe(b.rect) + " and " + Describe(a.rect));
    }
  return faults;
}

}  // namespace formview
