/*
 * Makes a texture from an image or image stream with the wrap and filter settings named by the
 * constants below, mipmapped, turning the rasterizer's nonzero result into true.
 */
#include "repeat_texture.h"

#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::actor {

namespace {

constexpr uint32_t kRepeat = 0x2901;
constexpr uint32_t kLinear = 0x2601;
constexpr uint32_t kLinearMipmapLinear = 0x2703;
constexpr uint32_t kMipmaps = 1;

}  // namespace

bool MakeRepeatTexture(RTInstance rasterizer, RTInstance image, uint32_t* texture) {
  return kivo::rasterizer::CreateTextureFromImage(rasterizer, image, texture, kRepeat, kRepeat, kLinear,
                                                  kLinearMipmapLinear, kMipmaps) != 0;
}

}  // namespace tesk::actor
