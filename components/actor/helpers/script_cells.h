// The argument cells of a script call, read by position through the scripting component's checked
// reader: a missing cell reads as none, a cell of another type is refused with a message that names
// the method and the argument. A vector result goes into the block the result cell points to.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "varno/script_arguments.h"

namespace tesk::actor {

using Cell = varno::RTVarnoCallArg;
using ScriptObject = varno::RTVarnoSymbol*;
using VM = varno::RTVarnoVM*;
using varno::ScriptArguments;
using varno::WriteVectorResult;

// The reader of one call of the actor's script method `method` (its __func__).
inline ScriptArguments Arguments(const char* method, uint32_t count, const Cell* cells) {
  return ScriptArguments(kivo::actor::kClassName, method, count, cells);
}

}  // namespace tesk::actor
