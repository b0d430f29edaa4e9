// Textures of the overlays made from the images of a component's resource file.
#pragma once

#include <cstdint>

#include "kivo/types.h"

namespace tesk::actor {

// The image stream `resource` of the component class's resource file made into a texture of
// *texture (MakeRepeatTexture); the stream is released after. A missing stream raises `missing` at
// level 5; a texture that cannot be made fails silently. False in both cases.
bool TextureFromResource(RTInstance rasterizer, const char16_t* component, const char16_t* resource,
                         const char16_t* missing, uint32_t* texture);

}  // namespace tesk::actor
