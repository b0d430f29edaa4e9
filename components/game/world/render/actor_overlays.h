// The actors' second step of the frame, as the game keeps it: while it runs, the speech bubbles
// note what they cover (TakeOverlayBox) and the gossip panels wait; at its end, when every bubble of
// the frame is known, each panel hangs over its point, placed off the bubbles, off the panels placed
// before it and off the HUD (overlay_room.h). Outside the step a panel is drawn at once.
#pragma once

#include "game_record.h"

namespace tesk::game {

void BeginOverlayStep(GamePrivateData& game);
void EndOverlayStep(RTInstance self, GamePrivateData& game);

}  // namespace tesk::game
