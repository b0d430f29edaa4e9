#include "sibling_names.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "instance_tree.h"

namespace kivo::core {

namespace {

using NameKey = std::string;
using ChildrenByKey = std::unordered_map<NameKey, std::vector<RTInstance>>;

std::unordered_map<RTInstance, ChildrenByKey> gSiblingNames;

// The parent's children entered under the key; null when there are none.
std::vector<RTInstance>* ChildrenUnder(RTInstance parent, const NameKey& key) {
  const auto byParent = gSiblingNames.find(parent);
  if (byParent == gSiblingNames.end()) return nullptr;
  const auto byKey = byParent->second.find(key);
  return byKey == byParent->second.end() ? nullptr : &byKey->second;
}

}  // namespace

// Two names are equal under WideStrEqualNoCase exactly when their keys are.
std::string SiblingNameKey(const char16_t* name) {
  std::string key;
  for (const char16_t* unit = name; unit && (*unit & 0xFF) != 0; ++unit) {
    const char byte = static_cast<char>(*unit & 0xFF);
    key.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + ('a' - 'A')) : byte);
  }
  return key;
}

void EnterSiblingName(RTInstance parent, RTInstance child, const char16_t* name) {
  gSiblingNames[parent][SiblingNameKey(name)].push_back(child);
}

bool LeaveSiblingName(RTInstance parent, RTInstance child, const char16_t* name) {
  const NameKey key = SiblingNameKey(name);
  std::vector<RTInstance>* children = ChildrenUnder(parent, key);
  if (!children) return false;
  const auto found = std::find(children->begin(), children->end(), child);
  if (found == children->end()) return false;
  children->erase(found);
  if (children->empty()) {
    ChildrenByKey& byKey = gSiblingNames[parent];
    byKey.erase(key);
    if (byKey.empty()) gSiblingNames.erase(parent);
  }
  return true;
}

bool SiblingBearsName(RTInstance parent, RTInstance instance, const char16_t* name) {
  const std::vector<RTInstance>* children = ChildrenUnder(parent, SiblingNameKey(name));
  return children && std::any_of(children->begin(), children->end(), [instance](RTInstance sibling) {
           return sibling != instance && IsAvailable(sibling);
         });
}

void ForgetSiblingNames(RTInstance parent) { gSiblingNames.erase(parent); }

}  // namespace kivo::core
