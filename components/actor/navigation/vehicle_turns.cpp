#include "vehicle_turns.h"

#include <cmath>

#include "degrees.h"
#include "vehicle_footprint.h"
#include "vehicle_frame.h"
#include "walkable_meshes.h"

namespace tesk::actor {

namespace {

constexpr float kOnFloor = 0.05f;
// How far along its way before and after a corner a vehicle's turn there is measured: the least its
// driving step looks ahead.
constexpr float kTurnSpan = 1.0f;

RTFVector2D Unit(const RTFVector2D& from, const RTFVector2D& to) {
  const float dx = to.x - from.x, dz = to.y - from.y, length = std::hypot(dx, dz);
  return length > 0.0f ? RTFVector2D{dx / length, dz / length} : RTFVector2D{};
}

// The point `by` along the way from its point i (back along it for a negative one), its ends at the
// most.
RTFVector2D Along(const std::vector<RTFVector2D>& way, size_t i, float by) {
  const int step = by < 0.0f ? -1 : 1;
  float left = std::fabs(by);
  RTFVector2D at = way[i];
  for (size_t j = i; (step < 0 ? j > 0 : j + 1 < way.size()); j += step) {
    const RTFVector2D& next = way[j + step];
    const float leg = std::hypot(next.x - at.x, next.y - at.y);
    if (leg >= left) return RTFVector2D{at.x + (next.x - at.x) * left / leg, at.y + (next.y - at.y) * left / leg};
    left -= leg;
    at = next;
  }
  return at;
}

}  // namespace

float TurningRoom(const RTTeskActorWrapper& w) {
  return std::fabs(VehicleSegmentLength(w.VehicleMode)) * 0.5f + kClearanceMargin;
}

std::optional<RTFVector2D> CornerWithoutRoomToTurn(const RTTeskActorWrapper& w, const WalkableMesh* turning,
                                                   const RTFVector2D& start, const std::vector<RTFVector2D>& corners) {
  const float cone = std::cos(RadiansOf(std::fabs(w.SteeringConstraint)));
  const float middle = VehicleSegmentLength(w.VehicleMode) * 0.5f;
  std::vector<RTFVector2D> way{start};
  way.insert(way.end(), corners.begin(), corners.end());
  for (size_t i = 1; i + 1 < way.size(); ++i) {
    const RTFVector2D& corner = way[i];
    const RTFVector2D in = Unit(Along(way, i, -kTurnSpan), corner), out = Unit(corner, Along(way, i, kTurnSpan));
    if (in.x * out.x + in.y * out.y >= cone) continue;
    const RTFVector2D pivot{corner.x + in.x * middle, corner.y + in.y * middle};
    const std::optional<RTFVector2D> room = turning ? turning->Nearest(pivot, kOnFloor) : std::nullopt;
    if (!room || std::hypot(room->x - pivot.x, room->y - pivot.y) >= kOnFloor) return corner;
  }
  return std::nullopt;
}

}  // namespace tesk::actor
