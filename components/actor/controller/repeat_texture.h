// The actor images' and head renders' texture form: wrap REPEAT both ways, LINEAR magnification,
// LINEAR_MIPMAP_LINEAR minification, mipmaps on.
#pragma once

#include "kivo/types.h"

namespace tesk::actor {

// A texture of the image (an image instance or a stream at its image's first byte); false when
// the rasterizer makes none.
bool MakeRepeatTexture(RTInstance rasterizer, RTInstance image, uint32_t* texture);

}  // namespace tesk::actor
