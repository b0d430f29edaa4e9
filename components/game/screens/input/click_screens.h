// The click dispatcher's later screens: the specials bar, the notices that close with one button,
// the HUD of the world's screen and the basketball wheel, then the world clicks that both buttons
// reach (the patient strips at the top and the 3-D world).
#pragma once

#include "menu_screens.h"

namespace tesk::game {

RTSuccess ClickSpecials(RTInstance self, GamePrivateData& game, const ClickPress& press);        // 16
RTSuccess ClickWarning(RTInstance self, GamePrivateData& game, const ClickPress& press);         // 30
RTSuccess ClickTutorialContinue(RTInstance self, GamePrivateData& game, const ClickPress& press);  // 29
RTSuccess ClickEpilogue(RTInstance self, GamePrivateData& game, const ClickPress& press);        // 31
RTSuccess ClickFire(RTInstance self, GamePrivateData& game, const ClickPress& press);            // 32
// The HUD: its controls, then its areas; a press on none of them is passed on to the world clicks.
RTSuccess ClickHud(RTInstance self, GamePrivateData& game, const ClickPress& press);             // 0
// The colour wheel; every press goes on to the world clicks.
RTSuccess ClickBBallPlay(RTInstance self, GamePrivateData& game, const ClickPress& press);       // 27

// The HUD's bed map and minimap ("BED_MAP"): its title strip switches the view, a press below it
// picks a bed or a point of the floor plan.
void ClickBedMap(RTInstance self, GamePrivateData& game, const ClickPress& press);
// The HUD's areas without a control of the HUD form, in order: none under the point, the curbside
// icon, the hint icon, or another (the timed icons, the edict rows, the camera-rotation icons, the
// experience star, the empty perk slots, the clock and the timer dial).
enum class HudArea { kNone, kCurbsideIcon, kHintIcon, kOther };
HudArea HudAreaUnder(RTInstance self, const GamePrivateData& game, int32_t x, int32_t y);
// Whether one took the press (the curbside and hint icons answer it).
bool HudAreaTakesClick(RTInstance self, GamePrivateData& game, const ClickPress& press);
// The HUD of the world's screen under the point: a control of its form, its panel along the bottom
// or one of its areas. A press there, of either button, is the HUD's and never reaches the world;
// the pointer there shows no cursor of the world's.
bool HudUnder(RTInstance self, GamePrivateData& game, int32_t x, int32_t y);

// The patient strip, then the newbie strip, at the top of the screen: whether the press fell on a
// slot of one (it is then handled, or ignored while the slot's patient leaves the bar).
bool ClickPatientStrips(RTInstance self, GamePrivateData& game, bool left, bool right, const ClickPress& press);
// Where the world clicks end before the world: the slots of the patient strips.
bool WorldClicksEndAt(const GamePrivateData& game, int32_t x, int32_t y);

}  // namespace tesk::game
