// What the game's methods share: the core table, the core clock, reports and the calls that raise
// script events and read script attributes through the scripting component.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "game_record.h"
#include "kivo/support/module_core.h"
#include "varno/call_cells.h"
#include "varno/scripting_calls.h"

namespace tesk::game {

inline CoreTable& Core() { return *kivo::ModuleCore(); }
uint32_t Now();
// Gives up the reference a field holds and clears the field.
void Release(RTInstance& held);
// The field holds `instance` (null: nothing) with a reference of its own, giving up the one it had.
void Hold(RTInstance& field, RTInstance instance);
// Reports the text at the progress level of the error log.
void Report(std::u16string_view text);

// The wrapper's 0-based place in the actor list, -1 when it is not listed.
int32_t ActorIndexOf(const GamePrivateData& game, const RTTeskActorWrapper* wrapper);
// The actor list's wrapper at that place, or null.
RTTeskActorWrapper* ActorAt(const GamePrivateData& game, uint32_t index);

// Raises the named event with its arguments on the game's script object with the VM of the latest
// call (varno::scripting::RaiseEvent); nothing without either.
void RaiseGameEvent(GamePrivateData& game, const char16_t* event,
                    std::initializer_list<varno::scripting::EventArgument> arguments = {});
// The attribute of a script object (or element `element` of the list it holds) through the
// scripting component, type-checked (see varno::scripting::SymbolReadAttribute); a string value is
// the caller's to free (ArrayFree).
bool ReadAttribute(GamePrivateData& game, ScriptObject object, const char16_t* name, uint32_t type,
                   varno::RTVarnoConstantValue* value, uint32_t element = varno::scripting::kWholeAttribute);
// A number attribute (or element `element` of the list it holds; kWholeAttribute for the whole
// attribute), a real truncated toward zero, a bool as 0 or 1; false when it is none of them.
bool ReadWholeNumber(GamePrivateData& game, ScriptObject object, const char16_t* name, uint32_t element,
                     int32_t* number);
// The same number, or 0 when the attribute or element is missing or of another type.
int32_t NumberOrZero(GamePrivateData& game, ScriptObject object, const char16_t* name,
                     uint32_t element = varno::scripting::kWholeAttribute);
// A real attribute, or 0 when the attribute is missing or of another type.
float RealOrZero(GamePrivateData& game, ScriptObject object, const char16_t* name);
// Stores a real into a real attribute; false when the attribute is no real.
bool WriteReal(GamePrivateData& game, ScriptObject object, const char16_t* name, float real);
// Stores a number into a number attribute; false when the attribute is no number.
bool WriteNumber(GamePrivateData& game, ScriptObject object, const char16_t* name, int32_t number);
// The object an object attribute (or element `element` of the list it holds) refers to; null when
// there is none.
ScriptObject ReadObject(GamePrivateData& game, ScriptObject object, const char16_t* name,
                        uint32_t element = varno::scripting::kWholeAttribute);
// Whether the object has the attribute at all; `held` receives the object it refers to, null when
// it holds none (a value of another kind).
bool LookUpObject(GamePrivateData& game, ScriptObject object, const char16_t* name, ScriptObject* held);
// Stores a flag in its attribute's own type: a bool, or a number as 0 or 1; false when the
// attribute is neither.
bool WriteFlag(GamePrivateData& game, ScriptObject object, const char16_t* name, bool flag);
// The object attribute refers to `value` from now on; false when it is no attribute of that class.
bool WriteObject(GamePrivateData& game, ScriptObject object, const char16_t* name, ScriptObject value);
// A string attribute (or element `element` of the list it holds); empty when there is none.
std::u16string ReadText(GamePrivateData& game, ScriptObject object, const char16_t* name,
                        uint32_t element = varno::scripting::kWholeAttribute);
// The player's name as the player gave it ("playerName"), or the script object's "name" when the
// player has none.
std::u16string PlayerName(GamePrivateData& game);
// One argument of a script method run from native code: a number, a real, a text, a script list or
// a script object.
using MethodArgument = std::variant<int32_t, float, const char16_t*, varno::scripting::List, ScriptObject>;
// Runs the object's script method to its return: the arguments pushed in order (the one pushed last
// binds to the first parameter), the method run with trap-on-return 1, then one ArgPopStack.
// Nothing without a component or an object.
void RunMethod(GamePrivateData& game, ScriptObject object, const char16_t* method,
               std::initializer_list<MethodArgument> arguments = {});
// Runs the object's script method with `argument` as its one argument, to its return, leaving the
// argument stack empty; nothing without either.
void RunMethodWithObject(GamePrivateData& game, ScriptObject object, const char16_t* method, ScriptObject argument);
// The list a list attribute holds: the script's own, without a reference, so read it again after
// the script has run; null when there is none.
varno::scripting::List ReadList(GamePrivateData& game, ScriptObject object, const char16_t* name);
// The number of elements of a script list (0 for none).
uint32_t ListCount(GamePrivateData& game, varno::scripting::List list);
// The number of elements of the object's list attribute (0 for none).
uint32_t ListLength(GamePrivateData& game, ScriptObject object, const char16_t* name);
// A string attribute of the object at element `element` of a list attribute; empty when any of it
// is missing.
std::u16string ElementText(GamePrivateData& game, ScriptObject object, const char16_t* list, uint32_t element,
                           const char16_t* name);

}  // namespace tesk::game
