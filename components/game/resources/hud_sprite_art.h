// HUD sprites drawn as what they show rather than as plain boxes: the skill grid's experience
// bars (111 to 113 the hovered bar's cap, track and fill, 114 to 116 the plain bar's), the
// disposition meter's five faces (118 smiling to 122 frowning), and the patient bar's face drawn
// without a portrait (32) and its portrait frames (65 under the pointer, 66 steady), clear inside.
#pragma once

#include "canvas.h"
#include "hud_icon_table.h"
#include "pen.h"

namespace tesk::art {

// A face filling the pen's 32-unit square: green and smiling at mood 1, red and frowning at mood -1.
void DrawFace(Pen& pen, float mood);
// Whether the sprite is one of these.
bool IsPictureSprite(int index);
// Draws the sprite at its rectangle when it is one of these; false for any other.
bool DrawPictureSprite(Canvas& sheet, int index, const game::HudIconRecord& icon);

}  // namespace tesk::art
