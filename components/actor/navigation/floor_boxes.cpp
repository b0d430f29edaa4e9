#include "floor_boxes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tesk::actor {

namespace {

float Dot(const RTFVector2D& a, const RTFVector2D& b) { return a.x * b.x + a.y * b.y; }

// The point in the box's own axes: across, along.
RTFVector2D Local(const FloorBox& box, const RTFVector2D& p) {
  const RTFVector2D d = Minus(p, box.centre);
  return RTFVector2D{Dot(d, box.across), Dot(d, box.along)};
}

RTFVector2D World(const FloorBox& box, float across, float along) {
  return RTFVector2D{box.centre.x + box.across.x * across + box.along.x * along,
                     box.centre.y + box.across.y * across + box.along.y * along};
}

// How far the box reaches along the unit axis from its centre.
float Reach(const FloorBox& box, const RTFVector2D& axis) {
  return box.halfAcross * std::fabs(Dot(box.across, axis)) + box.halfAlong * std::fabs(Dot(box.along, axis));
}

// The part (tEnter, tExit) of the way from a to b, in shares, that lies within `half` - kFloorTouch
// of 0 along one axis; false when none does.
bool Slab(float from, float step, float half, float* tEnter, float* tExit) {
  const float inner = half - kFloorTouch;
  if (inner <= 0.0f) return false;
  if (step == 0.0f) return std::fabs(from) < inner;
  float t1 = (-inner - from) / step, t2 = (inner - from) / step;
  if (t1 > t2) std::swap(t1, t2);
  *tEnter = std::max(*tEnter, t1);
  *tExit = std::min(*tExit, t2);
  return *tEnter < *tExit;
}

}  // namespace

FloorBox FloorBox::FromCorners(const RTFVector2D corners[4]) {
  FloorBox box;
  box.centre = RTFVector2D{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  const RTFVector2D first = Minus(corners[1], corners[0]);
  const RTFVector2D second = Minus(corners[3], corners[0]);
  const float firstLength = std::hypot(first.x, first.y);
  const float secondLength = std::hypot(second.x, second.y);
  if (firstLength > 0.0f) box.across = RTFVector2D{first.x / firstLength, first.y / firstLength};
  box.along = secondLength > 0.0f ? RTFVector2D{second.x / secondLength, second.y / secondLength}
                                  : RTFVector2D{-box.across.y, box.across.x};
  box.halfAcross = firstLength * 0.5f;
  box.halfAlong = secondLength * 0.5f;
  return box;
}

FloorBox FloorBox::Grown(float by) const {
  FloorBox grown = *this;
  grown.halfAcross = std::max(halfAcross + by, 0.0f);
  grown.halfAlong = std::max(halfAlong + by, 0.0f);
  return grown;
}

RTFVector2D FloorBox::Corner(int i) const {
  const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  return World(*this, signs[i & 3][0] * halfAcross, signs[i & 3][1] * halfAlong);
}

bool FloorBox::Holds(const RTFVector2D& p) const {
  const RTFVector2D l = Local(*this, p);
  return std::fabs(l.x) < halfAcross - kFloorTouch && std::fabs(l.y) < halfAlong - kFloorTouch;
}

float FloorBox::DistanceTo(const RTFVector2D& p) const {
  const RTFVector2D l = Local(*this, p);
  return std::hypot(std::max(std::fabs(l.x) - halfAcross, 0.0f), std::max(std::fabs(l.y) - halfAlong, 0.0f));
}

float FloorBox::RoomTo(const RTFVector2D& p) const {
  const RTFVector2D l = Local(*this, p);
  return std::max(std::fabs(l.x) - halfAcross, std::fabs(l.y) - halfAlong);
}

std::optional<float> FloorBox::EntryAlong(const RTFVector2D& a, const RTFVector2D& b) const {
  const RTFVector2D from = Local(*this, a);
  const RTFVector2D to = Local(*this, b);
  float tEnter = 0.0f, tExit = 1.0f;
  if (!Slab(from.x, to.x - from.x, halfAcross, &tEnter, &tExit) ||
      !Slab(from.y, to.y - from.y, halfAlong, &tEnter, &tExit))
    return std::nullopt;
  return tEnter;
}

void FloorBox::WaysOut(const RTFVector2D& p, float margin, RTFVector2D out[4]) const {
  const RTFVector2D l = Local(*this, p);
  const float across = halfAcross + margin, along = halfAlong + margin;
  out[0] = World(*this, across, l.y);
  out[1] = World(*this, -across, l.y);
  out[2] = World(*this, l.x, along);
  out[3] = World(*this, l.x, -along);
}

float Overlap(const FloorBox& a, const FloorBox& b) {
  const RTFVector2D apart = Minus(b.centre, a.centre);
  float least = INFINITY;
  for (const RTFVector2D& axis : {a.across, a.along, b.across, b.along})
    least = std::min(least, Reach(a, axis) + Reach(b, axis) - std::fabs(Dot(apart, axis)));
  return least;
}

float Overlap(const FloorBox& box, const RTFVector2D& centre, float radius) {
  const RTFVector2D l = Local(box, centre);
  const float outX = std::fabs(l.x) - box.halfAcross, outY = std::fabs(l.y) - box.halfAlong;
  if (outX > 0.0f || outY > 0.0f) return radius - std::hypot(std::max(outX, 0.0f), std::max(outY, 0.0f));
  return radius + std::min(-outX, -outY);
}

}  // namespace tesk::actor
