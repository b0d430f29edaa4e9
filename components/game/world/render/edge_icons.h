// The icons at the screen's right edge: the curbside requests and the hints, each its margin left
// of the edge (a wider margin on the 800 skin) at its height. The HUD stage draws them there and
// the pointer's hover finds them there.
#pragma once

#include <cstdint>

#include "form_drawing.h"
#include "icon.h"

namespace tesk::game {

struct EdgeIconPlace {
  const char16_t* name;  // the icon of the icons form
  int32_t margin;        // from the right edge, at 1024
  int32_t margin800;     // ... on the 800 skin
  int32_t y;
};

// The column along the right edge that holds the icons there, the experience star above them and
// the boosts' below.
inline constexpr int32_t kRightColumnWidth = 80;

inline constexpr EdgeIconPlace kCurbsideIcon{u"CURB", 25, 35, 220};
inline constexpr EdgeIconPlace kHintIcon{u"HINT_ICON", 20, 28, 145};

// The icon's margin for the skin in use.
inline int32_t EdgeMargin(const EdgeIconPlace& place) { return SkinIs800() ? place.margin800 : place.margin; }

// The icon of the icons form moved to its place at the right edge of the screen; null when the
// form lacks it.
inline gui::TeskIcon* PlaceEdgeIcon(const GamePrivateData& game, const EdgeIconPlace& place) {
  gui::TeskIcon* icon = FormIcon(game.forms.icons, place.name);
  if (!icon) return nullptr;
  icon->SetX(static_cast<int32_t>(game.screenWidth) - icon->GetWidth() - EdgeMargin(place));
  icon->SetY(place.y);
  return icon;
}

}  // namespace tesk::game
