// The floaties' rise and expiry, and the camera-facing quad they are drawn as.
#pragma once

#include "actor_state.h"
#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::actor {

void SetFloatieTexture(Floatie* floatie, uint32_t texture);
// Rises with an upward acceleration of 1.5 and goes inactive once its life has run out.
void StepFloatie(Floatie* floatie, float elapsed);
// Four vertices of a quad batch around the centre spanned by the half axes a (right) and b (up),
// each after its texture coordinate.
void DrawBillboardQuad(RTInstance rasterizer, const RTFVector3D& a, const RTFVector3D& b, const RTFVector3D& centre);

}  // namespace tesk::actor
