// The rings of ten wedges of the portals: a 300-segment circle whose first WedgePos segments,
// anticlockwise from the top, are masked, and a needle at the border that shows which way the
// ring last moved. The ring steps toward its target each drawn frame (wedge_step.h).
#pragma once

#include <cstdint>

#include "game_record.h"

namespace tesk::game {

// The shown problem whose portals draw no needle (and whose icon rests larger on the 800 layout).
inline constexpr uint32_t kNoNeedleProblem = 9;

// RTTeskGame::DrawMiniWedge, a native entry of the game's method table: a small portal with its
// top near (aCenterX, aCenterY): black mask, lit wedges in the severity colour of the target's
// value, the "CROSS_DISP_BKG" disc, the needle and the problem icon. Returns 1.
RTSuccess DrawMiniWedge(RTInstance game, uint32_t aCenterX, uint32_t aCenterY, int32_t aRadius,
                        RTTeskActorWedgeData* apWedgeInfo);
// The large portal's ring over the colour wheel (only while ProblemCount is 1): a blue mask, the
// frame and the needle. Returns 1.
RTSuccess DrawMainPortalWedges(RTInstance game);
// The needle (HUD icon 23 for a rising trend, 46 for a falling one, mirror images) turned by
// `angle` radians about (x, y), `offset` pixels out along the radius.
void DrawPortalNeedle(RTInstance game, float x, float y, float angle, float offset, uint32_t trend);
// The needle's angle for a ring position: position 0 points straight up, and the needle follows
// the masked part anticlockwise.
float NeedleAngle(uint32_t position);

}  // namespace tesk::game
