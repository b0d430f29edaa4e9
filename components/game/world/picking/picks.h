// What lies under the cursor ray: the nearest character, the nearest highlightable prop, and
// whether the floor point is unusable. The hover picks and the click handler share them.
#pragma once

#include <optional>

#include "cursor_ray.h"
#include "kivo/support/instance_ref.h"

namespace tesk::game {

// The nearest character along the ray: the box of each actor record's body node (the second of
// its four) in actor-list order, nearer than 100000000.0, the earlier of equals. A body node
// without a model is skipped: a character is picked by its model alone.
RTTeskActorWrapper* NearestActor(const GamePrivateData& game, const CursorRay& ray);
// The nearest of the highlightable props nearer than 1000000.0, the earlier of equals; a prop in a
// room flagged 0x80 is skipped, and so is one in no room, which the scene does not draw (the
// hospital's shower stalls, kept for the script). Held with a reference for the caller.
kivo::InstanceRef NearestProp(const GamePrivateData& game, const CursorRay& ray);
// Whether a node of the room's node list whose state word has bit 0x1 set and bit 0x8 clear lies on
// the ray (nearer than 1000000.0): its model's box, or without a model its obstacle box, in the
// three dimensions the picture shows, so that a ray passing over an obstacle misses it.
bool ObstacleOnRay(RTInstance floorRoom, const CursorRay& ray);
// 1 when the floor point is unusable: the ray meets no floor, no room holds the point, the room is
// flagged 0x80, or an obstacle of the room lies on the ray.
uint32_t FloorBlocked(const GamePrivateData& game, const CursorRay& ray);

// A character farther than this from the player takes no press: no selection, no menu.
inline constexpr float kMenuReach = 4.0f;
// How far the character's body stands from the player's body (the bodies the picks test and the
// player sees; a driver's body stays at its vehicle's handles); out of reach when either has no place.
float DistanceToPlayer(const GamePrivateData& game, const RTTeskActorWrapper& actor);

// The script object the node is bound to (through its object link), which may be none; nothing
// for a node that cannot say.
std::optional<ScriptObject> BoundObject(RTInstance node);

// The picks of the pointer's hover: the character under the pixel, or null; the highlightable
// prop under it (held for the caller), or none. Nothing without a cursor ray.
RTTeskActorWrapper* PickActorAtCursor(const GamePrivateData& game, uint32_t x, uint32_t y);
kivo::InstanceRef PickPropAtCursor(const GamePrivateData& game, uint32_t x, uint32_t y);

}  // namespace tesk::game
