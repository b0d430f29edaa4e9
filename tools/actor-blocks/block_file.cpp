/*
 * Writes the world's characters after the VM snapshot and the vehicle pool, and reads them back by
 * remaking each wrapper as a load does before streaming in its block. The bind runs only once
 * every character exists. On both sides, SaveIndex gives each wrapper its place in the actor list.
 * Report turns a world into text lines, naming vehicles and characters by index instead of by
 * pointer.
 */
#include "block_file.h"

#include <cstdio>

#include "kivo/actor/vehicle_record.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_values.h"

namespace actorblocks {

namespace {

namespace calls = kivo::actor;
namespace scripting = varno::scripting;

// A bound on the count: n entries need at least 9n bytes left, so a count of 1000 asks for 9000
// bytes before any wrapper is made.
constexpr uint32_t kSmallestEntryBytes = 1 + 4 + 4;  // flag, empty text, version
// The longest name read, in UTF-16 units.
constexpr uint32_t kPathUnits = 1023;

bool WriteCharacter(const BlockWorld& world, RTTeskActorWrapper* w, RTInstance stream) {
  // The fields go in the order ReadCharacter reads them: the flag byte, the name, then the
  // controller's block.
  return kivo::StreamWriteByte(stream, w->AssembledBody) && kivo::StreamWriteWString(stream, w->SkinName) &&
         calls::ActorWrapperStreamOut(world.controller(), w, stream);
}

// One character as the game loads it; the wrapper made, or null.
RTTeskActorWrapper* ReadCharacter(BlockWorld& world, RTInstance stream) {
  uint32_t assembled = 0;
  char16_t* name = nullptr;
  if (!kivo::StreamReadByte(stream, &assembled) || !kivo::StreamReadWStringBounded(stream, kPathUnits, &name))
    return nullptr;
  RTTeskActorWrapper* w = MakeWrapper(world, assembled, name);
  // The name is freed through the core right after the factory, whether or not a wrapper was made.
  world.core().ArrayFree(nullptr, name);
  if (!w) return nullptr;
  if (calls::ActorWrapperStreamIn(world.controller(), w, stream, world.vm())) return w;
  // A wrapper whose block fails is destroyed, so no half-read character stays in the world.
  world.Discard(w);
  return nullptr;
}

int32_t VehicleIndex(const BlockWorld& world, VehicleRecord* vehicle) {
  uint32_t index = 0;
  // -1 when there is no vehicle or the controller has no index for it.
  return vehicle && calls::GetVehicleIndex(world.controller(), vehicle, &index) ? static_cast<int32_t>(index) : -1;
}

// The character that the carrier carries; -1 for none.
int32_t CarriedBy(const BlockWorld& world, const RTTeskActorWrapper& carrier) {
  // The carried character is found as the first other listed actor holding the same Vehicle
  // pointer as a carrier.
  if (carrier.VehicleMode != calls::kCarrier || !carrier.Vehicle) return -1;
  for (const RTTeskActorWrapper* other : world.Actors())
    if (other != &carrier && other->Vehicle == carrier.Vehicle) return world.IndexOf(other);
  return -1;
}

std::string Line(const char* format, auto... values) {
  char line[160];
  // snprintf cuts a longer line to 159 characters.
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

RTTeskActorWrapper* MakeWrapper(BlockWorld& world, uint32_t assembled, const char16_t* name) {
  kivo::InstanceRef body;
  RTTeskActorWrapper* w = nullptr;
  // An assembled body must be found by its instance path and is passed with no skin name;
  // otherwise the name is the skin and no body is given. An assembled flag with a null name
  // answers null.
  if ((assembled && !(name && world.core().GetInstanceByName(nullptr, name, body.out(), 0))) ||
      !calls::ActorWrapperFactory(world.controller(), &w, assembled ? nullptr : name, body.get(), nullptr))
    return nullptr;
  w->AssembledBody = assembled;
  return w;
}

bool WriteBlocks(BlockWorld& world, RTInstance stream) {
  const std::vector<RTTeskActorWrapper*> actors = world.Actors();
  // Every SaveIndex is set before anything is written.
  for (size_t i = 0; i < actors.size(); ++i) actors[i]->SaveIndex = static_cast<int32_t>(i);
  if (!world.Snapshot(stream) ||
      !calls::StreamVehiclesOut(world.controller(), stream) ||
      !kivo::StreamWriteUInt(stream, static_cast<uint32_t>(actors.size())))
    return false;
  for (RTTeskActorWrapper* w : actors)
    if (!WriteCharacter(world, w, stream)) return false;
  return true;
}

bool ReadBlocks(BlockWorld& world, RTInstance stream) {
  uint32_t count = 0;
  // The order mirrors WriteBlocks: snapshot, vehicles, count. The count's byte check uses 64 bits,
  // so a huge count cannot wrap.
  if (!scripting::VNStreamIn(world.script(), stream, world.vm()) ||
      !calls::StreamVehiclesIn(world.controller(), stream) || !kivo::StreamReadUInt(stream, &count) ||
      !kivo::StreamHolds(stream, uint64_t{count} * kSmallestEntryBytes))
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    RTTeskActorWrapper* w = ReadCharacter(world, stream);
    if (!w) return false;
    // The index follows read order, which matches each character's place when written.
    w->SaveIndex = static_cast<int32_t>(i);
  }
  // Runs only after the last character is read, over every listed actor; its result is not
  // checked.
  for (RTTeskActorWrapper* w : world.Actors()) calls::ActorWrapperStreamInBind(world.controller(), w);
  return true;
}

std::vector<std::string> Report(const BlockWorld& world) {
  std::vector<std::string> lines;
  VehicleRecord* vehicle = nullptr;
  // The pool is walked from index 0 until GetPooledVehicle fails.
  for (uint32_t i = 0; calls::GetPooledVehicle(world.controller(), i, &vehicle); ++i)
    lines.push_back(Line("vehicle %u kind %d active %u users %u seats %d %d", i, vehicle->kind, vehicle->active,
                         vehicle->users, vehicle->positions[0].state, vehicle->positions[1].state));
  VehicleRecord* ambulance = nullptr;
  if (calls::GetAmbulanceRecord(world.controller(), &ambulance))
    lines.push_back(Line("ambulance active %u seats %d %d", ambulance->active, ambulance->positions[0].state,
                         ambulance->positions[1].state));
  const std::vector<RTTeskActorWrapper*> actors = world.Actors();
  for (size_t i = 0; i < actors.size(); ++i) {
    const RTTeskActorWrapper& w = *actors[i];
    // -1 stands for no vehicle, no ambulance seat, an unlisted target or no carried character.
    lines.push_back(Line("actor %zu mode %u vehicle %d ambulance-seat %d target %d carrying %d", i, w.VehicleMode,
                         VehicleIndex(world, w.Vehicle), w.Ambulance ? w.AmbulanceSeat : -1,
                         world.IndexOf(w.TargetActor), CarriedBy(world, w)));
  }
  return lines;
}

}  // namespace actorblocks
