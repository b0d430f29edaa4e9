// PNG files decoded by libpng, whose inflate is several times faster than stb_image's; the pixels
// are those stb_image gives (every colour type as 8-bit RGBA, 16-bit samples by their high byte,
// palettes and transparency expanded, no gamma applied, CRCs not checked).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "image_decode.h"

namespace rasterizer {

// True when the bytes begin with the PNG signature.
bool IsPngFile(std::span<const uint8_t> file);

// The whole file, already checked by ImageFileSizesFit and found by its header to be `width` x
// `height` pixels that ImageSizeAllowed takes, into `image` (rows from the bottom up); false with
// the reason.
bool DecodePng(std::span<const uint8_t> file, uint32_t width, uint32_t height, Image* image, std::string* why);

}  // namespace rasterizer
