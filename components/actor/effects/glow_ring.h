// The rings of the shared highlight effect: upright textured bands around the player with a dim
// disc on the floor inside each, and the ring records' geometry.
#pragma once

#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/math_types.h"

namespace tesk::actor {

struct GlowRing {
  uint32_t SegmentCount;
  RTFVector3D* Vertices;   // a bottom and a top vertex per segment, then the centre
  RTFVector2D* TexCoords;  // one pair per vertex
  float Height;
  float Radius;
  uint32_t* BandIndices;  // two triangles per segment
  uint32_t* FanIndices;   // one triangle per segment
};

// Fills the record with a ring of n segments: its arrays, its texture coordinates and its indices,
// every vertex at the origin until it is shaped. False, with the record empty, when there is no
// memory for it or n is 0.
bool CreateGlowRing(uint32_t n, GlowRing* ring);
// Frees the ring's arrays; the record is empty after.
void FreeGlowRing(GlowRing* ring);
// An upright band of the radius from 0.1 to height + 0.1 above the ground.
void ShapeGlowRing(GlowRing* ring, float radius, float height);
// The band glowing with the texture (additive), then the untextured floor disc.
void DrawGlowRing(const GlowRing& ring, RTInstance rasterizer, kivo::rasterizer::Texture glow);

}  // namespace tesk::actor
