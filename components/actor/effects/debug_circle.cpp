/*
 * Draws a coloured circle as a line strip for the debug view.
 */
#include "debug_circle.h"

#include <cmath>
#include <numbers>

#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::actor {

namespace rz = kivo::rasterizer;

void DrawDebugCircle(RTInstance rasterizer, const RTFVector3D& centre, float radius, float r, float g, float b) {
  rz::BeginPrimitive(rasterizer, rz::kBatchLineStrip);
  for (int degree = 0; degree < 360; ++degree) {
    // Degrees become radians: degree 90 gives pi/2, placing the point at centre.z plus radius with
    // x unchanged.
    const double angle = degree * std::numbers::pi / 180.0;
    const RTFVector3D point{static_cast<float>(centre.x + std::cos(angle) * radius), centre.y,
                            static_cast<float>(centre.z + std::sin(angle) * radius), 0.0f};
    rz::SetVertexColor(rasterizer, r, g, b);
    rz::VertexVector(rasterizer, &point);
  }
  rz::EndPrimitive(rasterizer);
}

}  // namespace tesk::actor
