// The ball portal, which takes the character portal's place in basketball mode: the background,
// the portal frame, a green arc at the top as wide as the script chose, and the ball picture
// turning round the ring with the first portal record's position.
#pragma once

#include "game_record.h"

namespace tesk::game {

// Steps the first portal's ring and draws the ball portal. Returns 1.
RTSuccess DrawBallPortal(RTInstance game);

// Whether the point is on the ball portal as it is drawn: within the circle of its green arc. The
// portal is the same size at both widths.
bool BallPortalUnder(const GamePrivateData& game, int32_t x, int32_t y);

}  // namespace tesk::game
