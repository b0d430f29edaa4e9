// A glow ring of the shared highlight effect drawn: the upright band glowing with its texture, and
// the dim floor disc inside it.
#pragma once

#include "glow_rings.h"
#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::actor {

// The band added to the frame with the glow texture, then the untextured disc; lighting off, culling
// and blending back as the overlays keep them (culling on, blending off).
void DrawGlowRing(const GlowRing& ring, RTInstance rasterizer, kivo::rasterizer::Texture glow);

}  // namespace tesk::actor
