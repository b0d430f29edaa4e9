#include "speaker_state.h"

#include "wrapper_lookup.h"

namespace tesk::actor {

RTSuccess SetFloor(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<int32_t> floor = ScriptArguments(count, arguments).Integer(0);
  if (!floor) return kRTFailure;
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) { w.Floor = static_cast<uint32_t>(*floor); });
}

RTSuccess SetStaffer(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell*, VM) {
  return OnWrapper(self, object, [](RTTeskActorWrapper& w) { w.Staffer = 1; });
}

}  // namespace tesk::actor
