#include "hud_layout.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

namespace formview {

namespace {

bool Starts(const std::string& line, const char* start) { return line.rfind(start, 0) == 0; }

std::string Describe(const PieceRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

// The text of a note line, `Note("TEXT") -> 1`.
std::string NoteText(const std::string& line) {
  const size_t open = line.find('"');
  const size_t close = line.rfind('"');
  return open != std::string::npos && close > open ? line.substr(open + 1, close - open - 1) : std::string();
}

std::string Joined(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
  return path;
}

std::string Leaf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One piece holds the other (or they are one).
bool Nested(const std::string& a, const std::string& b) {
  const std::string& shorter = a.size() <= b.size() ? a : b;
  const std::string& longer = a.size() <= b.size() ? b : a;
  return longer.compare(0, shorter.size(), shorter) == 0 &&
         (longer.size() == shorter.size() || longer[shorter.size()] == '/');
}

bool Overlap(const PieceRect& a, const PieceRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The bounds of a batch's vertices, as they grow.
struct Bounds {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  void Add(float x, float y) {
    left = any ? std::min(left, x) : x;
    top = any ? std::min(top, y) : y;
    right = any ? std::max(right, x) : x;
    bottom = any ? std::max(bottom, y) : y;
    any = true;
  }
};

}  // namespace

std::vector<std::string> LastFrame(std::istream& recording) {
  std::vector<std::string> whole;
  std::vector<std::string> current;
  bool begun = false;
  for (std::string line; std::getline(recording, line);) {
    if (Starts(line, "BeginFrame(")) {
      current.clear();
      begun = true;
    }
    if (!begun) continue;
    current.push_back(line);
    if (Starts(line, "PresentFrame(")) {
      whole.swap(current);
      current.clear();
      begun = false;
    }
  }
  return whole;
}

std::vector<PieceRect> PieceRects(const std::vector<std::string>& frame, int32_t screenWidth, int32_t screenHeight) {
  std::vector<PieceRect> rects;
  std::vector<std::string> open;
  Bounds batch;
  for (const std::string& line : frame) {
    if (Starts(line, "Note(")) {
      const std::string text = NoteText(line);
      if (text == "-" && !open.empty()) open.pop_back();
      if (text.size() > 1 && text[0] == '+') open.push_back(text.substr(1));
    } else if (Starts(line, "BeginPrimitive(")) {
      batch = {};
    } else if (Starts(line, "Vertex3(")) {
      float x = 0, y = 0;
      if (!open.empty() && std::sscanf(line.c_str(), "Vertex3(%f, %f", &x, &y) == 2) batch.Add(x, y);
    } else if (Starts(line, "EndPrimitive(") && batch.any && !open.empty()) {
      const auto left = static_cast<int32_t>(std::max(batch.left, 0.0f));
      const auto top = static_cast<int32_t>(std::max(batch.top, 0.0f));
      const auto right = static_cast<int32_t>(std::min(batch.right, static_cast<float>(screenWidth)));
      const auto bottom = static_cast<int32_t>(std::min(batch.bottom, static_cast<float>(screenHeight)));
      if (right > left && bottom > top) rects.push_back({Joined(open), left, top, right - left, bottom - top});
      batch = {};
    }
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
      if (Nested(a.piece, b.piece) || leafA == leafB || !Overlap(a, b) || marks.MayOverlap(leafA, leafB)) continue;
      if (!told.insert(std::minmax(a.piece, b.piece)).second) continue;
      faults.push_back(b.piece + " over " + a.piece + ": " + Describe(b) + " and " + Describe(a));
    }
  return faults;
}

}  // namespace formview
