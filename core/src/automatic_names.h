// Automatic instance names: "<class name without its first two characters><n>" for the lowest n
// from 1 that no sibling bears. Each parent keeps, per name stem, how far its searches have gone
// and which lower numbers were given up since, so naming an instance costs a lookup or two, not a
// walk over every number its same-class siblings hold.
#pragma once

#include "instance_record.h"

namespace kivo::core {

// Names the instance under `parent` (Root when null) through SetInstanceName.
RTSuccess GiveUniqueName(RTInstance instance, RTInstance parent);
// To be called when a child of `parent` gives up `name` (renamed, detached, or no longer counting
// as bearing it while it is being loaded): an automatic name may take it again.
void NoteNameGivenUp(RTInstance parent, const char16_t* name);
// Drops what the parent's searches kept (it is being destroyed).
void ForgetNameSearches(RTInstance parent);

}  // namespace kivo::core
