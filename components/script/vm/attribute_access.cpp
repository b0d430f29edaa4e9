/*
 * Native callers read and write script object attributes here: Target resolves a name to the
 * attribute's value record or, for a list attribute, to one element, and hands back an attribute
 * that holds a script object through its holder instead. Reads copy the value out, with strings
 * duplicated into a new block. Writes copy a scalar in, copy a vector into the existing block, or
 * rebind an object attribute through BindObject.
 */
#include "vm/attribute_access.h"

#include "compiler/core_records.h"
#include "compiler/type_codes.h"
#include "compiler/type_records.h"
#include "compiler/type_table.h"
#include "kivo/support/wide_string.h"
#include "vm/counted_string.h"
#include "vm/list_value.h"
#include "vm/name_cache.h"
#include "vm/symbol.h"
#include "vm/symbol_lookup.h"
#include "vm/vm.h"
#include "vm/tagged_value.h"

namespace varno {

namespace {

// These are the scalar types copied by value word or string; lists, vectors and objects take their
// own branches.
bool Accessible(uint32_t type) {
  return type == kTypeNumber || type == kTypeReal || type == kTypeBool || type == kTypeString;
}

// The value record the access reads or writes: the attribute's own value or its list element, or
// null. `objectHolder` receives the attribute when it is a script object.
RTVarnoConstantValue* Target(RTVarnoVM* vm, RTVarnoSymbol* object, const char16_t* name, uint32_t element,
                             RTVarnoSymbol** objectHolder) {
  RTVarnoSymbol* attribute = nullptr;
  // A null name or a failed lookup gives null, which every caller turns into failure.
  if (!name || !SymbolRetrieveAttributeByName(vm, object, name, &attribute) || !attribute) return nullptr;
  if (SymbolIsObject(attribute)) {
    // The object is reported only for the whole attribute; asking for an element of an object
    // attribute gives null with no holder.
    if (objectHolder && element == kWholeAttribute) *objectHolder = attribute;
    return nullptr;
  }
  if (element == kWholeAttribute) return &attribute->value;
  RTVarnoConstantValue* value = nullptr;
  // Element access needs a list attribute, and an element that ListRetrieveElementN cannot find
  // gives null.
  if (attribute->typeIndex != kTypeList || !ListRetrieveElementN(ValueList(attribute->value), element, &value))
    return nullptr;
  return value;
}

// An attribute of a class type refers to `held` from now on; the object must be of that class or
// one derived from it.
RTSuccess BindObject(RTVarnoVM* vm, RTVarnoSymbol* object, const char16_t* name, uint32_t element,
                     RTVarnoSymbol* held) {
  if (element != kWholeAttribute || !held || !SymbolIsObject(held)) return kRTFailure;
  AttributeEntry* entry = SymbolFindAttributeEntry(vm, object, name);
  // The declared type must be a script class that TypeTableCanBe accepts for the held object's
  // type; otherwise the entry keeps what it referred to.
  if (!entry || !entry->type || !(entry->type->flags & kTypeScriptClass) ||
      !TypeTableCanBe(vm->types, entry->type, held->type))
    return kRTFailure;
  entry->symbol = held;
  entry->bound = 1;
  held->stored = 1;
  NoteRebinding();
  return kRTSuccess;
}

}  // namespace

RTSuccess SymbolReadAttribute(RTVarnoVM* vm, RTVarnoSymbol* object, const char16_t* name, uint32_t element,
                              uint32_t type, RTVarnoConstantValue* out) {
  if (!out) return kRTFailure;
  *out = RTVarnoConstantValue{};
  RTVarnoSymbol* held = nullptr;
  const RTVarnoConstantValue* value = Target(vm, object, name, element, &held);
  // An object attribute answers only a request for kFirstClassType, and the out type is then the
  // object's own type index.
  if (held) {
    if (type != kFirstClassType) return kRTFailure;
    out->type = held->typeIndex;
    out->value.pointer = held;
    return kRTSuccess;
  }
  // A list element that holds a script object.
  if (value && type == kFirstClassType && value->type >= kFirstClassType && value->value.pointer) {
    out->type = value->type;
    out->value.pointer = value->value.pointer;
    return kRTSuccess;
  }
  // Otherwise the stored type must equal the wanted type exactly, so a real is never read as a
  // number.
  if (!value || value->type != type) return kRTFailure;
  if (type == kTypeList) {
    // A list is read only whole; an element that is itself a list is refused.
    if (element != kWholeAttribute) return kRTFailure;
    out->type = type;
    out->value.pointer = value->value.pointer;
    return kRTSuccess;
  }
  if (!Accessible(type)) return kRTFailure;
  out->type = type;
  if (type != kTypeString) {
    out->value = value->value;
    return kRTSuccess;
  }
  // A string never set stays null and succeeds; a failed copy zeroes out so the caller has nothing
  // to free.
  if (value->value.text && !kivo::WideStrDup(value->value.text, &out->value.text)) {
    *out = RTVarnoConstantValue{};
    return kRTFailure;
  }
  return kRTSuccess;
}

RTSuccess SymbolWriteAttribute(RTVarnoVM* vm, RTVarnoSymbol* object, const char16_t* name, uint32_t element,
                               const RTVarnoConstantValue* value) {
  // Objects go straight to BindObject, because Target gives no value record for an object
  // attribute.
  if (value && value->type >= kFirstClassType)
    return BindObject(vm, object, name, element, static_cast<RTVarnoSymbol*>(value->value.pointer));
  RTVarnoConstantValue* target = Target(vm, object, name, element, nullptr);
  if (!value || !target || target->type != value->type) return kRTFailure;
  if (value->type == kTypeVector3) {
    // Copied into the value's own vector block: the VM keeps its blocks.
    if (!value->value.vector || !target->value.vector) return kRTFailure;
    *target->value.vector = *value->value.vector;
    return kRTSuccess;
  }
  if (!Accessible(value->type)) return kRTFailure;
  if (value->type != kTypeString) {
    // Number, real and bool all copy through the value word.
    target->value.word = value->value.word;
    return kRTSuccess;
  }
  // The copy is made before the old string is released, so a failed copy leaves the attribute
  // unchanged.
  char16_t* text = value->value.text ? StringCopy(value->value.text) : nullptr;
  if (value->value.text && !text) return kRTFailure;
  StringRelease(target->value.text);
  target->value.text = text;
  return kRTSuccess;
}

}  // namespace varno
