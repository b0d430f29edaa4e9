// The heads of the hospital's named staff that the overlay drawing loads into the head-render cache
// before its first drawing: under each staff member's upper-case surname, the head image of its
// identifier and, for three of them, of a second identifier (a female variant, or a second person
// of the same surname).
#pragma once

#include <span>

#include "kivo/types.h"

namespace tesk::actor {

struct StaffHead {
  const char16_t* surname;
  const char16_t* identifier;  // the script name of the staff member, its profession first
  const char16_t* second;      // or null
};

std::span<const StaffHead> StaffHeads();

// Every staff head into the library's cache through the rasterizer, the first time only: the first
// overlay drawing, or a talk bubble of a loaded game that must find its heads before that drawing.
void LoadStaffHeads(RTInstance rasterizer);

}  // namespace tesk::actor
