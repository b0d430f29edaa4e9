/*
 * Runs the fixture behind the hospital walk tests. The suite loads the sample hospital once and
 * gathers its shapes, and each test clears the world and puts a fresh doctor in it. PlanTo asks
 * the doctor's MoveTo for a path, and Go finalizes it and hands it to Follow. Follow steps the
 * world one frame at a time, adding up how far Middle moved, counting shakes and keeping the first
 * StepFault. The free helpers read floor places from scene-node world matrices, with the
 * translation's x and z as the floor's two coordinates.
 */
#include "hospital_walks.h"

#include <cmath>
#include <cstdio>

#include "actor_frame.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/matrix.h"
#include "vehicle_frame.h"

namespace tesk::testing {

namespace {

namespace calls = kivo::actor;

constexpr float kTouch = 0.01f;      // how far into a wall's or a prop's reach a shape may come
constexpr float kBodyRadius = 0.3f;  // a person's
constexpr float kArmsReach = 0.2f;   // half the breadth of a person's arms held out to the handles
constexpr float kStanding = 0.01f;   // a vehicle slower than this stands
constexpr float kShakeLeg = 0.1f;    // a vehicle that turns its speed after going less than this shakes

RTFVector3D Ground(const RTFVector2D& p) { return At(p.x, p.y); }

// The middle of the box's side nearest the point.
RTFVector2D Handles(const FloorQuad& box, const RTFVector2D& p) {
  RTFVector2D nearest{};
  float least = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const RTFVector2D& a = box.corners[i];
    const RTFVector2D& b = box.corners[(i + 1) % 4];
    const RTFVector2D middle{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    // Testing i == 0 seeds least with the first side's middle, so the starting 0 is never
    // compared, and a tie keeps the earlier side. For corners (0,0), (2,0), (2,1), (0,1) and p =
    // (1,-1), the middles are (1,0), (2,0.5), (1,1) and (0,0.5), and (1,0) wins at distance 1.
    if (i == 0 || actor::Apart(middle, p) < least) {
      least = actor::Apart(middle, p);
      nearest = middle;
    }
  }
  return nearest;
}

}  // namespace

std::string Text(const RTFVector2D& p) {
  // snprintf cuts the text to fit the 64 bytes instead of writing past them.
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
  return text;
}

RTFVector2D WorldAt(RTInstance node) {
  const RTFMatrix4x4* m = nullptr;
  // A node without a world matrix reads as the origin (0, 0), so callers cannot tell that case
  // from a real place there.
  if (!kivo::scene_node::GetWorldMatrix(node, &m) || !m) return RTFVector2D{};
  // Row 3 holds the translation: x is kept, the height y is dropped, and world z becomes the
  // floor's second coordinate.
  return RTFVector2D{m->m[3][0], m->m[3][2]};
}

// Adds up the straight legs. From (0,0) through (3,0) and (3,4) the length is 3 + 4 = 7, and with
// no corners it is 0.
float Length(const RTFVector2D& from, const std::vector<RTFVector2D>& corners) {
  float length = 0.0f;
  RTFVector2D at = from;
  for (const RTFVector2D& corner : corners) {
    length += actor::Apart(at, corner);
    at = corner;
  }
  return length;
}

std::optional<FloorQuad> PlacedBox(RTInstance root) {
  RTFVector3D min{}, max{};
  const RTFMatrix4x4* m = nullptr;
  if (!kivo::scene_node::GetBounds(root, &min, &max) || !kivo::scene_node::GetWorldMatrix(root, &m) || !m)
    return std::nullopt;
  FloorQuad quad;
  // The local bounds' corners go in order around the box at height 0, with w = 1 so the
  // translation applies. Handles relies on this order, because it pairs corner i with corner i+1
  // as one side.
  const RTFVector3D corners[4] = {{min.x, 0, min.z, 1}, {max.x, 0, min.z, 1}, {max.x, 0, max.z, 1},
                                  {min.x, 0, max.z, 1}};
  for (int i = 0; i < 4; ++i) {
    RTFVector3D at{};
    kivo::Mat4TransformPoint(*m, corners[i], &at);
    quad.corners[i] = actor::FloorPoint(at);
  }
  return quad;
}

actorblocks::BlockWorld* HospitalWalks::world_ = nullptr;
HospitalShapes HospitalWalks::shapes_;

void HospitalWalks::SetUpTestSuite() {
  world_ = SampleHospital();
  // The shapes are gathered only when the hospital loaded, and SetUp's assertion then fails every
  // test instead of letting it crash.
  if (world_) shapes_ = HospitalShapes::Gather();
}

void HospitalWalks::SetUp() {
  ASSERT_NE(world_, nullptr);
  // Clearing first means no actor from the previous test is left in the world. Settle lets the
  // world take in the new actor before its wrapper is read.
  world_->Clear();
  doctor_ = world_->NewActor(At(4.5f, 3.0f));
  ASSERT_NE(doctor_, nullptr);
  w_ = world_->WrapperOf(doctor_);
  world_->Settle();
}

void HospitalWalks::TearDown() {
  if (world_) world_->Clear();
}

void HospitalWalks::PlaceAt(const RTFVector2D& p) {
  RTFVector3D at = Ground(p);
  ASSERT_TRUE(world_->Call(calls::kSetPosition, doctor_, {varno::VectorCell(&at)}));
  // Settle after the move, so the node matrices that WorldAt reads show the new place.
  world_->Settle();
}

void HospitalWalks::TakeVehicle(RTSuccess (*add)(RTInstance, const RTFVector3D*, uint32_t*),
                                varno::NativeMethodSlot use) {
  // The vehicle is made on the floor point under his root node.
  const RTFVector3D place = Ground(WorldAt(w_->RootNode));
  uint32_t handle = calls::kNoVehicle;
  ASSERT_TRUE(add(world_->controller(), &place, &handle));
  // The handle that add wrote goes to the script as a number, followed by 0. The next assertion
  // checks that this call gave his wrapper a vehicle.
  ASSERT_TRUE(world_->Call(use, doctor_, {varno::NumberCell(static_cast<int32_t>(handle)), varno::NumberCell(0)}));
  ASSERT_NE(w_->Vehicle, nullptr);
  world_->Settle();
}

bool HospitalWalks::PlanTo(const RTFVector2D& goal) {
  RTFVector3D at = Ground(goal);
  // The radius argument is typed real but left at zero, and the points argument is left empty.
  varno::RTVarnoCallArg radius{};
  radius.type = varno::kTypeReal;
  varno::RTVarnoCallArg noPoints{};
  varno::RTVarnoCallArg result{};
  const bool called = world_->Call(
      calls::kMoveTo, doctor_,
      {varno::VectorCell(&at), varno::NumberCell(0), radius, varno::NumberCell(0), noPoints, varno::NumberCell(0)},
      &result);
  // A plan counts only when the call went through and the script returned 1.
  return called && result.value.number == 1;
}

std::vector<RTFVector2D> HospitalWalks::PathPoints() const {
  std::vector<RTFVector2D> points;
  for (uint32_t i = 0; i < w_->PathPointCount; ++i)
    points.push_back(RTFVector2D{w_->PathPoints[i].x, w_->PathPoints[i].z});
  return points;
}

RTFVector2D HospitalWalks::Middle() const {
  const RTFVector2D root = WorldAt(w_->RootNode), body = WorldAt(w_->BodyNode);
  // With no vehicle the segment length is 0, and the walker's middle is half way between root and
  // body. Otherwise it is measured from the root along the frame's forward row: with root (0,0),
  // forward (1,0) and a segment of 2, it is (1,0).
  const float half = tesk::actor::VehicleSegmentLength(w_->VehicleMode) * 0.5f;
  if (half == 0.0f) return RTFVector2D{(root.x + body.x) * 0.5f, (root.y + body.y) * 0.5f};
  const RTFVector2D forward = actor::FloorPoint(Row(w_->Frame, tesk::actor::kForwardRow));
  return RTFVector2D{root.x + forward.x * half, root.y + forward.y * half};
}

std::string HospitalWalks::StepFault(const RTFVector2D& bodyBefore) const {
  std::string what;
  const RTFVector2D body = WorldAt(w_->BodyNode);
  // The body comes into something when its clearance is under 0.3 - 0.01 = 0.29. The checks run in
  // order and return the first fault, so body faults come before vehicle faults.
  if (shapes_.Clearance(body, &what) < kBodyRadius - kTouch) return "his body came into " + what;
  // A zero clearance for the step from last frame's body to this one, with a wall as the nearest
  // shape, means the step crossed that wall.
  if (shapes_.Clearance(FloorSegment{bodyBefore, body}, &what) == 0.0f && what == "wall")
    return "his body crossed a wall";
  const std::optional<FloorQuad> box = w_->Vehicle ? PlacedBox(w_->Vehicle->root) : std::nullopt;
  // Without a vehicle or its box, there is nothing more to check.
  if (!box) return "";
  if (shapes_.Clearance(*box, &what) < kTouch) return "his vehicle came into " + what;
  // His arms reach from his body to the vehicle's handles, the middle of its side nearest him.
  const FloorSegment arms{body, Handles(*box, body)};
  // The arms are checked only against walls, with the threshold 0.2 - 0.01 = 0.19.
  if (shapes_.Clearance(arms, &what) < kArmsReach - kTouch && what == "wall") return "his arms at its handles came into wall";
  return "";
}

Outcome HospitalWalks::Follow(Outcome outcome, int frames) {
  // body holds the previous frame's body place, which StepFault needs for its crossing test.
  RTFVector2D body = WorldAt(w_->BodyNode), middle = Middle();
  float heading = 0.0f;  // the sign of the vehicle's last speed that moved it
  float leg = 0.0f;      // how far it went since its speed last turned
  // The loop carries on from the outcome's frame count and stops when `frames` is reached or the
  // wrapper stops moving.
  for (; outcome.frames < frames && w_->Moving; ++outcome.frames) {
    world_->Frame(kFrameMilliseconds);
    const RTFVector2D next = Middle();
    // A speed within ±0.01 leaves the heading unchanged, so standing still between two drives in
    // the same direction does not reset it.
    if (std::fabs(w_->Speed) > kStanding) {
      const float sign = w_->Speed > 0.0f ? 1.0f : -1.0f;
      if (heading != 0.0f && sign != heading) {
        // A reversal after less than 0.1 counts as a shake. Going forward 0.05 and then back is
        // one; going forward 2 and then back is none.
        outcome.shakes += leg < kShakeLeg;
        leg = 0.0f;
      }
      heading = sign;
    }
    leg += actor::Apart(middle, next);
    outcome.walked += actor::Apart(middle, next);
    middle = next;
    // Only the first fault is kept, with its frame index and his root's place.
    if (outcome.fault.empty()) {
      const std::string fault = StepFault(body);
      if (!fault.empty())
        outcome.fault = fault + " at frame " + std::to_string(outcome.frames) + ", " + Text(WorldAt(w_->RootNode));
    }
    body = WorldAt(w_->BodyNode);
  }
  outcome.end = WorldAt(w_->RootNode);
  return outcome;
}

Outcome HospitalWalks::Go(bool planned, int frames) {
  Outcome outcome;
  outcome.planned = planned;
  // A refused plan comes back with zero frames, and no path is finalized.
  if (!outcome.planned) return outcome;
  outcome.pathLength = w_->PathLength;
  // EXPECT rather than ASSERT lets the walk still be followed when finalizing fails.
  EXPECT_TRUE(world_->Call(calls::kFinalizePath, doctor_));
  return Follow(outcome, frames);
}

}  // namespace tesk::testing
