// The file of actor-blocks: the parts of a saved game that hold the characters and vehicles, in
// the game's order. All values little-endian:
//   the VM snapshot (the scripting component's VNStreamOut form)
//   the vehicles block (RTTeskActor::StreamVehiclesOut)
//   u32 n, then n characters in the order of the game's actor list, each
//     byte assembled body; text skin name, or the body's instance path for an assembled body
//     (u32 length in UTF-16 units, then the units and a terminator); the character's block
//     (RTTeskActor::ActorWrapperStreamOut)
#pragma once

#include <string>
#include <vector>

#include "block_world.h"

namespace actorblocks {

// The wrapper a saved game's load makes for a character before reading its block: by the skin's
// name or, for an assembled body, by the body's instance path, keeping the flag. Null when the
// factory refuses it.
RTTeskActorWrapper* MakeWrapper(BlockWorld& world, uint32_t assembled, const char16_t* name);
// Every wrapper's SaveIndex set to its place, then the parts written; false when a write fails.
bool WriteBlocks(BlockWorld& world, RTInstance stream);
// Read into the fresh world as a saved game loads: the snapshot, the vehicles, then per character
// a wrapper made by the factory, its block, its SaveIndex; then the bind of every character.
// False at the first part refused (a character whose block fails is destroyed).
bool ReadBlocks(BlockWorld& world, RTInstance stream);
// What the world holds: a line per pooled vehicle, one for the ambulance, one per character.
std::vector<std::string> Report(const BlockWorld& world);

}  // namespace actorblocks
