/*
 * Loads a PNG through stb_image, forcing four channels, and counts the pixels whose red, green or
 * blue exceeds 16.
 */
#include "host/png_image.h"

#include <stb_image.h>

namespace tesk::testing {

PngImage PngImage::Load(const std::filesystem::path& png) {
  PngImage image;
  int channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &image.width, &image.height, &channels, 4);
  // Only a successful load fills rgba, so a failed one leaves it empty.
  if (pixels) image.rgba.assign(pixels, pixels + size_t(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return image;
}

size_t PngImage::LitPixels() const {
  size_t lit = 0;
  for (size_t at = 0; at + 3 < rgba.size(); at += 4)
    lit += rgba[at] > 16 || rgba[at + 1] > 16 || rgba[at + 2] > 16 ? 1 : 0;
  return lit;
}

}  // namespace tesk::testing
