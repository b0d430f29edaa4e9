// The character portal at the bottom centre of the HUD: one large portal over the colour wheel
// for one problem, two or three small ones for more, each with its problem icon (swapping with a
// shrink and a growth) and its number (popping when it changes). The script sets the portal
// records (portal_state.cpp); the drawing animates toward them and writes back only its
// animation state. The rings of wedges are portal_rings.h.
#pragma once

#include <cstdint>

#include "game_record.h"

namespace tesk::game {

// The whole portal for ProblemCount (1, 2 or 3; any other count draws nothing), or in basketball
// mode the ball portal in its place. Returns 1.
RTSuccess DrawPortal(RTInstance game);
// The master icons' "PORTAL_FRAME" one pixel right of and below the HUD panel's. Returns 1.
RTSuccess DrawPortalFrame(RTInstance game);
// The portal's problem icon at (x, y) with the size change; a size change of -1 takes the icon's
// default place and size. Steps the swap animation. Returns 1.
RTSuccess DrawProblemIcon(RTInstance game, int32_t x, int32_t y, int32_t sizeChange, RTTeskActorWedgeData& portal);
// RTTeskGame::RenderPortalNumber, a native entry of the game's method table: the portal's number
// with its pop animation, around (aCenterX, aCenterY) or, with both 0, at the large portal's
// place. Returns 1.
RTSuccess RenderPortalNumber(RTInstance game, uint32_t aCenterX, uint32_t aCenterY, RTTeskActorWedgeData* apWedgeInfo);

}  // namespace tesk::game
