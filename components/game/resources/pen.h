// Drawing in a picture's own units: the pictures are designed on a 32-unit square, and a pen draws
// them onto a canvas of any size, each unit `scale` pixels, from the canvas point (left, top).
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "canvas.h"

namespace tesk::art {

class Pen {
 public:
  using Points = std::vector<std::pair<float, float>>;

  Pen(Canvas& canvas, float scale, float left = 0, float top = 0)
      : canvas_(canvas), scale_(scale), left_(left), top_(top) {}

  Canvas& canvas() { return canvas_; }
  // A pen whose 32-unit square is the square of `side` units from (x, y) of this one.
  Pen Within(float x, float y, float side) const { return Pen(canvas_, scale_ * side / 32.0f, X(x), Y(y)); }

  void Rect(float x, float y, float w, float h, Rgba c) {
    Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c);
  }
  // A frame `thickness` units wide inside the rectangle.
  void Frame(float x, float y, float w, float h, float thickness, Rgba c) {
    Rect(x, y, w, thickness, c);
    Rect(x, y + h - thickness, w, thickness, c);
    Rect(x, y, thickness, h, c);
    Rect(x + w - thickness, y, thickness, h, c);
  }
  void Gradient(float x, float y, float w, float h, Rgba top, Rgba bottom) {
    const int x0 = Px(x), y0 = Py(y);
    canvas_.VerticalGradient(x0, y0, Px(x + w) - x0, Py(y + h) - y0, top, bottom);
  }
  void Disc(float cx, float cy, float r, Rgba centre, Rgba rim) { canvas_.Disc(X(cx), Y(cy), r * scale_, centre, rim); }
  void Disc(float cx, float cy, float r, Rgba c) { Disc(cx, cy, r, c, c); }
  void Ring(float cx, float cy, float inner, float outer, Rgba c) {
    canvas_.Ring(X(cx), Y(cy), inner * scale_, outer * scale_, c);
  }
  void Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
    canvas_.Line(X(x0), Y(y0), X(x1), Y(y1), width * scale_, c);
  }
  // A stroke through the points, its joints rounded.
  void Stroke(const Points& points, float width, Rgba c) {
    for (size_t k = 1; k < points.size(); ++k)
      Line(points[k - 1].first, points[k - 1].second, points[k].first, points[k].second, width, c);
  }
  // A stroke along the circle of radius r about (cx, cy) from angle `from` to `to` (radians, y
  // down: 0 points right, pi / 2 down).
  void Arc(float cx, float cy, float r, float from, float to, float width, Rgba c) {
    constexpr int kSteps = 24;
    Points points;
    for (int k = 0; k <= kSteps; ++k) {
      const float a = from + (to - from) * static_cast<float>(k) / kSteps;
      points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Stroke(points, width, c);
  }
  void Polygon(const Points& corners, Rgba c) {
    Points placed;
    for (const auto& [x, y] : corners) placed.push_back({X(x), Y(y)});
    canvas_.FillPolygon(placed, c);
  }
  void Ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    constexpr int kCorners = 32;
    constexpr float kTurn = 6.2831853f;
    Points corners;
    for (int k = 0; k < kCorners; ++k) {
      const float a = kTurn * static_cast<float>(k) / kCorners;
      corners.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    Polygon(corners, c);
  }
  void Star(float cx, float cy, float r, Rgba c) { canvas_.Star(X(cx), Y(cy), r * scale_, c); }

 private:
  float X(float x) const { return left_ + x * scale_; }
  float Y(float y) const { return top_ + y * scale_; }
  int Px(float x) const { return static_cast<int>(std::lround(X(x))); }
  int Py(float y) const { return static_cast<int>(std::lround(Y(y))); }

  Canvas& canvas_;
  float scale_;
  float left_;
  float top_;
};

}  // namespace tesk::art
