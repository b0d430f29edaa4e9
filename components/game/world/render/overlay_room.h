// Where the world's overlays over its characters (names, speech, tips, gambits, gossip) may show
// among the screens: nowhere while a screen stands over the world, and not where an open actor's
// menu stands.
#pragma once

#include "game_record.h"

namespace tesk::game {

// Whether a screen that takes the player's input stands over the world this frame: one of the
// screens the frame draws by its mode (the actors' menus are not among them).
bool ScreenStandsOverWorld(const GamePrivateData& game);

// Whether an overlay drawn in the box shows: outside the actors' second step of the frame
// (worldOverlayStep) always; inside it, unless a screen stands over the world or the box meets an
// open actor's menu.
bool WorldOverlayFits(const GamePrivateData& game, const ScreenBox& box);

}  // namespace tesk::game
