// The cameras of a recorded frame (the rasterizer's calls a line each, as an input file's `record`
// writes them): where a point of the world lands on the frame's shot, through the world's camera or
// through the camera of a picture drawn into a viewport of its own (the security screen's monitor).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tesk::testing {

using WorldPoint = std::array<double, 3>;
using ShotPixel = std::array<int, 2>;

// A rectangle of a shot, from its top left.
struct ShotRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool Holds(const ShotPixel& p) const { return p[0] >= x && p[0] < x + width && p[1] >= y && p[1] < y + height; }
};

// A camera of the frame: its placement (its view matrix: the x, y and z axes and its place, looking
// along -z), its square frustum's slope (half its side over the near distance; the rasterizer widens
// it by the viewport's aspect) and the rectangle of the shot it draws into.
struct RecordedView {
  std::vector<double> placement;
  double slope = 0;
  ShotRect viewport;

  // Where the world point lands on the shot; none behind the camera.
  std::optional<ShotPixel> Pixel(const WorldPoint& p) const;
  // The rectangle of the viewport that holds a figure standing at `foot`, `height` tall and
  // `halfWidth` either side of his middle as the camera sees him; empty when he is behind it.
  ShotRect FigureBox(const WorldPoint& foot, double height, double halfWidth) const;
};

// The numbers of a list from `at` on: separated by spaces and commas, up to the first that is none.
std::vector<double> NumbersFrom(const char* at);
// The numbers of a recorded call: its arguments, or the list that is its argument.
std::vector<double> CallNumbers(const std::string& call);

// The world's camera: the frame's first view, drawing into the whole shot of the size.
std::optional<RecordedView> ReadWorldView(const std::vector<std::string>& calls, int width, int height);
// The camera of the picture the frame notes as `name` ("+NAME view": a camera's picture, drawn into a
// viewport of its own), in a shot `height` high.
std::optional<RecordedView> ReadNotedView(const std::vector<std::string>& calls, const std::string& name, int height);

}  // namespace tesk::testing
