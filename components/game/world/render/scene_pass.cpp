/*
 * Implements `BoxedScenePass`. The constructor notes the piece, saves the stage's projection,
 * confines viewport and scissor to the box, clears it, and starts a perspective scene pass. The
 * destructor returns to full-screen screen drawing. Because `piece_` is declared first, it is
 * destroyed last, so its note spans the restore calls too.
 */
#include "scene_pass.h"

namespace tesk::game {

namespace r = kivo::rasterizer;

BoxedScenePass::BoxedScenePass(RTInstance rasterizer, uint32_t screenWidth, uint32_t screenHeight,
                               const gui::ScreenBox& box, Background background, const char16_t* name,
                               const char16_t* place)
    : piece_(rasterizer, name, r::kCameraView, place ? place : u""),
      rasterizer_(rasterizer),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight),
      stage_(r::SaveProjection(rasterizer)) {
  // The rasterizer counts rows from the bottom.
  const int32_t bottom = static_cast<int32_t>(screenHeight) - box.y - box.height;
  // Example: on a 768-high screen, a box at y 100 with height 200 gets a bottom of 468.
  r::SetViewport(rasterizer, box.x, bottom, box.width, box.height);
  r::SetScissor(rasterizer, box.x, bottom, box.width, box.height);
  r::EnableScissor(rasterizer, 1);
  // `kCleared` clears colour and depth; `kKept` clears depth only, leaving the stage's pixels
  // under the scene.
  r::Clear(rasterizer, background == Background::kCleared ? r::kClearColour | r::kClearDepth : r::kClearDepth);
  r::SetProjectionMode(rasterizer, r::kPerspective);
  StartScenePass(rasterizer);
}

BoxedScenePass::~BoxedScenePass() {
  r::SetViewport(rasterizer_, 0, 0, static_cast<int32_t>(screenWidth_), static_cast<int32_t>(screenHeight_));
  r::EnableScissor(rasterizer_, 0);
  r::EnableDepthTest(rasterizer_, 0);
  r::EnableDepthWrite(rasterizer_, 0);
  // The saved projection is restored last, after the viewport, scissor and depth state are reset.
  r::RestoreProjection(rasterizer_, stage_);
}

}  // namespace tesk::game
