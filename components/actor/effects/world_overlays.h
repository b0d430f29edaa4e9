// Pieces of the world-space overlays (actor_drawing.cpp) in their own files: the drawing bracket
// they share, the player's effects and the navigation debug view.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::actor {

// The view at the camera and the world at `world` pushed, perspective projection, `draw` run, then
// both popped and the projection mode restored: balanced whatever `draw` does.
template <class Draw>
void InWorld(RTInstance rasterizer, const RTFMatrix4x4& camera, const RTFMatrix4x4& world, Draw&& draw) {
  namespace r = kivo::rasterizer;
  r::PushViewMatrix(rasterizer, &camera);
  r::PushWorldMatrix(rasterizer, &world);
  r::SetProjectionMode(rasterizer, r::kPerspective);
  draw();
  r::PopWorldMatrix(rasterizer);
  r::PopViewMatrix(rasterizer);
  r::RestoreProjectionMode(rasterizer);
}

// The player's level-up rings (while the effect is on) and plus floaties, advanced by the clock's
// time since the player was last drawn.
void DrawPlayerEffects(RTInstance self, ActorControllerData& actor, const RTFMatrix4x4& camera,
                       const RTFMatrix4x4& body, float now);
// Speeds, path, goal, neighbours and the actor's own circles, in world space.
void DrawDebugView(const ActorControllerData& actor, const RTTeskActorWrapper& w);

}  // namespace tesk::actor
