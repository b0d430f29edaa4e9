/*
 * Moves floaties each frame and emits the textured quad they are drawn as. When StepFloatie turns
 * a floatie inactive, AddPlusFloatie can pick its slot again.
 */
#include "floatie_drawing.h"

namespace tesk::actor {

namespace {

namespace r = kivo::rasterizer;

constexpr float kRiseAcceleration = 1.5f;

// The vertex at c + bSign * b + aSign * a after the texture coordinate (s, t).
void Corner(RTInstance rasterizer, float s, float t, const RTFVector3D& c, const RTFVector3D& b, float bSign,
            const RTFVector3D& a, float aSign) {
  r::TexCoord(rasterizer, 0, s, t);
  r::Vertex3(rasterizer, c.x + b.x * bSign + a.x * aSign, c.y + b.y * bSign + a.y * aSign,
             c.z + b.z * bSign + a.z * aSign);
}

}  // namespace

void SetFloatieTexture(Floatie* floatie, uint32_t texture) { floatie->texture = texture; }

void StepFloatie(Floatie* floatie, float elapsed) {
  if (!floatie->active) return;
  // The speed is raised before the move. From rest with elapsed 0.5, the speed becomes 0.75 and
  // the floatie rises 0.375.
  floatie->riseSpeed += kRiseAcceleration * elapsed;
  floatie->position.y += floatie->riseSpeed * elapsed;
  floatie->life -= elapsed;
  if (floatie->life <= 0.0f) floatie->active = 0;
}

void DrawBillboardQuad(RTInstance rasterizer, const RTFVector3D& a, const RTFVector3D& b, const RTFVector3D& centre) {
  // The corners go (0,0) top left, (0,1) bottom left, (1,1) bottom right and (1,0) top right, one
  // turn round the quad.
  Corner(rasterizer, 0.0f, 0.0f, centre, b, 1.0f, a, -1.0f);
  Corner(rasterizer, 0.0f, 1.0f, centre, b, -1.0f, a, -1.0f);
  Corner(rasterizer, 1.0f, 1.0f, centre, b, -1.0f, a, 1.0f);
  Corner(rasterizer, 1.0f, 0.0f, centre, b, 1.0f, a, 1.0f);
}

}  // namespace tesk::actor
