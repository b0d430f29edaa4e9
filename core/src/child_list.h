// A parent's children in the order they were added, the order GetChild, streams and scripts see.
// The slots grow geometrically, and a child that leaves empties its slot without a shift; the
// holes are squeezed out once they outnumber the children, or before the children are read by
// index. Attaching and detaching thus cost amortised constant time however many children a parent
// has, and the order never changes.
#pragma once

#include "instance_record.h"

namespace kivo::core {

// Appends the child after the parent's others; false (nothing changed) when memory runs out.
bool AppendChild(RTInstance parent, RTInstance child);
// Takes the child out of the parent's slots; false when it is not there.
bool RemoveChild(RTInstance parent, RTInstance child);
// Whether the child stands among the parent's children.
bool HoldsChild(RTInstance parent, RTInstance child);
// The child at the index (below childCount) in the order the children were added.
RTInstance ChildAt(RTInstance parent, uint32_t index);
// The child added last; the parent must have children.
RTInstance LastChild(RTInstance parent);
// Clears the children's parent field and frees the slots (the parent is being destroyed).
void OrphanChildSlots(RTInstance parent);

}  // namespace kivo::core
