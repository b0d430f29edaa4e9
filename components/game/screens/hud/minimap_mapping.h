// From a screen point over the minimap to the world: back through the projection box and the
// camera placement of the last draw. The pointer's hover and pick use it, and so do the tools that
// show what they would pick.
#pragma once

#include "kivo/support/matrix.h"
#include "minimap_state.h"

namespace tesk::game {

// (vx, -vz, 0) through C gives (vx + cx, about 0, vz + cz); the height is then set to the floor's,
// 0, since the rotation's rounding leaves it a hair below the floor for half the minimap, where no
// room would hold the point. False while the minimap is not built or its rectangle has no area.
inline bool MiniMapWorldPoint(const MiniMapState& state, float x, float y, RTFVector3D* world) {
  if (!state.built || state.width == 0 || state.height == 0) return false;
  const MiniMapBox& box = state.box;
  const float lx = x - static_cast<float>(state.x);
  const float ly = y - static_cast<float>(state.y);
  const float vx = box.left + (box.right - box.left) * lx / static_cast<float>(state.width);
  const float vz = box.bottom + (box.top - box.bottom) * ly / static_cast<float>(state.height);
  kivo::Mat4TransformPoint(state.camera, {vx, -vz, 0.0f, 0.0f}, world);
  world->y = 0.0f;
  return true;
}

}  // namespace tesk::game
