// form-view: loads a form of the game's resources (or of a given resource file) with the GUI skin
// of a screen width (at width 800 the form's 800 variant, when there is one), prints its widget
// tree, runs an event script on it and draws it offscreen into a PNG file as the events left it.
// The core runs on a Kivo root of its own with the staged components and store, the software
// rasterizer drawing into an offscreen frame of the screen's size.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core_session.h"
#include "event_script.h"
#include "form.h"
#include "form_definition.h"
#include "form_report.h"
#include "form_table.h"
#include "frame_check.h"
#include "game_resource.h"
#include "gui_skin.h"
#include "hud_layout.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "layout_check.h"
#include "noted_pieces.h"
#include "platform/utf.h"
#include "raised_messages.h"
#include "screen_drawing.h"
#include "tesk/game_slots.h"
#include "tool_frame.h"
#include "widget_tree.h"

namespace {

namespace gui = tesk::game::gui;
namespace r = kivo::rasterizer;

struct Options {
  std::string form;
  bool all = false;      // every form of start-up's table
  bool layout = false;   // the layout check in place of the tree
  std::string resource;  // a resource file to take the form from, in place of the game's
  std::string png;
  std::string events;  // an event script to run on the form
  std::string hud;     // a recording of the game whose last frame's HUD is checked
  std::string frames;  // a folder of recorded frames of the game's screens to check
  int32_t width = 1024;
};

constexpr tesk::ToolText kText = {
    "usage: form-view [--verbose] FORM [--resource FILE] [--width 1024|800|640] [--png FILE] [--events FILE]\n"
    "       form-view [--verbose] FORM [--resource FILE] [--width 1024|800|640] --layout\n"
    "       form-view [--verbose] --all [--width 1024|800|640] [--layout]\n"
    "       form-view [--verbose] --hud RECORDING [--width 1024|800|640]\n"
    "       form-view [--verbose] --frames FOLDER [--width 1024|800|640]\n",
    "Loads the form named FORM from the game's resources (RTTeskGame.resource), with the GUI skin of\n"
    "the screen width, and prints its widget tree: a line a widget with its type, name, position,\n"
    "size, flags and text, indented by its depth.\n"
    "  --resource FILE  takes the form from this resource file instead\n"
    "  --width W        the screen width: 1024 (1024 x 768, the default), 800 (800 x 600) or\n"
    "                   640 (640 x 480); it chooses the skin's element sizes, and at 800 the form\n"
    "                   FORM_800 when the resources hold one\n"
    "  --png FILE       draws the form offscreen at the screen's size (after the events) and writes\n"
    "                   the picture to FILE\n"
    "  --events FILE    sends the form the events of FILE, a line each, and prints after each\n"
    "                   the control that answered, the focus and the form's sliders, list boxes and\n"
    "                   edit boxes: press X Y, hover X Y, drag X Y, move X Y (the pointer with the\n"
    "                   button held or not), key UNIT (a character, or its code: key 0x8 is a\n"
    "                   backspace), wait MS (advances the clocks)\n"
    "  --all            loads every form of the game's start-up, by the resource names start-up\n"
    "                   takes at the width, prints each tree after a line \"== NAME\" and names\n"
    "                   every form that does not load (then the result is 1)\n"
    "  --layout         checks the layout in place of printing the tree: each widget's text fits\n"
    "                   where its widget draws it, each child lies inside its panel and the screen,\n"
    "                   no two shown siblings overlap and a tab panel's tabs fit its width, except\n"
    "                   where the form's description marks it (\"layout\"); prints each fault with\n"
    "                   the form, the widget and the sizes (then the result is 1)\n"
    "  --hud RECORDING  checks the HUD in the last whole frame of a recording of the game at the\n"
    "                   width ($TESK_RASTERIZER_RECORD): the rectangles each piece the frame notes\n"
    "                   draws, and every two pieces that cover each other unless one holds the\n"
    "                   other or the layout marks of start-up's forms let them; prints each pair\n"
    "                   with their rectangles (then the result is 1)\n"
    "  --frames FOLDER  checks the screens in the last whole frame of each recording SCREEN.calls\n"
    "                   of the folder (the input files' record command) at the width: texts cut\n"
    "                   by their clip, words wrapped between their letters, pieces, texts and\n"
    "                   cameras' pictures outside the screen or the panel that holds them or on\n"
    "                   the line of a frame that holds them, tabs' labels on the border of their\n"
    "                   tab or of the tab drawn over it, pieces drawn over a button or another\n"
    "                   piece's text, texts drawn over each other, panels drawn over what the\n"
    "                   player reads, the world's overlays on the HUD, where a modal screen\n"
    "                   stands or over a character's menu, except where the layout marks of\n"
    "                   start-up's forms let them; prints each fault with the screen, the width,\n"
    "                   the pieces and their rectangles (then the result is 1); a recording that\n"
    "                   notes no form with a widget drawn in it is a fault too\n"};

bool ParseCommandLine(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    const bool hasValue = i + 1 < argc;
    if (word == "--all") {
      options.all = true;
    } else if (word == "--layout") {
      options.layout = true;
    } else if (word == "--resource" && hasValue) {
      options.resource = argv[++i];
    } else if (word == "--png" && hasValue) {
      options.png = argv[++i];
    } else if (word == "--hud" && hasValue) {
      options.hud = argv[++i];
    } else if (word == "--frames" && hasValue) {
      options.frames = argv[++i];
    } else if (word == "--events" && hasValue) {
      options.events = argv[++i];
    } else if (word == "--width" && hasValue) {
      options.width = std::atoi(argv[++i]);
      int8_t variant = 0;
      if (!gui::SkinVariantForWidth(options.width, &variant)) return false;
    } else if (options.form.empty() && word.rfind("--", 0) != 0) {
      options.form = word;
    } else {
      return false;
    }
  }
  if (options.layout && (!options.png.empty() || !options.events.empty())) return false;
  if (!options.hud.empty() || !options.frames.empty())
    return options.hud.empty() != options.frames.empty() && options.form.empty() && !options.all && !options.layout &&
           options.resource.empty() && options.png.empty() && options.events.empty();
  // --all takes the game's own resources and neither a form nor a picture nor events.
  if (options.all)
    return options.form.empty() && options.resource.empty() && options.png.empty() && options.events.empty();
  return !options.form.empty();
}

int32_t HeightOf(int32_t width) { return width * 3 / 4; }

// The names a form is looked for under, in order: at width 800 its 800 variant ("NAME_800") first.
std::vector<std::string> FormNames(const Options& options) {
  std::vector<std::string> names;
  const std::string suffix = "_800";
  const bool variant = options.form.size() > suffix.size() &&
                       options.form.compare(options.form.size() - suffix.size(), suffix.size(), suffix) == 0;
  if (options.width == 800 && !variant) names.push_back(options.form + suffix);
  names.push_back(options.form);
  return names;
}

// The bytes of a stream from its start, as text.
std::string StreamText(RTInstance stream) {
  uint32_t size = 0;
  if (!stream || !kivo::stream::GetSize(stream, &size) || !kivo::stream::Seek(stream, 0)) return {};
  std::string text(size, '\0');
  uint32_t read = 0;
  if (size && (!kivo::stream::Read(stream, text.data(), size, &read) || read != size)) return {};
  return text;
}

// The name of the loaded form's layout marks beside it.
std::string MarksName(const std::string& form) { return form + ".layout"; }

// What a loader found: the form's stream name and its layout marks (empty when there are none).
struct Loaded {
  std::string name;
  std::string marks;
};

// The form out of the first of its names the resource file holds.
bool LoadFromFile(CoreTable& core, const Options& options, gui::TeskForm* form, Loaded* loaded, std::string* error) {
  kivo::InstanceRef file;
  kivo::InstanceRef resource;
  const std::u16string path = platform::FromUtf8(options.resource);
  if (!core.CreateInstanceByString(nullptr, u"RTBrellinFileStream", file.out(), 0, 0) ||
      !kivo::file_stream::Open(file.get(), path.c_str(), kivo::file_stream::kReadExisting) ||
      !core.CreateInstanceByString(nullptr, u"RTResource", resource.out(), 0, 0) ||
      !kivo::component::StreamIn(resource.get(), kivo::component::kStreamWhole, file.get())) {
    *error = "cannot read the resource file " + options.resource;
    return false;
  }
  uint32_t count = 0;
  core.GetChildCount(nullptr, resource.get(), &count);
  const auto child = [&](const std::string& wanted) {
    for (uint32_t i = 0; i < count; ++i) {
      kivo::InstanceRef found;
      char16_t name[256] = {};
      if (core.GetChild(nullptr, resource.get(), i, found.out()) &&
          core.GetInstanceName(nullptr, found.get(), name, 256) && platform::ToUtf8(name) == wanted)
        return found;
    }
    return kivo::InstanceRef();
  };
  for (const std::string& wanted : FormNames(options)) {
    const kivo::InstanceRef stream = child(wanted);
    if (!stream.get()) continue;
    kivo::stream::Seek(stream.get(), 0);
    if (!gui::ReadFormDefinition(stream.get(), form)) {
      *error = "the stream " + wanted + " of " + options.resource + " holds no form";
      return false;
    }
    *loaded = {wanted, StreamText(child(MarksName(wanted)).get())};
    return true;
  }
  *error = options.resource + " holds no " + options.form;
  return false;
}

// The layout marks of a form of the game's resources.
std::string GameMarks(const std::string& form) {
  const std::u16string name = platform::FromUtf8(MarksName(form));
  return StreamText(gui::OpenGameResource(name.c_str()).get());
}

// The form out of the first of its names the game's resources hold.
bool LoadFromGame(const Options& options, gui::TeskForm* form, Loaded* loaded, std::string* error) {
  for (const std::string& wanted : FormNames(options)) {
    const std::u16string name = platform::FromUtf8(wanted);
    if (!gui::OpenGameResource(name.c_str()).get()) continue;
    if (!gui::LoadFromResource(name.c_str(), form)) {
      *error = "the game's resource " + wanted + " holds no form";
      return false;
    }
    *loaded = {wanted, GameMarks(wanted)};
    return true;
  }
  *error = "the game's resources hold no form " + options.form;
  return false;
}

// Prints the layout faults of the form; false when there is one or its marks do not read.
bool CheckForm(const Options& options, const gui::TeskForm& form, const Loaded& loaded) {
  formview::LayoutMarks marks;
  if (!marks.Parse(loaded.marks)) {
    tesk::PrintError("form-view: the layout marks of %s do not read\n", loaded.name.c_str());
    return false;
  }
  const std::vector<std::string> faults =
      formview::CheckLayout(loaded.name, form, options.width, HeightOf(options.width), marks);
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  return faults.empty();
}

// Draws the form over a black screen and writes the picture.
bool Draw(RTInstance rasterizer, r::WindowContext context, const Options& options, gui::TeskForm* form,
          std::string* error) {
  if (!r::BeginFrame(rasterizer, context)) {
    *error = "cannot make an offscreen frame";
    return false;
  }
  r::SetClearColor(rasterizer, 0.0f, 0.0f, 0.0f, 1.0f);
  r::SetClearMask(rasterizer, r::kClearColour | r::kClearDepth);
  r::BeginScene(rasterizer);
  gui::SavedProjection saved{};
  gui::BeginScreenDrawingOn(rasterizer, context, &saved);
  form->Draw(0, 0, rasterizer);
  gui::EndScreenDrawingOn(rasterizer, saved);
  r::EndScene(rasterizer);
  r::PresentFrame(rasterizer);
  if (!r::Screenshot(rasterizer, platform::FromUtf8(options.png).c_str())) {
    *error = "cannot write " + options.png;
    return false;
  }
  return true;
}

// The event script's report on standard output, as far as it runs.
bool RunEvents(const Options& options, gui::TeskForm* form, std::string* error) {
  std::ifstream script(options.events);
  if (!script) {
    *error = "cannot read " + options.events;
    return false;
  }
  std::string report;
  const bool ran = formview::RunEventScript(script, form, &report, error);
  std::fputs(report.c_str(), stdout);
  return ran;
}

// Every form of start-up's table by the name start-up takes at the width; false when one fails.
bool ViewAll(const Options& options) {
  bool all = true;
  for (const tesk::game::FormRow& row : tesk::game::FormTable()) {
    const char16_t* name = tesk::game::FormResource(row, options.width, false);
    auto* form = new gui::TeskForm();
    if (!gui::LoadFromResource(name, form)) {
      tesk::PrintError("form-view: the form %s does not load\n", platform::ToUtf8(name).c_str());
      all = false;
    } else if (options.layout) {
      const std::string narrow = platform::ToUtf8(name);
      all = CheckForm(options, *form, {narrow, GameMarks(narrow)}) && all;
    } else {
      std::printf("== %s\n%s", platform::ToUtf8(name).c_str(), formview::WidgetTree(*form).c_str());
    }
    gui::DestroyWidgetTree(form);
  }
  return all;
}

// The layout marks of every form of start-up at the width; false when one does not read.
bool ReadGameMarks(int32_t width, formview::LayoutMarks* marks) {
  for (const tesk::game::FormRow& row : tesk::game::FormTable()) {
    const std::string name = platform::ToUtf8(tesk::game::FormResource(row, width, false));
    if (!marks->Parse(GameMarks(name))) {
      tesk::PrintError("form-view: the layout marks of %s do not read\n", name.c_str());
      return false;
    }
  }
  return true;
}

// The recording's last whole frame as what drew it; false when the file holds none or a line of
// it does not read (named with its number and why).
bool ReadRecording(const std::filesystem::path& file, formview::RecordedFrame* frame) {
  std::ifstream recording(file);
  size_t firstLine = 0;
  const std::vector<std::string> calls = formview::LastFrame(recording, &firstLine);
  if (calls.empty()) {
    tesk::PrintError("form-view: %s holds no whole frame\n", file.string().c_str());
    return false;
  }
  formview::UnreadCall unread;
  std::optional<formview::RecordedFrame> read = formview::ReadFrame(calls, &unread);
  if (!read) {
    tesk::PrintError("form-view: %s:%zu: %s: %s\n", file.string().c_str(), firstLine + unread.index,
                     unread.why.c_str(), calls[unread.index].c_str());
    return false;
  }
  *frame = std::move(*read);
  return true;
}

bool PrintFaults(const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
  return faults.empty();
}

// The HUD check of the recording's last whole frame, with the layout marks of every form of
// start-up at the width; false when it finds a fault or cannot read what it needs.
bool CheckHud(const Options& options) {
  formview::RecordedFrame frame;
  formview::LayoutMarks marks;
  return ReadRecording(options.hud, &frame) && ReadGameMarks(options.width, &marks) &&
         PrintFaults(
             formview::CheckHudLayout(formview::PieceRects(frame, options.width, HeightOf(options.width)), marks));
}

// The screens' check of every recording of the folder, in the order of their names, each named by
// its file's stem; false when one holds a fault or cannot be read.
bool CheckFrames(const Options& options) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(options.frames, error))
    if (entry.path().extension() == ".calls") files.push_back(entry.path());
  if (error || files.empty()) {
    tesk::PrintError("form-view: %s holds no recorded frames (SCREEN.calls)\n", options.frames.c_str());
    return false;
  }
  std::sort(files.begin(), files.end());
  formview::LayoutMarks marks;
  if (!ReadGameMarks(options.width, &marks)) return false;
  bool clean = true;
  for (const std::filesystem::path& file : files) {
    formview::RecordedFrame frame;
    const std::string screen = file.stem().string();
    clean = ReadRecording(file, &frame) && PrintFaults(formview::MissingPieces(screen, frame)) &&
            PrintFaults(formview::CheckFrame(screen, frame, options.width, HeightOf(options.width), marks)) && clean;
  }
  return clean;
}

int View(CoreTable& core, const Options& options) {
  tesk::RaisedMessages raised(core);
  kivo::InstanceRef rasterizer;
  kivo::InstanceRef game;  // held, so that the skin finds the game it draws for
  if (!core.GetFirstInstanceByString(nullptr, r::kClassName, rasterizer.out(), 1, nullptr) ||
      !core.GetFirstInstanceByString(nullptr, tesk::game::kClassName, game.out(), 1, nullptr)) {
    tesk::PrintError("form-view: the rasterizer or the game component is missing\n");
    return 1;
  }
  // The errors raised about the skin and the form; the game's construction reports its progress.
  raised.Print(true);
  int8_t variant = 0;
  gui::SkinVariantForWidth(options.width, &variant);
  // Textures are made for the current window context: it comes before the skin.
  const auto width = static_cast<uint32_t>(options.width);
  const uint32_t descriptor[r::kDescriptorWords] = {
      0, 0, 0, static_cast<uint32_t>(HeightOf(options.width)), width, 32, 24, 8, 0, 0, 0, 1};
  r::WindowContext context = nullptr;
  if (!r::CreateWindowContext(rasterizer.get(), nullptr, descriptor, &context)) {
    tesk::PrintError("form-view: cannot make an offscreen frame\n");
    return 1;
  }
  if (!options.events.empty()) formview::UseScriptClock();
  if (!gui::LoadGuiSkin(variant)) tesk::PrintError("form-view: the skin did not load whole\n");
  if (options.all || !options.hud.empty() || !options.frames.empty()) {
    const bool loaded = options.all            ? ViewAll(options)
                        : !options.hud.empty() ? CheckHud(options)
                                               : CheckFrames(options);
    gui::ReleaseGuiSkin();
    return loaded ? 0 : 1;
  }
  auto* form = new gui::TeskForm();
  std::string error;
  Loaded held;
  const bool loaded = options.resource.empty() ? LoadFromGame(options, form, &held, &error)
                                               : LoadFromFile(core, options, form, &held, &error);
  if (loaded && options.layout) {
    const bool clean = CheckForm(options, *form, held);
    gui::DestroyWidgetTree(form);
    gui::ReleaseGuiSkin();
    return clean ? 0 : 1;
  }
  if (loaded) std::fputs(formview::WidgetTree(*form).c_str(), stdout);
  // The picture shows the form as the events left it.
  const bool done = loaded && (options.events.empty() || RunEvents(options, form, &error)) &&
                    (options.png.empty() || Draw(rasterizer.get(), context, options, form, &error));
  gui::DestroyWidgetTree(form);
  gui::ReleaseGuiSkin();
  if (!done) tesk::PrintError("form-view: %s\n", error.c_str());
  return done ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto done = tesk::StartTool(argc, argv, kText)) return *done;
  Options options;
  if (!ParseCommandLine(argc, argv, options)) return tesk::RefuseCommandLine(kText);
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::string error;
  auto session = tesk::CoreSession::Start(&error, tesk::StoredInstances::kRootsOwnRoot);
  if (!session) {
    tesk::PrintError("form-view: %s\n", error.c_str());
    return 1;
  }
  return View(session->core(), options);
}
