#include "child_list.h"

#include <algorithm>
#include <bit>

#include "memory_manager.h"

namespace kivo::core {

namespace {

constexpr uint32_t kFirstCapacity = 4;

uint32_t Holes(RTInstance parent) { return parent->childEnd - parent->childStart - parent->childCount; }

void FreeSlots(RTInstance parent) {
  ArrayFree(nullptr, parent->children);
  parent->children = nullptr;
  parent->childStart = parent->childEnd = parent->childCapacity = 0;
}

bool Resize(RTInstance parent, uint32_t capacity) {
  void* block = nullptr;
  const RTSuccess made = parent->children ? ArrayResize(nullptr, capacity, parent->children, &block)
                                          : ArrayAlloc(nullptr, sizeof(RTInstance), capacity, &block, 0);
  if (!made || !block) return false;
  parent->children = static_cast<RTInstance*>(block);
  parent->childCapacity = capacity;
  return true;
}

// The slots for `count` children: a power of two with room for as many again. The size depends on
// the count alone, so that the same children make the same block whatever came and went before.
uint32_t SlotsFor(uint32_t count) { return std::max(kFirstCapacity, std::bit_ceil(2 * count)); }

// Moves the children to the front of the slots, in order, in a block sized for them.
void Squeeze(RTInstance parent) {
  uint32_t to = 0;
  for (uint32_t from = parent->childStart; from < parent->childEnd; ++from) {
    RTInstance child = parent->children[from];
    if (!child) continue;
    child->slotInParent = to;
    parent->children[to++] = child;
  }
  parent->childStart = 0;
  parent->childEnd = to;
  if (parent->childCapacity != SlotsFor(to)) Resize(parent, SlotsFor(to));  // a failed resize keeps the block
}

}  // namespace

bool AppendChild(RTInstance parent, RTInstance child) {
  if (parent->childEnd == parent->childCapacity) {
    // Slots freed by children that left are taken back; the block is then sized for one child more.
    if (parent->childCount < parent->childEnd) Squeeze(parent);
    const uint32_t slots = SlotsFor(parent->childCount + 1);
    if (parent->childEnd == parent->childCapacity && !Resize(parent, slots)) return false;
  }
  child->slotInParent = parent->childEnd;
  parent->children[parent->childEnd++] = child;
  ++parent->childCount;
  return true;
}

bool HoldsChild(RTInstance parent, RTInstance child) {
  const uint32_t slot = child->slotInParent;
  return slot >= parent->childStart && slot < parent->childEnd && parent->children[slot] == child;
}

bool RemoveChild(RTInstance parent, RTInstance child) {
  if (!HoldsChild(parent, child)) return false;
  const uint32_t slot = child->slotInParent;
  parent->children[slot] = nullptr;
  if (--parent->childCount == 0) {
    FreeSlots(parent);
    return true;
  }
  while (!parent->children[parent->childStart]) ++parent->childStart;
  while (!parent->children[parent->childEnd - 1]) --parent->childEnd;
  if (Holes(parent) > parent->childCount) Squeeze(parent);
  return true;
}

RTInstance ChildAt(RTInstance parent, uint32_t index) {
  if (Holes(parent) > 0) Squeeze(parent);
  return parent->children[parent->childStart + index];
}

RTInstance LastChild(RTInstance parent) { return parent->children[parent->childEnd - 1]; }

void OrphanChildSlots(RTInstance parent) {
  for (uint32_t slot = parent->childStart; slot < parent->childEnd; ++slot)
    if (RTInstance child = parent->children[slot]) child->parent = nullptr;
  FreeSlots(parent);
  parent->childCount = 0;
}

}  // namespace kivo::core
