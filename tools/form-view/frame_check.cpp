#include "frame_check.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace formview {

namespace {

constexpr size_t kNever = static_cast<size_t>(-1);
// How far a tab's label keeps off the lines of the tabs around it, at least.
constexpr int32_t kLabelRoom = 3;
// How far a text drawn again over itself may stand from where it stood: a shadow's offset.
constexpr int32_t kShadowOffset = 2;

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
  return quoted + "\"";
}

// A piece's containers by their class: what holds the widgets placed in it.
bool Container(const Piece& piece) {
  return piece.rect && (piece.kind == "panel" || piece.kind == "tabpanel" || piece.kind == "listbox");
}

// A text's characters (UTF-8 sequences), as its font counts them.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !characters.empty())
      characters.back() += c;
    else
      characters.emplace_back(1, c);
  return characters;
}

// Where a text may end a line: after a space or a line's end, a hyphen or a soft hyphen.
bool BreaksThere(const std::string& character) {
  return character == " " || character == "\n" || character == "-" || character == "\xC2\xAD";
}

// The lines of a frame: along its top, its sides and (unless it is open there) its foot.
std::vector<Rect> Lines(const DrawnFrame& frame) {
  const Rect& r = frame.rect;
  const int32_t line = std::min({frame.line, r.width, r.height});
  std::vector<Rect> lines = {{r.x, r.y, r.width, line},
                             {r.x, r.y, line, r.height},
                             {r.x + r.width - line, r.y, line, r.height}};
  if (!frame.openFoot) lines.push_back({r.x, r.y + r.height - line, r.width, line});
  return lines;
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
    BrokenWords();
    Outside();
    CrossedLines();
    TabLabels();
    Covers();
    TextsOverTexts();
    OverlaysOverScreens();
    OverlaysOverHud();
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

  // A line that wrapping ended inside a word, where the text has no break: each such word.
  void BrokenWords() {
    for (const Drawn& drawn : frame_.drawn) {
      if (!drawn.text) continue;
      const std::vector<std::string> characters = Characters(drawn.text->text);
      for (const size_t start : drawn.text->wraps) {
        if (start == 0 || start >= characters.size() || BreaksThere(characters[start - 1]) ||
            characters[start] == " ")
          continue;
        size_t first = start - 1;
        while (first > 0 && !BreaksThere(characters[first - 1])) --first;
        size_t end = start;
        while (end < characters.size() && !BreaksThere(characters[end])) ++end;
        std::string before, after;
        for (size_t i = first; i < start; ++i) before += characters[i];
        for (size_t i = start; i < end; ++i) after += characters[i];
        Fault(Of(drawn.piece).path + ": text " + Quoted(drawn.text->text) + " at " + Describe(drawn.text->box) +
              " breaks the word " + Quoted(before + after) + " as " + Quoted(before + " / " + after));
      }
    }
  }

  // Outside the screen, or outside the panel that holds it: each piece once, and none inside a
  // piece already told; then the texts of the pieces not told.
  void Outside() {
    std::vector<bool>& told = toldOutside_;
    told.assign(frame_.pieces.size(), false);
    for (size_t i = 0; i < frame_.pieces.size(); ++i) {
      const int piece = static_cast<int>(i);
      const Piece& p = Of(piece);
      if (!Shown(piece) || (p.parent >= 0 && told[static_cast<size_t>(p.parent)])) {
        told[i] = p.parent >= 0 && told[static_cast<size_t>(p.parent)];
        continue;
      }
      // A screen's piece only groups what it holds: they are looked at one by one.
      told[i] = !TakesInput(p) && OutsideHolder(piece, Area(piece), p.path);
    }
    toldTexts_.assign(frame_.drawn.size(), false);
    for (size_t i = 0; i < frame_.drawn.size(); ++i) {
      const Drawn& drawn = frame_.drawn[i];
      if (drawn.text && !told[static_cast<size_t>(drawn.piece)])
        toldTexts_[i] =
            OutsideHolder(drawn.piece, drawn.rect, Of(drawn.piece).path + ": text " + Quoted(drawn.text->text));
    }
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

  // The piece above `piece` that holds it: its parent, or for a piece drawn in a widget's place,
  // that widget; -1 for none.
  int Above(int piece) const {
    const int parent = Of(piece).parent;
    if (parent >= 0 || Of(piece).place.empty()) return parent;
    const int holder = Holder(piece);
    return holder == piece ? -1 : holder;
  }

  // Whether the piece is `holder` or lies inside it (its pieces, and the pieces drawn in their place).
  bool HeldBy(int piece, int holder) const {
    for (int up = piece; up >= 0; up = Above(up))
      if (up == holder) return true;
    return false;
  }

  // Whether the marks let the piece (or a piece between it and `holder`) stand on its holder's
  // lines: a piece out of its panel by design, or meant to cover it.
  bool MayStandOnLines(int piece, int holder) const {
    for (int up = piece; up >= 0 && up != holder; up = Above(up))
      if (toldOutside_[static_cast<size_t>(up)] || marks_.outside.count(Of(up).name) ||
          marks_.MayOverlap(Of(up).name, Of(holder).name))
        return true;
    return false;
  }

  // Where a frame stops holding what its piece draws: where the piece draws its next frame over it
  // (a tab, drawn over the tab before it, or a page over the tabs' feet); tabs on a frame leave it
  // holding.
  size_t HeldUntil(size_t f) const {
    const DrawnFrame& frame = frame_.frames[f];
    for (size_t g = f + 1; g < frame_.frames.size(); ++g) {
      const DrawnFrame& next = frame_.frames[g];
      if (next.piece == frame.piece && (frame.openFoot || !next.openFoot)) return next.begin;
    }
    return frame_.drawn.size();
  }

  // Whether a frame its piece drew after frame `f`, before batch `i`, covers the batch whole (the
  // title's tab over a panel's frame, with the title in it).
  bool InLaterFrame(size_t f, size_t i) const {
    for (size_t g = f + 1; g < frame_.frames.size() && frame_.frames[g].begin < i; ++g)
      if (frame_.frames[g].piece == frame_.frames[f].piece && Inside(frame_.drawn[i].rect, frame_.frames[g].rect))
        return true;
    return false;
  }

  // What a frame holds, drawn after it (a batch of the frames its own piece draws belongs to its
  // look), on one of its lines: each piece and text once a frame. A piece or text outside its panel
  // is told by Outside.
  void CrossedLines() {
    for (size_t f = 0; f < frame_.frames.size(); ++f) {
      const DrawnFrame& frame = frame_.frames[f];
      const std::vector<Rect> lines = Lines(frame);
      std::set<std::string> told;
      const size_t until = HeldUntil(f);
      for (size_t i = frame.after; i < until; ++i) {
        const Drawn& drawn = frame_.drawn[i];
        const bool ownLook = drawn.frame >= 0 && frame_.frames[static_cast<size_t>(drawn.frame)].piece == frame.piece;
        if (ownLook || toldTexts_[i] || !HeldBy(drawn.piece, frame.piece) || InLaterFrame(f, i) ||
            MayStandOnLines(drawn.piece, frame.piece) ||
            std::none_of(lines.begin(), lines.end(), [&](const Rect& line) { return Overlap(drawn.rect, line); }))
          continue;
        const std::string what =
            drawn.text ? Of(drawn.piece).path + ": text " + Quoted(drawn.text->text) : Of(drawn.piece).path;
        if (!told.insert(what).second) continue;
        Fault(what + " at " + Describe(drawn.rect) + " crosses the line of the frame of " + Of(frame.piece).path +
              " at " + Describe(frame.rect) + ", " + std::to_string(frame.line) + " wide");
      }
    }
  }

  // A tab's label (a text drawn in its tab's bracket) kept off the lines of its tab and of every
  // tab its piece draws over it afterwards (a tab panel's current tab over its neighbours), by
  // kLabelRoom across and clear of the top line: each label once.
  void TabLabels() {
    for (size_t f = 0; f < frame_.frames.size(); ++f) {
      const DrawnFrame& tab = frame_.frames[f];
      if (!tab.openFoot) continue;
      const Rect& r = tab.rect;
      const int32_t side = tab.line + kLabelRoom;
      const Rect inner = {r.x + side, r.y + tab.line, r.width - 2 * side, r.height - tab.line};
      for (size_t i = tab.begin; i < tab.after; ++i) {
        const Drawn& label = frame_.drawn[i];
        if (!label.text) continue;
        const std::string what = Of(label.piece).path + ": the label " + Quoted(label.text->text) + " at " +
                                 Describe(label.rect) + " lies on the border of ";
        if (!Inside(label.rect, inner)) {
          Fault(what + "its tab at " + Describe(r) + ", " + std::to_string(tab.line) + " wide");
          continue;
        }
        const Rect room = {label.rect.x - side, label.rect.y, label.rect.width + 2 * side, label.rect.height};
        for (size_t g = f + 1; g < frame_.frames.size(); ++g) {
          const DrawnFrame& over = frame_.frames[g];
          if (over.piece != tab.piece || !over.openFoot || !Overlap(room, over.rect)) continue;
          Fault(what + "the tab at " + Describe(over.rect) + " drawn over it");
          break;
        }
      }
    }
  }

  // What the player must see whole: a button (or an icon that takes clicks) and a text, with the
  // batch that draws it (a button's first); and what the player reads that a panel must not cover
  // (`read`): each batch of an icon that takes no clicks, a list, a bar and a piece the game draws
  // by itself.
  struct Guarded {
    int piece;
    Rect area;
    size_t drawnAt;
    const DrawnText* text;
    bool read = false;
  };

  std::vector<Guarded> GuardedItems() const {
    std::vector<Guarded> guarded;
    for (size_t i = 0; i < frame_.pieces.size(); ++i) {
      const Piece& p = frame_.pieces[i];
      if (Shown(static_cast<int>(i)) && p.rect && (p.kind == "button" || (p.kind == "icon" && !p.inactive)))
        guarded.push_back({static_cast<int>(i), *p.rect, first_[i], nullptr});
    }
    for (size_t i = 0; i < frame_.drawn.size(); ++i) {
      const Drawn& drawn = frame_.drawn[i];
      if (drawn.text)
        guarded.push_back({drawn.piece, drawn.rect, i, &*drawn.text});
      else if (Read(drawn.piece))
        guarded.push_back({drawn.piece, drawn.rect, i, nullptr, true});
    }
    return guarded;
  }

  bool Read(int piece) const {
    const Piece& p = Of(piece);
    return OverlayAround(piece) < 0 && (p.kind.empty() || p.kind == "listbox" || p.kind == "percentbar" ||
                                        p.kind == "progressbar" || (p.kind == "icon" && p.inactive));
  }

  // A modal screen, or a character's menu: a screen that takes the player's input.
  static bool TakesInput(const Piece& piece) { return piece.kind == "modal" || piece.kind == "menu"; }

  // The nearest piece around the piece (the piece itself among them) that `is` picks, or -1: the
  // world's overlay or the screen it belongs to.
  template <class Is>
  int Around(int piece, Is&& is) const {
    for (int up = piece; up >= 0; up = Of(up).parent)
      if (is(Of(up))) return up;
    return -1;
  }
  int OverlayAround(int piece) const {
    return Around(piece, [](const Piece& p) { return p.kind == "overlay"; });
  }
  int ScreenAround(int piece) const { return Around(piece, TakesInput); }

  // A panel, as the player sees one: a container, or a piece the game draws that draws a frame (a
  // subtitle's box, a bubble); the nearest around the piece, or -1.
  int PanelAround(int piece) const {
    for (int up = piece; up >= 0; up = Of(up).parent) {
      if (Container(Of(up))) return up;
      if (Of(up).kind.empty() && std::any_of(frame_.frames.begin(), frame_.frames.end(),
                                              [&](const DrawnFrame& f) { return f.piece == up; }))
        return up;
    }
    return -1;
  }


  // Whether the piece drawn on top may cover what lies below it: a piece drawn again over itself,
  // a panel over what it holds, a widget over its panel's own background (not over its caption), a
  // template drawn in its widget's place (the same name), a screen (a character's menu among them)
  // over what was drawn before it, and what the marks let cover it (marked on the piece on top or
  // a piece holding it).
  bool Meant(int top, int below, bool belowIsBackground) const {
    const std::string& topPath = Of(top).path;
    const std::string& belowPath = Of(below).path;
    if (PathWithin(belowPath, topPath) || (belowIsBackground && PathWithin(topPath, belowPath))) return true;
    return Of(top).name == Of(below).name || ScreenOver(top, below) || Marked(top, below);
  }

  // A screen (a character's menu among them) drawn over what was drawn before it, and an overlap
  // the marks let be (marked on the piece on top or a piece holding it).
  bool ScreenOver(int top, int below) const {
    const int screen = ScreenAround(top);
    return screen >= 0 && ScreenAround(below) != screen;
  }
  bool Marked(int top, int below) const {
    for (int up = top; up >= 0; up = Of(up).parent)
      if (marks_.MayOverlap(Of(up).name, Of(below).name)) return true;
    return false;
  }

  // A piece drawn over a button or a text, a text drawn over another piece, and a panel drawn over
  // what the player reads: each pair once.
  void Covers() {
    std::set<std::tuple<std::string, std::string, bool>> told;
    for (const Guarded& guarded : GuardedItems())
      for (size_t j = 0; j < frame_.drawn.size(); ++j) {
        const Drawn& other = frame_.drawn[j];
        const bool later = j > guarded.drawnAt;
        // Two texts are TextsOverTexts'.
        if (j == guarded.drawnAt || other.piece == guarded.piece || (!later && !guarded.text) ||
            (guarded.text && other.text) || !Overlap(other.rect, guarded.area))
          continue;
        const int panel = guarded.read ? PanelAround(other.piece) : -1;
        if (guarded.read && (panel < 0 || HeldBy(guarded.piece, panel) || HeldBy(panel, guarded.piece))) continue;
        const int top = later ? other.piece : guarded.piece;
        const int below = later ? guarded.piece : other.piece;
        if (Meant(top, below, !later && !other.text) || !told.insert({Of(top).path, Of(below).path, later}).second)
          continue;
        if (guarded.read) {
          Fault("the panel " + Of(panel).path + " at " + Describe(other.rect) + " is drawn over " + Of(below).path +
                " at " + Describe(guarded.area) + ", which the player reads");
          continue;
        }
        const std::string what = guarded.text ? "the text " + Quoted(guarded.text->text) + " of " : "the button ";
        if (later)
          Fault(Of(top).path + " at " + Describe(other.rect) + " is drawn over " + what + Of(below).path + " at " +
                Describe(guarded.area));
        else
          Fault(what + Of(top).path + " at " + Describe(guarded.area) + " is drawn over " + Of(below).path + " at " +
                Describe(other.rect));
      }
  }

  // Two runs of glyphs drawn over each other, whichever pieces drew them: each pair once. A text
  // drawn again over itself (the same text where it stood, or a shadow's pixels from there) reads
  // as one; a screen covers what lies below it, and the marks let pieces overlap.
  void TextsOverTexts() {
    std::set<std::tuple<std::string, std::string, std::string, std::string>> told;
    for (size_t i = 0; i < frame_.drawn.size(); ++i) {
      const Drawn& below = frame_.drawn[i];
      if (!below.text) continue;
      for (size_t j = i + 1; j < frame_.drawn.size(); ++j) {
        const Drawn& top = frame_.drawn[j];
        if (!top.text || !Overlap(top.rect, below.rect) || Again(*top.text, *below.text) ||
            ScreenOver(top.piece, below.piece) || Marked(top.piece, below.piece) ||
            !told.insert({Of(top.piece).path, top.text->text, Of(below.piece).path, below.text->text}).second)
          continue;
        Fault("the text " + Quoted(top.text->text) + " of " + Of(top.piece).path + " at " + Describe(top.rect) +
              " is drawn over the text " + Quoted(below.text->text) + " of " + Of(below.piece).path + " at " +
              Describe(below.rect));
      }
    }
  }

  static bool Again(const DrawnText& a, const DrawnText& b) {
    return a.text == b.text && a.box.width == b.box.width && a.box.height == b.box.height &&
           std::abs(a.box.x - b.box.x) <= kShadowOffset && std::abs(a.box.y - b.box.y) <= kShadowOffset;
  }

  // A screen by its first piece, the form it draws.
  std::string ScreenName(int screen) const {
    for (size_t i = 0; i < frame_.pieces.size(); ++i)
      if (frame_.pieces[i].parent == screen) return frame_.pieces[i].name;
    return Of(screen).path;
  }

  // What the world draws over its characters has no place on a modal screen, under or over it; a
  // character's menu, under which the world goes on, is drawn over it, never under it.
  void OverlaysOverScreens() {
    for (size_t m = 0; m < frame_.pieces.size(); ++m) {
      const int screen = static_cast<int>(m);
      if (!TakesInput(Of(screen)) || !Shown(screen)) continue;
      const bool menu = Of(screen).kind == "menu";
      std::set<int> told;
      for (size_t i = menu ? first_[m] : 0; i < frame_.drawn.size(); ++i) {
        const Drawn& drawn = frame_.drawn[i];
        const int overlay = OverlayAround(drawn.piece);
        if (overlay < 0 || !Overlap(drawn.rect, Area(screen)) || !told.insert(overlay).second) continue;
        Fault("the world's " + Of(overlay).path + " at " + Describe(Area(overlay)) +
              (menu ? " is drawn over the menu " : " is drawn where the modal ") + ScreenName(screen) +
              (menu ? " at " : " stands at ") + Describe(Area(screen)));
      }
    }
  }

  // What the world draws over its characters has no place on the HUD either: each overlay and
  // HUD piece once.
  void OverlaysOverHud() {
    std::set<std::pair<int, int>> told;
    for (const Drawn& drawn : frame_.drawn) {
      const int overlay = OverlayAround(drawn.piece);
      if (overlay < 0) continue;
      for (const Drawn& hud : frame_.drawn) {
        if (OverlayAround(hud.piece) >= 0 || ScreenAround(hud.piece) >= 0 || HeldBy(overlay, hud.piece) ||
            !Overlap(drawn.rect, hud.rect) || Meant(overlay, hud.piece, false) || Meant(hud.piece, overlay, false) ||
            !told.insert({overlay, hud.piece}).second)
          continue;
        Fault("the world's " + Of(overlay).path + " at " + Describe(drawn.rect) + " meets the HUD's " +
              Of(hud.piece).path + " at " + Describe(hud.rect));
      }
    }
  }

  std::string prefix_;
  const RecordedFrame& frame_;
  Rect screen_;
  const LayoutMarks& marks_;
  std::vector<std::optional<Rect>> extent_;  // what each piece and those it holds drew
  std::vector<size_t> first_;                // the first of those in drawing order
  std::vector<bool> toldOutside_;  // the pieces Outside told
  std::vector<bool> toldTexts_;    // the texts (by their batch) Outside told
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> CheckFrame(const std::string& screen, const RecordedFrame& frame, int32_t screenWidth,
                                    int32_t screenHeight, const LayoutMarks& marks) {
  return FrameChecker(screen, frame, screenWidth, screenHeight, marks).Faults();
}

}  // namespace formview
