// Each parent's children by the key of their names under the system's name comparison (only the
// low byte of each unit counts, 'A'-'Z' fold to lower case, a unit whose low byte is 0 ends the
// name), so that whether a name is taken among siblings costs one lookup, not a walk over them.
#pragma once

#include <string>

#include "instance_record.h"

namespace kivo::core {

// The name as the comparison sees it; two names are equal under it exactly when their keys are.
std::string SiblingNameKey(const char16_t* name);
// Enters the attached child under its name.
void EnterSiblingName(RTInstance parent, RTInstance child, const char16_t* name);
// Takes the child out from under the name it was entered with; false when it was not entered.
bool LeaveSiblingName(RTInstance parent, RTInstance child, const char16_t* name);
// Whether a child of the parent other than `instance`, and not being loaded, bears a name equal
// to `name` under the system's name comparison.
bool SiblingBearsName(RTInstance parent, RTInstance instance, const char16_t* name);
// Drops the parent's entries (its children are being orphaned).
void ForgetSiblingNames(RTInstance parent);

}  // namespace kivo::core
