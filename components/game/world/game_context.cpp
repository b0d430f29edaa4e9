/*
 * Wraps the core table for time, references and error reports, looks up actors by list position,
 * and reads and writes script object attributes and runs script methods through the scripting
 * component. Every script helper checks first for a scripting component on the record and a
 * non-null object, then works with game.vm, the VM of the latest script call. Readers signal
 * failure through false, 0, null or an empty string rather than a report. ReadText copies script
 * strings into std::u16string and frees the script's array, so its callers own nothing.
 */
#include "game_context.h"

#include <string>
#include <type_traits>

#include "kivo/support/list.h"
#include "kivo/support/numeric.h"
#include "kivo/support/raise.h"
#include "varno/scripting_calls.h"

namespace tesk::game {

namespace scripting = varno::scripting;

// The core's tick count; it stays 0 if GetTime does not write.
uint32_t Now() {
  uint32_t now = 0;
  Core().GetTime(nullptr, &now);
  return now;
}

// A null field is allowed, and on return the field is always null.
void Release(RTInstance& held) {
  if (held) Core().ReleaseInstance(nullptr, held);
  held = nullptr;
}

void Hold(RTInstance& field, RTInstance instance) {
  // Returning early on the same instance matters: releasing first could drop its last reference
  // before it is taken again, and the new reference is likewise taken before the old one is given
  // up.
  if (instance == field) return;
  if (instance) Core().ResolveHandle(nullptr, instance);
  Release(field);
  field = instance;
}

void Report(std::u16string_view text) {
  // Copied into an owned string because a string_view need not end in a terminator, and RaiseError
  // takes a C string.
  const std::u16string line(text);
  Core().RaiseError(nullptr, line.c_str(), kivo::kLevelError);
}

int32_t ActorIndexOf(const GamePrivateData& game, const RTTeskActorWrapper* wrapper) {
  kivo::ListLink* link = nullptr;
  uint32_t position = 0;
  // A null wrapper, or one that ListFind does not find, gives -1.
  return wrapper && kivo::ListFind(game.lists.actorList, wrapper, &link, &position) ? static_cast<int32_t>(position)
                                                                                     : -1;
}

RTTeskActorWrapper* ActorAt(const GamePrivateData& game, uint32_t index) {
  void* data = nullptr;
  return kivo::ListDataAt(game.lists.actorList, index, &data) ? static_cast<RTTeskActorWrapper*>(data) : nullptr;
}

void RaiseGameEvent(GamePrivateData& game, const char16_t* event,
                    std::initializer_list<scripting::EventArgument> arguments) {
  scripting::RaiseEvent(game.varno, game.vm, game.gameObject, event, arguments);
}

bool ReadAttribute(GamePrivateData& game, ScriptObject object, const char16_t* name, uint32_t type,
                   varno::RTVarnoConstantValue* value, uint32_t element) {
  // Without a component or an object this returns false before calling the scripting component.
  return game.varno && object && scripting::SymbolReadAttribute(game.varno, game.vm, object, name, element, type, value);
}

bool ReadWholeNumber(GamePrivateData& game, ScriptObject object, const char16_t* name, uint32_t element,
                     int32_t* number) {
  // The types are tried in order, number then real then bool, and the first read the attribute
  // accepts decides the result.
  varno::RTVarnoConstantValue value{};
  if (ReadAttribute(game, object, name, varno::kTypeNumber, &value, element)) {
    *number = value.value.number;
    return true;
  }
  if (ReadAttribute(game, object, name, varno::kTypeReal, &value, element)) {
    *number = kivo::FloatToInt<int32_t>(value.value.real);
    return true;
  }
  if (!ReadAttribute(game, object, name, varno::kTypeBool, &value, element)) return false;
  *number = value.value.number != 0 ? 1 : 0;
  return true;
}

int32_t NumberOrZero(GamePrivateData& game, ScriptObject object, const char16_t* name, uint32_t element) {
  int32_t number = 0;
  // A stored 0 and a missing attribute both give 0 here; use ReadWholeNumber to tell them apart.
  return ReadWholeNumber(game, object, name, element, &number) ? number : 0;
}

float RealOrZero(GamePrivateData& game, ScriptObject object, const char16_t* name) {
  varno::RTVarnoConstantValue value{};
  return ReadAttribute(game, object, name, varno::kTypeReal, &value) ? value.value.real : 0.0f;
}

bool WriteReal(GamePrivateData& game, ScriptObject object, const char16_t* name, float real) {
  varno::RTVarnoConstantValue value{};
  value.type = varno::kTypeReal;
  value.value.real = real;
  // The write always covers the whole attribute; there is no form for a list element.
  return game.varno && object &&
         scripting::SymbolWriteAttribute(game.varno, game.vm, object, name, scripting::kWholeAttribute, &value);
}

bool WriteNumber(GamePrivateData& game, ScriptObject object, const char16_t* name, int32_t number) {
  varno::RTVarnoConstantValue value{};
  value.type = varno::kTypeNumber;
  value.value.number = number;
  return game.varno && object &&
         scripting::SymbolWriteAttribute(game.varno, game.vm, object, name, scripting::kWholeAttribute, &value);
}

ScriptObject ReadObject(GamePrivateData& game, ScriptObject object, const char16_t* name, uint32_t element) {
  varno::RTVarnoConstantValue value{};
  return ReadAttribute(game, object, name, varno::kFirstClassType, &value, element)
             ? static_cast<ScriptObject>(value.value.pointer)
             : nullptr;
}

bool LookUpObject(GamePrivateData& game, ScriptObject object, const char16_t* name, ScriptObject* held) {
  *held = nullptr;
  ScriptObject attribute = nullptr;
  // The retrieved attribute only proves that it exists; its value comes from ReadObject, which
  // gives null for a value that is no object.
  if (!game.varno || !object ||
      !scripting::SymbolRetrieveAttributeByName(game.varno, game.vm, object, name, &attribute))
    return false;
  *held = ReadObject(game, object, name);
  return true;
}

bool WriteFlag(GamePrivateData& game, ScriptObject object, const char16_t* name, bool flag) {
  if (!game.varno || !object) return false;
  // Bool is tried before number, and the first write the attribute accepts wins.
  for (uint32_t type : {varno::kTypeBool, varno::kTypeNumber}) {
    varno::RTVarnoConstantValue value{};
    value.type = type;
    value.value.number = flag ? 1 : 0;
    if (scripting::SymbolWriteAttribute(game.varno, game.vm, object, name, scripting::kWholeAttribute, &value))
      return true;
  }
  return false;
}

bool WriteObject(GamePrivateData& game, ScriptObject object, const char16_t* name, ScriptObject value) {
  varno::RTVarnoConstantValue cell{};
  cell.type = varno::kFirstClassType;
  cell.value.pointer = value;
  // A null value is refused, so this cannot clear an object attribute.
  return game.varno && object && value &&
         scripting::SymbolWriteAttribute(game.varno, game.vm, object, name, scripting::kWholeAttribute, &cell);
}

std::u16string ReadText(GamePrivateData& game, ScriptObject object, const char16_t* name, uint32_t element) {
  varno::RTVarnoConstantValue value{};
  if (!ReadAttribute(game, object, name, varno::kTypeString, &value, element) || !value.value.text) return {};
  // The text is copied before the script's array is freed; a null text returns empty without any
  // free.
  std::u16string text(value.value.text);
  Core().ArrayFree(nullptr, value.value.text);
  return text;
}

std::u16string PlayerName(GamePrivateData& game) {
  std::u16string name = ReadText(game, game.playerObject, u"playerName");
  // An empty playerName falls back to "name", just as a missing one does.
  return name.empty() ? ReadText(game, game.playerObject, u"name") : name;
}

void RunMethod(GamePrivateData& game, ScriptObject object, const char16_t* method,
               std::initializer_list<MethodArgument> arguments) {
  if (!game.varno || !object) return;
  const RTInstance v = game.varno;
  for (const MethodArgument& argument : arguments) {
    std::visit(
        [&](auto value) {
          using T = decltype(value);
          if constexpr (std::is_same_v<T, int32_t>) scripting::ArgPushNumber(v, game.vm, value);
          else if constexpr (std::is_same_v<T, float>) scripting::ArgPushReal(v, game.vm, value);
          else if constexpr (std::is_same_v<T, const char16_t*>) scripting::ArgPushString(v, game.vm, value);
          else if constexpr (std::is_same_v<T, scripting::List>) scripting::ArgPushList(v, game.vm, value);
          else scripting::ArgPushObject(v, game.vm, value);
        },
        argument);
  }
  scripting::RunMethodByName(v, game.vm, object, method, 1);
  // Exactly one pop follows the run, whatever the argument count.
  scripting::ArgPopStack(v, game.vm);
}

void RunMethodWithObject(GamePrivateData& game, ScriptObject object, const char16_t* method, ScriptObject argument) {
  if (!game.varno || !object || !argument) return;
  // This pop comes before RunMethod pushes anything, so the call makes two pops in all.
  scripting::ArgPopStack(game.varno, game.vm);
  RunMethod(game, object, method, {argument});
}

scripting::List ReadList(GamePrivateData& game, ScriptObject object, const char16_t* name) {
  varno::RTVarnoConstantValue value{};
  return ReadAttribute(game, object, name, varno::kTypeList, &value) ? static_cast<scripting::List>(value.value.pointer)
                                                                      : nullptr;
}

uint32_t ListCount(GamePrivateData& game, scripting::List list) {
  uint32_t count = 0;
  // A failed count reads as 0, the same as an empty list.
  if (!game.varno || !list || !scripting::ListGetElementCount(game.varno, list, &count)) return 0;
  return count;
}

uint32_t ListLength(GamePrivateData& game, ScriptObject object, const char16_t* name) {
  return ListCount(game, ReadList(game, object, name));
}

std::u16string ElementText(GamePrivateData& game, ScriptObject object, const char16_t* list, uint32_t element,
                           const char16_t* name) {
  // A missing list element gives a null object, which ReadText turns into an empty string.
  return ReadText(game, ReadObject(game, object, list, element), name);
}

}  // namespace tesk::game
