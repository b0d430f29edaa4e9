// Each parent's children by name, for the two questions the tree asks of names: whether a name is
// taken among siblings (the system's name comparison: only the low byte of each unit counts,
// 'A'-'Z' fold to lower case, a unit whose low byte is 0 ends the name), and which child a lookup
// by name finds (names upper-cased and compared unit for unit, the newest such child). A parent's
// children are chained, oldest to newest, under a key that names equal under either comparison
// share, so that each question costs a lookup and a step or two, however many siblings there are
// and however many of them bear one name (as the placeholder "???" does).
#pragma once

#include <string>

#include "instance_record.h"

namespace kivo::core {

// The name as the system's comparison sees it; two names are equal under it exactly when their
// keys are.
std::string SiblingNameKey(const char16_t* name);
// Enters the attached child under its name.
void EnterSiblingName(RTInstance parent, RTInstance child);
// Takes the child, entered under the name it bears, out again.
void LeaveSiblingName(RTInstance parent, RTInstance child);
// Whether a child of the parent other than `instance`, and not being loaded, bears a name equal
// to `name` under the system's name comparison.
bool SiblingBearsName(RTInstance parent, RTInstance instance, const char16_t* name);
// The newest child whose upper-cased name is the upper-cased `name`; null when there is none.
RTInstance FindNamedChild(RTInstance parent, const char16_t* name);
// Drops the parent's entries (its children are being orphaned).
void ForgetSiblingNames(RTInstance parent);

}  // namespace kivo::core
