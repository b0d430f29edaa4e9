// The HUD's minimap between the floor plans and the bed map.
#pragma once

#include "game_record.h"

namespace tesk::game {

// The floor plans (true: with the floor toggle, the level icons and their labels) or the bed map:
// "BED_MAP" becomes a copy of the master icons' template of the view, and the widgets that must
// show over it go to the end of their panel.
void ShowMapView(RTInstance self, GamePrivateData& game, bool floorPlans);

}  // namespace tesk::game
