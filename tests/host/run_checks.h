// What the whole-program runs share: the sample's event file along the first path, a script
// source grown at an anchor, a screenshot's brightness and two screenshots' difference over a
// rectangle, and lines of a run's output in their order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/png_image.h"

namespace tesk::testing {

// The text with `added` put after the anchor (before it with `before`); unchanged, with a test
// failure, when the anchor is missing.
std::string Added(std::string text, const std::string& anchor, const std::string& added, bool before = false);
// The staged sample's first path into the hospital ("first-path.events" in `inputs`) followed by
// `more`, then, with `leave`, out of the game the round trip's way (the in-game menu's quit, the
// front end's exit); else the run ends at its frame cap.
std::string FirstPathEvents(const std::filesystem::path& inputs, const std::string& more, bool leave);
// The mean of red, green and blue over the rectangle.
double Brightness(const PngImage& image, int x, int y, int width, int height);
// The sum over the rectangle of how far two shots' red, green and blue lie apart, per pixel.
double Difference(const PngImage& a, const PngImage& b, int x, int y, int width, int height);
// The lines in order, each after the one before; the position after the last, or npos.
size_t InOrder(const std::string& text, const std::vector<std::string>& lines);

}  // namespace tesk::testing
