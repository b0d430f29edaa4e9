/*
 * Each counter value spells one name, highest bit first, with a 1 choosing `second`: with blocks
 * 2, bits 01 give first then second.
 */
#include "host/name_blocks.h"

namespace tesk::testing {

std::vector<std::u16string> BlockNames(std::u16string_view first, std::u16string_view second, int blocks) {
  std::vector<std::u16string> names;
  for (uint32_t bits = 0; bits < (1u << blocks); ++bits) {
    std::u16string name;
    for (int block = blocks - 1; block >= 0; --block) name += (bits >> block & 1) ? second : first;
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace tesk::testing
