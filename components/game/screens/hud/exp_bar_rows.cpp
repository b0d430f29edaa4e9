/*
 * Splits a bar of a given height into rows filled by the experience within the current 500 points
 * and the empty rows above, with two further rows set aside.
 */
#include "exp_bar_rows.h"

#include <algorithm>

#include "kivo/support/numeric.h"

namespace tesk::game {

namespace {

constexpr int32_t kPointsPerLevel = 500;
constexpr long double kShareOfAPoint = 0.002L;
constexpr int32_t kCaps = 2;

}  // namespace

ExpBarRows SpecialtyExpBarRows(int32_t experience, int32_t height) {
  const int32_t within = experience % kPointsPerLevel;
  const long double share = static_cast<long double>(within) * kShareOfAPoint;
  const int32_t filled = kivo::FloatToInt<int32_t>(static_cast<long double>(height) * share);
  // Worked in 64 bits and floored at 0: height 1 with nothing filled gives -1, which becomes 0.
  const int64_t empty = int64_t{height} - filled - kCaps;
  return {filled, static_cast<int32_t>(std::max<int64_t>(empty, 0))};
}

}  // namespace tesk::game
