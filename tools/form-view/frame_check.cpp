#include "frame_check.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>

namespace formview {

namespace {

constexpr size_t kNever = static_cast<size_t>(-1);

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
  return quoted + "\"";
}

// A piece's containers by their class: what holds the widgets placed in it.
bool Container(const Piece& piece) {
  return piece.rect && (piece.kind == "panel" || piece.kind == "tabpanel" || piece.kind == "listbox");
}

class FrameChecker {
 public:
  FrameChecker(const std::string& screen, const RecordedFrame& frame, int32_t width, int32_t height,
               const LayoutMarks& marks)
      : prefix_(screen + " at " + std::to_string(width) + ": "),
        frame_(frame),
        screen_{0, 0, width, height},
        marks_(marks),
        extent_(frame.pieces.size()),
        first_(frame.pieces.size(), kNever) {
    for (size_t i = 0; i < frame.drawn.size(); ++i)
      for (int p = frame.drawn[i].piece; p >= 0; p = Of(p).parent) {
        std::optional<Rect>& extent = extent_[static_cast<size_t>(p)];
        extent = extent ? Union(*extent, frame.drawn[i].rect) : frame.drawn[i].rect;
        first_[static_cast<size_t>(p)] = std::min(first_[static_cast<size_t>(p)], i);
      }
  }

  std::vector<std::string> Faults() {
    CutTexts();
    Outside();
    Covers();
    OverlaysOverModals();
    return std::move(faults_);
  }

 private:
  const Piece& Of(int piece) const { return frame_.pieces[static_cast<size_t>(piece)]; }
  bool Shown(int piece) const { return extent_[static_cast<size_t>(piece)].has_value(); }

  // Where a piece stands: a widget's noted rectangle; for a form and for a piece the game draws by
  // itself, what it and the pieces it holds drew.
  Rect Area(int piece) const {
    const Piece& p = Of(piece);
    return p.rect && p.kind != "form" ? *p.rect : *extent_[static_cast<size_t>(piece)];
  }

  // The panel that holds the piece: the nearest container around it, else the widget in whose
  // place it is drawn, the last of that name drawn before it; -1 for none (the screen).
  int Holder(int piece) const {
    for (int up = Of(piece).parent; up >= 0; up = Of(up).parent)
      if (Container(Of(up))) return up;
    int holder = -1;
    for (size_t i = 0; i < frame_.pieces.size() && !Of(piece).place.empty(); ++i)
      if (frame_.pieces[i].name == Of(piece).place && Shown(static_cast<int>(i)) &&
          first_[i] < first_[static_cast<size_t>(piece)])
        holder = static_cast<int>(i);
    return holder;
  }

  void Fault(const std::string& what) { faults_.push_back(prefix_ + what); }

  void CutTexts() {
    for (const Drawn& drawn : frame_.drawn) {
      const Piece& piece = Of(drawn.piece);
      if (!drawn.text || !drawn.text->Cut() || marks_.clips.count(piece.name)) continue;
      const DrawnText& text = *drawn.text;
      Fault(piece.path + ": text " + Quoted(text.text) + " at " + Describe(text.box) + " is cut by its clip " +
            Describe({text.box.x, text.box.y, text.clipWidth, text.clipHeight}));
    }
  }

  // Outside the screen, or outside the panel that holds it: each piece once, and none inside a
  // piece already told; then the texts of the pieces not told.
  void Outside() {
    std::vector<bool> told(frame_.pieces.size(), false);
    for (size_t i = 0; i < frame_.pieces.size(); ++i) {
      const int piece = static_cast<int>(i);
      const Piece& p = Of(piece);
      if (!Shown(piece) || (p.parent >= 0 && told[static_cast<size_t>(p.parent)])) {
        told[i] = p.parent >= 0 && told[static_cast<size_t>(p.parent)];
        continue;
      }
      // A modal screen's piece only groups what it holds: they are looked at one by one.
      told[i] = p.kind != "modal" && OutsideHolder(piece, Area(piece), p.path);
    }
    for (const Drawn& drawn : frame_.drawn)
      if (drawn.text && !told[static_cast<size_t>(drawn.piece)])
        OutsideHolder(drawn.piece, drawn.rect, Of(drawn.piece).path + ": text " + Quoted(drawn.text->text));
  }

  // Whether `area`, drawn by the piece, lies outside the screen or the piece's panel (told).
  bool OutsideHolder(int piece, const Rect& area, const std::string& what) {
    if (!Inside(area, screen_)) {
      Fault(what + " at " + Describe(area) + " lies outside the screen " + Describe(screen_));
      return true;
    }
    const Piece& p = Of(piece);
    // A panel's caption is its own text: it keeps to the panel.
    const bool ownText = what != p.path && p.kind == "panel";
    const int holder = ownText ? piece : Holder(piece);
    if (holder < 0 || Inside(area, Area(holder)) || marks_.outside.count(p.name)) return false;
    Fault(what + " at " + Describe(area) + " lies outside " + Of(holder).path + " " + Describe(Area(holder)));
    return true;
  }

  // What the player must see whole: a button (or an icon that takes clicks) and a text, with the
  // batch that draws it (a button's first).
  struct Guarded {
    int piece;
    Rect area;
    size_t drawnAt;
    const DrawnText* text;
  };

  std::vector<Guarded> GuardedItems() const {
    std::vector<Guarded> guarded;
    for (size_t i = 0; i < frame_.pieces.size(); ++i) {
      const Piece& p = frame_.pieces[i];
      if (Shown(static_cast<int>(i)) && p.rect && (p.kind == "button" || (p.kind == "icon" && !p.inactive)))
        guarded.push_back({static_cast<int>(i), *p.rect, first_[i], nullptr});
    }
    for (size_t i = 0; i < frame_.drawn.size(); ++i)
      if (frame_.drawn[i].text)
        guarded.push_back({frame_.drawn[i].piece, frame_.drawn[i].rect, i, &*frame_.drawn[i].text});
    return guarded;
  }

  int ModalAround(int piece) const {
    for (int up = piece; up >= 0; up = Of(up).parent)
      if (Of(up).kind == "modal") return up;
    return -1;
  }

  // Whether the piece drawn on top may cover what lies below it: a piece drawn again over itself,
  // a panel over what it holds, a widget over its panel's own background (not over its caption), a
  // template drawn in its widget's place (the same name), a modal screen over what was drawn
  // before it, and what the marks let cover it (marked on the piece on top or a piece holding it).
  bool Meant(int top, int below, bool belowIsBackground) const {
    const std::string& topPath = Of(top).path;
    const std::string& belowPath = Of(below).path;
    if (PathWithin(belowPath, topPath) || (belowIsBackground && PathWithin(topPath, belowPath))) return true;
    if (Of(top).name == Of(below).name) return true;
    const int modal = ModalAround(top);
    if (modal >= 0 && ModalAround(below) != modal) return true;
    for (int up = top; up >= 0; up = Of(up).parent)
      if (marks_.MayOverlap(Of(up).name, Of(below).name)) return true;
    return false;
  }

  // A piece drawn over a button or a text, and a text drawn over another piece: each pair once.
  void Covers() {
    std::set<std::tuple<std::string, std::string, bool>> told;
    for (const Guarded& guarded : GuardedItems())
      for (size_t j = 0; j < frame_.drawn.size(); ++j) {
        const Drawn& other = frame_.drawn[j];
        const bool later = j > guarded.drawnAt;
        if (j == guarded.drawnAt || other.piece == guarded.piece || (!later && !guarded.text) ||
            !Overlap(other.rect, guarded.area))
          continue;
        const int top = later ? other.piece : guarded.piece;
        const int below = later ? guarded.piece : other.piece;
        if (Meant(top, below, !later && !other.text) || !told.insert({Of(top).path, Of(below).path, later}).second)
          continue;
        const std::string what = guarded.text ? "the text " + Quoted(guarded.text->text) + " of " : "the button ";
        if (later)
          Fault(Of(top).path + " at " + Describe(other.rect) + " is drawn over " + what + Of(below).path + " at " +
                Describe(guarded.area));
        else
          Fault(what + Of(top).path + " at " + Describe(guarded.area) + " is drawn over " + Of(below).path + " at " +
                Describe(other.rect));
      }
  }

  // A modal screen by its first piece, the form it draws.
  std::string ScreenName(int modal) const {
    for (size_t i = 0; i < frame_.pieces.size(); ++i)
      if (frame_.pieces[i].parent == modal) return frame_.pieces[i].name;
    return Of(modal).path;
  }

  // What the world draws over its characters has no place on a modal screen, under or over it.
  void OverlaysOverModals() {
    for (size_t m = 0; m < frame_.pieces.size(); ++m) {
      const int modal = static_cast<int>(m);
      if (Of(modal).kind != "modal" || !Shown(modal)) continue;
      std::set<int> told;
      for (const Drawn& drawn : frame_.drawn) {
        int overlay = drawn.piece;
        while (overlay >= 0 && Of(overlay).kind != "overlay") overlay = Of(overlay).parent;
        if (overlay < 0 || !Overlap(drawn.rect, Area(modal)) || !told.insert(overlay).second) continue;
        Fault("the world's " + Of(overlay).path + " at " + Describe(Area(overlay)) + " is drawn where the modal " +
              ScreenName(modal) + " stands at " + Describe(Area(modal)));
      }
    }
  }

  std::string prefix_;
  const RecordedFrame& frame_;
  Rect screen_;
  const LayoutMarks& marks_;
  std::vector<std::optional<Rect>> extent_;  // what each piece and those it holds drew
  std::vector<size_t> first_;                // the first of those in drawing order
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> CheckFrame(const std::string& screen, const RecordedFrame& frame, int32_t screenWidth,
                                    int32_t screenHeight, const LayoutMarks& marks) {
  return FrameChecker(screen, frame, screenWidth, screenHeight, marks).Faults();
}

}  // namespace formview
