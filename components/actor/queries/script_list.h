// A new script list of script objects, made and grown through the scripting component, that the
// result cell of a script method holds from the start: the VM takes it over after the call.
#pragma once

#include "script_cells.h"

namespace tesk::actor {

class ScriptObjectList {
 public:
  // A new empty list in the result cell; made() is false when the list could not be made.
  ScriptObjectList(RTInstance script, Cell* result);
  bool made() const { return result_ && result_->value.pointer; }
  // The object appended (the list in the result cell may be a new copy after it).
  bool Append(void* object);

 private:
  RTInstance script_;
  Cell* result_;
};

}  // namespace tesk::actor
