#include "layout_check.h"

#include <algorithm>
#include <sstream>

#include "button.h"
#include "gui_skin.h"
#include "icon.h"
#include "label.h"
#include "panel.h"
#include "platform/utf.h"
#include "tab_panel.h"
#include "text_box.h"
#include "widget_text.h"

namespace formview {

namespace {

namespace gui = tesk::game::gui;

// Where each class draws its text (the toolkit's drawing): a label's from 5 pixels in, wrapped at
// its width less 5 and cut at its height less 5; a text box's cut 19 above its foot; a button's
// caption centred and raised 7 above the middle; a panel's caption 4 pixels in; a tab's name where
// the tab panel places it (TeskTabPanel::LayoutTab), which must keep to the part of its tab that
// no neighbour covers, less the margin, and above the page; an icon's label 5 pixels right of the
// icon and 7 above its middle, wrapped at the icon's width and cut at its height.
constexpr int32_t kLabelInset = 5;
constexpr int32_t kTextBoxFoot = 19;
constexpr int32_t kCaptionRaise = 7;
constexpr int32_t kFrameBorder = 4;
constexpr int32_t kTabInset = 6;
constexpr int32_t kIconLabelGap = 5;

struct Rect {
  int32_t x, y, width, height;
};

std::string Size(int32_t width, int32_t height) { return std::to_string(width) + " x " + std::to_string(height); }
std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + Size(r.width, r.height);
}
std::string Quoted(const char16_t* text) { return "\"" + platform::ToUtf8(text ? text : u"") + "\""; }
bool Empty(const char16_t* text) { return !text || !*text; }

// The text laid out by the font: its widest line and its height, wrapped at `wrap` (0: one line a
// paragraph).
struct TextSize {
  int32_t width, height;
};
TextSize Measure(RTInstance font, const char16_t* text, int32_t wrap) {
  gui::SetTextBounds(font, wrap, 0);
  return {gui::MeasureTextWidth(font, text), gui::MeasureTextHeight(font, text, wrap, 0)};
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && int64_t{inner.x} + inner.width <= int64_t{outer.x} + outer.width &&
         int64_t{inner.y} + inner.height <= int64_t{outer.y} + outer.height;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && int64_t{a.x} < int64_t{b.x} + b.width &&
         int64_t{b.x} < int64_t{a.x} + a.width && int64_t{a.y} < int64_t{b.y} + b.height &&
         int64_t{b.y} < int64_t{a.y} + a.height;
}

bool Shown(const gui::TeskIWidget& widget) {
  switch (widget.GetType()) {
    case gui::kWidgetPanel:
      return static_cast<const gui::TeskPanel&>(widget).IsVisible() != 0;
    case gui::kWidgetButton:
      return !static_cast<const gui::TeskButton&>(widget).IsHidden();
    case gui::kWidgetLabel:
      return !static_cast<const gui::TeskLabel&>(widget).IsHidden();
    case gui::kWidgetIcon:
      return !static_cast<const gui::TeskIcon&>(widget).IsHidden();
    default:
      return true;
  }
}

class Checker {
 public:
  Checker(const std::string& form, const LayoutMarks& marks) : form_(form), marks_(marks) {}

  // The children of a container whose inside is `area` (in the children's coordinates); templates
  // are drawn one at a time where the game moves them, so neither their place nor their overlaps count.
  void Children(const std::string& owner, const gui::WidgetChildren& children, const Rect& area,
                bool templates = false) {
    std::vector<const gui::TeskIWidget*> shown;
    for (const gui::TeskIWidget* child : children.Items()) {
      Widget(owner, *child, area, templates);
      if (Shown(*child) && !templates) shown.push_back(child);
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j) {
        const std::string a = Name(*shown[i]);
        const std::string b = Name(*shown[j]);
        if (Overlap(Bounds(*shown[i]), Bounds(*shown[j])) && !marks_.MayOverlap(a, b))
          Fault(a, "overlaps " + b + ": " + Describe(Bounds(*shown[i])) + " and " + Describe(Bounds(*shown[j])));
      }
  }

  void Fault(const std::string& widget, const std::string& what) {
    faults_.push_back(form_ + ": " + widget + ": " + what);
  }
  std::vector<std::string> Faults() { return std::move(faults_); }

 private:
  static std::string Name(const gui::TeskIWidget& widget) { return platform::ToUtf8(widget.GetName()); }
  static Rect Bounds(const gui::TeskIWidget& widget) {
    return {widget.GetX(), widget.GetY(), widget.GetWidth(), widget.GetHeight()};
  }

  void Widget(const std::string& owner, const gui::TeskIWidget& widget, const Rect& area, bool placed) {
    const std::string name = Name(widget);
    const Rect bounds = Bounds(widget);
    if (!placed && !Inside(bounds, area) && !marks_.outside.count(name))
      Fault(name, Describe(bounds) + " lies outside " + owner + " " + Describe(area));
    Text(name, widget, area);
    const Rect inside{0, 0, bounds.width, bounds.height};
    if (widget.GetType() == gui::kWidgetPanel) {
      const auto& panel = static_cast<const gui::TeskPanel&>(widget);
      Caption(name, panel);
      Children(name, panel.Children(), inside);
    } else if (widget.GetType() == gui::kWidgetTabPanel) {
      const auto& tabs = static_cast<const gui::TeskTabPanel&>(widget);
      Tabs(name, tabs);
      for (uint32_t i = 0; i < tabs.PageCount(); ++i)
        if (const gui::TeskPanel* page = tabs.PageAt(i))
          Children(name + "/" + platform::ToUtf8(tabs.PageName(i)), page->Children(), inside);
    }
  }

  // A text that needs more than the width and height it has, unless the widget clips it by design.
  void Fits(const std::string& name, const char16_t* text, const TextSize& needs, int32_t width, int32_t height) {
    if ((needs.width > width || needs.height > height) && !marks_.clips.count(name))
      Fault(name,
            "text " + Quoted(text) + " needs " + Size(needs.width, needs.height) + ", has " + Size(width, height));
  }

  // The text of the widget where its class draws it; an icon's label must also keep to `area`.
  void Text(const std::string& name, const gui::TeskIWidget& widget, const Rect& area) {
    const RTInstance font = widget.GetFont();
    const int32_t w = widget.GetWidth();
    const int32_t h = widget.GetHeight();
    switch (widget.GetType()) {
      case gui::kWidgetLabel: {
        const char16_t* text = static_cast<const gui::TeskLabel&>(widget).GetText();
        if (!Empty(text)) Fits(name, text, Measure(font, text, w - kLabelInset), w - kLabelInset, h - kLabelInset);
        return;
      }
      case gui::kWidgetTextBox: {
        const char16_t* text = static_cast<const gui::TeskTextBox&>(widget).GetText();
        if (!Empty(text)) Fits(name, text, Measure(font, text, w - kLabelInset), w - kLabelInset, h - kTextBoxFoot);
        return;
      }
      case gui::kWidgetButton: {
        const char16_t* caption = static_cast<const gui::TeskButton&>(widget).GetCaption();
        // The caption's line runs from 7 above the middle; the frame takes its border each side.
        if (!Empty(caption))
          Fits(name, caption, Measure(font, caption, 0), w - 2 * kFrameBorder, h - (h / 2 - kCaptionRaise));
        return;
      }
      case gui::kWidgetPanel: {
        const auto& panel = static_cast<const gui::TeskPanel&>(widget);
        const char16_t* caption = panel.GetCaption();
        const int32_t room = panel.GetFrameStyle() == gui::kPanelTitled ? panel.GetTitleTabWidth() : w;
        if (!Empty(caption)) Fits(name, caption, {Measure(font, caption, 0).width, 0}, room - 2 * kFrameBorder, 0);
        return;
      }
      case gui::kWidgetIcon: {
        const char16_t* label = static_cast<const gui::TeskIcon&>(widget).GetLabel();
        if (Empty(label)) return;
        const TextSize needs = Measure(font, label, w);
        Fits(name, label, needs, needs.width, h);
        const Rect drawn{widget.GetX() + w + kIconLabelGap, widget.GetY() + h / 2 - kCaptionRaise, needs.width,
                         needs.height};
        if (!Inside(drawn, area) && !marks_.outside.count(name))
          Fault(name, "label " + Quoted(label) + " at " + Describe(drawn) + " lies outside");
        return;
      }
      default:
        return;
    }
  }

  // An untitled panel's caption, 4 pixels in from its top left, under none of its shown children.
  void Caption(const std::string& name, const gui::TeskPanel& panel) {
    const char16_t* caption = panel.GetCaption();
    if (Empty(caption) || panel.GetFrameStyle() == gui::kPanelTitled) return;
    const TextSize text = Measure(panel.GetFont(), caption, 0);
    const Rect drawn{kFrameBorder, kFrameBorder, text.width, text.height};
    for (const gui::TeskIWidget* child : panel.Children().Items())
      if (Shown(*child) && Overlap(drawn, Bounds(*child)) && !marks_.MayOverlap(name, Name(*child)))
        Fault(name, "caption " + Quoted(caption) + " at " + Describe(drawn) + " lies under " + Name(*child) + " " +
                        Describe(Bounds(*child)));
  }

  // Each tab's name where it is placed, in its room: from the margin past the overlap of the tab on
  // its left to that of the tab on its right, and from the tab's top to the page, which starts where
  // the page's frame meets the tab's corner (within the strip); and the strip of tabs within the tab
  // panel's width.
  void Tabs(const std::string& name, const gui::TeskTabPanel& tabs) {
    using Tab = gui::TeskTabPanel;
    constexpr int32_t kClear = Tab::kTabOverlap + Tab::kTabLabelMargin;
    const gui::SkinPieces& pieces = gui::Pieces();
    const int32_t page = std::min(Tab::kTabStripHeight,
                                  gui::CornerHeight(pieces.pageTab) - gui::CornerHeight(pieces.listFrame));
    int32_t strip = kTabInset;
    for (uint32_t i = 0; i < tabs.PageCount(); ++i) {
      const char16_t* text = tabs.PageName(i);
      const Tab::TabLayout tab = tabs.LayoutTab(i);
      if (tab.labelLeft < kClear)
        Fault(name, "tab name " + Quoted(text) + " starts " + std::to_string(tab.labelLeft) + " in, under the overlap of " +
                        std::to_string(Tab::kTabOverlap) + " and the margin of " +
                        std::to_string(Tab::kTabLabelMargin));
      Fits(name, text, Measure(tabs.GetFont(), text, 0), tab.width - kClear - tab.labelLeft, page - tab.labelTop);
      strip += tab.width - (i + 1 < tabs.PageCount() ? Tab::kTabOverlap : 0);
    }
    if (strip > tabs.GetWidth())
      Fault(name, "tabs need " + std::to_string(strip) + ", has " + std::to_string(tabs.GetWidth()));
  }

  std::string form_;
  const LayoutMarks& marks_;
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> CheckLayout(const std::string& formName, const gui::TeskForm& form, int32_t screenWidth,
                                     int32_t screenHeight, const LayoutMarks& marks) {
  Checker checker(formName, marks);
  // The game places most forms (centred, beside the pointer, along the HUD): their widgets must
  // fit on the screen together, wherever the form stands.
  const bool templates = marks.templates.count(platform::ToUtf8(form.GetName())) != 0;
  Rect span{0, 0, 0, 0};
  bool first = true;
  for (const gui::TeskIWidget* child : form.Children().Items()) {
    if (templates || marks.outside.count(platform::ToUtf8(child->GetName()))) continue;
    const int64_t left = first ? child->GetX() : std::min<int64_t>(span.x, child->GetX());
    const int64_t top = first ? child->GetY() : std::min<int64_t>(span.y, child->GetY());
    const int64_t right =
        std::max<int64_t>(first ? left : int64_t{span.x} + span.width, int64_t{child->GetX()} + child->GetWidth());
    const int64_t bottom =
        std::max<int64_t>(first ? top : int64_t{span.y} + span.height, int64_t{child->GetY()} + child->GetHeight());
    span = {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
            static_cast<int32_t>(bottom - top)};
    first = false;
  }
  if (span.width > screenWidth || span.height > screenHeight)
    checker.Fault("the form",
                  "its widgets span " + Describe(span) + ", more than the screen's " + Size(screenWidth, screenHeight));
  checker.Children("the form", form.Children(), {span.x, span.y, span.width, span.height}, templates);
  return checker.Faults();
}

}  // namespace formview
