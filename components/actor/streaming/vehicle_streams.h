// The vehicles of a saved game: the ambulance and every pooled wheelchair and gurney, their
// placements, seats, model state and script objects. Their users come back with their own wrapper
// blocks, which seat them again.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "kivo/actor/vehicle_record.h"

namespace tesk::actor {

// The block (version 1): fails without an ambulance, at the first write that fails.
RTSuccess StreamVehiclesOut(RTInstance self, RTInstance stream);
// The pool emptied, then the block read: the ambulance's entry into the ambulance, a new vehicle per
// pool entry. A block that fails leaves no vehicle it made in the pool.
RTSuccess StreamVehiclesIn(RTInstance self, RTInstance stream);
// The block read and checked as StreamVehiclesIn reads it, refused as it refuses it, changing
// nothing: no vehicle is made, placed or given an object. A script object is checked against the
// places of a checked snapshot (VNStreamCheck).
RTSuccess StreamVehiclesCheck(RTInstance self, RTInstance stream);

// One vehicle's entry (version 2).
RTSuccess StreamVehicleOut(RTInstance self, const VehicleRecord* vehicle, RTInstance stream);

}  // namespace tesk::actor
