// The template icons' sheets of the master icons form: "ICONS_C" holds the sixteen super powers
// in index order ("SMALL_SA_MUSCLE", "SA_FORCE_ULTRA", ..., base level then advanced level) and the
// question mark ("SMALL_SA_QUESTION"), "PERKS" the perks of the perk table. Each is 512 x 512 texels
// of 64-texel cells, row by row from the top left, each cell a disc of its own colour with its
// template's picture (a power's advanced level rimmed in gold with a star); menu_icons_1.json cuts
// the templates from the cells in this order.
#pragma once

#include "canvas.h"

namespace tesk::art {

inline constexpr int kSuperPowerCount = 16;

Canvas PowerTemplateSheet();
Canvas PerkTemplateSheet();
// Super power `index`'s picture, as its template shows it, as a `side` x `side` canvas: the
// area-of-interest rings show the equipped powers by it.
Canvas PowerPicture(int index, int side);

}  // namespace tesk::art
