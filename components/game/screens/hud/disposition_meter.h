// The conversation's disposition meter at the portal's place: the face of the disposition's band
// with a sector of the next better face growing over it towards the next band, two radius lines
// (green when the disposition last rose, red when it fell), the portal needle at the sector's edge,
// the portal frame and the level (-3 to 3) popping when it changes.
#pragma once

#include "kivo/types.h"

namespace tesk::game {

// The meter, once a frame in the conversation's screen modes; steps the sector by one hundredth
// of a turn at most. Returns 1.
RTSuccess DrawPortalWedges(RTInstance self);

}  // namespace tesk::game
