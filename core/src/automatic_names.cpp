#include "automatic_names.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "classes.h"
#include "instance_tree.h"
#include "kivo/support/format.h"
#include "sibling_names.h"

namespace kivo::core {

namespace {

// Every number below `next` is taken by a sibling, except those in `given up` (numbers whose name
// a sibling gave up since; one may have been taken again, which the search finds and drops).
struct NameSearch {
  uint32_t next = 1;
  std::set<uint32_t> givenUp;
};

// Per parent, per stem by the key of the name comparison (stems equal under it name alike).
std::unordered_map<RTInstance, std::unordered_map<std::string, NameSearch>> gNameSearches;

// The number written in decimal, as automatic names write it (no sign, no leading zero, from 1).
std::optional<uint32_t> NumberIn(std::string_view digits) {
  if (digits.empty() || digits.size() > 10 || digits.front() == '0') return std::nullopt;
  uint64_t number = 0;
  for (char digit : digits) {
    if (digit < '0' || digit > '9') return std::nullopt;
    number = number * 10 + static_cast<uint64_t>(digit - '0');
  }
  return number <= UINT32_MAX ? std::optional<uint32_t>(static_cast<uint32_t>(number)) : std::nullopt;
}

}  // namespace

RTSuccess GiveUniqueName(RTInstance instance, RTInstance parent) {
  const ComponentEntry* entry = ClassOf(instance);
  if (!entry) return kRTFailure;
  const std::u16string className(entry->className);
  const std::u16string base = className.size() > 2 ? className.substr(2) : std::u16string();
  NameSearch unkept;
  NameSearch& search = parent ? gNameSearches[parent][SiblingNameKey(base.c_str())] : unkept;
  // The same test SetInstanceName makes, so a candidate found free is one it accepts. A number
  // used stays where it was found until the next search sees it taken, so a name that does not
  // end up attached is offered again.
  const auto freeCandidate = [&](uint32_t n) -> std::optional<std::u16string> {
    std::u16string candidate = Format(u"%s%u", base, n);
    if (SiblingBearsName(parent, instance, candidate.c_str())) return std::nullopt;
    return candidate;
  };
  while (!search.givenUp.empty()) {
    const uint32_t n = *search.givenUp.begin();
    if (const auto candidate = freeCandidate(n)) return SetInstanceName(nullptr, instance, candidate->c_str());
    search.givenUp.erase(search.givenUp.begin());
  }
  for (uint32_t n = search.next;; ++n) {
    const auto candidate = freeCandidate(n);
    if (!candidate) continue;
    search.next = n;
    return SetInstanceName(nullptr, instance, candidate->c_str());
  }
}

void NoteNameGivenUp(RTInstance parent, const char16_t* name) {
  const auto searches = gNameSearches.find(parent);
  if (searches == gNameSearches.end()) return;
  const std::string key = SiblingNameKey(name);
  for (auto& [stem, search] : searches->second) {
    if (key.size() <= stem.size() || key.compare(0, stem.size(), stem) != 0) continue;
    const std::optional<uint32_t> n = NumberIn(std::string_view(key).substr(stem.size()));
    if (n && *n < search.next) search.givenUp.insert(*n);
  }
}

void ForgetNameSearches(RTInstance parent) { gNameSearches.erase(parent); }

}  // namespace kivo::core
