// A rectangle of the screen in pixels, from its top-left corner: what the HUD and the screens place
// and test for overlap.
#pragma once

#include <cstdint>

namespace tesk::game::gui {

struct ScreenBox {
  int32_t x, y, width, height;
};

// Whether the two boxes share a pixel (a box without one shares none).
inline bool Meets(const ScreenBox& a, const ScreenBox& b) {
  return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
         a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace tesk::game::gui
