// A perk's icon: the template of the master icons form that shows the perk of that name.
#pragma once

#include "icon.h"
#include "kivo/types.h"

namespace tesk::game {

// The template of the first row of the perk table whose name equals `name` (ASCII case ignored),
// else the question-mark template; null when the form lacks it. Returns 1.
RTSuccess GetPerkIconName(RTInstance game, const char16_t* name, gui::TeskIcon** icon);

}  // namespace tesk::game
