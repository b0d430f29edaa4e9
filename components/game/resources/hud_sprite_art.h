// HUD sprites drawn as what they show rather than as labelled boxes: the skill grid's experience
// bars (111 to 113 the hovered bar's cap, track and fill, 114 to 116 the plain bar's) and the
// disposition meter's five faces, 118 smiling to 122 frowning.
#pragma once

#include "canvas.h"
#include "hud_icon_table.h"

namespace tesk::art {

// Draws the sprite at its rectangle when it is one of these; false for any other.
bool DrawPictureSprite(Canvas& sheet, int index, const game::HudIconRecord& icon);

}  // namespace tesk::art
