// Where the world's overlays over its characters (names, speech, tips, gambits, gossip) may show
// among the screens and the HUD: nowhere while a screen stands over the world (the actors' menus
// are drawn over them instead); a gossip panel in the room the HUD leaves the world, off what the
// other overlays already took.
#pragma once

#include <span>

#include "game_record.h"

namespace tesk::game {

// Whether a screen that takes the player's input stands over the world this frame: one of the
// screens the frame draws by its mode (the actors' menus are not among them). What the actors draw
// over their characters shows only while none does.
bool ScreenStandsOverWorld(const GamePrivateData& game);

// The box moved the shortest way to a place inside the room the HUD leaves the world that meets
// none of the taken boxes; where none is free, into the room alone; where the room cannot hold it
// (a screen of another layout), into the screen; and left where it is when neither can. The room:
// right of the edict rows, left of the icons along the right edge, above the subtitle box (which
// stands above the portal and the HUD panel), and below the patient bar's reach or beside the bar
// up to the screen's top.
ScreenBox PlaceInWorldRoom(const GamePrivateData& game, const ScreenBox& box, std::span<const ScreenBox> taken);

}  // namespace tesk::game
