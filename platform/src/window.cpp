/*
 * Runs the program's windows on SDL. StartVideo opens the video subsystem, or falls back to the
 * offscreen driver when no display is named. Create makes a hidden borderless OpenGL window and
 * records it in the live-window list. ProcessMessages drains SDL's queue and routes each event by
 * SDL window id to that window's Dispatch, which calls the handlers set with SetHandlers. Destroy
 * takes the window off the list and frees it.
 */
#include "platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/cursors.h"
#include "platform/debug_output.h"
#include "platform/leak_check.h"
#include "platform/utf.h"
#include "platform/virtual_keys.h"

namespace platform {

namespace {

// The wheel handler receives notches times this value, so two notches up arrive as 240.
constexpr int kWheelNotch = 120;

// Holds every window Create made and Destroy has not yet removed, in creation order, so front() is
// the oldest window still open.
std::vector<Window*>& LiveWindows() {
  static std::vector<Window*> windows;
  return windows;
}

Window* FindBySdlId(uint32_t id) {
  for (Window* window : LiveWindows())
    if (window->sdlWindowId() == id) return window;
  return nullptr;
}

// Returns whether the video subsystem started. The hints are set before the init call so that call
// reads them.
bool InitVideo() {
  // Leave the screen saver as the system has it; the program switches it itself.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SIGINT and SIGTERM are the program's (end_signals.h): SDL would turn them into a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  DriverSetUp driver;
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

namespace {

// The display variable that names a display, when the video driver was left to SDL; null otherwise.
const char* NamedDisplay() {
  // A non-empty SDL_VIDEODRIVER means a driver was asked for, so no display counts as named even
  // if DISPLAY is set. DISPLAY is checked before WAYLAND_DISPLAY, and the first non-empty one
  // wins.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return nullptr;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* display = std::getenv(variable);
    if (display && *display) return variable;
  }
  return nullptr;
}

}  // namespace

bool StartVideo(std::string* error) {
  // Once video is up, later calls, including the one in every Create, return at once.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // A display named and not opened is an error, not a silent run without a window: SDL may fall back
  // on a driver that shows nothing. Without one named the run goes on offscreen.
  const char* named = NamedDisplay();
  const bool started = InitVideo();
  // Empty when the start failed or SDL names no current driver.
  const std::string driver = started && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // With a display named, a start on any driver other than x11 or wayland is a failure. For
  // example, DISPLAY set and SDL choosing offscreen gives "SDL found only its "offscreen" driver".
  // The subsystem is shut down so a later call tries again.
  if (named && driver != "x11" && driver != "wayland") {
    const std::string why = started ? "SDL found only its \"" + driver + "\" driver" : SDL_GetError();
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    *error = std::string("the display ") + named + "=" + std::getenv(named) + " cannot be opened (" + why +
             "); unset " + named + " to run offscreen";
    return false;
  }
  if (started) return true;
  // Kept before the retry, because the retry overwrites SDL_GetError.
  const std::string first = SDL_GetError();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // The offscreen retry is skipped when offscreen was already the driver asked for, since it would
  // only repeat the failed attempt. Any other driver named in SDL_VIDEODRIVER is replaced.
  if (!asked || std::string(asked) != "offscreen") {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (InitVideo()) {
      DebugOutput(FromUtf8("No display (" + first + "): the window is offscreen"));
      return true;
    }
  }
  *error = SDL_GetError();
  return false;
}

std::string VideoDriverName() {
  const char* name = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  return name ? name : "";
}

// Returns null with error set when video cannot start or the window cannot be made. The GL
// attributes are set before SDL_CreateWindow so the window and its context are made with them. A
// failed context is only logged: context_ stays null, so MakeContextCurrent returns false and
// SwapBuffers does nothing. The caller owns the window and ends it with Destroy.
Window* Window::Create(std::u16string_view title, int width, int height, std::string* error) {
  if (!StartVideo(error)) return nullptr;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const std::string title8 = ToUtf8(title);
  DriverSetUp driver;
  SDL_Window* sdl = SDL_CreateWindow(title8.c_str(), 0, 0, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (!sdl) {
    *error = SDL_GetError();
    return nullptr;
  }
  auto* window = new Window();
  window->window_ = sdl;
  window->id_ = SDL_GetWindowID(sdl);
  window->width_ = width;
  window->height_ = height;
  window->context_ = SDL_GL_CreateContext(sdl);
  if (!window->context_) DebugOutput(FromUtf8(std::string("No OpenGL context for the window: ") + SDL_GetError()));
  LiveWindows().push_back(window);
  return window;
}

// Only compares the handle against live windows and never dereferences it, so a destroyed or
// foreign handle gives null.
Window* Window::FromHandle(void* handle) {
  for (Window* window : LiveWindows())
    if (window == handle) return window;
  return nullptr;
}

// Taken off the list first so no later ProcessMessages routes an event to it. Because it deletes
// this, the object must not be touched after the call.
void Window::Destroy() {
  auto& windows = LiveWindows();
  std::erase(windows, this);
  if (context_) SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  delete this;
}

void Window::SetHandlers(WindowHandlers handlers) { handlers_ = std::move(handlers); }

void Window::Show() { SDL_ShowWindow(static_cast<SDL_Window*>(window_)); }

void Window::SetPosition(int x, int y) { SDL_SetWindowPosition(static_cast<SDL_Window*>(window_), x, y); }

void Window::SetClientSize(int width, int height) {
  SDL_SetWindowSize(static_cast<SDL_Window*>(window_), width, height);
  // Because the cached size is updated here, the size-changed event for this same size later fails
  // the check in Dispatch, and the handler is not called twice.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (handlers_.resize) handlers_.resize(width, height);
}

bool Window::DisplaySize(int* width, int* height) const {
  const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
  SDL_Rect bounds{};
  // On failure the outputs are left untouched.
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
  *width = bounds.w;
  *height = bounds.h;
  return true;
}

// 16 bits per pixel asks for RGB565, and any other depth asks for RGB888. The closest mode must
// match width and height exactly, whatever its format. Asking for 800x600 when the closest is
// 1024x768 falls back to desktop full screen. A window with no display index uses display 0.
FullScreenResult Window::SetFullScreen(int width, int height, int bitsPerPixel) {
  auto* sdl = static_cast<SDL_Window*>(window_);
  SDL_DisplayMode mode{};
  mode.w = width;
  mode.h = height;
  mode.format = bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
  SDL_DisplayMode closest{};
  const int display = SDL_GetWindowDisplayIndex(sdl);
  if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &mode, &closest) && closest.w == width &&
      closest.h == height && SDL_SetWindowDisplayMode(sdl, &closest) == 0 &&
      SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN) == 0)
    return FullScreenResult::kAskedMode;
  if (SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return FullScreenResult::kDesktopMode;
  return FullScreenResult::kFailed;
}

bool Window::MakeContextCurrent() {
  DriverSetUp driver;
  return context_ && SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), context_) == 0;
}

void* Window::GLProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

void Window::SwapBuffers() {
  if (context_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// Only queues the event, so the close handler runs during the next ProcessMessages, not here.
void Window::PostClose() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = id_;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&event);
}

void Window::Dispatch(const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          if (handlers_.close) handlers_.close();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (handlers_.activate) handlers_.activate();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (event.window.data1 != width_ || event.window.data2 != height_) {
            width_ = event.window.data1;
            height_ = event.window.data2;
            if (handlers_.resize) handlers_.resize(width_, height_);
          }
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN: {
      // buttons_ carries held buttons across events, so a right press while left is held reports
      // (kRight, true, true). The bit is recorded before the check below, so extra buttons are
      // tracked but not reported.
      buttons_ |= SDL_BUTTON(event.button.button);
      const bool left = buttons_ & SDL_BUTTON_LMASK;
      const bool right = buttons_ & SDL_BUTTON_RMASK;
      MouseButton button = MouseButton::kMiddle;
      if (event.button.button == SDL_BUTTON_LEFT) button = MouseButton::kLeft;
      if (event.button.button == SDL_BUTTON_RIGHT) button = MouseButton::kRight;
      if (event.button.button > SDL_BUTTON_RIGHT) break;
      // The second press of a left double click reports the double click, then its mouse-down.
      if (button == MouseButton::kLeft && event.button.clicks >= 2 && event.button.clicks % 2 == 0 &&
          handlers_.doubleClick)
        handlers_.doubleClick();
      if (handlers_.mouseDown) handlers_.mouseDown(button, left, right, event.button.x, event.button.y);
      break;
    }
    case SDL_MOUSEBUTTONUP:
      // A release only clears its bit; no handler is called.
      buttons_ &= ~SDL_BUTTON(event.button.button);
      break;
    case SDL_MOUSEMOTION:
      if (handlers_.mouseMove)
        handlers_.mouseMove(event.motion.state & SDL_BUTTON_LMASK, event.motion.state & SDL_BUTTON_RMASK,
                            event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEWHEEL: {
      // Flipped wheels are negated so a given sign always means the same direction; y=1 flipped
      // gives -120.
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches != 0 && handlers_.wheel) handlers_.wheel(event.wheel.mouseX, event.wheel.mouseY, notches * kWheelNotch);
      break;
    }
    case SDL_KEYDOWN: {
      const uint32_t key = VirtualKeyFromSdl(event.key.keysym.sym);
      // Keys that VirtualKeyFromSdl maps to 0 are dropped. Key-ups reach Dispatch but fall to the
      // default case.
      if (key != 0 && handlers_.keyDown) handlers_.keyDown(key, (event.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    }
    default:
      break;
  }
}

void ProcessMessages() {
  // Does nothing before video has started.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    uint32_t id = 0;
    switch (event.type) {
      case SDL_QUIT:
        // The system asks the program to end (the last window closed).
        for (Window* window : std::vector<Window*>(LiveWindows())) {
          SDL_Event close{};
          close.type = SDL_WINDOWEVENT;
          close.window.windowID = window->sdlWindowId();
          close.window.event = SDL_WINDOWEVENT_CLOSE;
          window->Dispatch(&close);
        }
        // continue moves to the next event; StepScreenCursor still runs once after the queue is
        // empty.
        continue;
      case SDL_WINDOWEVENT:
        id = event.window.windowID;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        id = event.button.windowID;
        break;
      case SDL_MOUSEMOTION:
        id = event.motion.windowID;
        break;
      case SDL_MOUSEWHEEL:
        id = event.wheel.windowID;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        id = event.key.windowID;
        break;
      default:
        // Every other event type is dropped unrouted.
        continue;
    }
    // Events without a window (injected, or from a driver without focus) go to the first window.
    Window* window = FindBySdlId(id);
    // The fallback applies only to id 0, so events for the id of a destroyed window are dropped.
    if (!window && id == 0 && !LiveWindows().empty()) window = LiveWindows().front();
    if (window) window->Dispatch(&event);
  }
  StepScreenCursor();
}

// False until video has started.
bool ScreenSaverEnabled() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_IsScreenSaverEnabled(); }

void SetScreenSaverEnabled(bool enabled) {
  // Has no effect before video has started.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (enabled) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

}  // namespace platform

