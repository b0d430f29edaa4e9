#include "sibling_names.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace kivo::core {

namespace {

using NameKey = std::string;
using ChildrenByKey = std::unordered_map<NameKey, std::vector<RTInstance>>;

std::unordered_map<RTInstance, ChildrenByKey> gSiblingNames;

// Two names are equal under WideStrEqualNoCase exactly when their keys are.
NameKey KeyOf(const char16_t* name) {
  NameKey key;
  for (const char16_t* unit = name; unit && (*unit & 0xFF) != 0; ++unit) {
    const char byte = static_cast<char>(*unit & 0xFF);
    key.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + ('a' - 'A')) : byte);
  }
  return key;
}

}  // namespace

void EnterSiblingName(RTInstance parent, RTInstance child, const char16_t* name) {
  gSiblingNames[parent][KeyOf(name)].push_back(child);
}

bool LeaveSiblingName(RTInstance parent, RTInstance child, const char16_t* name) {
  const auto byParent = gSiblingNames.find(parent);
  if (byParent == gSiblingNames.end()) return false;
  const auto byKey = byParent->second.find(KeyOf(name));
  if (byKey == byParent->second.end()) return false;
  std::vector<RTInstance>& children = byKey->second;
  const auto found = std::find(children.begin(), children.end(), child);
  if (found == children.end()) return false;
  children.erase(found);
  if (children.empty()) byParent->second.erase(byKey);
  if (byParent->second.empty()) gSiblingNames.erase(byParent);
  return true;
}

bool SiblingBearsName(RTInstance parent, RTInstance instance, const char16_t* name) {
  const auto byParent = gSiblingNames.find(parent);
  if (byParent == gSiblingNames.end()) return false;
  const auto byKey = byParent->second.find(KeyOf(name));
  if (byKey == byParent->second.end()) return false;
  return std::any_of(byKey->second.begin(), byKey->second.end(), [instance](RTInstance sibling) {
    return sibling != instance && !(sibling->flags & kBeingLoaded);
  });
}

void ForgetSiblingNames(RTInstance parent) { gSiblingNames.erase(parent); }

}  // namespace kivo::core
