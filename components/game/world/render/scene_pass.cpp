#include "scene_pass.h"

namespace tesk::game {

namespace r = kivo::rasterizer;

BoxedScenePass::BoxedScenePass(RTInstance rasterizer, uint32_t screenWidth, uint32_t screenHeight,
                               const gui::ScreenBox& box, Background background, const char16_t* name,
                               const char16_t* place)
    : piece_(rasterizer, name, r::kCameraView, place ? place : u""),
      rasterizer_(rasterizer),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight) {
  // The stage's projection as GetProjection hands it out, for SetProjection to take back.
  std::array<float, 6>& cell = stage_.box;
  r::GetProjection(rasterizer, &cell[0], &cell[3], &cell[1], &cell[4], &cell[2], &cell[5]);
  r::GetProjectionMode(rasterizer, &stage_.mode);
  // The rasterizer counts rows from the bottom.
  const int32_t bottom = static_cast<int32_t>(screenHeight) - box.y - box.height;
  r::SetViewport(rasterizer, box.x, bottom, box.width, box.height);
  r::SetScissor(rasterizer, box.x, bottom, box.width, box.height);
  r::EnableScissor(rasterizer, 1);
  r::Clear(rasterizer, background == Background::kCleared ? r::kClearColour | r::kClearDepth : r::kClearDepth);
  r::SetProjectionMode(rasterizer, r::kPerspective);
  StartScenePass(rasterizer);
}

BoxedScenePass::~BoxedScenePass() {
  r::SetViewport(rasterizer_, 0, 0, static_cast<int32_t>(screenWidth_), static_cast<int32_t>(screenHeight_));
  r::EnableScissor(rasterizer_, 0);
  r::EnableDepthTest(rasterizer_, 0);
  r::EnableDepthWrite(rasterizer_, 0);
  r::SetProjectionMode(rasterizer_, stage_.mode);
  const std::array<float, 6>& cell = stage_.box;
  r::SetProjection(rasterizer_, cell[0], cell[3], cell[1], cell[4], cell[2], cell[5]);
}

}  // namespace tesk::game
