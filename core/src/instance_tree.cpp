/*
 * Keeps the parent–child links of instances, their names and the paths built from those names, and
 * answers the public tree queries. Attach and Detach tie a child's slot in its parent's child list
 * to its entry among its siblings' names and to a reference on the parent. AssignName renames by
 * taking the child out of that entry under its old name and entering it again under the new one.
 * Lookups by name go through the sibling index and then ResolveHandle, which loads a child still
 * waiting in the store and hands back a reference that the caller must release.
 */
#include "instance_tree.h"

#include <string>
#include <vector>

#include "automatic_names.h"
#include "child_list.h"
#include "instances.h"
#include "instance_space.h"
#include "kivo/support/raise.h"
#include "kivo/support/wide_string.h"
#include "memory_manager.h"
#include "sibling_names.h"
#include "stream_tree.h"

namespace kivo::core {

namespace {

// Paths kept as store keys and reported in messages fit this many units with their terminator.
constexpr size_t kPathUnits = 512;
// Longest segment that GetInstanceByName looks up among a parent's children; a longer one is tried
// only through a tree being read.
constexpr size_t kSegmentUnits = 255;

char16_t* Copy(std::u16string_view text) {
  char16_t* copy = nullptr;
  return WideStrDup(std::u16string(text).c_str(), &copy) ? copy : nullptr;
}

// The path the instance has when it bears `name`.
std::u16string PathWithName(RTInstance instance, std::u16string_view name) {
  return instance->parent ? InstancePath(instance->parent) + u":" + std::u16string(name) : std::u16string(name);
}

// Gives the instance its name and, as its store key, the path it then has.
RTSuccess AssignName(RTInstance instance, const char16_t* name) {
  // The path is checked and both copies are made before anything changes, so a path of 512 units
  // or more, or a failed copy, leaves the old name and key in place.
  const std::u16string path = PathWithName(instance, name);
  if (path.size() >= kPathUnits) return kRTFailure;
  char16_t* newName = Copy(name);
  char16_t* newKey = Copy(path);
  if (!newName || !newKey) {
    ArrayFree(nullptr, newName);
    ArrayFree(nullptr, newKey);
    return kRTFailure;
  }
  // Only an attached child stands among its siblings' names.
  RTInstance parent = instance->parent;
  // NameAndAttach and CreatePlaceholder set the parent before the child is in its parent's list,
  // only so that the path includes the parent; such an instance has no sibling entry to move.
  const bool attached = parent && HoldsChild(parent, instance);
  if (attached) {
    // This must run while the old name is still set, because the entry is found from the name the
    // child bears.
    LeaveSiblingName(parent, instance);
    NoteNameGivenUp(parent, instance->name);
  }
  ArrayFree(nullptr, instance->name);
  ArrayFree(nullptr, instance->storeKey);
  instance->name = newName;
  instance->storeKey = newKey;
  if (attached) EnterSiblingName(parent, instance);
  return kRTSuccess;
}

RTInstance FindChildRecord(RTInstance parent, const char16_t* name) {
  return parent && name ? FindNamedChild(parent, name) : nullptr;
}

}  // namespace

bool IsAvailable(RTInstance child) { return !(child->flags & kBeingLoaded); }

bool Attach(RTInstance parent, RTInstance child) {
  if (!AppendChild(parent, child)) return false;
  AddReference(parent);
  child->parent = parent;
  EnterSiblingName(parent, child);
  return true;
}

// Fails without changing anything when the child has no parent or is not in its parent's list. The
// parent is released last because that release can destroy it, and the earlier steps still use it.
RTSuccess Detach(RTInstance child) {
  RTInstance parent = child->parent;
  if (!parent || !RemoveChild(parent, child)) return kRTFailure;
  LeaveSiblingName(parent, child);
  child->parent = nullptr;
  NoteNameGivenUp(parent, child->name ? child->name : u"");
  ReleaseInstance(nullptr, parent);
  return kRTSuccess;
}

void OrphanChildren(RTInstance instance) {
  ForgetNameSearches(instance);
  ForgetSiblingNames(instance);
  OrphanChildSlots(instance);
}

// Collects names from the instance up to the top of its tree and joins them in reverse, so Root >
// A > B gives "Root:A:B". A missing name counts as empty, and a detached instance's path is its
// own name alone.
std::u16string InstancePath(RTInstance instance) {
  std::vector<const char16_t*> names;
  for (RTInstance at = instance; at; at = at->parent) names.push_back(at->name ? at->name : u"");
  std::u16string path;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (name != names.rbegin()) path += u':';
    path += *name;
  }
  return path;
}

RTSuccess GetChildCount(RTInstance, RTInstance instance, uint32_t* count) {
  if (!instance || !count) return kRTFailure;
  *count = instance->childCount;
  return kRTSuccess;
}

// Unless the child is ctx itself and not being loaded, ResolveHandle runs and adds a reference
// that the caller owns; for ctx itself no reference is added.
RTSuccess GetChild(RTInstance ctx, RTInstance instance, uint32_t index, RTInstance* out) {
  if (!instance || !out || index >= instance->childCount) return kRTFailure;
  RTInstance child = ChildAt(instance, index);
  // Resolving loads a child that still waits in the store.
  if ((child != ctx || !IsAvailable(child)) && !ResolveHandle(ctx, child)) return kRTFailure;
  *out = child;
  return kRTSuccess;
}

RTSuccess FindChild(RTInstance, RTInstance parent, const char16_t* name, RTInstance* out) {
  if (!out) return kRTFailure;
  RTInstance child = FindChildRecord(parent, name);
  // A child that is still being loaded counts as absent.
  if (!child || !IsAvailable(child) || !ResolveHandle(nullptr, child)) {
    *out = nullptr;
    return kRTFailure;
  }
  *out = child;
  return kRTSuccess;
}

RTSuccess GetInstancePath(RTInstance, RTInstance instance, char16_t* buffer, uint32_t length) {
  if (!instance) return kRTFailure;
  return WideStrCopyBounded(buffer, length, InstancePath(instance).c_str()) ? kRTSuccess : kRTFailure;
}

RTSuccess GetParent(RTInstance, RTInstance instance, RTInstance* out) {
  if (!instance || !out) return kRTFailure;
  *out = instance->parent;
  if (*out) AddReference(*out);
  return kRTSuccess;
}

// A null parent means Root. A child still being loaded counts as absent; nothing is loaded and no
// reference is taken.
RTSuccess ChildNameExists(RTInstance, RTInstance parent, const char16_t* name, RTBool* out) {
  if (!out) return kRTFailure;
  if (!parent) parent = Root();
  RTInstance child = FindChildRecord(parent, name);
  *out = child && IsAvailable(child) ? 1 : 0;
  return kRTSuccess;
}

RTSuccess GetInstanceName(RTInstance, RTInstance instance, char16_t* buffer, uint32_t length) {
  if (!instance) return kRTFailure;
  return WideStrCopyBounded(buffer, length, instance->name) ? kRTSuccess : kRTFailure;
}

// The clash check skips the instance itself, so renaming it to another case of its own name
// passes; the message cuts the parent path to 511 units.
RTSuccess SetInstanceName(RTInstance, RTInstance instance, const char16_t* name) {
  if (!instance || !name) return kRTFailure;
  RTInstance parent = instance->parent;
  if (parent && SiblingBearsName(parent, instance, name)) {
    RaiseFormatted(kLevelError, u"Name (%s) already exists in parent's (%s) namespace!", name,
                   InstancePath(parent).substr(0, kPathUnits - 1));
    return kRTFailure;
  }
  return AssignName(instance, name);
}

RTSuccess GivePlaceholderName(RTInstance instance) { return AssignName(instance, u"???"); }

// Walks from Root one segment at a time; the text before the first colon is never compared. Each
// step takes a reference on the child before releasing the current instance, so only the result is
// held at the end. A path with an empty segment, as in "Root::A", fails with *out null.
RTSuccess GetInstanceByName(RTInstance ctx, const char16_t* path, RTInstance* out, RTBool remote) {
  if (!out) return kRTFailure;
  *out = nullptr;
  if (remote) return ISClientLookup(path, out);
  if (!path || WideStrFind(path, u"//") || WideStrFind(path, u"localroot")) return kRTFailure;
  const std::u16string_view text(path);
  size_t start = text.find(u':');
  if (start == std::u16string_view::npos) return kRTFailure;
  RTInstance current = nullptr;
  if (!GetRoot(ctx, &current)) return kRTFailure;
  while (start != std::u16string_view::npos) {
    const size_t end = text.find(u':', start + 1);
    // For "Root:A:B", start 4 and end 6 give the unit at 5 with length 1, "A"; the next segment
    // starts at 7 with no colon after it and runs to the end, giving "B".
    const std::u16string segment(text.substr(start + 1, end == std::u16string_view::npos ? end : end - start - 1));
    RTInstance child = nullptr;
    bool found = !segment.empty() && segment.size() <= kSegmentUnits && FindChild(ctx, current, segment.c_str(), &child);
    // While a tree is being read, an instance the tree holds is fetched out of it.
    if (!found && !segment.empty() && TreeReadActive()) {
      const std::u16string key = std::u16string(current->storeKey ? current->storeKey : u"") + u":" + segment;
      found = StreamInstanceInByPath(current, key.c_str(), &child);
    }
    if (!found) {
      // This balances the reference taken by GetRoot or by the previous step.
      ReleaseInstance(ctx, current);
      return kRTFailure;
    }
    ReleaseInstance(ctx, current);
    current = child;
    start = end;
  }
  *out = current;
  return kRTSuccess;
}

}  // namespace kivo::core
