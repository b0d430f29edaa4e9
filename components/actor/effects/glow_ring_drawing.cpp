/*
 * Draws one glow ring. The band is added onto the frame with the glow texture at half grey, and
 * then the disc is drawn untextured in dim grey over the same vertex arrays.
 */
#include "glow_ring_drawing.h"

namespace tesk::actor {

namespace r = kivo::rasterizer;

void DrawGlowRing(const GlowRing& ring, RTInstance rasterizer, r::Texture glow) {
  const uint32_t n = ring.SegmentCount;
  r::SetVertexArray(rasterizer, ring.Vertices, 2 * n + 1);
  r::SetTexCoordArray(rasterizer, ring.TexCoords, 2 * n + 1);
  r::SelectTextureUnit(rasterizer, 0);
  r::EnableTexturing(rasterizer, 1);
  r::BindTexture(rasterizer, glow);
  r::EnableBlending(rasterizer, 1);
  r::SetBlendFunc(rasterizer, r::kOne, r::kOne);
  r::EnableEffectState(rasterizer, 1);
  r::EnableLighting(rasterizer, 0);
  r::EnableCulling(rasterizer, 0);
  r::SetColor(rasterizer, 0.5f, 0.5f, 0.5f);
  // The count is in triangles, not indices: 2 n triangles for the 6 n band indices.
  r::DrawIndexedPrimitive(rasterizer, r::kTriangleList, 2 * n, ring.BandIndices);
  r::EnableTexturing(rasterizer, 0);
  r::EnableEffectState(rasterizer, 0);
  r::SetColor(rasterizer, 0.2f, 0.2f, 0.2f);
  r::DrawIndexedPrimitive(rasterizer, r::kTriangleList, n, ring.FanIndices);
  r::EnableCulling(rasterizer, 1);
  r::EnableBlending(rasterizer, 0);
}

}  // namespace tesk::actor
