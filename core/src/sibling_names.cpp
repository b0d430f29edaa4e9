/*
 * Indexes each parent's children in chains under a case-folded key, kept in gChains.
 * EnterSiblingName appends at the newest end. LeaveSiblingName unlinks the child and drops an
 * emptied chain and an emptied parent map. Both find the chain from the name the child bears now,
 * so a rename must leave before the name changes and enter after it.
 */
#include "sibling_names.h"

#include <string>
#include <unordered_map>

#include "instance_tree.h"
#include "kivo/support/name_rule.h"
#include "kivo/support/wide_string.h"

namespace kivo::core {

namespace {

// The children entered under one key, chained through their records.
struct Chain {
  RTInstance oldest = nullptr;
  RTInstance newest = nullptr;
};

using ChainKey = std::string;
std::unordered_map<RTInstance, std::unordered_map<ChainKey, Chain>> gChains;

bool FoldsToLower(uint8_t byte) {
  // Matches upper-case ASCII and the Latin-1 bytes 0xC0–0xDE except 0xD7; adding 0x20 gives their
  // lower-case forms, so 0xC9 becomes 0xE9.
  return (byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7);
}

// The low bytes up to the first 0 with the letters that either comparison folds (ASCII, and the
// Latin-1 letters that upper-casing folds) in lower case: names equal under either share it.
ChainKey ChainKeyOf(const char16_t* name) {
  ChainKey key;
  // "Box" and "BOX" both give "box": only the low byte of each unit is kept, and a unit whose low
  // byte is 0 ends the key.
  for (const char16_t* unit = name; unit && (*unit & 0xFF) != 0; ++unit) {
    const auto byte = static_cast<uint8_t>(*unit & 0xFF);
    key.push_back(static_cast<char>(FoldsToLower(byte) ? byte + 0x20 : byte));
  }
  return key;
}

const char16_t* NameOf(RTInstance instance) { return instance->name ? instance->name : u""; }

const Chain* ChainOf(RTInstance parent, const char16_t* name) {
  const auto byParent = gChains.find(parent);
  if (byParent == gChains.end()) return nullptr;
  const auto byKey = byParent->second.find(ChainKeyOf(name));
  return byKey == byParent->second.end() ? nullptr : &byKey->second;
}

}  // namespace

std::string SiblingNameKey(const char16_t* name) {
  std::string key;
  for (const char16_t* unit = name; unit && WideNameByte(*unit) != 0; ++unit) key.push_back(WideNameByte(*unit));
  return key;
}

void EnterSiblingName(RTInstance parent, RTInstance child) {
  // The first child entered under a key also becomes the chain's oldest.
  Chain& chain = gChains[parent][ChainKeyOf(NameOf(child))];
  child->olderSameKey = chain.newest;
  child->newerSameKey = nullptr;
  (chain.newest ? chain.newest->newerSameKey : chain.oldest) = child;
  chain.newest = child;
}

void LeaveSiblingName(RTInstance parent, RTInstance child) {
  const auto byParent = gChains.find(parent);
  if (byParent == gChains.end()) return;
  auto& byKey = byParent->second;
  const auto found = byKey.find(ChainKeyOf(NameOf(child)));
  if (found == byKey.end()) return;
  Chain& chain = found->second;
  (child->olderSameKey ? child->olderSameKey->newerSameKey : chain.oldest) = child->newerSameKey;
  (child->newerSameKey ? child->newerSameKey->olderSameKey : chain.newest) = child->olderSameKey;
  child->olderSameKey = child->newerSameKey = nullptr;
  if (chain.oldest) return;
  byKey.erase(found);
  if (byKey.empty()) gChains.erase(byParent);
}

bool SiblingBearsName(RTInstance parent, RTInstance instance, const char16_t* name) {
  const Chain* chain = ChainOf(parent, name);
  // Walks from oldest to newest; the key only narrows the candidates, and WideStrEqualNoCase
  // decides.
  for (RTInstance sibling = chain ? chain->oldest : nullptr; sibling; sibling = sibling->newerSameKey)
    if (sibling != instance && IsAvailable(sibling) && WideStrEqualNoCase(NameOf(sibling), name) == 0) return true;
  return false;
}

RTInstance FindNamedChild(RTInstance parent, const char16_t* name) {
  const Chain* chain = ChainOf(parent, name);
  if (!chain) return nullptr;
  const std::u16string upper = WideStrUpper(name);
  // Walks from newest to oldest, so when several children match, the newest is returned.
  for (RTInstance child = chain->newest; child; child = child->olderSameKey)
    if (WideStrUpper(NameOf(child)) == upper) return child;
  return nullptr;
}

void ForgetSiblingNames(RTInstance parent) { gChains.erase(parent); }

}  // namespace kivo::core
