#include "recorded_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace formview {

namespace {

constexpr uint32_t kOrthographic = 1;

bool Starts(const std::string& line, const char* start) { return line.rfind(start, 0) == 0; }

// The text of a note line, `Note("TEXT") -> 1`, its escapes undone.
std::string NoteText(const std::string& line) {
  const size_t open = line.find('"');
  const size_t close = line.rfind("\")");
  if (open == std::string::npos || close == std::string::npos || close <= open) return {};
  std::string text;
  for (size_t i = open + 1; i < close; ++i) {
    if (line[i] == '\\' && i + 1 < close) {
      ++i;
      text += line[i] == 'n' ? '\n' : line[i];
    } else {
      text += line[i];
    }
  }
  return text;
}

// The number a call's line gives inside its parentheses or after "out ", e.g. 1 of
// `SetProjectionMode(1) -> 1` and of `GetProjectionMode(out 1) -> 1`.
uint32_t CallNumber(const std::string& line) {
  const size_t open = line.find('(');
  const size_t digit = line.find_first_of("0123456789", open);
  return digit == std::string::npos ? 0 : static_cast<uint32_t>(std::strtoul(line.c_str() + digit, nullptr, 10));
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
  Rect Covering() const {
    const auto x = static_cast<int32_t>(std::floor(left));
    const auto y = static_cast<int32_t>(std::floor(top));
    return {x, y, static_cast<int32_t>(std::ceil(right)) - x, static_cast<int32_t>(std::ceil(bottom)) - y};
  }
};

// "text X Y W H clip CW CH: TEXT", with " wraps N..." before the colon when lines were wrapped.
std::optional<DrawnText> ReadText(const std::string& note) {
  DrawnText text;
  const size_t colon = note.find(": ");
  if (colon == std::string::npos) return std::nullopt;
  std::istringstream words(note.substr(0, colon));
  std::string word, clip, more;
  if (!(words >> word >> text.box.x >> text.box.y >> text.box.width >> text.box.height >> clip >> text.clipWidth >>
        text.clipHeight) ||
      word != "text" || clip != "clip")
    return std::nullopt;
  if (words >> more) {
    if (more != "wraps") return std::nullopt;
    for (size_t start = 0; words >> start;) text.wraps.push_back(start);
    if (text.wraps.empty() || !words.eof()) return std::nullopt;
  }
  text.text = note.substr(colon + 2);
  return text;
}

// "frame X Y W H LINE", with " open" after it for a frame without a line along its foot.
std::optional<DrawnFrame> ReadFrameNote(const std::string& note, int piece, size_t begin) {
  std::istringstream words(note);
  std::string word, open;
  DrawnFrame frame{piece, {}, 0, false, begin, begin};
  if (!(words >> word >> frame.rect.x >> frame.rect.y >> frame.rect.width >> frame.rect.height >> frame.line) ||
      word != "frame")
    return std::nullopt;
  frame.openFoot = words >> open && open == "open";
  return frame;
}

// "NAME", "NAME KIND" or "NAME KIND X Y W H" with " inactive" after it (the note after its "+").
Piece ReadPiece(const std::string& note) {
  std::istringstream words(note);
  Piece piece;
  words >> piece.name >> piece.kind;
  Rect rect{};
  if (!(words >> rect.x >> rect.y >> rect.width >> rect.height)) return piece;
  piece.rect = rect;
  std::string flag;
  piece.inactive = words >> flag && flag == "inactive";
  return piece;
}

}  // namespace

bool Overlap(const Rect& a, const Rect& b) {
  return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && int64_t{a.x} < int64_t{b.x} + b.width &&
         int64_t{b.x} < int64_t{a.x} + a.width && int64_t{a.y} < int64_t{b.y} + b.height &&
         int64_t{b.y} < int64_t{a.y} + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && int64_t{inner.x} + inner.width <= int64_t{outer.x} + outer.width &&
         int64_t{inner.y} + inner.height <= int64_t{outer.y} + outer.height;
}

Rect Union(const Rect& a, const Rect& b) {
  const int64_t left = std::min(a.x, b.x);
  const int64_t top = std::min(a.y, b.y);
  const int64_t right = std::max(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
  const int64_t bottom = std::max(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
          static_cast<int32_t>(bottom - top)};
}

std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

bool PathWithin(const std::string& path, const std::string& holder) {
  return path.compare(0, holder.size(), holder) == 0 && (path.size() == holder.size() || path[holder.size()] == '/');
}

bool DrawnText::Cut() const {
  return (clipWidth > 0 && box.width > clipWidth) || (clipHeight > 0 && box.height > clipHeight);
}

Rect DrawnText::Shown() const {
  return {box.x, box.y, clipWidth > 0 ? std::min(box.width, clipWidth) : box.width,
          clipHeight > 0 ? std::min(box.height, clipHeight) : box.height};
}

bool RecordedFrame::Holds(int ancestor, int piece) const {
  for (int up = pieces[static_cast<size_t>(piece)].parent; up >= 0; up = pieces[static_cast<size_t>(up)].parent)
    if (up == ancestor) return true;
  return false;
}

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

RecordedFrame ReadFrame(const std::vector<std::string>& calls) {
  RecordedFrame frame;
  std::vector<int> open;
  Bounds batch;
  std::optional<DrawnText> text;  // the text whose glyphs the next batch draws
  int framing = -1;  // the outermost frame being drawn, if any
  int frameDepth = 0;
  // A frame tells its projection before it draws anything a piece holds; screen space until then.
  uint32_t mode = kOrthographic;
  uint32_t remembered = kOrthographic;
  for (const std::string& line : calls) {
    if (Starts(line, "Note(")) {
      const std::string note = NoteText(line);
      if (note == "-" && !open.empty()) {
        open.pop_back();
      } else if (note.size() > 1 && note[0] == '+') {
        Piece piece = ReadPiece(note.substr(1));
        piece.parent = open.empty() ? -1 : open.back();
        piece.path = (open.empty() ? "" : frame.pieces[static_cast<size_t>(open.back())].path + "/") + piece.name;
        open.push_back(static_cast<int>(frame.pieces.size()));
        // A camera's picture covers its rectangle, whatever its own calls draw there.
        if (piece.kind == "view" && piece.rect) frame.drawn.push_back({open.back(), *piece.rect, std::nullopt});
        frame.pieces.push_back(std::move(piece));
      } else if (Starts(note, "text ")) {
        text = ReadText(note);
      } else if (note == "frame end") {
        if (frameDepth > 0 && --frameDepth == 0 && framing >= 0)
          frame.frames[static_cast<size_t>(framing)].after = frame.drawn.size();
      } else if (Starts(note, "frame ")) {
        // A bracket inside another belongs to the outer frame's look; a frame no piece holds is
        // the world's.
        if (frameDepth++ == 0) {
          const std::optional<DrawnFrame> read =
              open.empty() ? std::nullopt : ReadFrameNote(note, open.back(), frame.drawn.size());
          if (read) frame.frames.push_back(*read);
          framing = read ? static_cast<int>(frame.frames.size()) - 1 : -1;
        }
      } else if (Starts(note, "in ") && !open.empty()) {
        frame.pieces[static_cast<size_t>(open.back())].place = note.substr(3);
      }
    } else if (Starts(line, "SetProjectionMode(")) {
      remembered = mode;
      mode = CallNumber(line);
    } else if (Starts(line, "RestoreProjectionMode(")) {
      mode = remembered;
    } else if (Starts(line, "GetProjectionMode(")) {
      mode = CallNumber(line);
    } else if (Starts(line, "BeginPrimitive(")) {
      batch = {};
    } else if (Starts(line, "Vertex3(")) {
      float x = 0, y = 0;
      if (std::sscanf(line.c_str(), "Vertex3(%f, %f", &x, &y) == 2) batch.Add(x, y);
    } else if (Starts(line, "EndPrimitive(")) {
      const bool screen = !open.empty() && mode == kOrthographic;
      if (screen && text)
        frame.drawn.push_back({open.back(), text->Shown(), text, frameDepth > 0 ? framing : -1});
      else if (screen && batch.any)
        frame.drawn.push_back({open.back(), batch.Covering(), std::nullopt, frameDepth > 0 ? framing : -1});
      batch = {};
      text.reset();
    }
  }
  return frame;
}

}  // namespace formview
