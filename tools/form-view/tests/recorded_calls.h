// Hand-built recordings for the tests of the checks over recorded frames: calls written as the
// rasterizer's recording writes them.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "recorded_frame.h"

namespace formview::testing {

// A batch of one quad at (x, y), w x h.
inline std::string Quad(int x, int y, int w, int h) {
  auto vertex = [](int vx, int vy) {
    return "Vertex3(" + std::to_string(vx) + ", " + std::to_string(vy) + ", 0) -> 1\n";
  };
  return "BeginPrimitive(0x101) -> 1\nTexCoord2(0, 0, 1) -> 1\n" + vertex(x, y) + vertex(x, y + h) +
         vertex(x + w, y + h) + vertex(x + w, y) + "EndPrimitive() -> 1\n";
}

inline std::string Note(const std::string& text) { return "Note(\"" + text + "\") -> 1\n"; }
// A piece opens with "+NAME" and ends with the note "-".
inline std::string Open(const std::string& name) { return Note("+" + name); }
inline const std::string kClose = Note("-");

// The window's record as a frame's GetWindowRect tells it, 1024 x 768.
inline const std::string kWindow = "GetWindowRect(context, out [5: 0, 0, 0, 768, 1024]) -> 1\n";

// The calls as one whole frame of a recording, which tells its window's size first as the game's do.
inline std::vector<std::string> Frame(const std::string& calls) {
  std::istringstream recording("BeginFrame(context) -> 1\n" + kWindow + calls + "PresentFrame() -> 1\n");
  return LastFrame(recording);
}

}  // namespace formview::testing
