// Pixel points of an image as texture coordinates.
#pragma once

#include <cstdint>

#include "kivo/support/math_types.h"

namespace kivo {

// A pixel point (x from the left, y from the top) of a width x height image as texture
// coordinates: (x / width, (height - y) / height), v running upward.
inline void PixelRectToUV(RTFVector2D* uv, float x, float y, uint32_t width, uint32_t height) {
  const auto w = static_cast<float>(width);
  const auto h = static_cast<float>(height);
  uv->x = x / w;
  uv->y = (h - y) / h;
}

}  // namespace kivo
