// The circles of the navigation debug view.
#pragma once

#include "kivo/support/math_types.h"
#include "kivo/types.h"

namespace tesk::actor {

// A line strip of 360 points, one a degree, around the centre in its x-z plane; the strip does not
// close the last degree.
void DrawDebugCircle(RTInstance rasterizer, const RTFVector3D& centre, float radius, float r, float g, float b);

}  // namespace tesk::actor
