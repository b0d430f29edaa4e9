// kivopack's forms: the nested form's JSON compiles to the hand-written bytes; descriptions it
// refuses name the file and the widget's path.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "build_paths.h"
#include "button.h"
#include "edit_box.h"
#include "form.h"
#include "gui_test_support.h"
#include "icon.h"
#include "list_box.h"
#include "panel.h"
#include "percent_bar.h"
#include "progress_bar.h"
#include "slider.h"
#include "widget_tree.h"
#include "host/temp_dir.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/stream_calls.h"
#include "platform/utf.h"

namespace guitest {
namespace {

// A form holding a panel with a button inside, a label with a background colour, and a tab panel
// whose first page gives no panel and whose second gives an empty one. The compiled bytes must
// equal NestedFormBytes().
constexpr char kNestedForm[] = R"({
  "type": "form", "name": "MENU", "width": 640, "height": 480,
  "children": [
    {"type": "panel", "name": "MAIN_PANEL", "x": 10, "y": 20, "width": 300, "height": 200, "caption": "Options",
     "frameStyle": 1,
     "children": [{"type": "button", "name": "OK", "x": 5, "y": 6, "width": 60, "height": 30, "caption": "Ok"}]},
    {"type": "label", "name": "TITLE", "x": 1, "y": 2, "font": 2, "text": "Hi", "background": true,
     "backgroundColor": [0.5, 0.25, 1.0]},
    {"type": "tabpanel", "name": "TABS", "pages": [{"name": "One"}, {"name": "Two", "panel": {}}]}
  ]
})";

// Each test gets its own temporary directory through files_, which holds the form, the resource
// description, the compiled resource and the error output.
class FormCompiler : public GuiTest {
 protected:
  // kivopack's exit status compiling the form into a resource; its errors.
  int Compile(const std::string& form, std::string* errors) {
    // The form is always written as form.json, which is why every expected message begins with
    // that name.
    tesk::testing::WriteFile(File("form.json"), form);
    // The resource description names one stream, FORM, compiled from form.json; FormBytes reads
    // that stream back.
    tesk::testing::WriteFile(File("resource.json"), R"({"streams": [{"name": "FORM", "form": "form.json"}]})");
    // kivopack runs through the shell with its standard error redirected to errors.txt, so the
    // messages can be searched once it exits.
    const std::string command = tesk::BuildPath(KIVOPACK).string() + " resource " + File("resource.json") + " " +
                                File("Test.resource") + " 2>" + File("errors.txt");
    const int status = std::system(command.c_str());
    *errors = tesk::testing::ReadFile(File("errors.txt"));
    // A normal exit gives kivopack's own status, and any other end is reported as -1, which the
    // refusal tests also accept as nonzero.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The bytes of the resource file's stream "FORM".
  std::string FormBytes() {
    kivo::InstanceRef file;
    kivo::InstanceRef resource;
    const std::u16string path = platform::FromUtf8(File("Test.resource"));
    // The compiled file is opened as a file stream and streamed whole into a resource instance.
    // Child 0 of that resource is taken as the FORM stream, the only stream the description names.
    EXPECT_EQ(core().CreateInstanceByString(nullptr, u"RTBrellinFileStream", file.out(), 0, 0), kRTSuccess);
    EXPECT_EQ(kivo::file_stream::Open(file.get(), path.c_str(), kivo::file_stream::kReadExisting), kRTSuccess);
    EXPECT_EQ(core().CreateInstanceByString(nullptr, u"RTResource", resource.out(), 0, 0), kRTSuccess);
    EXPECT_EQ(kivo::component::StreamIn(resource.get(), kivo::component::kStreamWhole, file.get()), kRTSuccess);
    kivo::InstanceRef stream;
    EXPECT_EQ(core().GetChild(nullptr, resource.get(), 0, stream.out()), kRTSuccess);
    // The bytes come back as a string so they compare directly with the expected bytes.
    return tesk::testing::MemoryStreamBytes(stream.get());
  }
  std::string File(const char* name) const { return (files_.path() / name).string(); }

  tesk::testing::TempDir files_;
};

TEST_F(FormCompiler, TheNestedFormCompilesToItsHandWrittenBytes) {
  std::string errors;
  ASSERT_EQ(Compile(kNestedForm, &errors), 0) << errors;
  // The comparison covers the whole stream, so any byte added, dropped or moved by the compiler
  // fails it.
  EXPECT_EQ(FormBytes(), NestedFormBytes());
}

TEST_F(FormCompiler, BadDescriptionsAreRefusedNamingTheFileAndTheWidgetsPath) {
  const struct {
    const char* form;
    const char* message;
  } cases[] = {
      {R"({"type": "form", "name": "F", "children": [{"type": "scrollbar", "name": "S"}]})",
       "form.json: F/S: unknown type \"scrollbar\""},
      {R"({"type": "form", "name": "F", "children": [{"type": "button", "name": "B", "text": "x"}]})",
       "form.json: F/B: unknown key \"text\""},
      {R"({"type": "form", "name": "F", "children": [{"type": "panel", "name": "P", "frameStyle": "3"}]})",
       "form.json: F/P: \"frameStyle\" must be an integer from 0 to 255"},
      {R"({"type": "form", "name": "F", "x": 1.5})", "form.json: F: \"x\" must be an integer"},
      {R"({"type": "form", "name": "F", "children": [{"type": "label", "name": "L", "background": 1}]})",
       "form.json: F/L: \"background\" must be true or false"},
      {R"({"type": "form", "name": "F", "children": [{"type": "tabpanel", "name": "T", "pages": [{"name": "A",
          "panel": {"type": "panel"}}]}]})",
       "form.json: F/T/A: a page's panel has no \"type\""},
      {R"({"type": "panel", "name": "P"})", "form.json: the outermost widget must be a form"},
      {R"({"type": "form", "name": "F", "children": {}})", "form.json: F: \"children\" must be a list"},
  };
  // Each description must make kivopack exit nonzero and print its message. The check is a
  // substring search, so other output around the message is allowed.
  for (const auto& c : cases) {
    std::string errors;
    EXPECT_NE(Compile(c.form, &errors), 0) << c.form;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
}

// Covers the widget types that carry values: an icon given by pixel rect and one by uv, an edit
// box, a slider, a progress bar, a percent bar, and a list box with a coloured text item that has
// an icon and a panel item.
constexpr char kValueWidgets[] = R"({
  "type": "form", "name": "F",
  "children": [
    {"type": "icon", "name": "I", "rect": [64, 0, 20, 20], "image": 16, "mirror": 1, "label": "L", "toolTip": "T",
     "hidden": true},
    {"type": "icon", "name": "U", "uv": [0, 0.5, 0.25, 1]},
    {"type": "editbox", "name": "E", "text": "Name", "maxLength": 32},
    {"type": "slider", "name": "S", "steps": 5, "position": 2},
    {"type": "progressbar", "name": "P", "capacity": 12, "max": 5},
    {"type": "percentbar", "name": "B", "percent": 40, "color": [1, 0, 0], "backgroundColor": [0, 0, 1],
     "vertical": true},
    {"type": "listbox", "name": "LIST", "rowHeight": 24, "iconColumnWidth": 36, "fitIcons": true,
     "items": [{"text": "Slot", "color": [1, 0, 0.5], "icon": {"name": "ARROW", "rect": [64, 0, 20, 20], "image": 16}},
               {"panel": {"name": "ROW", "height": 20, "children": [{"type": "button", "name": "X"}]}}]}
  ]
})";

// The same form built with the toolkit's classes.
TeskIWidget* ValueWidgetsForm() {
  using namespace tesk::game::gui;
  // This must set exactly what kValueWidgets gives, with the children in the same order, since the
  // test compares the two streams byte for byte.
  auto* form = new TeskForm();
  form->SetName(u"F");
  auto* icon = new TeskIcon();
  icon->SetName(u"I");
  icon->SetImageRect(64, 0, 20, 20);
  icon->SetImage(16);
  // Stands for the JSON's "mirror": 1 on icon I.
  TeskIconSetFlag(icon, 1);
  icon->SetLabel(u"L");
  icon->SetToolTip(u"T");
  // The JSON's "hidden": true becomes SetHidden(1).
  icon->SetHidden(1);
  form->AddChild(icon);
  auto* uv = new TeskIcon();
  uv->SetName(u"U");
  // The uv list's four numbers go to SetUVRect in the JSON's order.
  uv->SetUVRect(0.0f, 0.5f, 0.25f, 1.0f);
  form->AddChild(uv);
  auto* edit = new TeskEditBox();
  edit->SetName(u"E");
  edit->SetText(u"Name");
  edit->SetMaxLength(32);
  form->AddChild(edit);
  auto* slider = new TeskSlider();
  slider->SetName(u"S");
  // The step count is set before the position, so position 2 is clamped against 5 steps, not
  // against the slider's earlier count.
  slider->SetStepCount(5);
  slider->SetPosition(2);
  form->AddChild(slider);
  auto* progress = new TeskProgressBar();
  progress->SetName(u"P");
  progress->SetCapacity(12);
  progress->SetMax(5);
  form->AddChild(progress);
  auto* percent = new TeskPercentBar();
  percent->SetName(u"B");
  percent->SetPercent(40);
  percent->SetColor(1.0f, 0.0f, 0.0f);
  // Colours given as three numbers in the JSON appear here with alpha 1.
  percent->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
  percent->SetVertical(1);
  form->AddChild(percent);
  auto* list = new TeskListBox();
  list->SetName(u"LIST");
  list->SetRowHeight(24);
  list->SetIconColumnWidth(36);
  list->SetFitIcons(1);
  // Items keep the JSON's order: first the text item with its colour and icon, then the panel
  // item.
  TeskListBoxItem* slot = list->AddItem(u"Slot");
  slot->SetColor({1.0f, 0.0f, 0.5f, 1.0f});
  auto* arrow = new TeskIcon();
  arrow->SetName(u"ARROW");
  arrow->SetImageRect(64, 0, 20, 20);
  arrow->SetImage(16);
  slot->SetIcon(arrow);
  auto* row = new TeskPanel();
  row->SetName(u"ROW");
  row->SetHeight(20);
  auto* button = new TeskButton();
  button->SetName(u"X");
  row->AddChild(button);
  // A null text stands for the JSON's second item, which gives a panel and no "text".
  list->AddItem(nullptr)->SetPanel(row);
  form->AddChild(list);
  return form;
}

TEST_F(FormCompiler, IconsEditBoxesSlidersBarsAndListBoxesCompileToTheToolkitsBytes) {
  std::string errors;
  ASSERT_EQ(Compile(kValueWidgets, &errors), 0) << errors;
  TeskIWidget* form = ValueWidgetsForm();
  // Written streams the form built by the toolkit; the compiler's stream must match it byte for
  // byte.
  EXPECT_EQ(FormBytes(), Written(form));
  // The form and everything added to it are torn down after the comparison.
  tesk::game::gui::DestroyWidgetTree(form);
}

TEST_F(FormCompiler, BadValueWidgetDescriptionsAreRefusedNamingThePath) {
  const struct {
    const char* form;
    const char* message;
  } cases[] = {
      {R"({"type": "form", "name": "F", "children": [{"type": "icon", "name": "I", "rect": [0, 0, 1, 1],
          "uv": [0, 0, 1, 1]}]})",
       "form.json: F/I: give \"rect\" or \"uv\", not both"},
      {R"({"type": "form", "name": "F", "children": [{"type": "icon", "name": "I", "rect": [0, 0, 1]}]})",
       "form.json: F/I: \"rect\" must be a list of 4 integers"},
      {R"({"type": "form", "name": "F", "children": [{"type": "slider", "name": "S", "steps": 0}]})",
       "form.json: F/S: \"steps\" must be an integer from 1 to 1000"},
      {R"({"type": "form", "name": "F", "children": [{"type": "listbox", "name": "L", "rowHeight": 70000}]})",
       "form.json: F/L: \"rowHeight\" must be an integer from 0 to 65535"},
      {R"({"type": "form", "name": "F", "children": [{"type": "listbox", "name": "L", "items": [{"txt": "a"}]}]})",
       "form.json: F/L/0: unknown key \"txt\""},
      {R"({"type": "form", "name": "F", "children": [{"type": "listbox", "name": "L",
          "items": [{"icon": {"type": "icon"}}]}]})",
       "form.json: F/L/0/icon: an item's icon or panel has no \"type\""},
  };
  // Same check as for the nested refusals. Paths below a list box name the item by its index
  // (F/L/0) and its icon by "icon".
  for (const auto& c : cases) {
    std::string errors;
    EXPECT_NE(Compile(c.form, &errors), 0) << c.form;
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace guitest
