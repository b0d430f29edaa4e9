// Names made of blocks: every sequence of `blocks` blocks, each `first` or `second`, 2^blocks names
// in all, counting in binary with `first` as 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tesk::testing {

std::vector<std::u16string> BlockNames(std::u16string_view first, std::u16string_view second, int blocks);

// Two blocks whose weights were equal under the names' former hash (h = h * 131 + byte): names of
// them all shared one hash value, whichever blocks they held where.
inline constexpr std::u16string_view kEqualWeightBlocks[] = {u"a\u00E6", u"bc"};

}  // namespace tesk::testing
