// The icons at the screen's right edge: the curbside requests and the hints, each its margin left
// of the edge (a wider margin on the 800 skin) at its height. The HUD stage draws them there and
// the pointer's hover finds them there.
#pragma once

#include <cstdint>

#include "form_drawing.h"

namespace tesk::game {

struct EdgeIconPlace {
  const char16_t* name;  // the icon of the icons form
  int32_t margin;        // from the right edge, at 1024
  int32_t margin800;     // ... on the 800 skin
  int32_t y;
};

inline constexpr EdgeIconPlace kCurbsideIcon{u"CURB", 25, 35, 220};
inline constexpr EdgeIconPlace kHintIcon{u"HINT_ICON", 20, 28, 145};

// The icon's margin for the skin in use.
inline int32_t EdgeMargin(const EdgeIconPlace& place) { return SkinIs800() ? place.margin800 : place.margin; }

}  // namespace tesk::game
