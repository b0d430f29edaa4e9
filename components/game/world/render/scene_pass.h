// The state every scene the game draws starts from (the world, the security monitor, the talking
// head, the character screen's preview), whatever was drawn before it in this frame or the last:
// the depth test and depth writes on, whatever the screen drawing before left them (it turns both
// off), and lighting off. The scene's meshes colour their vertices by the scene's own lights: the
// rasterizer's lighting would light them a second time, from its light at the eye, and the HUD's
// pieces leave it on.
#pragma once

#include "kivo/rasterizer/noted_piece.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/rasterizer/screen_space.h"
#include "panel.h"

namespace tesk::game {

inline void StartScenePass(RTInstance rasterizer) {
  kivo::rasterizer::EnableDepthTest(rasterizer, 1);
  kivo::rasterizer::EnableDepthWrite(rasterizer, kivo::rasterizer::kDepthWritesOn);
  kivo::rasterizer::EnableLighting(rasterizer, 0);
}

// A scene drawn into a box of the screen from inside a screen-space stage (a form's panel shows a
// camera's picture): the viewport and the scissor on the box, the box's depth cleared (its colour
// too for a picture that covers the box), the depth test and writes on, the perspective projection
// and the scene pass's start. The end gives the stage back the whole screen, no scissor, no depth
// test or writes and its own projection, which the scene's camera replaced. The recording notes the
// pass as a camera's picture (the viewport and scissor tell where it lands), in the place of the
// panel named `place`.
class BoxedScenePass {
 public:
  enum class Background { kKept, kCleared };

  BoxedScenePass(RTInstance rasterizer, uint32_t screenWidth, uint32_t screenHeight, const gui::ScreenBox& box,
                 Background background, const char16_t* name, const char16_t* place);
  ~BoxedScenePass();
  BoxedScenePass(const BoxedScenePass&) = delete;
  BoxedScenePass& operator=(const BoxedScenePass&) = delete;

 private:
  kivo::rasterizer::NotedPiece piece_;
  RTInstance rasterizer_;
  uint32_t screenWidth_;
  uint32_t screenHeight_;
  kivo::rasterizer::SavedProjection stage_;
};

}  // namespace tesk::game
