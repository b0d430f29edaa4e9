/*
 * Turns a recorded frame's rasterizer calls into cameras that map world points onto the shot.
 * ReadWorldView and ReadNotedView choose where reading starts and which viewport applies; ReadView
 * then takes the first view matrix and projection after that point, both parsed by CallNumbers
 * through NumbersFrom. Pixel projects a point through the view matrix and frustum slope into the
 * viewport, and FigureBox bounds a standing figure by projecting its four corners.
 */
#include "recorded_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tesk::testing {

namespace {

// The first view matrix and projection from the call `from` on.
std::optional<RecordedView> ReadView(const std::vector<std::string>& calls, size_t from, const ShotRect& viewport) {
  RecordedView view;
  view.viewport = viewport;
  for (size_t i = from; i < calls.size(); ++i) {
    const std::string& call = calls[i];
    // Only the first view matrix and the first usable projection found are kept; later ones are
    // ignored.
    if (view.placement.empty() && call.rfind("PushViewMatrix(", 0) == 0) view.placement = CallNumbers(call);
    if (view.slope == 0 && call.rfind("SetProjection(", 0) == 0) {
      const std::vector<double> frustum = CallNumbers(call);  // left, top, near, right, bottom, far
      // The slope is right over minus near: right 0.5 and near -1 give 0.5. A zero near is skipped
      // so it is never divided by, and a positive near gives a negative slope, which the check
      // below refuses.
      if (frustum.size() == 6 && frustum[2] != 0) view.slope = frustum[3] / -frustum[2];
    }
  }
  if (view.placement.size() != 16 || !(view.slope > 0)) return std::nullopt;
  return view;
}

}  // namespace

std::optional<ShotPixel> RecordedView::Pixel(const WorldPoint& p) const {
  double local[3] = {};
  // Moves the point to the camera's place, then turns it onto the camera's axes, the matrix's
  // first three rows of four.
  for (int axis = 0; axis < 3; ++axis)
    for (int i = 0; i < 3; ++i) local[axis] += (p[i] - placement[12 + i]) * placement[4 * axis + i];
  // The camera looks along -z, so a depth of zero or more lies at or behind it.
  if (local[2] >= 0) return std::nullopt;
  // Pixels per world unit at this depth: in a 460-high viewport with slope 1, a point 2 in front
  // gives 115, so local x 1 lands 115 right of centre. Rows run down, so y is subtracted.
  const double scale = viewport.height / 2.0 / slope / -local[2];
  return ShotPixel{int(std::lround(viewport.x + viewport.width / 2.0 + local[0] * scale)),
                   int(std::lround(viewport.y + viewport.height / 2.0 - local[1] * scale))};
}

ShotRect RecordedView::FigureBox(const WorldPoint& foot, double height, double halfWidth) const {
  int left = viewport.x + viewport.width, top = viewport.y + viewport.height, right = viewport.x, bottom = viewport.y;
  for (const double up : {0.0, height})
    for (const double side : {-halfWidth, halfWidth}) {
      // Sideways along the camera's x axis.
      const auto pixel = Pixel({foot[0] + side * placement[0], foot[1] + up, foot[2] + side * placement[2]});
      // One corner behind the camera leaves no box at all.
      if (!pixel) return {};
      left = std::min(left, (*pixel)[0]);
      right = std::max(right, (*pixel)[0]);
      top = std::min(top, (*pixel)[1]);
      bottom = std::max(bottom, (*pixel)[1]);
    }
  // Clamped to the viewport; a figure wholly outside it ends with right below left and gives an
  // empty rect.
  left = std::max(left, viewport.x);
  top = std::max(top, viewport.y);
  right = std::min(right, viewport.x + viewport.width - 1);
  bottom = std::min(bottom, viewport.y + viewport.height - 1);
  if (right < left || bottom < top) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

std::vector<double> NumbersFrom(const char* at) {
  std::vector<double> numbers;
  for (char* end = nullptr;; at = end) {
    while (*at == ' ' || *at == ',') ++at;
    const double value = std::strtod(at, &end);
    // strtod read nothing, so the list ends at the first text that is no number.
    if (end == at) break;
    numbers.push_back(value);
  }
  return numbers;
}

std::vector<double> CallNumbers(const std::string& call) {
  // Skips the '(' and any '[', so a list argument reads like plain arguments; with no '(' both
  // finds give npos and no numbers.
  const size_t open = call.find_first_not_of("([", call.find('('));
  return open == std::string::npos ? std::vector<double>() : NumbersFrom(call.c_str() + open);
}

std::optional<RecordedView> ReadWorldView(const std::vector<std::string>& calls, int width, int height) {
  return ReadView(calls, 0, {0, 0, width, height});
}

std::optional<RecordedView> ReadNotedView(const std::vector<std::string>& calls, const std::string& name, int height) {
  const std::string note = "Note(\"+" + name + " view\")";
  // With no such note, i runs past the end and no viewport is found.
  size_t i = 0;
  while (i < calls.size() && calls[i].rfind(note, 0) != 0) ++i;
  for (; i < calls.size(); ++i) {
    if (calls[i].rfind("SetViewport(", 0) != 0) continue;
    const std::vector<double> box = CallNumbers(calls[i]);  // x, y from the bottom, width, height
    if (box.size() < 4) return std::nullopt;
    const int w = int(box[2]), h = int(box[3]);
    // The recorded y counts from the bottom: in a 768-high shot, y 100 and height 300 give a top
    // row of 368. The view is read only after this call.
    return ReadView(calls, i + 1, {int(box[0]), height - int(box[1]) - h, w, h});
  }
  return std::nullopt;
}

}  // namespace tesk::testing
