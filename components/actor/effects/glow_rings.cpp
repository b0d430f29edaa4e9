/*
 * Manages the controller's glow rings as separately allocated records. CreateGlowRing builds a
 * ring with its arrays, texture coordinates and indices, and ShapeGlowRing writes its vertex
 * positions. ResetGlowRings gives each ring its starting size and records the game time, and
 * FreeGlowRings releases each ring and then the pointer array.
 */
#include "glow_rings.h"

#include <cmath>

#include "kivo/support/core_arrays.h"
#include "kivo/support/core_memory.h"
#include "tesk/game_slots.h"

namespace tesk::actor {

namespace {

using kivo::FreeArray;
using kivo::NewArray;

constexpr float kTurn = 6.2831853f;
constexpr float kGroundGap = 0.1f;

// Frees the arrays and then the record itself. It also disposes of a half-built ring when an array
// allocation fails.
void FreeRing(GlowRing* ring) {
  if (!ring) return;
  FreeArray(ring->Vertices);
  FreeArray(ring->TexCoords);
  FreeArray(ring->BandIndices);
  FreeArray(ring->FanIndices);
  kivo::CoreFree(ring);
}

// The band of segment i: two triangles over its pair and the next, the last joining back to the
// first pair; and its slice of the floor disc.
void FillIndices(GlowRing& ring) {
  const uint32_t n = ring.SegmentCount;
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t a = 2 * i;
    // The last segment joins back to the first pair, indices 0 and 1, which closes the band.
    const bool last = i == n - 1;
    const uint32_t nextBottom = last ? 0 : a + 2;
    const uint32_t nextTop = last ? 1 : a + 3;
    uint32_t* band = ring.BandIndices + 6 * i;
    band[0] = a + 1;
    band[1] = a;
    band[2] = nextTop;
    band[3] = nextTop;
    band[4] = a;
    band[5] = nextBottom;
    uint32_t* fan = ring.FanIndices + 3 * i;
    // Index 2 n is the centre vertex, which comes after every segment's pair.
    fan[0] = 2 * n;
    fan[1] = a;
    fan[2] = nextBottom;
  }
}

}  // namespace

RTSuccess CreateGlowRing(RTInstance, uint32_t segments, GlowRing** out) {
  if (!out || segments == 0) return kRTFailure;
  *out = nullptr;
  auto* ring = static_cast<GlowRing*>(kivo::CoreAlloc(sizeof(GlowRing)));
  if (!ring) return kRTFailure;
  *ring = GlowRing{};
  ring->SegmentCount = segments;
  const uint32_t vertices = 2 * segments + 1;
  if (!NewArray(vertices, &ring->Vertices) || !NewArray(vertices, &ring->TexCoords) ||
      !NewArray(6 * segments, &ring->BandIndices) || !NewArray(3 * segments, &ring->FanIndices)) {
    FreeRing(ring);
    return kRTFailure;
  }
  float u = 0.0f;
  for (uint32_t i = 0; i < segments; ++i) {
    // Bottom vertices take t of 1 and top ones t of 0, while u runs 0, 1/n, and so on up to (n -
    // 1)/n.
    ring->TexCoords[2 * i] = {u, 1.0f};
    ring->TexCoords[2 * i + 1] = {u, 0.0f};
    u += 1.0f / static_cast<float>(segments);
  }
  FillIndices(*ring);
  *out = ring;
  return kRTSuccess;
}

RTSuccess ShapeGlowRing(RTInstance, GlowRing* ring, float radius, float height) {
  if (!ring) return kRTFailure;
  ring->Radius = radius;
  ring->Height = height;
  float angle = 0.0f;
  for (uint32_t i = 0; i < ring->SegmentCount; ++i) {
    const float x = std::sin(angle) * radius;
    const float z = std::cos(angle) * radius;
    ring->Vertices[2 * i] = {x, kGroundGap, z, 0.0f};
    ring->Vertices[2 * i + 1] = {x, height + kGroundGap, z, 0.0f};
    angle += kTurn / static_cast<float>(ring->SegmentCount);
  }
  return kRTSuccess;
}

RTSuccess ResetGlowRings(RTInstance self) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !actor->rings) return kRTFailure;
  for (uint32_t i = 0; i < actor->ringCount; ++i)
    ShapeGlowRing(self, actor->rings[i], 0.5f + 0.05f * static_cast<float>(i),
                  0.5f / static_cast<float>(i + 1) + 0.5f);
  // Without a game, the previous start time stays.
  if (actor->game) game::call::GetGameTimeC(actor->game, &actor->ringStartTime);
  return kRTSuccess;
}

void FreeGlowRings(ActorControllerData& actor) {
  for (uint32_t i = 0; i < actor.ringCount; ++i) FreeRing(actor.rings[i]);
  FreeArray(actor.rings);
  actor.ringCount = 0;
}

}  // namespace tesk::actor
