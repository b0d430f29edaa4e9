// The bracket of a screen-space drawing: pixel coordinates of a window, (0, 0) at the top left and
// y growing down, with identity view and world matrices and the depth test and depth writes off.
// The game's screens and HUD and the actor component's screen overlays draw inside it.
#pragma once

#include <array>
#include <cstdint>

#include "kivo/rasterizer/rasterizer_calls.h"

namespace kivo::rasterizer {

// The six projection values in force before the bracket, in the order the rasterizer's
// SetProjection takes them after reordering (GetProjection hands them out as cells 1, 4, 2, 5, 3,
// 6), and the projection mode then in force.
struct SavedProjection {
  std::array<float, 6> box;
  uint32_t mode;
};

// The EnableDepthWrite switch value that turns depth writes back on.
inline constexpr uint32_t kDepthWritesOn = 1;

inline constexpr RTFMatrix4x4 kIdentityMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// The projection and its mode now in force.
inline SavedProjection SaveProjection(RTInstance rasterizer) {
  SavedProjection saved{};
  std::array<float, 6>& cell = saved.box;
  GetProjection(rasterizer, &cell[0], &cell[3], &cell[1], &cell[4], &cell[2], &cell[5]);
  GetProjectionMode(rasterizer, &saved.mode);
  return saved;
}

// Puts a saved projection mode and projection back.
inline void RestoreProjection(RTInstance rasterizer, const SavedProjection& saved) {
  SetProjectionMode(rasterizer, saved.mode);
  const std::array<float, 6>& cell = saved.box;
  SetProjection(rasterizer, cell[0], cell[3], cell[1], cell[4], cell[2], cell[5]);
}

// Saves the projection and its mode into `saved`, switches to the orthographic mode over the box
// of the window context (near -1, far 1), pushes identity view and world matrices and turns the
// depth test and depth writes off. The rasterizer's results are not tested.
inline void BeginScreenSpace(RTInstance rasterizer, WindowContext window, SavedProjection* saved) {
  *saved = SaveProjection(rasterizer);
  SetProjectionMode(rasterizer, kOrthographic);
  uint32_t word[kWindowRectWords] = {};
  GetWindowRect(rasterizer, window, word);
  SetProjection(rasterizer, static_cast<float>(word[kRectLeft]), static_cast<float>(word[kRectTop]), -1.0f,
                static_cast<float>(word[kRectWidth]), static_cast<float>(word[kRectHeight]), 1.0f);
  PushViewMatrix(rasterizer, &kIdentityMatrix);
  PushWorldMatrix(rasterizer, &kIdentityMatrix);
  EnableDepthTest(rasterizer, 0);
  EnableDepthWrite(rasterizer, 0);
}

// Pops the world and view matrices, turns the depth test and writes back on, and puts the saved
// projection mode and projection back. The mode is set, not restored: the rasterizer remembers
// one mode only, so a bracket inside another would otherwise leave the outer one's end in the
// orthographic mode, and the next frame's world with it.
inline void EndScreenSpace(RTInstance rasterizer, const SavedProjection& saved) {
  PopWorldMatrix(rasterizer);
  PopViewMatrix(rasterizer);
  EnableDepthTest(rasterizer, 1);
  EnableDepthWrite(rasterizer, kDepthWritesOn);
  RestoreProjection(rasterizer, saved);
}

}  // namespace kivo::rasterizer
