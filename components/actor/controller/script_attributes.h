// The actor component's way to read its characters' script attributes: the scripting component's
// type-checked accessor with the controller's VM.
#pragma once

#include <optional>
#include <string>

#include "actor_state.h"
#include "varno/call_cells.h"

namespace tesk::actor {

// The whole attribute of the object, of that type (varno::kTypeNumber, kTypeBool, kTypeString,
// kFirstClassType for an object); false, with the value zeroed, when the controller has no VM or
// the object no such attribute of that type. A string is the caller's to free (ArrayFree).
bool ReadAttribute(const ActorControllerData& actor, void* object, const char16_t* name, uint32_t type,
                   varno::RTVarnoConstantValue* value);
// Whether the object has the attribute, of whatever type.
bool HasAttribute(const ActorControllerData& actor, void* object, const char16_t* name);
// A number attribute, or none.
std::optional<int32_t> ReadNumber(const ActorControllerData& actor, void* object, const char16_t* name);
// A bool attribute as 0 or 1, or none.
std::optional<uint32_t> ReadFlag(const ActorControllerData& actor, void* object, const char16_t* name);
// A string attribute (empty for a string never set), or none.
std::optional<std::u16string> ReadText(const ActorControllerData& actor, void* object, const char16_t* name);

}  // namespace tesk::actor
