// Mipmap levels made on the CPU. A software GL driver makes each level of GL_GENERATE_MIPMAP by
// drawing it, with a pass of its rasterizer threads and a wait for each level of each texture;
// averaging on the CPU costs a fraction of that.
#pragma once

#include "image_decode.h"

namespace rasterizer {

// The next level below `level`: half its width and height (a side of 1 stays 1), each texel the
// rounded mean of the texels it covers (2 x 2, or 2 where a side is 1); an odd side's last row or
// column is left out, as a level of half the size has no texel for it.
Image HalvedImage(const Image& level);

}  // namespace rasterizer
