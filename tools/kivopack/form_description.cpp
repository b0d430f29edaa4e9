/*
 * Compiles a JSON form description into the streamed bytes of a widget tree, together with text
 * lines of layout marks. FormBuilder::Widget validates one node (its object shape, the
 * slash-joined path of names used in messages, nesting depth, type and allowed keys), then creates
 * the widget, applies the shared base fields and dispatches to per-type readers. Those readers
 * recurse back into Widget for children, while page panels and list items are filled in place.
 * Every refusal goes through Refuse, which writes file, path and reason into the caller's error
 * string and yields null or false, so the first refusal ends the build. CompileForm insists the
 * root is a form, streams it into memory, copies the bytes out and hands back the marks only on
 * success.
 */
#include "form_description.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

#include "button.h"
#include "color_box.h"
#include "edit_box.h"
#include "form.h"
#include "icon.h"
#include "kivo/support/stream_calls.h"
#include "label.h"
#include "list_box.h"
#include "panel.h"
#include "percent_bar.h"
#include "progress_bar.h"
#include "slider.h"
#include "tab_panel.h"
#include "text_box.h"
#include "tool_support.h"
#include "widget_stream.h"
#include "widget_tree.h"

namespace kivopack {

namespace {

namespace gui = tesk::game::gui;
using nlohmann::json;

// Lets an OwnedWidget that goes out of scope, for example after a refusal part way through
// building, be handed to DestroyWidgetTree instead of plain delete.
struct TreeDeleter {
  void operator()(gui::TeskIWidget* widget) const { gui::DestroyWidgetTree(widget); }
};
using OwnedWidget = std::unique_ptr<gui::TeskIWidget, TreeDeleter>;

// Keys every widget node may carry; OnlyKeys accepts a key found here or in the node's class list.
constexpr const char* kBaseKeys[] = {"type",     "name", "x",          "y",     "width",
                                     "height",   "inactive", "font", "scaledFont", "layout"};

struct ClassKeys {
  const char* type;
  std::vector<std::string> keys;  // beyond the base fields
};

// The types Widget accepts, each with its extra keys. Make needs a branch for each (colorbox is
// its fall-through), and Pages relies on entry 1 being the panel's keys.
const ClassKeys kClasses[] = {
    {"form", {"children"}},
    {"panel", {"caption", "frameStyle", "titleTabWidth", "children"}},
    {"tabpanel", {"pages", "minTabWidth"}},
    {"button", {"caption"}},
    {"textbox", {"text"}},
    {"label", {"text", "background", "backgroundColor"}},
    {"colorbox", {"color"}},
    {"icon", {"image", "rect", "uv", "label", "mirror", "toolTip", "hidden"}},
    {"editbox", {"text", "maxLength"}},
    {"slider", {"steps", "position"}},
    {"progressbar", {"capacity", "max"}},
    {"percentbar", {"percent", "color", "backgroundColor", "vertical"}},
    {"listbox", {"items", "rowHeight", "iconColumnWidth", "fitIcons"}},
};
const std::vector<std::string> kItemKeys = {"text", "color", "icon", "panel"};

// Linear lookup by type name that aborts on a name not in kClasses; it is only called here with
// "icon" and "panel".
const std::vector<std::string>& KeysOf(const std::string& type) {
  for (const ClassKeys& known : kClasses)
    if (type == known.type) return known.keys;
  std::abort();
}

class FormBuilder {
 public:
  // error points at the caller's string, which each refusal overwrites; file prefixes every
  // message.
  FormBuilder(std::string file, double scale, std::string* error)
      : file_(std::move(file)), scale_(scale), error_(error) {}

  // The layout marks of the widgets built so far, a line each (form_description.h).
  const std::string& Marks() const { return marks_; }

  // The widget the node describes at the nesting depth (the form is 1), or null after the reason.
  OwnedWidget Widget(const json& node, const std::string& parentPath, uint32_t depth) {
    // The path joins names from the root, so a form named "main" with a child "ok" gives
    // "main/ok". An unnamed widget adds nothing and reports under its parent's path. The name is
    // added before the depth check so that this refusal names the widget.
    std::string path = parentPath;
    if (!node.is_object()) return Refuse(path, "a widget must be an object");
    if (node.contains("name") && node["name"].is_string())
      path += (path.empty() ? "" : "/") + node["name"].get<std::string>();
    // The form has depth 1 and each Children level adds one. Page panels and list item panels keep
    // their owner's depth, and only their children go one deeper.
    if (depth > gui::kMaxWidgetNesting) return Refuse(path, "widgets are nested too deeply");
    if (!node.contains("type") || !node["type"].is_string()) return Refuse(path, "\"type\" must be a text");
    const std::string type = node["type"].get<std::string>();
    const ClassKeys* known = nullptr;
    for (const ClassKeys& candidate : kClasses)
      if (type == candidate.type) known = &candidate;
    if (!known) return Refuse(path, "unknown type \"" + type + "\"");
    if (!OnlyKeys(node, path, known->keys)) return nullptr;
    // Owned from here on, so any later early return destroys the half-filled widget through
    // TreeDeleter.
    OwnedWidget widget = Make(type);
    if (!Base(node, path, widget.get()) || !Fields(type, node, path, depth, widget.get())) return nullptr;
    return widget;
  }

 private:
  static OwnedWidget Make(const std::string& type) {
    if (type == "form") return OwnedWidget(new gui::TeskForm());
    if (type == "panel") return OwnedWidget(new gui::TeskPanel());
    if (type == "tabpanel") return OwnedWidget(new gui::TeskTabPanel());
    if (type == "button") return OwnedWidget(new gui::TeskButton());
    if (type == "textbox") return OwnedWidget(new gui::TeskTextBox());
    if (type == "label") return OwnedWidget(new gui::TeskLabel());
    if (type == "icon") return OwnedWidget(new gui::TeskIcon());
    if (type == "editbox") return OwnedWidget(new gui::TeskEditBox());
    if (type == "slider") return OwnedWidget(new gui::TeskSlider());
    if (type == "progressbar") return OwnedWidget(new gui::TeskProgressBar());
    if (type == "percentbar") return OwnedWidget(new gui::TeskPercentBar());
    if (type == "listbox") return OwnedWidget(new gui::TeskListBox());
    return OwnedWidget(new gui::TeskColorBox());
  }

  // Returns nullptr so Widget can return it as an OwnedWidget; bool readers use it as
  // "Refuse(...), false". An empty path reads as "the form", giving for example: f.json: the form:
  // unknown type "x".
  std::nullptr_t Refuse(const std::string& path, const std::string& what) {
    *error_ = file_ + ": " + (path.empty() ? "the form" : path) + ": " + what;
    return nullptr;
  }

  bool OnlyKeys(const json& node, const std::string& path, const std::vector<std::string>& classKeys) {
    for (const auto& [key, value] : node.items()) {
      bool allowed = false;
      for (const char* base : kBaseKeys) allowed = allowed || key == base;
      for (const std::string& own : classKeys) allowed = allowed || key == own;
      if (!allowed) return Refuse(path, "unknown key \"" + key + "\""), false;
    }
    return true;
  }

  // An integer field within the bounds; true with nothing read when it is left out.
  bool Integer(const json& node, const char* key, const std::string& path, int64_t low, int64_t high, int64_t* out,
               bool* present) {
    *present = node.contains(key);
    // An absent key leaves *out untouched, so the caller's default or the widget's current value
    // stays.
    if (!*present) return true;
    const json& value = node[key];
    // Bounds are inclusive and the value must be a JSON integer. For frameStyle (0 to 255), 255
    // passes while 256 and 1.5 refuse.
    if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high)
      return Refuse(path, "\"" + std::string(key) + "\" must be an integer from " + std::to_string(low) + " to " +
                              std::to_string(high)),
             false;
    *out = value.get<int64_t>();
    return true;
  }

  bool Text(const json& node, const char* key, const std::string& path, std::u16string* out, bool* present) {
    *present = node.contains(key);
    if (!*present) return true;
    if (!node[key].is_string()) return Refuse(path, "\"" + std::string(key) + "\" must be a text"), false;
    *out = Wide(node[key].get<std::string>());
    return true;
  }

  bool Flag(const json& node, const char* key, const std::string& path, bool* out, bool* present) {
    *present = node.contains(key);
    if (!*present) return true;
    if (!node[key].is_boolean()) return Refuse(path, "\"" + std::string(key) + "\" must be true or false"), false;
    *out = node[key].get<bool>();
    return true;
  }

  // ReadColour decides the accepted shape. An absent key leaves *out as the caller pre-filled it,
  // which is why callers start from the widget's current colour.
  bool Colour(const json& node, const char* key, const std::string& path, gui::Colour* out, bool* present) {
    *present = node.contains(key);
    if (*present && !ReadColour(node[key], out))
      return Refuse(path, "\"" + std::string(key) + "\" must be a list of three numbers"), false;
    return true;
  }

  // Shared by every widget Widget builds, and by page panels and list item bodies that are created
  // without Make.
  bool Base(const json& node, const std::string& path, gui::TeskIWidget* widget) {
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    std::u16string name;
    bool present = false;
    if (!Text(node, "name", path, &name, &present)) return false;
    if (present) widget->SetName(name.c_str());
    // A table of member pointers lets the four geometry keys share one read, scale and range
    // check.
    const struct {
      const char* key;
      void (gui::TeskIWidget::*set)(int32_t);
    } geometry[] = {{"x", &gui::TeskIWidget::SetX},
                    {"y", &gui::TeskIWidget::SetY},
                    {"width", &gui::TeskIWidget::SetWidth},
                    {"height", &gui::TeskIWidget::SetHeight}};
    for (const auto& field : geometry) {
      int64_t value = 0;
      if (!Integer(node, field.key, path, kLow, kHigh, &value, &present)) return false;
      if (!present) continue;
      // Scaling truncates toward zero: x 15 at scale 0.5 gives 7.5 and then 7, and -15 gives -7.
      // The range is checked again because a scale above 1 can push an int32 value past its
      // bounds.
      const double scaled = std::trunc(static_cast<double>(value) * scale_);
      if (scaled < static_cast<double>(kLow) || scaled > static_cast<double>(kHigh))
        return Refuse(path, "\"" + std::string(field.key) + "\" is out of range once scaled"), false;
      (widget->*field.set)(static_cast<int32_t>(scaled));
    }
    bool inactive = false;
    if (!Flag(node, "inactive", path, &inactive, &present)) return false;
    // "inactive": false leaves the widget as constructed rather than enabling it.
    if (present && inactive) widget->Disable();
    // A scaled variant takes the widget's "scaledFont" where it gives one: the text keeps its size
    // while the widget shrinks, so a smaller face is what fits.
    const bool scaled = scale_ != 1.0;
    // "font" always applies and "scaledFont" applies only when scaling, and after it, so it wins:
    // at scale 0.5 with font 3 and scaledFont 1 the widget gets 1. An unscaled build still checks
    // scaledFont's range.
    for (const auto& [key, applies] : {std::pair{"font", true}, std::pair{"scaledFont", scaled}}) {
      int64_t font = 0;
      if (!Integer(node, key, path, std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max(), &font,
                   &present))
        return false;
      if (present && applies) widget->SetFont(static_cast<int8_t>(font));
    }
    // The name read above, empty when none was given, is what LayoutMarks writes into the marks.
    return LayoutMarks(node, path, name);
  }

  // Names must be non-empty and free of spaces because each mark is a space-separated line.
  static bool MarkName(const json& value) {
    return value.is_string() && !value.get<std::string>().empty() &&
           value.get<std::string>().find(' ') == std::string::npos;
  }

  // "layout": {"clips": true, "outside": true, "templates": true, "overlaps": ["SIBLING", ["PIECE",
  // "PIECE"], ...], "reason": "..."}: what the layout check lets pass, and why (the reason stays in
  // the description).
  bool LayoutMarks(const json& node, const std::string& path, const std::u16string& name) {
    if (!node.contains("layout")) return true;
    const json& layout = node["layout"];
    // Narrowed back to 8-bit text for the marks; a widget without a name cannot carry "layout".
    const std::string own = Narrow(name);
    if (!layout.is_object() || own.empty() || own.find(' ') != std::string::npos)
      return Refuse(path, "\"layout\" must be an object on a widget whose name has no spaces"), false;
    for (const auto& [key, value] : layout.items()) {
      if ((key == "clips" || key == "outside" || key == "templates") && value.is_boolean()) {
        // Only true writes a line, such as "clips ok"; false is accepted and writes nothing.
        if (value.get<bool>()) marks_ += key + " " + own + "\n";
      } else if (key == "overlaps" && value.is_array()) {
        for (const json& other : value) {
          const bool pair = other.is_array() && other.size() == 2 && MarkName(other[0]) && MarkName(other[1]);
          if (!pair && !MarkName(other))
            return Refuse(path, "\"overlaps\" must list widget names or pairs of names"), false;
          // A single name pairs with this widget, and a pair stands for itself. On "ok", "cancel"
          // writes "overlaps ok cancel", while ["a", "b"] writes "overlaps a b".
          marks_ += "overlaps " + (pair ? other[0].get<std::string>() + " " + other[1].get<std::string>()
                                        : own + " " + other.get<std::string>()) +
                    "\n";
        }
      } else if (key == "reason" && value.is_string() && !value.get<std::string>().empty()) {
        // The reason must be non-empty text but adds nothing to the marks.
        continue;
      } else {
        // Any other key, or a known key with the wrong value type such as "clips": 1, refuses.
        return Refuse(path,
                      "\"layout\" takes \"clips\", \"outside\" and \"templates\" (true or false), "
                      "\"overlaps\" (a list of names and pairs of names) and \"reason\" (a text)"),
               false;
      }
    }
    return true;
  }

  // add is a plain function pointer, so callers pass captureless lambdas that cast the owner to
  // its class.
  bool Children(const json& node, const std::string& path, uint32_t depth,
                RTSuccess (*add)(gui::TeskIWidget*, gui::TeskIWidget*), gui::TeskIWidget* owner) {
    if (!node.contains("children")) return true;
    if (!node["children"].is_array()) return Refuse(path, "\"children\" must be a list"), false;
    for (const json& child : node["children"]) {
      OwnedWidget made = Widget(child, path, depth + 1);
      // A child that failed to build already set the error, so only a refused add writes its own
      // message. Either way the made widget is destroyed on return.
      if (!made || !add(owner, made.get())) return made ? Refuse(path, "cannot add a child"), false : false;
      // Released only after add succeeded, so ownership leaves the unique_ptr only for a child its
      // owner accepted.
      made.release();
    }
    return true;
  }

  // A panel's own fields; its children nest one level below `depth`.
  bool PanelFields(const json& node, const std::string& path, uint32_t depth, gui::TeskPanel* panel) {
    std::u16string caption;
    bool present = false;
    if (!Text(node, "caption", path, &caption, &present)) return false;
    if (present) panel->SetCaption(caption.c_str());
    int64_t value = 0;
    // frameStyle is bounded to 0..255 so the cast to uint8_t keeps the value.
    if (!Integer(node, "frameStyle", path, 0, 255, &value, &present)) return false;
    if (present) panel->SetFrameStyle(static_cast<uint8_t>(value));
    if (!Integer(node, "titleTabWidth", path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                 &value, &present))
      return false;
    if (present) panel->SetTitleTabWidth(static_cast<int32_t>(value));
    return Children(
        node, path, depth,
        [](gui::TeskIWidget* owner, gui::TeskIWidget* child) {
          return static_cast<gui::TeskPanel*>(owner)->AddChild(child);
        },
        panel);
  }

  bool Pages(const json& node, const std::string& path, uint32_t depth, gui::TeskTabPanel* tabs) {
    if (!node.contains("pages")) return true;
    if (!node["pages"].is_array()) return Refuse(path, "\"pages\" must be a list"), false;
    // Page 0 is removed once before the listed pages are appended, and only when "pages" is given.
    tabs->RemovePage(0);
    for (const json& page : node["pages"]) {
      if (!page.is_object() || !page.contains("name") || !page["name"].is_string())
        return Refuse(path, "every page needs a \"name\" text"), false;
      const std::string pagePath = path + "/" + page["name"].get<std::string>();
      for (const auto& [key, value] : page.items())
        if (key != "name" && key != "panel") return Refuse(pagePath, "unknown key \"" + key + "\""), false;
      if (!tabs->AddPage(Wide(page["name"].get<std::string>()).c_str()))
        return Refuse(pagePath, "cannot add the page"), false;
      if (!page.contains("panel")) continue;
      const json& body = page["panel"];
      if (!body.is_object()) return Refuse(pagePath, "\"panel\" must be an object"), false;
      if (body.contains("type")) return Refuse(pagePath, "a page's panel has no \"type\""), false;
      // The page's panel is the one AddPage just created, so its body has no "type" and is checked
      // against the panel keys of kClasses[1] plus the base keys.
      gui::TeskPanel* panel = tabs->PageAt(tabs->PageCount() - 1);
      if (!OnlyKeys(body, pagePath, kClasses[1].keys) || !Base(body, pagePath, panel) ||
          !PanelFields(body, pagePath, depth, panel))
        return false;
    }
    tabs->SelectPage(0);
    return true;
  }

  bool Fields(const std::string& type, const json& node, const std::string& path, uint32_t depth,
              gui::TeskIWidget* widget) {
    std::u16string text;
    bool present = false;
    // Form and panel children recurse through Children. Tab panels, buttons, text boxes and labels
    // are read here, colour boxes last, and all other types go to ValueFields.
    if (type == "form")
      return Children(
          node, path, depth,
          [](gui::TeskIWidget* owner, gui::TeskIWidget* child) {
            return static_cast<gui::TeskForm*>(owner)->AddChild(child);
          },
          widget);
    if (type == "panel") return PanelFields(node, path, depth, static_cast<gui::TeskPanel*>(widget));
    if (type == "tabpanel") {
      auto* tabs = static_cast<gui::TeskTabPanel*>(widget);
      int64_t width = 0;
      if (!Integer(node, "minTabWidth", path, 0, std::numeric_limits<uint32_t>::max(), &width, &present)) return false;
      if (present) tabs->SetMinTabWidth(static_cast<uint32_t>(width));
      return Pages(node, path, depth, tabs);
    }
    if (type == "button" || type == "textbox") {
      // Buttons read "caption" and text boxes read "text", sharing one Text call.
      if (!Text(node, type == "button" ? "caption" : "text", path, &text, &present)) return false;
      if (present && type == "button") static_cast<gui::TeskButton*>(widget)->SetCaption(text.c_str());
      if (present && type == "textbox") static_cast<gui::TeskTextBox*>(widget)->SetText(text.c_str());
      return true;
    }
    if (type == "label") {
      auto* label = static_cast<gui::TeskLabel*>(widget);
      if (!Text(node, "text", path, &text, &present)) return false;
      if (present) label->SetText(text.c_str());
      // The background flag and colour start from the label's current values, so giving only one
      // keeps the other, and SetBackground runs even when neither is given.
      bool background = label->HasBackground() != 0;
      gui::Colour colour = label->GetBackgroundColour();
      bool colourGiven = false;
      if (!Flag(node, "background", path, &background, &present) ||
          !Colour(node, "backgroundColor", path, &colour, &colourGiven))
        return false;
      label->SetBackground(background ? 1 : 0, colour);
      return true;
    }
    if (type != "colorbox") return ValueFields(type, node, path, depth, widget);
    auto* box = static_cast<gui::TeskColorBox*>(widget);
    // Pre-filled from the box, so an absent "color" writes the same colour back.
    gui::Colour colour = box->GetColor();
    if (!Colour(node, "color", path, &colour, &present)) return false;
    box->SetColor(colour);
    return true;
  }

  // An integer field that a setter takes as a signed 32-bit value.
  bool Int32(const json& node, const char* key, const std::string& path, int32_t* out, bool* present) {
    int64_t value = 0;
    if (!Integer(node, key, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), &value,
                 present))
      return false;
    if (*present) *out = static_cast<int32_t>(value);
    return true;
  }

  // A list of `count` numbers; integers only when `whole`.
  bool Numbers(const json& node, const char* key, const std::string& path, size_t count, bool whole,
               std::vector<double>* out, bool* present) {
    *present = node.contains(key);
    if (!*present) return true;
    const json& value = node[key];
    // The size must match count exactly, so "rect" with three numbers refuses. Only then is
    // anything appended to *out, which callers pass empty; both kinds are read as double.
    bool fits = value.is_array() && value.size() == count;
    for (size_t i = 0; fits && i < count; ++i) fits = whole ? value[i].is_number_integer() : value[i].is_number();
    if (!fits)
      return Refuse(path, "\"" + std::string(key) + "\" must be a list of " + std::to_string(count) +
                              (whole ? " integers" : " numbers")),
             false;
    for (const json& number : value) out->push_back(number.get<double>());
    return true;
  }

  // An icon's fields: a pixel rectangle of the 128 x 128 sheet (which also sizes the icon) or four
  // texture coordinates, then the rest.
  bool IconFields(const json& node, const std::string& path, gui::TeskIcon* icon) {
    std::vector<double> rect;
    std::vector<double> uv;
    bool hasRect = false;
    bool hasUv = false;
    if (!Numbers(node, "rect", path, 4, true, &rect, &hasRect) || !Numbers(node, "uv", path, 4, false, &uv, &hasUv))
      return false;
    // Giving both refuses; giving neither calls neither setter.
    if (hasRect && hasUv) return Refuse(path, "give \"rect\" or \"uv\", not both"), false;
    if (hasRect)
      icon->SetImageRect(static_cast<int32_t>(rect[0]), static_cast<int32_t>(rect[1]), static_cast<int32_t>(rect[2]),
                         static_cast<int32_t>(rect[3]));
    if (hasUv)
      icon->SetUVRect(static_cast<float>(uv[0]), static_cast<float>(uv[1]), static_cast<float>(uv[2]),
                      static_cast<float>(uv[3]));
    int64_t value = 0;
    bool present = false;
    if (!Integer(node, "image", path, 0, std::numeric_limits<uint32_t>::max(), &value, &present)) return false;
    if (present) icon->SetImage(static_cast<uint32_t>(value));
    if (!Integer(node, "mirror", path, 0, 255, &value, &present)) return false;
    if (present) gui::TeskIconSetFlag(icon, static_cast<int8_t>(value));
    std::u16string text;
    if (!Text(node, "label", path, &text, &present)) return false;
    if (present) icon->SetLabel(text.c_str());
    if (!Text(node, "toolTip", path, &text, &present)) return false;
    if (present) icon->SetToolTip(text.c_str());
    bool hidden = false;
    if (!Flag(node, "hidden", path, &hidden, &present)) return false;
    // Unlike most fields, hidden is written even when absent, as 0.
    icon->SetHidden(hidden ? 1 : 0);
    return true;
  }

  // A widget body of an item: an object with the base fields and its class's, without a type.
  template <class Widget>
  Widget* ItemBody(const json& body, const std::string& path, const std::vector<std::string>& keys) {
    if (!body.is_object()) return Refuse(path, "an item's icon or panel must be an object");
    if (body.contains("type")) return Refuse(path, "an item's icon or panel has no \"type\"");
    // The new widget is returned raw. Item attaches it with SetIcon or SetPanel before reading its
    // fields, so a later refusal leaves it on the item.
    return OnlyKeys(body, path, keys) ? new Widget() : nullptr;
  }

  bool Item(const json& node, const std::string& path, uint32_t depth, gui::TeskListBox* list) {
    if (!node.is_object()) return Refuse(path, "an item must be an object"), false;
    for (const auto& [key, value] : node.items())
      if (std::find(kItemKeys.begin(), kItemKeys.end(), key) == kItemKeys.end())
        return Refuse(path, "unknown key \"" + key + "\""), false;
    std::u16string text;
    bool present = false;
    if (!Text(node, "text", path, &text, &present)) return false;
    // With no "text" the item is added with a null text rather than an empty one.
    gui::TeskListBoxItem* item = list->AddItem(present ? text.c_str() : nullptr);
    if (!item) return Refuse(path, "cannot add the item"), false;
    gui::Colour colour = item->GetColor();
    if (!Colour(node, "color", path, &colour, &present)) return false;
    item->SetColor(colour);
    if (node.contains("icon")) {
      const std::string iconPath = path + "/icon";
      // An item's icon takes the icon class keys plus the base keys, but never a "type".
      auto* icon = ItemBody<gui::TeskIcon>(node["icon"], iconPath, KeysOf("icon"));
      if (!icon) return false;
      item->SetIcon(icon);
      if (!Base(node["icon"], iconPath, icon) || !IconFields(node["icon"], iconPath, icon)) return false;
    }
    if (node.contains("panel")) {
      const std::string panelPath = path + "/panel";
      auto* panel = ItemBody<gui::TeskPanel>(node["panel"], panelPath, KeysOf("panel"));
      if (!panel) return false;
      item->SetPanel(panel);
      // The item panel keeps the list box's depth; PanelFields sends its children one level
      // deeper.
      if (!Base(node["panel"], panelPath, panel) || !PanelFields(node["panel"], panelPath, depth, panel)) return false;
    }
    return true;
  }

  bool ListFields(const json& node, const std::string& path, uint32_t depth, gui::TeskListBox* list) {
    int32_t value = 0;
    bool present = false;
    int64_t rowHeight = 0;
    // rowHeight is capped at kMaxStreamedRowHeight rather than the int32 range.
    if (!Integer(node, "rowHeight", path, 0, gui::TeskListBox::kMaxStreamedRowHeight, &rowHeight, &present))
      return false;
    if (present) list->SetRowHeight(static_cast<int32_t>(rowHeight));
    if (!Int32(node, "iconColumnWidth", path, &value, &present)) return false;
    if (present) list->SetIconColumnWidth(value);
    bool fit = false;
    if (!Flag(node, "fitIcons", path, &fit, &present)) return false;
    list->SetFitIcons(fit ? 1 : 0);
    // Runs after row height, icon column width and fit are set, and before any item is added.
    list->CountVisibleRows();
    if (!node.contains("items")) return true;
    if (!node["items"].is_array()) return Refuse(path, "\"items\" must be a list"), false;
    for (size_t i = 0; i < node["items"].size(); ++i)
      if (!Item(node["items"][i], path + "/" + std::to_string(i), depth, list)) return false;
    return true;
  }

  // The fields of icons, edit boxes, sliders, bars and list boxes.
  bool ValueFields(const std::string& type, const json& node, const std::string& path, uint32_t depth,
                   gui::TeskIWidget* widget) {
    int32_t value = 0;
    bool present = false;
    if (type == "icon") return IconFields(node, path, static_cast<gui::TeskIcon*>(widget));
    if (type == "listbox") return ListFields(node, path, depth, static_cast<gui::TeskListBox*>(widget));
    if (type == "editbox") {
      auto* box = static_cast<gui::TeskEditBox*>(widget);
      std::u16string text;
      if (!Text(node, "text", path, &text, &present)) return false;
      if (present) box->SetText(text.c_str());
      int64_t length = 0;
      if (!Integer(node, "maxLength", path, 0, std::numeric_limits<uint32_t>::max(), &length, &present)) return false;
      if (present) box->SetMaxLength(static_cast<uint32_t>(length));
      return true;
    }
    if (type == "slider") {
      auto* slider = static_cast<gui::TeskSlider*>(widget);
      int64_t steps = 0;
      // Steps run from 1 to kMaxStreamedSteps and are set before the position.
      if (!Integer(node, "steps", path, 1, gui::TeskSlider::kMaxStreamedSteps, &steps, &present)) return false;
      if (present) slider->SetStepCount(static_cast<int32_t>(steps));
      if (!Int32(node, "position", path, &value, &present)) return false;
      if (present) slider->SetPosition(value);
      return true;
    }
    if (type == "progressbar") {
      auto* bar = static_cast<gui::TeskProgressBar*>(widget);
      int64_t capacity = 0;
      if (!Integer(node, "capacity", path, 0, gui::TeskProgressBar::kMaxStreamedCapacity, &capacity, &present))
        return false;
      if (present) bar->SetCapacity(static_cast<int32_t>(capacity));
      if (!Int32(node, "max", path, &value, &present)) return false;
      if (present) bar->SetMax(value);
      return true;
    }
    // Percent bars are the only type left once the others have returned.
    auto* bar = static_cast<gui::TeskPercentBar*>(widget);
    int64_t percent = 0;
    if (!Integer(node, "percent", path, 0, 100, &percent, &present)) return false;
    if (present) bar->SetPercent(static_cast<int32_t>(percent));
    gui::Colour colour = bar->GetColor();
    if (!Colour(node, "color", path, &colour, &present)) return false;
    // SetColor takes the components, unlike SetBackgroundColor below, which takes the Colour.
    bar->SetColor(colour.r, colour.g, colour.b);
    colour = bar->GetBackgroundColor();
    if (!Colour(node, "backgroundColor", path, &colour, &present)) return false;
    bar->SetBackgroundColor(colour);
    bool vertical = false;
    if (!Flag(node, "vertical", path, &vertical, &present)) return false;
    bar->SetVertical(vertical ? 1 : 0);
    return true;
  }

  // Prefix of every refusal message.
  std::string file_;
  // Multiplier of x, y, width and height; at 1.0, scaledFont is checked but never applied.
  double scale_;
  std::string* error_;
  // One line per mark, in the order widgets are read, as "KIND NAME" or "overlaps NAME NAME".
  std::string marks_;
};

}  // namespace

bool CompileForm(const std::filesystem::path& file, double scale, std::vector<uint8_t>* bytes, std::string* marks,
                 std::string* error) {
  const auto json = ReadJson(file, error);
  if (!json) return false;
  FormBuilder builder(file.string(), scale, error);
  // The root starts at depth 1 with an empty path. Widget accepts any type there, so the form
  // check follows.
  const OwnedWidget form = builder.Widget(*json, "", 1);
  if (!form) return false;
  if (form->GetType() != gui::kWidgetForm) {
    *error = file.string() + ": the outermost widget must be a form";
    return false;
  }
  kivo::InstanceRef stream;
  uint32_t size = 0;
  // The tree is written into a memory stream, then its size is taken and the stream rewound so it
  // can be read back.
  if (!kivo::memory_stream::Create(stream.out()) || !gui::StreamWidgetOut(stream.get(), form.get()) ||
      !kivo::stream::GetSize(stream.get(), &size) || !kivo::stream::Seek(stream.get(), 0)) {
    *error = file.string() + ": cannot write the form";
    return false;
  }
  bytes->resize(size);
  uint32_t read = 0;
  // An empty stream skips the read; otherwise anything short of size bytes counts as a failed
  // write.
  if (size && (!kivo::stream::Read(stream.get(), bytes->data(), size, &read) || read != size)) {
    *error = file.string() + ": cannot write the form";
    return false;
  }
  *marks = builder.Marks();
  // Marks are copied out only once every step has succeeded; each failure return above leaves
  // *marks as it was.
  return true;
}

}  // namespace kivopack
