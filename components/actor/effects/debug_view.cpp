// The navigation debug view of a character (the controller's debug flag): its speeds as circles,
// its path and goal, its neighbours, and for a gurney driver the grips and the steering lever.
#include "actor_frame.h"
#include "debug_circle.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "kivo/support/matrix.h"
#include "kivo/support/vector.h"
#include "vehicle_models.h"
#include "world_overlays.h"

namespace tesk::actor {

namespace {

namespace r = kivo::rasterizer;

struct Colour {
  float r, g, b;
};
constexpr Colour kWhite{1, 1, 1}, kYellow{1, 1, 0}, kCyan{0, 1, 1}, kBlue{0, 0, 1}, kRed{1, 0, 0}, kGreen{0, 1, 0};
constexpr float kCrossArm = 0.3f;
constexpr RTFVector3D kLeverPoint{0.0f, 0.0f, -2.4f, 0.0f};  // ahead of a gurney driver, in its frame

// Returns a copy raised by the height, leaving the caller's point as it was.
RTFVector3D Lifted(RTFVector3D point, float height) {
  point.y += height;
  return point;
}

// Each line is its own batch, both ends carrying the colour.
void Line(RTInstance rasterizer, const RTFVector3D& from, const RTFVector3D& to, Colour c) {
  r::BeginPrimitive(rasterizer, r::kBatchLines);
  r::SetVertexColor(rasterizer, c.r, c.g, c.b);
  r::VertexVector(rasterizer, &from);
  r::SetVertexColor(rasterizer, c.r, c.g, c.b);
  r::VertexVector(rasterizer, &to);
  r::EndPrimitive(rasterizer);
}

// Two lines of 0.3 either way along x and z, crossing at the point.
void Cross(RTInstance rasterizer, const RTFVector3D& at, Colour c) {
  Line(rasterizer, {at.x - kCrossArm, at.y, at.z, 0}, {at.x + kCrossArm, at.y, at.z, 0}, c);
  Line(rasterizer, {at.x, at.y, at.z - kCrossArm, 0}, {at.x, at.y, at.z + kCrossArm, 0}, c);
}

void Circle(RTInstance rasterizer, const RTFVector3D& centre, float radius, Colour c) {
  DrawDebugCircle(rasterizer, centre, radius, c.r, c.g, c.b);
}

// The gurney's two grips, and the lever from the point ahead of the driver along its turning.
void DrawGurneyDriver(RTInstance rasterizer, const RTTeskActorWrapper& w) {
  // Draws nothing without a gurney model, a vehicle root or its world matrix.
  const GurneyModel* gurney = w.Vehicle ? GurneyOf(*w.Vehicle) : nullptr;
  const RTFMatrix4x4* world = nullptr;
  if (!gurney || !w.Vehicle->root || !kivo::scene_node::GetWorldMatrix(w.Vehicle->root, &world) || !world) return;
  for (const RTFMatrix4x4* grip : {&gurney->leftGrip, &gurney->rightGrip}) {
    RTFMatrix4x4 placed;
    // Each grip matrix is put into the world by the vehicle root's world matrix, and the cross
    // goes at the result's translation.
    kivo::Mat4Multiply(*grip, *world, &placed);
    Cross(rasterizer, TranslationOf(placed), kBlue);
  }
  RTFVector3D from;
  kivo::Mat4TransformPoint(w.Frame, kLeverPoint, &from);
  RTFVector3D turning;
  // The lever point's velocity from the turning, angular velocity crossed with the point, plus the
  // speed on z, then rotated into the world by the frame.
  kivo::Vec3Cross(w.AngularVelocity, kLeverPoint, &turning);
  turning.z += w.Speed;
  RTFVector3D along;
  kivo::Mat4RotateVector(w.Frame, turning, &along);
  from = Lifted(from, 0.2f);
  // The line, lifted 0.2, runs 20 times that velocity from the point.
  Line(rasterizer, from, kivo::Vec3Add(from, kivo::Vec3Scale(along, 20.0f)), kYellow);
}

}  // namespace

void DrawDebugView(const ActorControllerData& actor, const RTTeskActorWrapper& w) {
  RTInstance rasterizer = actor.rasterizer;
  // Only a gurney driver gets grips and lever.
  if (w.VehicleMode == kivo::actor::kGurneyDriver) DrawGurneyDriver(rasterizer, w);
  const RTFVector3D at = PositionOf(w);
  // Three circles at 0.1 above the character: white for the top speed, yellow for the speed, cyan
  // for the wanted vehicle speed, each speed as radius.
  Circle(rasterizer, Lifted(at, 0.1f), w.MaxSpeed, kWhite);
  Circle(rasterizer, Lifted(at, 0.1f), w.Speed, kYellow);
  Circle(rasterizer, Lifted(at, 0.1f), w.DesiredVehicleSpeed, kCyan);
  r::BeginPrimitive(rasterizer, r::kBatchLineStrip);
  // A null path gives an empty strip; its points are drawn flat at height 0.14.
  for (uint32_t i = 0; i < w.PathPointCount && w.PathPoints; ++i) {
    const RTFVector3D point{w.PathPoints[i].x, 0.14f, w.PathPoints[i].z, 0.0f};
    r::SetVertexColor(rasterizer, kYellow.r, kYellow.g, kYellow.b);
    r::VertexVector(rasterizer, &point);
  }
  r::EndPrimitive(rasterizer);
  Cross(rasterizer, Lifted(w.Goal, 0.05f), kBlue);
  // Each neighbour gets a red circle of its radius at 0.05 and a red line along its velocity.
  for (const RTTeskActorWrapper* other : kivo::ListItems<RTTeskActorWrapper>(w.NeighbourList)) {
    RTFVector3D position = PositionOf(*other);
    position.y = 0.05f;
    Circle(rasterizer, position, other->Radius, kRed);
    Line(rasterizer, position, kivo::Vec3Add(position, other->Velocity), kRed);
  }
  RTFVector3D own = at;
  own.y = 0.05f;
  // The character's own radius and padded radius, both green at the same height.
  Circle(rasterizer, own, w.Radius, kGreen);
  Circle(rasterizer, own, w.PaddedRadius, kGreen);
}

}  // namespace tesk::actor
