/*
 * Script methods that store a floor number and a staffer flag on an actor's wrapper, and report
 * the floor of the room holding its root node.
 */
#include "speaker_state.h"

#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

RTSuccess SetFloor(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<int32_t> floor = Arguments(__func__, count, arguments).Integer(0);
  if (!floor) return kRTFailure;
  // The integer is cast to unsigned, so -1 is stored as 4294967295.
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { w.Floor = static_cast<uint32_t>(*floor); });
}

RTSuccess GetFloor(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    uint32_t floor = 0;
    kivo::InstanceRef room;
    if (w.RootNode && kivo::tesk_scene_node::GetNodeRoom(w.RootNode, room.out()) && room.get())
      kivo::room::GetFloor(room.get(), &floor);
    if (result) result->value.number = static_cast<int32_t>(floor);
  });
}

RTSuccess SetStaffer(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  // Only sets the flag; nothing here clears it.
  return OnWrapper(self, object, [](RTTeskActorWrapper& w) { w.Staffer = 1; });
}

}  // namespace tesk::actor
