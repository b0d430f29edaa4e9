// The pictures of the super powers and the perks, in 32 units through a pen, kept inside the
// circle of radius 13 about the middle, where their templates' discs show them.
#pragma once

#include <string>

#include "pen.h"

namespace tesk::art {

inline constexpr int kPowerPictureCount = 8;

// Power pair `power` (0 force of will, 1 book worm, 2 natural leader, 3 juggler, 4 no-life,
// 5 photographic memory, 6 caffeinated, 7 golf), its two levels alike.
void DrawPowerPicture(Pen& pen, int power);
// The perk whose template icon is named `icon` ("PERK_DRINK", ...); false for a name it does not
// know.
bool DrawPerkPicture(Pen& pen, const std::string& icon);

}  // namespace tesk::art
