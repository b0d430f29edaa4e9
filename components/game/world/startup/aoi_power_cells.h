// Where each super power's sprite lies on the area-of-interest powers image "AOI_POWERS": 256 x 256
// texels, a 4 x 4 grid of 57-texel cells counted from the bottom left. The game cuts the sprite of
// power k from cell kAoiPowerCells[k]; the image generator draws power k's picture there.
#pragma once

namespace tesk::game {

struct AoiPowerCell {
  int column;
  int row;  // from the image's bottom
};

inline constexpr AoiPowerCell kAoiPowerCells[] = {{1, 1}, {1, 3}, {2, 0}, {2, 2}, {2, 1}, {2, 3}, {3, 1}, {3, 3},
                                                  {3, 0}, {3, 2}, {0, 1}, {0, 3}, {0, 0}, {0, 2}, {1, 0}, {1, 2}};
inline constexpr int kAoiPowerCellTexels = 57;
inline constexpr int kAoiPowersImageTexels = 256;

}  // namespace tesk::game
