// What the whole-program runs share: a script source grown at an anchor, a screenshot's brightness
// over a rectangle, and lines of a run's output in their order.
#pragma once

#include <string>
#include <vector>

#include "host/png_image.h"

namespace tesk::testing {

// The text with `added` put after the anchor (before it with `before`); unchanged, with a test
// failure, when the anchor is missing.
std::string Added(std::string text, const std::string& anchor, const std::string& added, bool before = false);
// The mean of red, green and blue over the rectangle.
double Brightness(const PngImage& image, int x, int y, int width, int height);
// The lines in order, each after the one before; the position after the last, or npos.
size_t InOrder(const std::string& text, const std::vector<std::string>& lines);

}  // namespace tesk::testing
