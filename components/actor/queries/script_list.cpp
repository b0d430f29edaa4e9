/*
 * ScriptObjectList types the result cell as a list and creates an empty scripting list in it;
 * Append hands that list to ListAppendObject and stores the grown list it returns.
 */
#include "script_list.h"

#include "varno/scripting_calls.h"

namespace tesk::actor {

namespace scripting = varno::scripting;

ScriptObjectList::ScriptObjectList(RTInstance script, Cell* result) : script_(script), result_(result) {
  // With no result cell nothing is written and made() stays false.
  if (!result_) return;
  result_->type = varno::kTypeList;
  result_->value.pointer = nullptr;
  scripting::List list = nullptr;
  // Without a script or when the factory fails, the pointer stays null and made() reports false.
  if (script_ && scripting::ListFactory(script_, &list)) result_->value.pointer = list;
}

bool ScriptObjectList::Append(void* object) {
  if (!made()) return false;
  scripting::List grown = nullptr;
  if (!scripting::ListAppendObject(script_, static_cast<scripting::List>(result_->value.pointer),
                                   static_cast<scripting::Symbol>(object), &grown) ||
      !grown)
    return false;
  // The list returned by the append may differ from the old one, so the cell is given it to keep
  // holding the current list.
  result_->value.pointer = grown;
  return true;
}

}  // namespace tesk::actor
