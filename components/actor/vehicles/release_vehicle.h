// An actor leaving whatever it rides, drives, pushes or carries (RTTeskActorVehicle::ReleaseVehicle):
// the vehicle stands free where it was drawn, the actor is back on its own nodes on foot with its
// walking values, and the seat is free.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// 1, also for an actor on foot, which stays as it is; 0 (reported), changing nothing, when the
// game has no scene tree. Releasing either party of a carry ends the carry for both; releasing the
// character whose gurney rides in the ambulance sets the gurney down behind it and keeps the
// character on its gurney.
RTSuccess ReleaseVehicle(RTInstance self, RTTeskActorWrapper* wrapper);
// ReleaseVehicle until the actor uses nothing: a patient whose gurney rides in the ambulance leaves
// the ambulance, then its gurney.
void ReleaseEveryVehicle(RTInstance self, RTTeskActorWrapper* wrapper);
// Script: ReleaseVehicle for the calling actor, reporting a failure; 0 only without a wrapper.
RTSuccess ReleaseVehicleN(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
