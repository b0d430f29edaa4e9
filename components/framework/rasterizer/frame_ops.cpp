// The window context, frames, clearing, the drawing area and the recording switch.
#include <string>

#include "gl_state.h"
#include "kivo/support/raise.h"
#include "op_runner.h"
#include "ops.h"
#include "platform/paths.h"
#include "platform/utf.h"
#include "platform/window.h"
#include "png_file.h"

namespace rasterizer {

namespace {

namespace slot = kivo::rasterizer;

// How a context or window argument is logged.
Named Described(const State* state, void* handle) {
  // Checked in this order: null, the current target itself, then the target's window, then any
  // window the platform knows. The name only goes into the recording line and decides nothing.
  if (!handle) return {"null"};
  if (state && state->target && handle == state->target.get()) return {"context"};
  if (state && state->target && handle == state->target->window()) return {"window"};
  return {platform::Window::FromHandle(handle) ? "other window" : "unknown"};
}

// True only for the current target or its window. A null handle, or no target at all, gives false,
// so BeginFrame and GetWindowRect fail before touching an empty target.
bool IsOurs(const State& state, const void* contextOrWindow) {
  return state.target && contextOrWindow &&
         (contextOrWindow == state.target.get() || contextOrWindow == state.target->window());
}

// Bits other than the three clear bits are dropped, so 0 or unknown bits give glClear an empty
// mask. Example: 5 (colour and stencil) gives GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT.
GLbitfield GlBuffers(uint32_t bits) {
  GLbitfield buffers = 0;
  if (bits & slot::kClearColour) buffers |= GL_COLOR_BUFFER_BIT;
  if (bits & slot::kClearDepth) buffers |= GL_DEPTH_BUFFER_BIT;
  if (bits & slot::kClearStencil) buffers |= GL_STENCIL_BUFFER_BIT;
  return buffers;
}

// Clears with every write mask open (drawing may have closed some), then puts the masks back.
void ClearBuffers(const State& state, uint32_t bits) {
  // SetClearColor and SetClearStencil only store their values; they reach GL here, right before
  // each clear.
  glClearColor(state.clearColour[0], state.clearColour[1], state.clearColour[2], state.clearColour[3]);
  glClearStencil(static_cast<GLint>(state.clearStencil));
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  // Every stencil bit is made writable so that the clear reaches the whole stencil value, whatever
  // SetStencilMask left.
  glStencilMask(0xFFFFFFFFu);
  glClear(GlBuffers(bits));
  glColorMask(state.colourMask[0], state.colourMask[1], state.colourMask[2], state.colourMask[3]);
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  glStencilMask(state.stencilWriteMask);
}

// Only negative sizes are refused, so 0 by 0 passes. Callers with unsigned sizes cast to int32_t
// first, so any value from 2^31 up turns negative and is refused as well.
bool ValidSize(int32_t width, int32_t height) { return width >= 0 && height >= 0; }

}  // namespace

RTSuccess CreateWindowContext(RTInstance self, void* window, const uint32_t* descriptor, WindowContext* out) {
  uint32_t words[slot::kDescriptorWords] = {};
  // Word 0 of the copy stays 0 because the descriptor's word 0 is not read. With a null
  // descriptor, all twelve words stay 0.
  for (size_t i = 1; descriptor && i < slot::kDescriptorWords; ++i) words[i] = descriptor[i];
  // Taken before the call because the lambda drops any earlier target, after which the window
  // could no longer be matched against it.
  const Named windowName = Described(StateOf(self), window);
  return Anytime(
      self, "CreateWindowContext",
      [&](State& state) {
        // Fails before the old context is touched, so a bad call leaves that context in place.
        if (!descriptor || !out) return false;
        *out = nullptr;
        std::string error;
        // A context made before goes first: taking it down leaves no context current, and the new
        // one must be current afterwards.
        state.target.reset();
        // The descriptor's words 4 and 3 give the width and the height.
        state.target = MakeDrawTarget(window, static_cast<int>(words[slot::kDescriptorWidth]),
                                      static_cast<int>(words[slot::kDescriptorHeight]), &error);
        // The old target is already gone by this point, so a failure leaves the rasterizer with no
        // context.
        if (!state.target) {
          kivo::RaiseFormatted(kivo::kLevelError, u"RTRasterizer::CreateWindowContext()... %s", error.c_str());
          return false;
        }
        // The state is set up from the size the target reports, not from the descriptor's words.
        ApplyNewContext(state, state.target->width(), state.target->height());
        *out = state.target.get();
        return true;
      },
      windowName, descriptor ? Array<uint32_t>{words, slot::kDescriptorWords} : Array<uint32_t>{nullptr, 1},
      Later{[&](std::string& line) { line += out && *out ? "out context" : "out null"; }});
}

RTSuccess BeginFrame(RTInstance self, void* contextOrWindow) {
  const Named name = Described(StateOf(self), contextOrWindow);
  return Drawing(
      self, "BeginFrame",
      [&](State& s) {
        // MakeCurrent is tried only once the handle is known to be ours; a failed switch fails the
        // frame.
        if (!IsOurs(s, contextOrWindow) || !s.target->MakeCurrent()) return false;
        // Reapplies the stored viewport once the context is current, so each frame starts with
        // what SetViewport or ResizeViewport last set.
        glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
        return true;
      },
      name);
}

RTSuccess BeginScene(RTInstance self) {
  return Drawing(self, "BeginScene", [](State& s) {
    // glClear honours the scissor test, so it is turned off here to clear the whole buffer. It
    // stays off until EnableScissor turns it on again.
    glDisable(GL_SCISSOR_TEST);
    ClearBuffers(s, s.clearMask);
    return true;
  });
}

RTSuccess EndScene(RTInstance self) {
  return Drawing(self, "EndScene", [](State&) {
    glFlush();
    return true;
  });
}

RTSuccess PresentFrame(RTInstance self) {
  return Drawing(self, "PresentFrame", [](State& s) {
    s.target->Present();
    return true;
  });
}

RTSuccess Screenshot(RTInstance self, const char16_t* path) {
  return Drawing(
      self, "Screenshot",
      [&](State& s) {
        std::vector<uint8_t> pixels;
        // A null path skips the read, and a failed read skips the write. Any failure with a path
        // is reported; a null path fails silently.
        const bool written = path && s.target->ReadPresented(&pixels) &&
                             WritePng(platform::NativePath(path), s.target->width(), s.target->height(), pixels);
        if (!written && path) kivo::RaiseFormatted(kivo::kLevelError, u"RTRasterizer::Screenshot()... cannot write %s", path);
        return written;
      },
      Text{path});
}

RTSuccess Record(RTInstance self, const char16_t* path) {
  // Runs without Anytime or Drawing, so the call itself is never recorded and needs no context.
  State* state = StateOf(self);
  if (!state) return kRTFailure;
  // A null path and an empty path both reach Open as an empty name.
  const std::string file = path && *path ? platform::NativePath(path).string() : std::string();
  if (state->log.Open(file)) return kRTSuccess;
  kivo::RaiseFormatted(kivo::kLevelError, u"RTRasterizer::Record()... cannot open %s", path);
  return kRTFailure;
}

RTSuccess Note(RTInstance self, const char16_t* text) {
  // The body does nothing; the call's only effect is the line Anytime records with the text.
  return Anytime(
      self, "Note", [](State&) { return true; }, Text{text});
}

RTSuccess GetWindowRect(RTInstance self, void* contextOrWindow, uint32_t* rect) {
  const Named name = Described(StateOf(self), contextOrWindow);
  return Drawing(
      self, "GetWindowRect",
      [&](State& s) {
        if (!rect || !IsOurs(s, contextOrWindow)) return false;
        // Callers divide by the height and the width: neither is ever 0.
        rect[0] = 0;
        rect[slot::kRectTop] = 0;
        rect[slot::kRectLeft] = 0;
        // Example: ResizeViewport(800, 0) leaves areaHeight at 0, which is reported here as height
        // 1 with width 800.
        rect[slot::kRectHeight] = s.areaHeight ? s.areaHeight : 1;
        rect[slot::kRectWidth] = s.areaWidth ? s.areaWidth : 1;
        return true;
      },
      name, Later{[&](std::string& line) {
        line += "out ";
        // With a null rect, a single entry is logged instead of the five words.
        Append(line, Array<uint32_t>{rect, rect ? static_cast<uint32_t>(slot::kWindowRectWords) : 1u});
      }});
}

RTSuccess GetCurrentWindow(RTInstance self, WindowContext* out) {
  return Drawing(
      self, "GetCurrentWindow",
      [&](State& s) {
        if (!out) return false;
        *out = s.target.get();
        return true;
      },
      Later{[&](std::string& line) { line += out && *out ? "out context" : "out null"; }});
}

RTSuccess SetClearColor(RTInstance self, float red, float green, float blue, float alpha) {
  return Drawing(
      self, "SetClearColor",
      [&](State& s) {
        // Only stored; it takes effect at the next ClearBuffers, from BeginScene or Clear.
        s.clearColour = {red, green, blue, alpha};
        return true;
      },
      red, green, blue, alpha);
}

RTSuccess SetClearMask(RTInstance self, uint32_t bits) {
  return Drawing(
      self, "SetClearMask",
      [&](State& s) {
        // Only BeginScene reads this mask; Clear takes its own bits.
        s.clearMask = bits;
        return true;
      },
      bits);
}

RTSuccess SetClearStencil(RTInstance self, uint32_t value) {
  return Drawing(
      self, "SetClearStencil",
      [&](State& s) {
        s.clearStencil = value;
        return true;
      },
      value);
}

RTSuccess Clear(RTInstance self, uint32_t bits) {
  return Drawing(
      self, "Clear",
      [&](State& s) {
        // Unlike BeginScene, this leaves the scissor test as it is, so with scissoring on only the
        // scissor rectangle is cleared.
        ClearBuffers(s, bits);
        return true;
      },
      bits);
}

RTSuccess ResizeViewport(RTInstance self, uint32_t width, uint32_t height) {
  return Drawing(
      self, "ResizeViewport",
      [&](State& s) {
        if (!ValidSize(static_cast<int32_t>(width), static_cast<int32_t>(height))) return false;
        // The area size is what GetWindowRect reports; SetViewport never changes it.
        s.areaWidth = width;
        s.areaHeight = height;
        s.viewport = {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
        glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
        // Rebuilt after the viewport changes, because the perspective's horizontal extent scales
        // with the viewport's width / height.
        ApplyProjection(s);
        return true;
      },
      width, height);
}

RTSuccess SetViewport(RTInstance self, int32_t x, int32_t y, int32_t width, int32_t height) {
  return Drawing(
      self, "SetViewport",
      [&](State& s) {
        if (!ValidSize(width, height)) return false;
        s.viewport = {x, y, width, height};
        glViewport(x, y, width, height);
        // Rebuilt for the same reason as in ResizeViewport: the projection depends on the
        // viewport's proportions.
        ApplyProjection(s);
        return true;
      },
      x, y, width, height);
}

RTSuccess EnableScissor(RTInstance self, uint32_t flag) {
  return Drawing(
      self, "EnableScissor",
      [&](State&) {
        // Any nonzero flag turns the test on.
        SetCapability(GL_SCISSOR_TEST, flag != 0);
        return true;
      },
      flag);
}

RTSuccess SetScissor(RTInstance self, int32_t x, int32_t y, int32_t width, int32_t height) {
  return Drawing(
      self, "SetScissor",
      [&](State&) {
        if (!ValidSize(width, height)) return false;
        // The rectangle is not kept in the state; it goes straight to GL.
        glScissor(x, y, width, height);
        return true;
      },
      x, y, width, height);
}

RTSuccess SetOverlayMode(RTInstance self, uint32_t mode) {
  return Drawing(
      self, "SetOverlayMode",
      [&](State& s) {
        s.overlayMode = mode;
        // Fog is reapplied because whether it applies depends on the overlay mode.
        ApplyFog(s);
        return true;
      },
      mode);
}

}  // namespace rasterizer
