#include "mipmap_levels.h"

#include <algorithm>

namespace rasterizer {

Image HalvedImage(const Image& level) {
  Image half{std::max(level.width / 2, 1u), std::max(level.height / 2, 1u), {}};
  half.rgba.resize(size_t{half.width} * half.height * 4);
  const size_t stride = size_t{level.width} * 4;
  // With a side of 1 the texel is taken twice, which keeps one rounding rule for every shape.
  const size_t right = level.width > 1 ? 4 : 0;
  const size_t up = level.height > 1 ? stride : 0;
  uint8_t* to = half.rgba.data();
  for (uint32_t y = 0; y < half.height; ++y) {
    const uint8_t* row = level.rgba.data() + stride * (size_t{y} * 2);
    for (uint32_t x = 0; x < half.width; ++x) {
      const uint8_t* texel = row + size_t{x} * 8;
      for (size_t channel = 0; channel < 4; ++channel, ++to) {
        const uint32_t sum = texel[channel] + texel[channel + right] + texel[channel + up] +
                             texel[channel + up + right];
        *to = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

}  // namespace rasterizer
