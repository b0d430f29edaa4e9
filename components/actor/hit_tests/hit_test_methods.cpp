/*
 * Holds the script methods for geometric tests. FindIntersection intersects two segments on the
 * floor, CheckRayHitTest casts a ray through the scene tree from the room that holds its origin,
 * and CheckCapsuleIntersection finds the fraction of a step at which two moving spheres touch.
 * Each reads its vectors and reals by position and answers in the result cell with a floor point,
 * a distance or a step fraction.
 */
#include "hit_test_methods.h"

#include "actor_state.h"
#include "actor_vectors.h"
#include "game_link.h"
#include "kivo/support/geometry.h"
#include "kivo/support/raise.h"
#include "tesk/scene/scene_tree_calls.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// Fills all three coordinates of the answer when the segments do not meet.
constexpr float kApart = 99.0f;
constexpr float kNoContact = -1.0f;

// Moves the floor's x and z into the x and y that the 2D intersection reads.
RTFVector3D Ground(const RTFVector3D& v) { return RTFVector3D{v.x, v.z, 0.0f, 0.0f}; }

bool WithinStep(float t) { return t >= 0.0f && t <= 1.0f; }

}  // namespace

RTSuccess FindIntersection(RTInstance, ScriptObject, uint32_t count, Cell* arguments, Cell* result, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const RTFVector3D *a = read.Vector(0), *b = read.Vector(1), *c = read.Vector(2), *d = read.Vector(3);
  if (!a || !b || !c || !d || !result || !result->value.vector) return kRTFailure;
  RTFVector3D first{};
  RTFVector3D second{};
  // Only the first point is used, so a collinear overlap answers with one of its ends; the answer
  // is mapped back to x and z with a y of 0.
  const bool meet = IntersectSegments2D(Ground(*a), Ground(*b), Ground(*c), Ground(*d), &first, &second) != 0;
  *result->value.vector = meet ? RTFVector3D{first.x, 0.0f, first.y, 0.0f} : RTFVector3D{kApart, kApart, kApart, 0.0f};
  return kRTSuccess;
}

RTSuccess CheckRayHitTest(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const RTFVector3D* direction = read.Vector(0);
  const RTFVector3D* origin = read.Vector(1);
  // The actor's wrapper is looked up only to refuse a caller that has none; nothing in it is read.
  if (!WrapperOf(self, object)) {
    RaiseFormatted(kLevelError, u"RTTeskActor::CheckRayHitTest(): Unable to retrieve actor wrapper.");
    return kRTFailure;
  }
  if (!direction || !origin || !result) return kRTFailure;
  const InstanceRef tree = SceneTreeOf(*StateOf(self));
  if (!tree.get()) {
    RaiseFormatted(kLevelError, u"RTTeskActor::CheckRayHitTest(): Unable to get the scene tree from TeskGame.");
    return kRTFailure;
  }
  InstanceRef room;
  // The ray is cast within the room that holds its origin, so an origin in no room fails with a
  // message.
  if (!scene_tree::GetRoomByPoint(tree.get(), origin, room.out())) {
    RaiseFormatted(kLevelError, u"RTTeskActor::CheckRayHitTest(): Unable to get the room at point <%.2f, %.2f, %.2f>.",
                   origin->x, origin->y, origin->z);
    return kRTFailure;
  }
  float distance = 0.0f;
  RTFVector3D point{};
  uint32_t wordA = 0;
  InstanceRef hitNode;
  const bool hit =
      scene_tree::RayHitTest(tree.get(), room.get(), origin, direction, &distance, &point, &wordA, hitNode.out());
  // A miss answers kNoContact and also fails.
  result->value.real = hit ? distance : kNoContact;
  return hit ? kRTSuccess : kRTFailure;
}

RTSuccess CheckCapsuleIntersection(RTInstance, ScriptObject, uint32_t count, Cell* arguments, Cell* result, VM) {
  ScriptArguments read = Arguments(__func__, count, arguments);
  const RTFVector3D *a = read.Vector(0), *b = read.Vector(1), *c = read.Vector(3), *d = read.Vector(4);
  const std::optional<float> r1 = read.Real(2), r2 = read.Real(5);
  if (!a || !b || !c || !d || !r1 || !r2 || !result) return kRTFailure;
  // b is taken as the first sphere's movement over the step and d - c as the second's, so motion
  // is the first sphere's movement relative to the second. The test becomes a ray from a against
  // one sphere at c whose radius is the sum of the two radii.
  const RTFVector3D motion{b->x - (d->x - c->x), b->y - (d->y - c->y), b->z - (d->z - c->z), 0.0f};
  float t1 = 0.0f;
  float t2 = 0.0f;
  float contact = kNoContact;
  // With two roots, the second is taken when it falls within the step, else the first. An answer
  // outside 0 to 1 leaves kNoContact.
  switch (IntersectRaySphere(*r1 + *r2, *c, *a, motion, &t1, &t2)) {
    case 2:
      if (WithinStep(t2))
        contact = t2;
      else if (WithinStep(t1))
        contact = t1;
      break;
    case 1:
      if (WithinStep(t1)) contact = t1;
      break;
    default:
      break;
  }
  result->value.real = contact;
  return kRTSuccess;
}

RTSuccess SetWedgeData(RTInstance, ScriptObject, uint32_t, Cell*, Cell*, VM) { return kRTSuccess; }

}  // namespace tesk::actor
