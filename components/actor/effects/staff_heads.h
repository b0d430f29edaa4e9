// The heads of the hospital's named staff that the overlay drawing loads into the head-render cache
// before its first drawing: under each staff member's upper-case surname, the head image of its
// identifier and, for three of them, of a second identifier (a female variant, or a second person
// of the same surname).
#pragma once

#include <span>

namespace tesk::actor {

struct StaffHead {
  const char16_t* surname;
  const char16_t* identifier;  // the script name of the staff member, its profession first
  const char16_t* second;      // or null
};

std::span<const StaffHead> StaffHeads();

}  // namespace tesk::actor
