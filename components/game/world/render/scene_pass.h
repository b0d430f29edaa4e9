// The state every scene the game draws starts from (the world, the security monitor, the talking
// head, the character screen's preview), whatever was drawn before it in this frame or the last.
// The scene's meshes colour their vertices by the scene's own lights: the rasterizer's lighting
// would light them a second time, from its light at the eye, and the HUD's pieces leave it on.
#pragma once

#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::game {

inline void StartScenePass(RTInstance rasterizer) { kivo::rasterizer::EnableLighting(rasterizer, 0); }

}  // namespace tesk::game
