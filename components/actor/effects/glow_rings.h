// The glow rings of the shared highlight effect: six upright textured bands round an actor, each
// with a dim floor disc, made once per controller (LoadActorImages) and reshaped as they animate.
#pragma once

#include "actor_state.h"

namespace tesk::actor {

// A band of SegmentCount segments: a bottom and a top vertex per segment, then the centre.
struct GlowRing {
  uint32_t SegmentCount;
  RTFVector3D* Vertices;   // 2 n + 1
  RTFVector2D* TexCoords;  // 2 n + 1
  float Height;
  float Radius;
  uint32_t* BandIndices;  // 6 n: two triangles per segment
  uint32_t* FanIndices;   // 3 n: the floor disc
};

inline constexpr uint32_t kGlowRingCount = 6;
inline constexpr uint32_t kGlowRingSegments = 16;

// A ring of n segments (at least 1) with its texture coordinates and both index lists, flat at
// the origin (radius and height 0). False, with nothing made, when memory runs out.
RTSuccess CreateGlowRing(RTInstance self, uint32_t segments, GlowRing** ring);
// Radius r and height h: segment i's pair at angle i x 2 pi / n, from 0.1 to h + 0.1 above the
// ground.
RTSuccess ShapeGlowRing(RTInstance self, GlowRing* ring, float radius, float height);
// Ring i back to radius 0.5 + 0.05 i and height 0.5 / (i + 1) + 0.5; the ring start time becomes
// the game time.
RTSuccess ResetGlowRings(RTInstance self);
// Frees the controller's rings (the array too).
void FreeGlowRings(ActorControllerData& actor);

}  // namespace tesk::actor
