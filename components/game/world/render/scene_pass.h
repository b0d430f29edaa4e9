// The state every scene the game draws starts from (the world, the security monitor, the talking
// head, the character screen's preview), whatever was drawn before it in this frame or the last:
// the depth test and depth writes on, whatever the screen drawing before left them (it turns both
// off), and lighting off. The scene's meshes colour their vertices by the scene's own lights: the
// rasterizer's lighting would light them a second time, from its light at the eye, and the HUD's
// pieces leave it on.
#pragma once

#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/rasterizer/screen_space.h"

namespace tesk::game {

inline void StartScenePass(RTInstance rasterizer) {
  kivo::rasterizer::EnableDepthTest(rasterizer, 1);
  kivo::rasterizer::EnableDepthWrite(rasterizer, kivo::rasterizer::kDepthWritesOn);
  kivo::rasterizer::EnableLighting(rasterizer, 0);
}

}  // namespace tesk::game
