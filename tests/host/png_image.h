// A PNG file's pixels as RGBA bytes, for tests that look at screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace tesk::testing {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // The file's pixels; an empty image when it cannot be read.
  static PngImage Load(const std::filesystem::path& png);
  const uint8_t* At(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
  // How many pixels have a colour channel above 16: drawn, not left black.
  size_t LitPixels() const;
};

}  // namespace tesk::testing
