// The "ogl" module: drawing on the GL context of the program's window.
#include <GL/gl.h>

#include "draw_target.h"
#include "platform/window.h"

namespace rasterizer {

namespace {

class WindowTarget final : public DrawTarget {
 public:
  WindowTarget(void* handle, int width, int height) {
    window_ = handle;
    width_ = width;
    height_ = height;
  }
  bool MakeCurrent() override {
    platform::Window* window = platform::Window::FromHandle(window_);
    return window && window->MakeContextCurrent();
  }
  ~WindowTarget() override {
    if (shown_ && MakeCurrent()) glDeleteTextures(1, &shown_);
  }
  // On a display the frame is copied into a texture of its own before the swap: a window's front
  // buffer cannot be read back there (an X server's window reads black), the copy always can.
  // Offscreen the front buffer holds the frame.
  void Present() override {
    platform::Window* window = platform::Window::FromHandle(window_);
    if (!window) return;
    if (keepFrames_) KeepFrame();
    window->SwapBuffers();
  }
  bool ReadPresented(std::vector<uint8_t>* rgba) override {
    if (!keepFrames_) return MakeCurrent() && ReadShownPixels(width_, height_, rgba);
    if (!MakeCurrent() || !shown_) return false;
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, shown_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    rgba->resize(static_cast<size_t>(width_) * height_ * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return glGetError() == GL_NO_ERROR;
  }
  void* ProcAddress(const char* name) const override { return platform::Window::GLProcAddress(name); }

 private:
  // The back buffer (the frame about to be shown) into the texture `shown_`, the binding kept.
  void KeepFrame() {
    if (width_ <= 0 || height_ <= 0) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (!shown_) {
      glGenTextures(1, &shown_);
      glBindTexture(GL_TEXTURE_2D, shown_);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    } else {
      glBindTexture(GL_TEXTURE_2D, shown_);
    }
    glReadBuffer(GL_BACK);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  }

  bool keepFrames_ = platform::VideoDriverName() != "offscreen";
  GLuint shown_ = 0;  // the texture that holds the frame last shown
};

}  // namespace

std::unique_ptr<DrawTarget> MakeDrawTarget(void* windowHandle, int width, int height, std::string* error) {
  platform::Window* window = platform::Window::FromHandle(windowHandle);
  if (!window) {
    *error = "the window handle names no window";
    return nullptr;
  }
  if (!window->MakeContextCurrent()) {
    *error = "the window has no OpenGL context";
    return nullptr;
  }
  return std::make_unique<WindowTarget>(windowHandle, width > 0 ? width : window->width(),
                                        height > 0 ? height : window->height());
}

}  // namespace rasterizer
