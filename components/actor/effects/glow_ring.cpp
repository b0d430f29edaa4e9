/*
 * Builds, shapes, draws and frees glow ring records held by value. CreateGlowRing allocates the
 * arrays and fills the texture coordinates and indices once. ShapeGlowRing later writes the vertex
 * positions for a radius and height, and DrawGlowRing draws the band and then the floor disc from
 * the same vertices. Shaping never writes the centre vertex, so it stays at the local origin.
 */
#include "glow_ring.h"

#include <cmath>

#include "kivo/support/core_memory.h"

namespace tesk::actor {

namespace {

namespace r = kivo::rasterizer;

constexpr float kFullTurn = 6.2831853f;
constexpr float kGroundClearance = 0.1f;

template <class T>
T* Zeroed(uint32_t count) {
  auto* block = static_cast<T*>(kivo::CoreAlloc(sizeof(T) * count));
  if (block)
    for (uint32_t i = 0; i < count; ++i) block[i] = T{};
  return block;
}

}  // namespace

bool CreateGlowRing(uint32_t n, GlowRing* ring) {
  if (!ring) return false;
  *ring = GlowRing{};
  // The record is emptied before this check, so an n of 0 also leaves it empty.
  if (n == 0) return false;
  // For n of 16 this gives 33 vertices, 96 band indices and 48 fan indices.
  const uint32_t vertices = 2 * n + 1;
  ring->SegmentCount = n;
  ring->Vertices = Zeroed<RTFVector3D>(vertices);
  ring->TexCoords = Zeroed<RTFVector2D>(vertices);
  ring->BandIndices = Zeroed<uint32_t>(6 * n);
  ring->FanIndices = Zeroed<uint32_t>(3 * n);
  if (!ring->Vertices || !ring->TexCoords || !ring->BandIndices || !ring->FanIndices) {
    FreeGlowRing(ring);
    return false;
  }
  const uint32_t centre = 2 * n;
  float u = 0.0f;
  for (uint32_t i = 0; i < n; ++i) {
    ring->TexCoords[2 * i] = RTFVector2D{u, 1.0f};
    ring->TexCoords[2 * i + 1] = RTFVector2D{u, 0.0f};
    u += 1.0f / static_cast<float>(n);
    // The closing segment joins back to the first pair.
    const uint32_t nextBottom = i + 1 < n ? 2 * i + 2 : 0;
    const uint32_t nextTop = i + 1 < n ? 2 * i + 3 : 1;
    uint32_t* band = ring->BandIndices + 6 * i;
    // The band has two triangles per segment: top i, bottom i, next top, and then next top, bottom
    // i, next bottom. They share the edge from bottom i to next top.
    band[0] = 2 * i + 1;
    band[1] = 2 * i;
    band[2] = nextTop;
    band[3] = nextTop;
    band[4] = 2 * i;
    band[5] = nextBottom;
    uint32_t* fan = ring->FanIndices + 3 * i;
    // The disc slice joins the centre to this bottom vertex and the next.
    fan[0] = centre;
    fan[1] = 2 * i;
    fan[2] = nextBottom;
  }
  return true;
}

void FreeGlowRing(GlowRing* ring) {
  if (!ring) return;
  kivo::CoreFree(ring->Vertices);
  kivo::CoreFree(ring->TexCoords);
  kivo::CoreFree(ring->BandIndices);
  kivo::CoreFree(ring->FanIndices);
  *ring = GlowRing{};
}

void ShapeGlowRing(GlowRing* ring, float radius, float height) {
  ring->Radius = radius;
  ring->Height = height;
  float angle = 0.0f;
  // Segment 0 sits at angle 0, on the +z axis at (0, y, radius). With 16 segments, each pair turns
  // a further 2 pi / 16 about the vertical.
  for (uint32_t i = 0; i < ring->SegmentCount; ++i) {
    const float x = std::sin(angle) * radius;
    const float z = std::cos(angle) * radius;
    ring->Vertices[2 * i] = RTFVector3D{x, kGroundClearance, z, 0.0f};
    ring->Vertices[2 * i + 1] = RTFVector3D{x, height + kGroundClearance, z, 0.0f};
    angle += kFullTurn / static_cast<float>(ring->SegmentCount);
  }
}

void DrawGlowRing(const GlowRing& ring, RTInstance rasterizer, r::Texture glow) {
  const uint32_t n = ring.SegmentCount;
  r::SetVertexArray(rasterizer, ring.Vertices, 2 * n + 1);
  r::SetTexCoordArray(rasterizer, ring.TexCoords, 2 * n + 1);
  r::SelectTextureUnit(rasterizer, 0);
  r::EnableTexturing(rasterizer, 1);
  r::BindTexture(rasterizer, glow);
  r::EnableBlending(rasterizer, 1);
  // Blending one with one adds the band onto what lies behind it. Culling is off, so both faces of
  // the band show.
  r::SetBlendFunc(rasterizer, r::kOne, r::kOne);
  r::EnableEffectState(rasterizer, 1);
  r::EnableLighting(rasterizer, 0);
  r::EnableCulling(rasterizer, 0);
  r::SetColor(rasterizer, 0.5f, 0.5f, 0.5f);
  r::DrawIndexedPrimitive(rasterizer, r::kTriangleList, 2 * n, ring.BandIndices);
  r::EnableTexturing(rasterizer, 0);
  r::EnableEffectState(rasterizer, 0);
  r::SetColor(rasterizer, 0.2f, 0.2f, 0.2f);
  r::DrawIndexedPrimitive(rasterizer, r::kTriangleList, n, ring.FanIndices);
  r::EnableCulling(rasterizer, 1);
  r::EnableBlending(rasterizer, 0);
}

}  // namespace tesk::actor
