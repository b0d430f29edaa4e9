// One character's block of a saved game (the layout is documented in wrapper_block_in.cpp), and the
// binding of the references between characters once every block is read. Characters refer to
// each other by SaveIndex, their place in the game's actor list, which the game sets on every
// wrapper before writing and after reading each.
#pragma once

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

inline constexpr uint32_t kWrapperBlockVersion = 0x10005;
inline constexpr uint32_t kOldestWrapperBlock = 0x500;
inline constexpr uint32_t kVehicleReferenceVersion = 0x600;

// The versions from which the reader reads the items that came after 0x500.
inline constexpr uint32_t kMotionsFrom = 0x600;
inline constexpr uint32_t kTargetFrom = 0x700;
inline constexpr uint32_t kHeadRenderFrom = 0x705;
inline constexpr uint32_t kIconsFrom = 0x800;
inline constexpr uint32_t kNodeFlagsFrom = 0x900;
inline constexpr uint32_t kHandsFrom = 0x10000;
inline constexpr uint32_t kIdlesFrom = 0x10001;
inline constexpr uint32_t kRateFrom = 0x10003;
// The appearance and the byte that says whether it follows (0x10002 and 0x10003 blocks hold none).
inline constexpr uint32_t kAppearanceFrom = 0x10004;
inline constexpr uint32_t kMoveProgressFrom = 0x10005;

// The block as a writer of `version` (0x500 to the newest) writes it: the items that version's
// reader reads. `script` is the RTVarno component that numbers the script objects of the snapshot.
RTSuccess WriteWrapperBlock(RTInstance self, RTInstance script, const RTTeskActorWrapper& wrapper, RTInstance stream,
                            uint32_t version);

// RTTeskActor::ActorWrapperStreamOut: the newest block.
RTSuccess ActorWrapperStreamOut(RTInstance self, RTTeskActorWrapper* wrapper, RTInstance stream);
// RTTeskActor::ActorWrapperStreamIn: a wrapper the factory made, filled from its block, put in its
// room and on its vehicle, attached to its script object and registered with the game. A block that
// fails is reported and leaves the wrapper unattached, unregistered and on foot, for the caller to
// destroy.
RTSuccess ActorWrapperStreamIn(RTInstance self, RTTeskActorWrapper* wrapper, RTInstance stream, void* vm);
// A character checked: the skin or assembled body found as ActorWrapperFactory finds it, and the
// block read and checked as ActorWrapperStreamIn reads it, refused as it refuses it (each motion
// and instance named must exist), into a scratch wrapper that is freed again: no wrapper, node,
// room, vehicle, script object or game changes. Its script object is checked against the places of
// a checked snapshot (VNStreamCheck).
RTSuccess ActorWrapperStreamCheck(RTInstance self, const char16_t* skinName, RTInstance body, RTInstance stream);
// RTTeskActor::ActorWrapperStreamInBind: the target and the carried character found by their
// indices in the game's actor list. Always 1 for a wrapper.
RTSuccess ActorWrapperStreamInBind(RTInstance self, RTTeskActorWrapper* wrapper);

}  // namespace tesk::actor
