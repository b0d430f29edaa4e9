#include "recorded_frame.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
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

// No position or size on a screen lies this far out; within it, the sums and differences of the
// rectangles' sides stay inside 32 bits.
constexpr double kFarthest = 1e9;

// Reads a line's numbers in turn, each after the text that comes before it. The first thing
// missing or out of place stops it, and says why: a number that is no number, not finite or
// farther out than kFarthest.
class NumberReader {
 public:
  explicit NumberReader(const std::string& line) : at_(line.c_str()) {}

  // Whether `text` comes next (then passed over).
  bool Skip(const char* text) { return Take(text) || Refuse(std::string("no \"") + text + "\""); }
  // Whether `text` comes next (then passed over), refusing nothing when it does not.
  bool Take(const char* text) {
    const size_t length = std::strlen(text);
    if (!why_.empty() || std::strncmp(at_, text, length) != 0) return false;
    at_ += length;
    return true;
  }
  // The number after `before`: a real (a vertex's coordinate) or, `whole`, an integer; 0 once refused.
  double Number(const char* before, bool whole) {
    if (!Skip(before)) return 0;
    char* end = nullptr;
    errno = 0;
    const double value = whole ? static_cast<double>(std::strtoll(at_, &end, 10)) : std::strtod(at_, &end);
    const std::string number(at_, static_cast<size_t>(end - at_));
    at_ = end;
    if (number.empty()) return Refuse("no number after \"" + std::string(before) + "\"");
    if (!std::isfinite(value) || errno == ERANGE || std::fabs(value) > kFarthest)
      return Refuse("the number " + number + " is not finite or lies beyond 1e9");
    return value;
  }
  int32_t Integer(const char* before) { return static_cast<int32_t>(Number(before, true)); }
  // A count or a place in a text, which is never below 0.
  size_t Count(const char* before) {
    const double value = Number(before, true);
    if (value < 0) Refuse("the count " + std::to_string(static_cast<int64_t>(value)) + " is below 0");
    return value < 0 ? 0 : static_cast<size_t>(value);
  }

  const char* rest() const { return at_; }
  const std::string& why() const { return why_; }

 private:
  bool Refuse(std::string why) {
    if (why_.empty()) why_ = std::move(why);
    return false;
  }

  const char* at_;
  std::string why_;
};

// The bounds of a batch's vertices, as they grow.
struct Bounds {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  void Add(double x, double y) {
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

// "text X Y W H clip CW CH: TEXT", with " wraps N..." before the colon when lines were wrapped;
// `why` says why not when it does not read.
DrawnText ReadText(const std::string& note, std::string* why) {
  DrawnText text;
  NumberReader read(note);
  text.box = {read.Integer("text "), read.Integer(" "), read.Integer(" "), read.Integer(" ")};
  text.clipWidth = read.Integer(" clip ");
  text.clipHeight = read.Integer(" ");
  if (read.Take(" wraps")) {
    do text.wraps.push_back(read.Count(" "));
    while (read.why().empty() && !read.Take(": "));
  } else {
    read.Skip(": ");
  }
  text.text = read.rest();
  *why = read.why();
  return text;
}

// "frame X Y W H LINE", with " open" after it for a frame without a line along its foot; `why`
// says why not when it does not read.
DrawnFrame ReadFrameNote(const std::string& note, int piece, size_t begin, std::string* why) {
  NumberReader read(note);
  DrawnFrame frame{piece, {read.Integer("frame "), read.Integer(" "), read.Integer(" "), read.Integer(" ")},
                   read.Integer(" "), false, begin, begin};
  frame.openFoot = std::string(read.rest()) == " open";
  *why = read.why();
  return frame;
}

// "NAME", "NAME KIND" or "NAME KIND X Y W H" with " inactive" after it (the note after its "+");
// `why` says why not when it does not read.
Piece ReadPiece(const std::string& note, std::string* why) {
  std::istringstream words(note);
  Piece piece;
  words >> piece.name >> piece.kind;
  std::string rest;
  if (!std::getline(words, rest) || rest.empty()) return piece;
  NumberReader read(rest);
  piece.rect = Rect{read.Integer(" "), read.Integer(" "), read.Integer(" "), read.Integer(" ")};
  piece.inactive = std::string(read.rest()) == " inactive";
  *why = read.why();
  return piece;
}

// Where a camera's picture lands: the window's size as the frame's GetWindowRect tells it, the
// viewport and the scissor, as the rasterizer counts them (y from the window's foot).
class PictureArea {
 public:
  // Takes the call when it tells or sets one of them; `why` says why not when its numbers do not read.
  void Take(const std::string& line, std::string* why) {
    if (Starts(line, "GetWindowRect(")) {
      const size_t record = line.find("out [");
      if (record == std::string::npos) return;
      // The window record's five words: "out [5: 0, TOP, LEFT, HEIGHT, WIDTH]".
      const std::string words = line.substr(record);
      NumberReader read(words);
      read.Integer("out [5: ");
      read.Integer(", ");
      read.Integer(", ");
      const int32_t height = read.Integer(", ");
      window_ = Rect{0, 0, read.Integer(", "), height};
      *why = read.why();
    } else if (Starts(line, "SetViewport(")) {
      viewport_ = Read(line, "SetViewport(", why);
    } else if (Starts(line, "SetScissor(")) {
      scissor_ = Read(line, "SetScissor(", why);
    } else if (Starts(line, "EnableScissor(")) {
      cut_ = CallNumber(line) != 0;
    }
  }

  // What a drawing call covers on the screen now: the viewport (the whole window until one is
  // set), cut by the scissor while it is on; none while the window's size is unknown.
  std::optional<Rect> Covered() const {
    if (!window_) return std::nullopt;
    Rect area = viewport_.value_or(*window_);
    if (cut_ && scissor_) area = Intersection(area, *scissor_);
    return Rect{area.x, window_->height - area.y - area.height, area.width, area.height};
  }

 private:
  static Rect Read(const std::string& line, const char* call, std::string* why) {
    NumberReader read(line);
    const Rect r{read.Integer(call), read.Integer(", "), read.Integer(", "), read.Integer(", ")};
    *why = read.why();
    return r;
  }
  static Rect Intersection(const Rect& a, const Rect& b) {
    const int64_t left = std::max(a.x, b.x);
    const int64_t top = std::max(a.y, b.y);
    const int64_t right = std::min(int64_t{a.x} + a.width, int64_t{b.x} + b.width);
    const int64_t bottom = std::min(int64_t{a.y} + a.height, int64_t{b.y} + b.height);
    return {static_cast<int32_t>(left), static_cast<int32_t>(top),
            static_cast<int32_t>(std::max<int64_t>(right - left, 0)),
            static_cast<int32_t>(std::max<int64_t>(bottom - top, 0))};
  }

  std::optional<Rect> window_;
  std::optional<Rect> viewport_;
  std::optional<Rect> scissor_;
  bool cut_ = false;
};

// Whether the call draws into the frame: a batch's end, a drawing of arrays or a clear.
bool Draws(const std::string& line) {
  return Starts(line, "EndPrimitive(") || Starts(line, "Draw") || Starts(line, "Clear(");
}

// A vertex's x and y on the screen: "Vertex3(X, Y, Z) -> 1".
std::pair<double, double> ReadVertex(const std::string& line, std::string* why) {
  NumberReader read(line);
  const double x = read.Number("Vertex3(", false);
  const double y = read.Number(", ", false);
  *why = read.why();
  return {x, y};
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

std::vector<std::string> LastFrame(std::istream& recording, size_t* firstLine) {
  std::vector<std::string> whole;
  std::vector<std::string> current;
  size_t begunAt = 0;
  size_t number = 0;
  for (std::string line; std::getline(recording, line);) {
    ++number;
    if (Starts(line, "BeginFrame(")) {
      current.clear();
      begunAt = number;
    }
    if (begunAt == 0) continue;
    current.push_back(line);
    if (Starts(line, "PresentFrame(")) {
      whole.swap(current);
      current.clear();
      if (firstLine) *firstLine = begunAt;
      begunAt = 0;
    }
  }
  return whole;
}

std::optional<RecordedFrame> ReadFrame(const std::vector<std::string>& calls, UnreadCall* unread) {
  RecordedFrame frame;
  std::vector<int> open;
  Bounds batch;
  std::optional<DrawnText> text;  // the text whose glyphs the next batch draws
  int framing = -1;               // the outermost frame being drawn, if any
  int frameDepth = 0;
  // A frame tells its projection before it draws anything a piece holds; screen space until then.
  uint32_t mode = kOrthographic;
  uint32_t remembered = kOrthographic;
  PictureArea area;
  std::vector<std::optional<size_t>> pictures;  // by piece: the batch that stands for a view's picture
  std::string why;
  // The camera's picture the open pieces draw, innermost first: its piece, or -1 for none.
  const auto view = [&] {
    for (auto up = open.rbegin(); up != open.rend(); ++up)
      if (frame.pieces[static_cast<size_t>(*up)].kind == "view") return *up;
    return -1;
  };
  for (size_t index = 0; index < calls.size() && why.empty(); ++index) {
    const std::string& line = calls[index];
    const int picture = view();
    if (picture >= 0 && Draws(line)) {
      // A camera's picture covers where its pass draws, whatever its calls draw there.
      const std::optional<Rect> covered = area.Covered();
      if (!covered) {
        why = "a camera's picture is drawn before the frame tells its window's size";
      } else if (std::optional<size_t>& at = pictures[static_cast<size_t>(picture)]; !at) {
        at = frame.drawn.size();
        frame.drawn.push_back({picture, *covered, std::nullopt});
      } else {
        frame.drawn[*at].rect = Union(frame.drawn[*at].rect, *covered);
      }
      batch = {};
      text.reset();
    } else if (Starts(line, "Note(")) {
      const std::string note = NoteText(line);
      if (note == "-" && !open.empty()) {
        open.pop_back();
      } else if (note.size() > 1 && note[0] == '+') {
        Piece piece = ReadPiece(note.substr(1), &why);
        piece.parent = open.empty() ? -1 : open.back();
        piece.path = (open.empty() ? "" : frame.pieces[static_cast<size_t>(open.back())].path + "/") + piece.name;
        open.push_back(static_cast<int>(frame.pieces.size()));
        frame.pieces.push_back(std::move(piece));
        pictures.emplace_back();
      } else if (Starts(note, "text ")) {
        text = ReadText(note, &why);
      } else if (note == "frame end") {
        if (frameDepth > 0 && --frameDepth == 0 && framing >= 0)
          frame.frames[static_cast<size_t>(framing)].after = frame.drawn.size();
      } else if (Starts(note, "frame ")) {
        // A bracket inside another belongs to the outer frame's look; a frame no piece holds is
        // the world's.
        if (frameDepth++ == 0) {
          framing = -1;
          if (!open.empty()) {
            frame.frames.push_back(ReadFrameNote(note, open.back(), frame.drawn.size(), &why));
            framing = static_cast<int>(frame.frames.size()) - 1;
          }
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
      const auto [x, y] = ReadVertex(line, &why);
      batch.Add(x, y);
    } else if (Starts(line, "EndPrimitive(")) {
      const bool screen = !open.empty() && mode == kOrthographic;
      if (screen && text)
        frame.drawn.push_back({open.back(), text->Shown(), text, frameDepth > 0 ? framing : -1});
      else if (screen && batch.any)
        frame.drawn.push_back({open.back(), batch.Covering(), std::nullopt, frameDepth > 0 ? framing : -1});
      batch = {};
      text.reset();
    } else {
      area.Take(line, &why);
    }
    if (!why.empty() && unread) *unread = {index, why};
  }
  if (!why.empty()) return std::nullopt;
  return frame;
}

}  // namespace formview
