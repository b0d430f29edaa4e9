// One character carrying another: the carried root hangs on seat 0 of a carry vehicle made for the
// carry, whose root hangs on the carrier's vehicle holder node; letting go stands the carried
// character on the floor where it was and destroys the carry vehicle.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// Carrier `carrier` takes `carried`. Refused with a report before any change: one character for
// both, either already on a vehicle or in the ambulance, a carried root in no room, or no carry
// vehicle to be had.
RTSuccess CarryC(RTInstance self, RTTeskActorWrapper& carrier, RTTeskActorWrapper& carried);
// Ends the carry of the carry vehicle that `either` (carrier or carried) uses, for both. Fails,
// changing nothing, when `either` is in no carry or there is no scene tree.
RTSuccess EndCarry(const ActorControllerData& actor, RTTeskActorWrapper& either);

// Script (the carried character's script object): CarryC; 0 when either has no wrapper.
RTSuccess Carry(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// Script: the calling carrier lets go; 0 when it carries no one.
RTSuccess LetGo(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
