// The core's table from instance UUID to instance record. It grows with the instances, so that each
// operation costs the same however many there are (a fixed number of buckets chosen by the UUID's
// first word made them chain up). A UUID may stand for more than one record (no duplicate check);
// a lookup finds the one entered last.
#pragma once

#include "kivo/types.h"

namespace kivo::core {

bool CreateUuidTable();
void DestroyUuidTable();

RTSuccess UuidTableInsert(const RTUUID& uuid, RTInstance instance);
RTSuccess UuidTableLookup(const RTUUID& uuid, RTInstance* out);
// Unlinks the entry of this UUID that holds this instance.
RTSuccess UuidTableRemoveValue(const RTUUID& uuid, RTInstance instance);

bool IsNilUuid(const RTUUID& uuid);

}  // namespace kivo::core
