// The ray under the cursor: from the eye (the environment's camera node) through the point of the
// near plane under a pixel of the render panel, and where it meets the floor plane y = 0. Every
// pick starts from it.
#pragma once

#include <cstdint>
#include <optional>

#include "game_record.h"

namespace tesk::game {

struct CursorRay {
  RTFVector3D eye;        // E: the translation of the eye's world matrix
  RTFVector3D direction;  // D: from E to the near-plane point, not normalised
  RTFVector3D floor;      // G = E + D x (-E.y / D.y), when the ray meets the floor
  bool meetsFloor;        // D.y < 0: a ray parallel to the floor or rising never does
};

// The ray under pixel (x, y), row 0 at the top. The view volume is the lens's, read with the lens
// made the rasterizer's current camera for the read (the camera current before is current again
// after); its sides are widened by the panel's aspect. None without an eye node, a lens, a
// rasterizer or a panel size.
std::optional<CursorRay> MakeCursorRay(const GamePrivateData& game, uint32_t x, uint32_t y);

// Where the ray enters the node's box, as the parameter t along D (hit at E + t D), in the node's
// own space (the ray taken through its world-to-local matrix). The box is the bounding box of the
// node's model; a node without one uses its obstacle box when `obstacleBoxToo`, else it is missed.
std::optional<float> RayMeetsNode(RTInstance node, const CursorRay& ray, bool obstacleBoxToo);

}  // namespace tesk::game
