// The rings of ten wedges of the portals: a 300-segment circle whose first WedgePos segments,
// anticlockwise from the top, are masked, and a needle at the border that shows which way the
// ring last moved. The ring steps toward its target each drawn frame (wedge_step.h).
#pragma once

#include <cstdint>

#include "game_record.h"
#include "hud_quads.h"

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
// A rectangle from (a, b) to (a + w, b + h) in a frame turned by `angle` radians about (x, y):
// the first coordinate runs along the turned x axis, the second across it.
struct TurnedRectangle {
  float x, y;
  float angle;
  float a, b;
  float w, h;
};
// One quad batch of its corners A (a, b), C (a, b + h), D (a + w, b + h) and B (a + w, b) in that
// order, z 0, each after its texture coordinate of unit 0.
void DrawTurnedQuad(RTInstance rasterizer, const TurnedRectangle& quad, const TexturePoint (&corners)[4]);
// The needle's angle for a ring position: position 0 points straight up, and the needle follows
// the masked part anticlockwise.
float NeedleAngle(uint32_t position);
// The ball portal's angle for a ring position: positions 300 and 0 point right, 225 down, 150
// left and 75 up.
float BallAngle(uint32_t position);

}  // namespace tesk::game
