/*
 * Models actors as floor circles. A person gets one circle of his radius at his floor point,
 * moving with his motion; a driver with a nonzero segment length gets a row of kVehicleCircle
 * circles from his position along his forward. StandingCircles collects those of shown actors who
 * neither move nor ride, and Overlaps tests a body against them.
 */
#include "people_circles.h"

#include <cmath>

#include "actor_frame.h"
#include "vehicle_frame.h"

namespace tesk::actor {

namespace {

constexpr float kVehicleCircle = 0.45f;  // the radius of the circles a vehicle is taken as
constexpr float kVehicleCircleStep = 0.6f;

}  // namespace

bool Rides(uint32_t mode) {
  using namespace kivo::actor;
  return mode == kAmbulancePassenger || mode == kOnGurney || mode == kWheelchairRider || mode == kCarried;
}

bool Drives(uint32_t mode) {
  using namespace kivo::actor;
  return mode == kGurneyDriver || mode == kWheelchairPusher || mode == kAmbulanceDriver;
}

ActorCircles CirclesOf(const RTTeskActorWrapper& w) {
  ActorCircles circles;
  const RTFVector2D at = FloorPoint(PositionOf(w));
  const RTFVector3D motion = MotionOf(w);
  const float length = VehicleSegmentLength(w.VehicleMode);
  if (!Drives(w.VehicleMode) || length == 0.0f) {
    circles.circles[circles.count++] = PeopleCircle{at, RTFVector2D{motion.x, motion.z}, w.Radius};
    return circles;
  }
  // A vehicle moves along its own heading at its signed speed.
  const RTFVector3D forward = ForwardOf(w);
  const RTFVector2D moving = w.Moving ? RTFVector2D{forward.x * w.Speed, forward.z * w.Speed} : RTFVector2D{};
  // Steps are capped at kMostCircles - 1, so the array holds every circle; a nonzero length gives
  // at least one step, so the division below never divides by 0. For a length of 2.0, ceil(2.0 /
  // 0.6) = 4 steps, with circles at 0, 0.5, 1.0, 1.5 and 2.0.
  const uint32_t steps = std::min(kMostCircles - 1, static_cast<uint32_t>(std::ceil(std::fabs(length) / kVehicleCircleStep)));
  for (uint32_t i = 0; i <= steps; ++i) {
    const float along = length * static_cast<float>(i) / static_cast<float>(steps);
    circles.circles[circles.count++] =
        PeopleCircle{RTFVector2D{at.x + forward.x * along, at.y + forward.z * along}, moving, kVehicleCircle};
  }
  return circles;
}

std::vector<PeopleCircle> StandingCircles(kivo::List* actors, const RTTeskActorWrapper* except) {
  std::vector<PeopleCircle> standing;
  if (!actors) return standing;
  for (const RTTeskActorWrapper* w : kivo::ListItems<RTTeskActorWrapper>(actors))
    if (w != except && w->Visible && !w->Moving && !Rides(w->VehicleMode))
      for (const PeopleCircle& circle : CirclesOf(*w)) standing.push_back(circle);
  return standing;
}

bool Overlaps(const std::vector<PeopleCircle>& circles, const RTFVector2D& p, float radius) {
  for (const PeopleCircle& circle : circles)
    if (Apart(circle.at, p) < circle.radius + radius) return true;
  return false;
}

}  // namespace tesk::actor
