// Where a character read from its block stands: in the room under its root, then back on the
// vehicle it used and in the ambulance. A vehicle that is gone or refuses the character leaves it
// on foot. Taking a seat again keeps the character's saved maximum speed (no seat sets one: the
// speed the script last gave it stays, and the one before it too) and, put back afterwards
// (SeatedBody), the body values the seat would set, which may have changed since it sat down: the
// loaded character is the saved one.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// The body values that taking a seat or being carried sets on a wrapper (frame, mass, radii,
// steering, slowing distance, the planner's option): kept as the block read them before the seat
// is taken again, and put back after.
struct SeatedBody {
  RTFMatrix4x4 frame;
  float mass;
  float steeringConstraint;
  float maxSteering;
  float radius;
  float paddedRadius;
  float slowingDistance;
  uint32_t planPathOption;

  static SeatedBody Of(const RTTeskActorWrapper& w);
  void PutBack(RTTeskActorWrapper& w) const;
};

// The root placed at `root` and put in the room under it (room 0, reported, when none holds it).
// False without a scene tree or any room.
bool PlaceInRoom(ActorControllerData& actor, RTTeskActorWrapper& w, const RTFMatrix4x4& root);
// The vehicle reference block: with `take`, the carried character's index for a carrier, else the
// pooled vehicle taken again (a check only reads it). False for a damaged block.
bool ReadVehicleReference(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w,
                          RTInstance stream, bool take);
// The ambulance seat read as item 4 taken again.
void BoardAmbulance(RTInstance self, RTTeskActorWrapper& w);
// A character left with a riding mode but nothing to ride is on foot; a carrier waiting for its
// carried character's bind keeps its mode.
void SettleOnFoot(RTInstance self, RTTeskActorWrapper& w);

}  // namespace tesk::actor
