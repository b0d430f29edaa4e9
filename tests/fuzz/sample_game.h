// The sample game for the targets that read into a running game, started once per process as the
// program starts it: the staged components with the sample's store, the game component given an
// offscreen window of 1024 x 768 and a game root of the process's own, the sample's game script
// compiled into a VM, its object made and its Switchboard context started. That context's first
// pass creates and starts the game; the run ends before the second, so the Switchboard context
// stays current, as it is when the load screen calls a load between two passes. The script's
// LoadHospital then loads the hospital and its doctor arrives as the player, and the world is
// saved into a slot of the game's root and loaded back: the game is in its world, and what the
// save file's writer and reader keep for the process is made. At exit the world and the game go
// before the VM, the VM before the core.
#pragma once

#include "kivo/types.h"

namespace tesk::fuzz {

// The game component of the started sample game; the first call starts it (and the core).
RTInstance SampleGame();

}  // namespace tesk::fuzz
