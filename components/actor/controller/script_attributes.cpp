/*
 * Reads script attributes of a character's object through the scripting calls, given the
 * controller's script and VM; ReadAttribute does the typed read, and ReadNumber, ReadFlag and
 * ReadText each wrap it for one type, turning failure into an empty optional.
 */
#include "script_attributes.h"

#include "kivo/support/module_core.h"
#include "varno/scripting_calls.h"

namespace tesk::actor {

namespace scripting = varno::scripting;

bool ReadAttribute(const ActorControllerData& actor, void* object, const char16_t* name, uint32_t type,
                   varno::RTVarnoConstantValue* value) {
  *value = varno::RTVarnoConstantValue{};
  // Short-circuits before any scripting call when the script, VM or object is missing, leaving the
  // zeroed value.
  return actor.script && actor.vm && object &&
         scripting::SymbolReadAttribute(actor.script, static_cast<scripting::VM>(actor.vm),
                                        static_cast<scripting::Symbol>(object), name, scripting::kWholeAttribute, type,
                                        value);
}

bool HasAttribute(const ActorControllerData& actor, void* object, const char16_t* name) {
  scripting::Symbol attribute = nullptr;
  // A successful lookup still counts only when it yields a non-null attribute.
  return actor.script && actor.vm && object &&
         scripting::SymbolRetrieveAttributeByName(actor.script, static_cast<scripting::VM>(actor.vm),
                                                  static_cast<scripting::Symbol>(object), name, &attribute) &&
         attribute;
}

std::optional<int32_t> ReadNumber(const ActorControllerData& actor, void* object, const char16_t* name) {
  varno::RTVarnoConstantValue value{};
  if (!ReadAttribute(actor, object, name, varno::kTypeNumber, &value)) return std::nullopt;
  return value.value.number;
}

std::optional<uint32_t> ReadFlag(const ActorControllerData& actor, void* object, const char16_t* name) {
  varno::RTVarnoConstantValue value{};
  if (!ReadAttribute(actor, object, name, varno::kTypeBool, &value)) return std::nullopt;
  // Any nonzero word becomes 1, so 2 and 1 both read as 1.
  return value.value.word != 0 ? 1u : 0u;
}

std::optional<std::u16string> ReadText(const ActorControllerData& actor, void* object, const char16_t* name) {
  varno::RTVarnoConstantValue value{};
  if (!ReadAttribute(actor, object, name, varno::kTypeString, &value)) return std::nullopt;
  // The text is copied before its array is freed, so the returned string owns its own units.
  std::u16string text = value.value.text ? value.value.text : u"";
  kivo::ModuleCore()->ArrayFree(nullptr, value.value.text);
  return text;
}

}  // namespace tesk::actor
