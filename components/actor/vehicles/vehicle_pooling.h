// Wheelchairs and gurneys entering and leaving the world: placed in the room under a point and
// pooled, or taken out of their room and the pool and destroyed; and a gurney's model wound back.
#pragma once

#include "actor_state.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/actor/vehicle_record.h"
#include "script_cells.h"

namespace tesk::actor {

// *handle := kNoVehicle first; a new active vehicle at the point, in the room there (room 0, with a
// report, when none holds the point). Fails, keeping nothing, without the stored tree, a scene
// tree or any room.
RTSuccess AddWheelchair(RTInstance self, const RTFVector3D* point, uint32_t* handle);
RTSuccess AddGurney(RTInstance self, const RTFVector3D* point, uint32_t* handle);
// The vehicle removed by its kind, then its script object dropped. Refused with a report: a null
// vehicle ("NULL vehicle."), one that characters still use (they would be left on a vehicle that is
// gone), any kind but a wheelchair or gurney, one not pooled or whose root stands in no room (it
// stays pooled).
RTSuccess RemoveVehicle(RTInstance self, VehicleRecord* vehicle);
// Every character on a pooled vehicle released, then every pooled vehicle removed and its script
// object dropped; one that cannot be (still in use, or its root in no room) is reported and stays
// pooled.
RTSuccess RemoveAllVehicles(RTInstance self);
// The vehicle holds the object (with a reference; null for none) in place of the one it held, whose
// reference it gives up.
void HoldVehicleObject(const ActorControllerData& actor, VehicleRecord& vehicle, void* object);
// Script (handle, object): HoldVehicleObject for the pooled vehicle. Always 1.
RTSuccess SetVehicleObject(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// Script (handle, zone): which graph the vehicle's drivers plan on. Always 1.
RTSuccess SetVehicleZone(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
// A gurney's modifiers rewound, body and model root at the origin, the tree's bounds again; any
// other kind is left alone.
RTSuccess ResetGurneyLocalSpaceC(RTInstance self, VehicleRecord* vehicle);
// Script (handle): ResetGurneyLocalSpaceC of the pooled vehicle; always 1.
RTSuccess ResetGurneyLocalSpace(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result,
                                VM vm);

}  // namespace tesk::actor
