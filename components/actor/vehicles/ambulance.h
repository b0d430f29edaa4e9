// The game's one ambulance: made from its stored tree, shown in the room at a point and hidden,
// driven from seat 0 and loaded with a character's gurney on seat 1, emptied and placed by the
// script. The script's getters and setters do nothing while there is no ambulance.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// A new ambulance in place of the one there was, whose riders are released first and which is
// then hidden and destroyed. Fails, keeping the one there was, without the stored tree.
RTSuccess CreateAmbulance(RTInstance self);
// Active, and in the room at the point; fails (reported) without an ambulance or such a room, the
// latter leaving it active in no room.
RTSuccess ShowAmbulance(RTInstance self, const RTFVector3D* point);
// Out of its room and inactive; fails (reported) without an ambulance.
RTSuccess HideAmbulance(RTInstance self);
// *ambulance := the ambulance's record; null and failure while there is none.
RTSuccess GetAmbulanceRecord(RTInstance self, VehicleRecord** ambulance);
// Every character in the ambulance released, and each seat free and holding nothing.
RTSuccess ResetAmbulance(RTInstance self);
// Seat 0: the character drives it. Seat 1: the character's gurney rides in it. Refused without a
// shown ambulance, for a seat in use, for a character already in it, a driver already on another
// vehicle and a passenger whose vehicle is no gurney.
RTSuccess UseAmbulanceC(RTInstance self, RTTeskActorWrapper& w, int32_t seat);

// Script (seat): UseAmbulanceC for the calling character.
RTSuccess UseAmbulance(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// Script: the root's local placement (translation, forward, side) and its setters.
RTSuccess GetAmbulancePosition(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result,
                               VM vm);
RTSuccess SetAmbulancePosition(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result,
                               VM vm);
RTSuccess GetAmbulanceAheadVector(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments,
                                  Cell* result, VM vm);
RTSuccess GetAmbulanceSideVector(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result,
                                 VM vm);
// Script (degrees): the root turned as SetVehicleOrientationC turns a vehicle.
RTSuccess SetAmbulanceOrientation(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments,
                                  Cell* result, VM vm);
// Script (local point): the point placed by the root's world matrix.
RTSuccess AmbulanceLocalToWorld(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result,
                                VM vm);
// Script: the driver's seat to its place inside, turned +90 degrees, or back out, turned -90.
RTSuccess SetDriverInAmbulance(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result,
                               VM vm);
RTSuccess SetDriverOutAmbulance(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result,
                                VM vm);

}  // namespace tesk::actor
