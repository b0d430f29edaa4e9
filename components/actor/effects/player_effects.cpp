// The player's effects: the level-up rings that shrink and rise around the player until the first
// is narrower than 0.15, and the plus floaties that rise over characters, facing the camera.
#include "floatie_drawing.h"
#include "glow_ring_drawing.h"
#include "kivo/rasterizer/screen_space.h"
#include "tesk/game_slots.h"
#include "world_overlays.h"

namespace tesk::actor {

namespace {

namespace r = kivo::rasterizer;

constexpr float kRingShrink = 0.25f;  // radius lost per second
constexpr float kRingRise = 17.0f;    // height gained per second
constexpr float kRingEnd = 0.15f;     // the effect ends once the first ring is narrower

void DrawRings(RTInstance self, ActorControllerData& actor, const RTFMatrix4x4& camera, const RTFMatrix4x4& body) {
  if (!actor.levelUpActive || !actor.rings || actor.ringCount == 0) return;
  if (actor.rings[0]->Radius < kRingEnd) {
    ResetGlowRings(self);
    actor.levelUpActive = 0;
    return;
  }
  float now = actor.ringStartTime;
  game::call::GetGameTimeC(actor.game, &now);
  const float dt = now - actor.ringStartTime;
  actor.ringStartTime = now;
  for (uint32_t i = 0; i < actor.ringCount; ++i) {
    GlowRing* ring = actor.rings[i];
    ShapeGlowRing(self, ring, ring->Radius - dt * kRingShrink, ring->Height + dt * kRingRise);
  }
  RTInstance rasterizer = actor.rasterizer;
  InWorld(rasterizer, camera, body, [&] {
    r::EnableDepthWrite(rasterizer, 0);
    for (uint32_t i = 0; i < actor.ringCount; ++i) DrawGlowRing(*actor.rings[i], rasterizer, actor.images.glow);
    r::EnableDepthWrite(rasterizer, r::kDepthWritesOn);
  });
}

RTFVector3D Scaled(const float row[4], float size) {
  return RTFVector3D{row[0] * size, row[1] * size, row[2] * size, 0.0f};
}

// Each flying floatie advanced and drawn as a quad of its own texture, facing the camera (the
// camera's first row its right, its second its up).
void DrawFloaties(ActorControllerData& actor, const RTFMatrix4x4& camera, float elapsed) {
  RTInstance rasterizer = actor.rasterizer;
  InWorld(rasterizer, camera, r::kIdentityMatrix, [&] {
    r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
    r::EnableTexturing(rasterizer, 1);
    r::EnableBlending(rasterizer, 1);
    r::EnableCulling(rasterizer, 0);
    r::SetBlendFunc(rasterizer, r::kOne, r::kOne);
    r::EnableDepthTest(rasterizer, 0);
    r::EnableDepthWrite(rasterizer, 0);
    for (Floatie* floatie : actor.floaties) {
      if (!floatie || !floatie->active) continue;
      const RTFVector3D right = Scaled(camera.m[0], floatie->size);
      const RTFVector3D up = Scaled(camera.m[1], floatie->size);
      StepFloatie(floatie, elapsed);
      r::BindTexture(rasterizer, floatie->texture);
      r::BeginPrimitive(rasterizer, r::kBatchQuads);
      DrawBillboardQuad(rasterizer, right, up, floatie->position);
      r::EndPrimitive(rasterizer);
    }
  });
  r::EnableDepthTest(rasterizer, 1);
  r::EnableDepthWrite(rasterizer, r::kDepthWritesOn);
  r::EnableTexturing(rasterizer, 0);
  r::EnableBlending(rasterizer, 0);
  r::EnableCulling(rasterizer, 1);
}

}  // namespace

void DrawPlayerEffects(RTInstance self, ActorControllerData& actor, const RTFMatrix4x4& camera,
                       const RTFMatrix4x4& body, float now) {
  const float elapsed = now - actor.lastPlayerDraw;
  actor.lastPlayerDraw = now;
  DrawRings(self, actor, camera, body);
  DrawFloaties(actor, camera, elapsed);
}

}  // namespace tesk::actor
