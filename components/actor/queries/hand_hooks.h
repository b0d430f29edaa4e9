// The hand attach nodes taken off their hand bones and put back: unhooked, a hand node stays where
// it was last placed; hooked again, it follows its bone at the offset it kept.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

// 0 when the skin lacks "Bip01 L Hand" or "Bip01 R Hand".
RTSuccess UnhookAttachments(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result,
                            VM vm);
RTSuccess HookAttachments(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);

}  // namespace tesk::actor
