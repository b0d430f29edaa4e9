#include "host/png_image.h"

#include <stb_image.h>

namespace tesk::testing {

PngImage PngImage::Load(const std::filesystem::path& png) {
  PngImage image;
  int channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &image.width, &image.height, &channels, 4);
  if (pixels) image.rgba.assign(pixels, pixels + size_t(image.width) * image.height * 4);
  stbi_image_free(pixels);
  return image;
}

}  // namespace tesk::testing
