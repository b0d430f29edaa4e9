// A floor plan's doorways: the openings (edges of a room's footprint with no wall) that lead onto
// another room's floor, and how wide a body driven straight through one finds it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "floor_plan.h"

namespace tesk::testing {

struct Doorway {
  size_t room = 0, edge = 0;  // the opening: the room's edge from its point `edge` to the next
  size_t roomBeyond = 0;
  float width = 0.0f;       // between its jambs, the ends of the opening
  float clearWidth = 0.0f;  // the widest lane of that which no obstacle box narrows (see Doorways)

  // Whether a body as wide as this passes straight through it.
  bool Passes(float bodyWidth) const { return clearWidth >= bodyWidth; }
};

// Every doorway of the plan once, measured for a body `length` long driven straight through it,
// square on: its clear width is the widest part of the opening whose lane, running square across
// the opening `length` to either side of it, no obstacle box enters (a box standing within the
// body's length in front of the doorway narrows it by the part of the opening it stands before).
// Walls take no part: the opening's width is already measured between its jambs.
std::vector<Doorway> Doorways(const actor::FloorPlan& plan, float length);

}  // namespace tesk::testing
