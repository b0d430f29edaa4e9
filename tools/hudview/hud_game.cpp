/*
 * Starts the game component and draws single frames of it for hudview. Start finds the game
 * instance and gives it option callbacks that report the width held in gWidth. It then sets a null
 * window of that width by three quarters of it and runs the game's startup; every later method
 * works through that instance's record. Picture wraps a draw callback in a frame cleared black,
 * with the screen projection set, and writes a screenshot. Calls and CountCalls instead record the
 * rasterizer calls the callback makes into a temporary file and read them back.
 */
#include "hud_game.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "form.h"
#include "form_drawing.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "platform/utf.h"
#include "screen_drawing.h"
#include "tesk/game_slots.h"

namespace hudview {

namespace {

namespace r = kivo::rasterizer;

// The option id answered with the screen width; the game reads every other id as 0.
constexpr int32_t kOptionWidth = 1;
// Shared between Start, which sets it, and GetOption, which reports it.
int32_t gWidth = 1024;

// The host's options: the screen width; every other option 0. Nothing is stored.
int32_t GetOption(int32_t id, int32_t* value) {
  *value = id == kOptionWidth ? gWidth : 0;
  return 1;
}
// Accepts every option change and keeps none.
int32_t SetOption(int32_t, int32_t) { return 1; }

}  // namespace

bool MakePictureFolder(const std::string& folder, std::string* error) {
  std::error_code made;
  // The non-throwing overload; an existing folder leaves made clear and counts as success.
  std::filesystem::create_directories(folder, made);
  if (!made) return true;
  *error = "cannot make the folder " + folder + ": " + made.message();
  return false;
}

bool HudGame::Start(CoreTable& core, int32_t width, std::string* error) {
  namespace game = tesk::game;
  // Set before the callbacks are handed over, so the game's first width query already sees it.
  gWidth = width;
  // Width 1024 gives 768 and 800 gives 600.
  const auto height = static_cast<uint32_t>(width * 3 / 4);
  varno::RTVarnoConstantValue result{};
  if (!core.GetFirstInstanceByString(nullptr, game::kClassName, game_.out(), 1, nullptr) || !game_.get()) {
    *error = "the game component is missing";
    return false;
  }
  // Run in order, stopping at the first failure: callbacks, then the window size, then startup,
  // which fills result.
  if (!kivo::CallMethod(game_.get(), game::kLevel, game::kSetOptionCallbacks, SetOption, GetOption) ||
      !kivo::CallMethod(game_.get(), game::kLevel, game::kSetMainWindowHandle, static_cast<void*>(nullptr),
                        static_cast<uint32_t>(width), height) ||
      !kivo::CallMethod(game_.get(), game::kLevel, game::kStartup, nullptr, 0u, nullptr, &result, nullptr)) {
    *error = "the game does not start";
    return false;
  }
  return true;
}

bool HudGame::Picture(const std::string& png, const std::function<void()>& draw, std::string* error) {
  const RTInstance rasterizer = record().rasterizer;
  if (!r::BeginFrame(rasterizer, record().windowContext)) {
    *error = "cannot make an offscreen frame";
    return false;
  }
  r::SetClearColor(rasterizer, 0.0f, 0.0f, 0.0f, 1.0f);
  r::SetClearMask(rasterizer, r::kClearColour | r::kClearDepth);
  r::BeginScene(rasterizer);
  tesk::game::gui::SavedProjection saved{};
  // saved keeps the projection that BeginScreenDrawing replaced so that EndScreenDrawing can put
  // it back after draw.
  tesk::game::gui::BeginScreenDrawing(instance(), &saved);
  draw();
  tesk::game::gui::EndScreenDrawing(instance(), saved);
  r::EndScene(rasterizer);
  r::PresentFrame(rasterizer);
  // The PNG path goes from UTF-8 to the platform's string form before the screenshot.
  if (!r::Screenshot(rasterizer, platform::FromUtf8(png).c_str())) {
    *error = "cannot write " + png;
    return false;
  }
  return true;
}

void HudGame::DrawHudPanel() const {
  tesk::game::gui::TeskForm* form = record().forms.hud;
  // Without a HUD form nothing is drawn.
  if (!form) return;
  // Places the form along the bottom of the screen before each draw, so the form's position
  // follows the record's screen size.
  tesk::game::PlaceBottomForm(record(), form);
  form->Draw(0, 0, record().rasterizer);
}

size_t HudGame::CountCalls(const std::string& prefix, const std::function<void()>& draw) {
  size_t count = 0;
  // rfind(prefix, 0) == 0 is a prefix test; with "Vertex", lines starting "Vertex3(" count too.
  for (const std::string& line : Calls(draw)) count += line.rfind(prefix, 0) == 0;
  return count;
}

std::vector<std::string> HudGame::Calls(const std::function<void()>& draw) {
  const RTInstance rasterizer = record().rasterizer;
  // Named by process id so runs side by side do not share a file; any stale file is removed first.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("hudview-" + std::to_string(::getpid()) + ".calls");
  std::filesystem::remove(file);
  r::Record(rasterizer, file.u16string().c_str());
  draw();
  // A null file name stops the recording before the file is read.
  r::Record(rasterizer, nullptr);
  std::vector<std::string> lines;
  std::ifstream calls(file);
  for (std::string line; std::getline(calls, line);) lines.push_back(line);
  std::filesystem::remove(file);
  return lines;
}

}  // namespace hudview
