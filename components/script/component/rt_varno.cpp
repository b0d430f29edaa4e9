// RTVarno: the Varno scripting language as a component. Other components and hosts reach the
// compiler and the virtual machine only through this class's slot table (the offsets are in
// include/varno/scripting_calls.h); every method is a thin entry that forwards its arguments,
// without the instance handle, to the compiler or the VM.
//
// The component's state (the collector and its symbols, search paths, the parse-error stream, the
// methods' parent instance) lives in this library. The core unloads a library when the last
// instance of its class goes, so the destroy hook of the last RTVarno instance gives all of it back
// first.
#include "codegen/generate_code.h"
#include "codegen/methods_parent.h"
#include "classfile/class_file_writer.h"
#include "compiler/compile_driver.h"
#include "compiler/parse_errors.h"
#include "compiler/report.h"
#include "compiler/search_paths.h"
#include "compiler/type_table.h"
#include "kivo/support/component_kit.h"
#include "kivo/support/wide_string.h"
#include "varno/scripting_calls.h"
#include "vm/arguments.h"
#include "vm/attribute_access.h"
#include "vm/collector.h"
#include "vm/debugging.h"
#include "vm/diagnostics.h"
#include "vm/event.h"
#include "vm/interactive.h"
#include "vm/list_value.h"
#include "vm/profile.h"
#include "vm/snapshot.h"
#include "vm/snapshot_tables.h"
#include "vm/symbol_lookup.h"
#include "vm/vm.h"

namespace varno::component {

namespace {

using scripting::List;
using scripting::Symbol;
using scripting::Type;
using scripting::TypeTable;
using scripting::VM;

// Names that five entries upper-case before handing them on.
constexpr uint32_t kUpperUnits = 512;

// Holds a copy of a name, upper-cased unit by unit, in a fixed buffer inside the object. The
// pointer from get() points into that buffer, so it is good only while the UpperName lives. Each
// entry keeps its UpperName as a local for the whole forwarded call.
class UpperName {
 public:
  // Names of up to 511 units fit. A 511-unit name fills text_[0..510] and puts its terminator at
  // text_[511]. A 512-unit name reaches i = 511, where i + 1 = 512 fails the bound, and the object
  // stays invalid.
  explicit UpperName(const char16_t* name) {
    // A null name leaves valid_ false, so get() also returns null.
    if (!name) return;
    uint32_t i = 0;
    for (; name[i]; ++i) {
      // Returning here leaves a partial copy with no terminator, which is why get() tests valid_
      // and not the buffer.
      if (i + 1 >= kUpperUnits) return;  // longer names are not supported
      text_[i] = kivo::WideStrUpperChar(name[i]);
    }
    // This is reached only when the whole name fit, so the copy is terminated whenever valid_ is
    // set.
    text_[i] = 0;
    valid_ = true;
  }
  // Null means the name was null or too long. TriggerEvent, TriggerSessionEvent and
  // RunMethodByName refuse it. TypeRetrieveMethodByName, SymbolTableRetrieveSymbolByName and
  // SymbolRetrieveAttributeByName pass the null on to their lookups.
  const char16_t* get() const { return valid_ ? text_ : nullptr; }

 private:
  char16_t text_[kUpperUnits] = {};
  bool valid_ = false;
};

// Compiler, class files and the type table.

RTSuccess VarnoFindClass(RTInstance, const char16_t* className, char16_t* buffer, uint32_t bufferSize) {
  // Every entry below drops its RTInstance. The compiler and VM state it reaches is library-wide,
  // so all RTVarno instances share the same search paths, error stream, methods parent and
  // collector.
  return varno::VarnoFindClass(className, buffer, bufferSize);
}
RTSuccess VarnoParseBrellinAnsiFile(RTInstance, const char16_t* file, uint32_t* type, TypeTable* table,
                                    TypeTable into) {
  return varno::VarnoParseBrellinAnsiFile(file, type, table, into);
}
// The expression text is narrow (char), unlike the wide names the other entries take, and it is
// passed on without conversion.
RTSuccess VarnoRunInteractiveExpression(RTInstance, VM vm, const char* text) {
  return varno::VarnoRunInteractiveExpression(vm, text);
}
RTSuccess TypeTableRetrieveTypeIdxByName(RTInstance, TypeTable table, const char16_t* name, uint32_t* type) {
  return varno::TypeTableRetrieveTypeIdxByName(table, name, type);
}
RTSuccess TypeTableRetrieveTypeByIdx(RTInstance, TypeTable table, uint32_t index, Type* type) {
  return varno::TypeTableRetrieveTypeByIdx(table, index, type);
}
RTSuccess TypeTableRetrieveTypeByName(RTInstance, TypeTable table, const char16_t* name, Type* type) {
  return varno::TypeTableRetrieveTypeByName(table, name, type);
}
RTSuccess TypeTableFactory(RTInstance, TypeTable* table) { return varno::TypeTableFactory(table); }
// The table's objects go first (they refer to its types), and the VMs that use it lose it.
RTSuccess TypeTableDestructor(RTInstance, TypeTable table) {
  // A null table is refused here, before the collector is asked to drop anything.
  if (!table) return kRTFailure;
  // This must run before the destructor. The collector drops the table's objects while the types
  // they point at still exist, so reversing the two calls would leave those objects pointing at
  // freed types.
  CollectorForgetTypeTable(table);
  return varno::TypeTableDestructor(table);
}
RTSuccess TypeRetrieveAttributeByName(RTInstance, TypeTable table, Type type, const char16_t* name,
                                      RTVarnoAttribute** attribute) {
  return varno::TypeRetrieveAttributeByName(table, type, name, attribute);
}
RTSuccess TypeRetrieveMethodByName(RTInstance, Type type, const char16_t* name, RTVarnoMethod** method,
                                   uint32_t mode) {
  // The name is upper-cased before the mode check. A rejected mode returns before the copy is
  // used.
  const UpperName upper(name);
  // Values above kRetrieveWithAncestors are refused, so only 0 through kRetrieveWithAncestors
  // reach the cast below.
  if (mode > kRetrieveWithAncestors) return kRTFailure;
  // A name that was null, or 512 units or longer, reaches the lookup as null. This entry does not
  // refuse it itself.
  return varno::TypeRetrieveMethodByName(type, upper.get(), method, static_cast<RTVarnoMethodRetrieve>(mode));
}
RTSuccess TypeTableCanBe(RTInstance, TypeTable table, Type target, Type testing) {
  return varno::TypeTableCanBe(table, target, testing);
}
RTSuccess TypeTableGenerateCode(RTInstance, TypeTable table) { return varno::TypeTableGenerateCode(table); }
RTSuccess TypeTableRetrieveTypeByFilename(RTInstance, TypeTable table, const char16_t* file, Type* type) {
  return varno::TypeTableRetrieveTypeByFilename(table, file, type);
}
// It takes no table or VM, so the setting is not tied to either one.
RTSuccess VarnoEnableReplaceTypes(RTInstance, RTBool enable) { return varno::VarnoEnableReplaceTypes(enable); }
// Sets the one stream shared by every instance. The last instance's Destroy releases it, or only
// forgets it if the core is gone.
RTSuccess SetParseErrorStream(RTInstance, RTInstance stream) { return varno::SetParseErrorStream(stream); }
// Paths are kept by the library, not by the instance. ClearSearchPaths drops them when the last
// instance is destroyed.
RTSuccess AddSearchPath(RTInstance, const char16_t* path) { return varno::AddSearchPath(path); }
RTSuccess StreamOutClass(RTInstance, const char16_t* file, TypeTable table, Type type) {
  return varno::StreamOutClass(file, table, type);
}

// The VM.

RTSuccess VarnoVMFactory(RTInstance, VM* vm) { return varno::VarnoVMFactory(vm); }
// Forwarded as is. No collector or table clean-up is done here, unlike in TypeTableDestructor.
RTSuccess VarnoVMDestructor(RTInstance, VM vm) { return varno::VarnoVMDestructor(vm); }
RTSuccess VarnoVMSetTypeTable(RTInstance, VM vm, TypeTable table) { return varno::VarnoVMSetTypeTable(vm, table); }
// Forwards to ConstructScriptObject. The type is given as a uint32_t, the same kind of value
// TypeTableRetrieveTypeIdxByName returns, not as a Type.
RTSuccess VarnoVMConstructObject(RTInstance, VM vm, uint32_t type, Symbol* object) {
  return varno::ConstructScriptObject(vm, type, object);
}
RTSuccess VarnoVMGetCurrentFileLineInfo(RTInstance, VM vm, char16_t* buffer, uint32_t maxChars, int32_t* line) {
  return varno::VarnoVMGetCurrentFileLineInfo(vm, buffer, maxChars, line);
}
RTSuccess VarnoVMSetNewContext(RTInstance, VM vm, Symbol object, const char16_t* entry, RTBool trap) {
  return varno::VarnoVMSetNewContext(vm, object, entry, trap);
}
RTSuccess VarnoVMExecuteStream(RTInstance, VM vm, RTInstance stream) {
  return varno::VarnoVMExecuteStream(vm, stream);
}
RTSuccess VarnoVMRun(RTInstance, VM vm) { return varno::VarnoVMRun(vm); }
RTSuccess VarnoVMBreak(RTInstance, VM vm) { return varno::VarnoVMBreak(vm); }
// Breakpoints are keyed by file name and line, and each is added to one VM. VarnoVMRemoveBreak
// takes the same pair.
RTSuccess VarnoVMAddBreak(RTInstance, VM vm, const char16_t* file, uint32_t line) {
  return varno::VarnoVMAddBreak(vm, file, line);
}
RTSuccess VarnoVMRemoveBreak(RTInstance, VM vm, const char16_t* file, uint32_t line) {
  return varno::VarnoVMRemoveBreak(vm, file, line);
}
RTSuccess VarnoVMStepInto(RTInstance, VM vm) { return varno::VarnoVMStepInto(vm); }
RTSuccess VarnoVMStepOver(RTInstance, VM vm) { return varno::VarnoVMStepOver(vm); }
// The state comes back as a single byte through the out pointer.
RTSuccess VarnoVMGetState(RTInstance, VM vm, uint8_t* state) { return varno::VarnoVMGetState(vm, state); }
RTSuccess VarnoVMSetHostCallback(RTInstance, VM vm, RPVarnoVMHostCallback callback, RTInstance host) {
  return varno::VarnoVMSetHostCallback(vm, callback, host);
}
RTSuccess VarnoVMSetPrintCallback(RTInstance, VM vm, RPVarnoVMPrintCallback callback) {
  return varno::VarnoVMSetPrintCallback(vm, callback);
}
// The dump is written to the stream the caller gives. VMDumpRunningState takes no stream.
RTSuccess VMDumpState(RTInstance, VM vm, RTInstance stream) { return varno::VMDumpState(vm, stream); }
RTSuccess VMDumpRunningState(RTInstance, VM vm) { return varno::VMDumpRunningState(vm); }
RTSuccess VMGetContextCount(RTInstance, VM vm, uint32_t* count) { return varno::VMGetContextCount(vm, count); }
RTSuccess VMStopAllButFirstContext(RTInstance, VM vm) { return varno::VMStopAllButFirstContext(vm); }
// It takes no VM, so the loading callback is held library-wide and not per VM.
RTSuccess SetLoadingCallback(RTInstance, scripting::LoadingCallback callback) {
  return varno::SetLoadingCallback(callback);
}
// The VM argument is part of the slot's signature but is not used; only the table is passed on.
RTSuccess TypeTableResetSingletonEvents(RTInstance, VM, TypeTable table) {
  return varno::TypeTableResetSingletonEvents(table);
}
RTSuccess VMBeginProfile(RTInstance, VM vm) { return varno::VMBeginProfile(vm); }
RTSuccess VMEndProfile(RTInstance, VM vm) { return varno::VMEndProfile(vm); }
// The profile is handed out as a count and an array of entries. That same pair is what
// VMDestroyProfile takes back.
RTSuccess VMGetProfile(RTInstance, VM vm, uint32_t* count, VarnoProfileEntry** entries) {
  return varno::VMGetProfile(vm, count, entries);
}
// This also ignores the VM; only the count and entries from VMGetProfile are passed on.
RTSuccess VMDestroyProfile(RTInstance, VM, uint32_t count, VarnoProfileEntry* entries) {
  return varno::VMDestroyProfile(count, entries);
}

// Script objects, calls and events.

RTSuccess SymbolTableRetrieveSymbolByName(RTInstance, VM vm, TypeTable table, AttributeTable* symbols,
                                          const char16_t* name, Symbol* symbol) {
  const UpperName upper(name);
  // As in TypeRetrieveMethodByName, a null or over-long name arrives at the lookup as null.
  return varno::SymbolTableRetrieveSymbolByName(vm, table, symbols, upper.get(), symbol);
}
RTSuccess SymbolRetrieveAttributeByName(RTInstance, VM vm, Symbol object, const char16_t* name, Symbol* attribute) {
  const UpperName upper(name);
  return varno::SymbolRetrieveAttributeByName(vm, object, upper.get(), attribute);
}
RTSuccess SymbolReadAttribute(RTInstance, VM vm, Symbol object, const char16_t* name, uint32_t element, uint32_t type,
                              RTVarnoConstantValue* value) {
  // The attribute name on this path, and in SymbolWriteAttribute, is passed on as given. It is not
  // upper-cased as in SymbolRetrieveAttributeByName.
  return varno::SymbolReadAttribute(vm, object, name, element, type, value);
}
RTSuccess SymbolWriteAttribute(RTInstance, VM vm, Symbol object, const char16_t* name, uint32_t element,
                               const RTVarnoConstantValue* value) {
  return varno::SymbolWriteAttribute(vm, object, name, element, value);
}
RTSuccess ObjectClassName(RTInstance, Symbol object, const char16_t** name) {
  // The object must have both a type and attributes before its name is read. The result points at
  // the type's own name string and is not copied, so it stays good only as long as that type does.
  if (!object || !name || !object->type || !object->attributes) return kRTFailure;
  *name = object->type->name;
  return kRTSuccess;
}
RTSuccess VMGetTypeTable(RTInstance, VM vm, TypeTable* table) {
  // The VM's types field is read directly, without going through the VM code.
  if (!vm || !table) return kRTFailure;
  *table = vm->types;
  return kRTSuccess;
}
RTSuccess ArgPushObject(RTInstance, VM vm, Symbol object) { return varno::ArgPushObject(vm, object); }
RTSuccess ArgPushNumber(RTInstance, VM vm, int32_t number) { return varno::ArgPushNumber(vm, number); }
RTSuccess ArgPushReal(RTInstance, VM vm, float real) { return varno::ArgPushReal(vm, real); }
RTSuccess ArgPushVector3(RTInstance, VM vm, const RTFVector3D* vector) { return varno::ArgPushVector3(vm, vector); }
RTSuccess ArgPushString(RTInstance, VM vm, const char16_t* text) { return varno::ArgPushString(vm, text); }
RTSuccess ArgPushList(RTInstance, VM vm, List list) { return varno::ArgPushList(vm, list); }
RTSuccess ArgPopStack(RTInstance, VM vm) { return varno::ArgPopStack(vm); }
RTSuccess TriggerEvent(RTInstance, VM vm, Symbol object, const char16_t* name) {
  const UpperName upper(name);
  // A null or over-long event name fails here without reaching the VM.
  return upper.get() ? varno::TriggerEvent(vm, object, upper.get()) : kRTFailure;
}
RTSuccess TriggerSessionEvent(RTInstance, VM vm, Symbol object, const char16_t* name) {
  const UpperName upper(name);
  // This takes the same event path with the extra argument set to true. Name handling and the
  // failure on a bad name are the same as in TriggerEvent.
  return upper.get() ? varno::TriggerEvent(vm, object, upper.get(), true) : kRTFailure;
}
RTSuccess RunMethodByName(RTInstance, VM vm, Symbol object, const char16_t* name, RTBool trap) {
  const UpperName upper(name);
  // An unusable name is refused as in the two event entries. The trap flag is passed on as given.
  return upper.get() ? varno::RunMethodByName(vm, object, upper.get(), trap) : kRTFailure;
}
RTSuccess CollectorReferenceObjectC(RTInstance, Symbol object) { return varno::CollectorReferenceObjectC(object); }
RTSuccess CollectorReleaseObjectC(RTInstance, Symbol object) { return varno::CollectorReleaseObjectC(object); }
// The VM is ignored; the symbol count comes from the library-wide collector.
RTSuccess VMCollectorGetSymbolCount(RTInstance, VM, uint32_t* count) { return varno::VMCollectorGetSymbolCount(count); }
RTSuccess VMCollectorCollect(RTInstance, VM vm) { return varno::VMCollectorCollect(vm); }

// Lists.

RTSuccess ListFactory(RTInstance, List* list) { return varno::ListFactory(list); }
RTSuccess ListFactoryFromSource(RTInstance, List* list, List source) {
  return varno::ListFactoryFromSource(list, source);
}
RTSuccess ListDestructor(RTInstance, List list) { return varno::ListDestructor(list); }
// The list entries forward unchanged. The two-list and append entries return their result through
// out, and whether that is a new list or the input is decided by the list code.
RTSuccess ListAssign(RTInstance, List first, List second, List* out) { return varno::ListAssign(first, second, out); }
RTSuccess ListAppendNumber(RTInstance, List list, int32_t number, List* out) {
  return varno::ListAppendNumber(list, number, out);
}
RTSuccess ListAppendReal(RTInstance, List list, float real, List* out) { return varno::ListAppendReal(list, real, out); }
RTSuccess ListAppendString(RTInstance, List list, const char16_t* text, List* out) {
  return varno::ListAppendString(list, text, out);
}
RTSuccess ListAppendVector3(RTInstance, List list, const RTFVector3D* vector, List* out) {
  return varno::ListAppendVector3(list, vector, out);
}
RTSuccess ListAppendObject(RTInstance, List list, Symbol object, List* out) {
  return varno::ListAppendObject(list, object, out);
}
RTSuccess ListAppendBool(RTInstance, List list, RTBool value, List* out) {
  return varno::ListAppendBool(list, value, out);
}
RTSuccess ListAppendCode(RTInstance, List list, VNcode* code, List* out) { return varno::ListAppendCode(list, code, out); }
RTSuccess ListAppendList(RTInstance, List list, List second, List* out) {
  return varno::ListAppendList(list, second, out);
}
RTSuccess ListAppendListAsList(RTInstance, List list, List second, List* out) {
  return varno::ListAppendListAsList(list, second, out);
}
RTSuccess ListReference(RTInstance, List list) { return varno::ListReference(list); }
// The element comes back as a pointer to an RTVarnoConstantValue, while ListSetElementN takes one
// by const pointer.
RTSuccess ListRetrieveElementN(RTInstance, List list, uint32_t index, RTVarnoConstantValue** value) {
  return varno::ListRetrieveElementN(list, index, value);
}
RTSuccess ListGetElementCount(RTInstance, List list, uint32_t* count) {
  return varno::ListGetElementCount(list, count);
}
RTSuccess ListSetElementN(RTInstance, List list, uint32_t index, const RTVarnoConstantValue* value) {
  return varno::ListSetElementN(list, index, value);
}
RTSuccess ListRemoveElementN(RTInstance, List list, uint32_t index) { return varno::ListRemoveElementN(list, index); }

// Snapshots: the VM's state, then the host's own references to script objects through the object
// index (writing) or patch table (reading) that stays until VNDestroyPatchTable.

RTSuccess VNStreamOut(RTInstance, RTInstance stream, VM vm) { return varno::VNStreamOut(stream, vm); }
RTSuccess VNStreamIn(RTInstance, RTInstance stream, VM vm) { return varno::VNStreamIn(stream, vm); }
RTSuccess VNStreamCheck(RTInstance, RTInstance stream, VM vm) { return varno::VNStreamCheck(stream, vm); }
RTSuccess VNPatchObject(RTInstance, Symbol* variable) { return varno::VNPatchObject(variable); }
RTSuccess VNStreamObjectReferenceOut(RTInstance, RTInstance stream, Symbol object) {
  return varno::VNStreamObjectReferenceOut(stream, object);
}
RTSuccess VNStreamObjectReferenceIn(RTInstance, RTInstance stream, Symbol* variable) {
  return varno::VNStreamObjectReferenceIn(stream, variable);
}
// It takes no stream or VM, so there is one patch table for the whole library.
RTSuccess VNDestroyPatchTable(RTInstance) { return varno::VNDestroyPatchTable(); }

// The component's lifetime: the last instance gives back what the component holds.

uint32_t gInstances = 0;

// Tests whether a core is up by asking it for its root. The reference GetRoot returns is released
// at once, since only its presence matters.
bool CoreRunning() {
  RTInstance root = nullptr;
  // A failed call and a null root both count as no running core.
  if (!kivo::ModuleCore()->GetRoot(nullptr, &root) || !root) return false;
  kivo::ModuleCore()->ReleaseInstance(nullptr, root);
  return true;
}

// Counts the instance in gInstances. Nothing else is set up per instance.
RTSuccess Construct(RTInstance) {
  ++gInstances;
  return kRTSuccess;
}

RTSuccess Destroy(RTInstance) {
  // For example, with 2 instances the count drops to 1 and this returns. With 1 it drops to 0 and
  // teardown follows. With a count already at 0, the first test fails and teardown runs as well.
  if (gInstances && --gInstances) return kRTSuccess;
  // Search paths are plain library state, so they are cleared in both branches below.
  ClearSearchPaths();
  // While the core shuts down, the instance tree takes the code streams and the instances this
  // library holds: nothing here may touch them then. The library stays loaded for the next core
  // of the process, so it forgets them, lest that core reach a freed instance.
  if (!CoreRunning()) {
    // ForgetMethodsParent and ForgetParseErrorStream only null their pointers and make no call
    // into the core.
    ForgetCodeParentInstance();
    ForgetMethodsParent();
    varno::ForgetParseErrorStream();
    return kRTSuccess;
  }
  // With the core up, the VM side shuts down first. Then the methods parent and the error stream
  // are each given back with a release call.
  VarnoVmShutdown();
  // Releases the kept handle and clears it, so a later instance looks "Root:VNMethods" up again.
  ReleaseMethodsParent();
  // A null stream only releases the held one and leaves none.
  varno::SetParseErrorStream(nullptr);
  return kRTSuccess;
}

using kivo::Method;
using namespace scripting;

// The slot table for the class. Each entry gives a method name, its entry function from above, its
// slot offset constant from scripting_calls.h, a return type and a parameter string. The array
// ends with kEndOfMethods.
RTMethodRecord gMethods[] = {
    Method(u"VarnoFindClass", VarnoFindClass, kVarnoFindClass, u"RTSuccess",
           u"wchar[] apClassname, wchar[] apFileBuffer, uint aBufferSize"),
    Method(u"VarnoParseBrellinAnsiFile", VarnoParseBrellinAnsiFile, kVarnoParseBrellinAnsiFile, u"RTSuccess",
           u"wchar[] apFilename, uint out opiType, RTVarnoTypeTable* out oppTypeTable, RTVarnoTypeTable* apTypeTable"),
    Method(u"VarnoRunInteractiveExpression", VarnoRunInteractiveExpression, kVarnoRunInteractiveExpression,
           u"RTSuccess", u"RTVarnoVM in apVM, char[] apString"),
    Method(u"VarnoVMFactory", VarnoVMFactory, kVarnoVMFactory, u"RTSuccess", u"RTVarnoVM* out opVM"),
    Method(u"VarnoVMDestructor", VarnoVMDestructor, kVarnoVMDestructor, u"RTSuccess", u"RTVarnoVM in apVM"),
    Method(u"VarnoVMSetTypeTable", VarnoVMSetTypeTable, kVarnoVMSetTypeTable, u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoTypeTable in apTypeTable"),
    Method(u"VarnoVMConstructObject", VarnoVMConstructObject, kVarnoVMConstructObject, u"RTSuccess",
           u"RTVarnoVM in apVM, uint aiType, RTVarnoSymbol* out oppNewObject"),
    Method(u"VarnoVMGetCurrentFileLineInfo", VarnoVMGetCurrentFileLineInfo, kVarnoVMGetCurrentFileLineInfo,
           u"RTSuccess", u"RTVarnoVM in apVM, wchar[] apFilenameBuffer, uint anMaxChars, sint out opiLineNumber"),
    Method(u"VarnoVMSetNewContext", VarnoVMSetNewContext, kVarnoVMSetNewContext, u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoSymbol in apObject, wchar[] apEntrySymbolName, RTBool abTrapOnReturn"),
    Method(u"VarnoVMExecuteStream", VarnoVMExecuteStream, kVarnoVMExecuteStream, u"RTSuccess",
           u"RTVarnoVM in apVM, RTInstance ahStream"),
    Method(u"VarnoVMRun", VarnoVMRun, kVarnoVMRun, u"RTSuccess", u"RTVarnoVM in apVM"),
    Method(u"VarnoVMBreak", VarnoVMBreak, kVarnoVMBreak, u"RTSuccess", u"RTVarnoVM in apVM"),
    Method(u"VarnoVMAddBreak", VarnoVMAddBreak, kVarnoVMAddBreak, u"RTSuccess",
           u"RTVarnoVM in apVM, wchar[] apFilename, uint aiLine"),
    Method(u"VarnoVMRemoveBreak", VarnoVMRemoveBreak, kVarnoVMRemoveBreak, u"RTSuccess",
           u"RTVarnoVM in apVM, wchar[] apFilename, uint aiLine"),
    Method(u"VarnoVMStepInto", VarnoVMStepInto, kVarnoVMStepInto, u"RTSuccess", u"RTVarnoVM in apVM"),
    Method(u"VarnoVMStepOver", VarnoVMStepOver, kVarnoVMStepOver, u"RTSuccess", u"RTVarnoVM in apVM"),
    Method(u"VarnoVMGetState", VarnoVMGetState, kVarnoVMGetState, u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoVMState out opState"),
    Method(u"VarnoVMSetHostCallback", VarnoVMSetHostCallback, kVarnoVMSetHostCallback, u"RTSuccess",
           u"RTVarnoVM in apVM, RPVarnoVMHostCallback apCallback, RTInstance ahHost"),
    Method(u"TypeTableRetrieveTypeIdxByName", TypeTableRetrieveTypeIdxByName, kTypeTableRetrieveTypeIdxByName,
           u"RTSuccess", u"RTVarnoTypeTable in apTable, wchar[] apTypeName, uint out oiType"),
    Method(u"TypeTableRetrieveTypeByIdx", TypeTableRetrieveTypeByIdx, kTypeTableRetrieveTypeByIdx, u"RTSuccess",
           u"RTVarnoTypeTable in apTable, uint aiType, RTVarnoType* out oppType"),
    Method(u"TypeTableRetrieveTypeByName", TypeTableRetrieveTypeByName, kTypeTableRetrieveTypeByName, u"RTSuccess",
           u"RTVarnoTypeTable in apTable, wchar[] apName, RTVarnoType* out oppType"),
    Method(u"TypeTableFactory", TypeTableFactory, kTypeTableFactory, u"RTSuccess",
           u"RTVarnoTypeTable* out oppTypeTable"),
    Method(u"TypeTableDestructor", TypeTableDestructor, kTypeTableDestructor, u"RTSuccess",
           u"RTVarnoTypeTable in apTable"),
    Method(u"TypeRetrieveAttributeByName", TypeRetrieveAttributeByName, kTypeRetrieveAttributeByName, u"RTSuccess",
           u"RTVarnoTypeTable in apTypeTable, RTVarnoType in apType, wchar[] apAttributeName, "
           u"RTVarnoAttribute* out oppAttribute"),
    Method(u"TypeRetrieveMethodByName", TypeRetrieveMethodByName, kTypeRetrieveMethodByName, u"RTSuccess",
           u"RTVarnoType in apType, wchar[] apMethodName, RTVarnoMethod* out oppMethod, "
           u"RTVarnoMethodRetrieve aRetrievalFunc"),
    Method(u"TypeTableCanBe", TypeTableCanBe, kTypeTableCanBe, u"RTSuccess",
           u"RTVarnoTypeTable in apTable, RTVarnoType in apTargetType, RTVarnoType in apTestingType"),
    Method(u"TypeTableGenerateCode", TypeTableGenerateCode, kTypeTableGenerateCode, u"RTSuccess",
           u"RTVarnoTypeTable in apTable"),
    Method(u"SymbolTableRetrieveSymbolByName", SymbolTableRetrieveSymbolByName, kSymbolTableRetrieveSymbolByName,
           u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoTypeTable in apTypeTable, RTVarnoSymbolTable in apSymbolTable, "
           u"wchar[] apName, RTVarnoSymbol* out oppSymbol"),
    Method(u"SymbolRetrieveAttributeByName", SymbolRetrieveAttributeByName, kSymbolRetrieveAttributeByName,
           u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoSymbol in apSymbol, const wchar array apName, RTVarnoSymbol* out opAttribute"),
    Method(u"ArgPushObject", ArgPushObject, kArgPushObject, u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoSymbol in apSymbol"),
    Method(u"ArgPushNumber", ArgPushNumber, kArgPushNumber, u"RTSuccess", u"RTVarnoVM in apVM, VNnumber aNumber"),
    Method(u"ArgPushReal", ArgPushReal, kArgPushReal, u"RTSuccess", u"RTVarnoVM in apVM, VNreal aReal"),
    Method(u"ArgPushVector3", ArgPushVector3, kArgPushVector3, u"RTSuccess",
           u"RTVarnoVM in apVM, VNvector3 in apVector"),
    Method(u"ArgPushString", ArgPushString, kArgPushString, u"RTSuccess", u"RTVarnoVM in apVM, VNstring aString"),
    Method(u"ArgPushList", ArgPushList, kArgPushList, u"RTSuccess", u"RTVarnoVM in apVM, VNlist aList"),
    Method(u"ListFactory", ListFactory, kListFactory, u"RTSuccess", u"VNlist out oppList"),
    Method(u"ListFactoryFromSource", ListFactoryFromSource, kListFactoryFromSource, u"RTSuccess",
           u"VNlist out oppList, VNlist apSourceList"),
    Method(u"ListDestructor", ListDestructor, kListDestructor, u"RTSuccess", u"VNlist apList"),
    Method(u"ListAssign", ListAssign, kListAssign, u"RTSuccess", u"VNlist aList1, VNlist aList2, VNlist out oppNewList"),
    Method(u"ListAppendNumber", ListAppendNumber, kListAppendNumber, u"RTSuccess",
           u"VNlist apList, VNnumber aNumber, VNlist out oppList"),
    Method(u"ListAppendReal", ListAppendReal, kListAppendReal, u"RTSuccess",
           u"VNlist apList, VNreal aReal, VNlist out oppList"),
    Method(u"ListAppendString", ListAppendString, kListAppendString, u"RTSuccess",
           u"VNlist apList, VNstring aString, VNlist out oppList"),
    Method(u"ListAppendVector3", ListAppendVector3, kListAppendVector3, u"RTSuccess",
           u"VNlist apList, VNvector3 in apVector3, VNlist out oppList"),
    Method(u"ListAppendObject", ListAppendObject, kListAppendObject, u"RTSuccess",
           u"VNlist apList, VNobject apObject, VNlist out oppList"),
    Method(u"ListAppendBool", ListAppendBool, kListAppendBool, u"RTSuccess",
           u"VNlist apList, VNbool aBool, VNlist out oppList"),
    Method(u"ListAppendCode", ListAppendCode, kListAppendCode, u"RTSuccess",
           u"VNlist apList, VNcode aCode, VNlist out oppList"),
    Method(u"ListAppendList", ListAppendList, kListAppendList, u"RTSuccess",
           u"VNlist apList1, VNlist apList2, VNlist out oppList"),
    Method(u"ListAppendListAsList", ListAppendListAsList, kListAppendListAsList, u"RTSuccess",
           u"VNlist apList1, VNlist apList2, VNlist out oppList"),
    Method(u"ListReference", ListReference, kListReference, u"RTSuccess", u"VNlist apList"),
    Method(u"ListRetrieveElementN", ListRetrieveElementN, kListRetrieveElementN, u"RTSuccess",
           u"VNlist apList, uint aiElement, RTVarnoConstantValue* out oppValue"),
    Method(u"ListGetElementCount", ListGetElementCount, kListGetElementCount, u"RTSuccess",
           u"VNlist apList, uint out opCount"),
    Method(u"ListSetElementN", ListSetElementN, kListSetElementN, u"RTSuccess",
           u"VNlist apList, uint aiElement, RTVarnoConstantValue in apValue"),
    Method(u"ListRemoveElementN", ListRemoveElementN, kListRemoveElementN, u"RTSuccess", u"VNlist apList, uint aiElement"),
    Method(u"TriggerEvent", TriggerEvent, kTriggerEvent, u"RTSuccess",
           u"RTVarnoVM in apVM, VNobject apObject, const wchar* apEventName"),
    Method(u"RunMethodByName", RunMethodByName, kRunMethodByName, u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoSymbol in apObject, const wchar array apMethodName, RTBool abTrapOnReturn"),
    Method(u"CollectorReferenceObjectC", CollectorReferenceObjectC, kCollectorReferenceObjectC, u"RTSuccess",
           u"RTVarnoSymbol in apSymbol"),
    Method(u"CollectorReleaseObjectC", CollectorReleaseObjectC, kCollectorReleaseObjectC, u"RTSuccess",
           u"RTVarnoSymbol in apSymbol"),
    Method(u"SetParseErrorStream", SetParseErrorStream, kSetParseErrorStream, u"RTSuccess", u"RTInstance ahStream"),
    Method(u"VMDumpState", VMDumpState, kVMDumpState, u"RTSuccess", u"RTVarnoVM in apVM, RTInstance ahStream"),
    Method(u"VNStreamOut", VNStreamOut, kVNStreamOut, u"RTSuccess", u"RTInstance ahStream, RTVarnoVM in apVM"),
    Method(u"VNStreamIn", VNStreamIn, kVNStreamIn, u"RTSuccess", u"RTInstance ahStream, RTVarnoVM in apVM"),
    Method(u"VNPatchObject", VNPatchObject, kVNPatchObject, u"RTSuccess", u"RTInstance ahStream, RTVarnoVM in apVM"),
    Method(u"VNStreamObjectReferenceOut", VNStreamObjectReferenceOut, kVNStreamObjectReferenceOut, u"RTSuccess",
           u"RTInstance ahStream, VNobject aObject"),
    Method(u"VNStreamObjectReferenceIn", VNStreamObjectReferenceIn, kVNStreamObjectReferenceIn, u"RTSuccess",
           u"RTInstance ahStream, aObject"),
    Method(u"VarnoEnableReplaceTypes", VarnoEnableReplaceTypes, kVarnoEnableReplaceTypes, u"RTSuccess",
           u"RTBool abEnable"),
    Method(u"TypeTableRetrieveTypeByFilename", TypeTableRetrieveTypeByFilename, kTypeTableRetrieveTypeByFilename,
           u"RTSuccess", u"RTVarnoTypeTable* apTable, const wchar* apFilename, RTVarnoType** oppType"),
    Method(u"ArgPopStack", ArgPopStack, kArgPopStack, u"RTSuccess", u"RTVarnoVM in apVM"),
    Method(u"VNDestroyPatchTable", VNDestroyPatchTable, kVNDestroyPatchTable, u"RTSuccess", u""),
    Method(u"VMCollectorGetSymbolCount", VMCollectorGetSymbolCount, kVMCollectorGetSymbolCount, u"RTSuccess",
           u"uint out opnSymbols"),
    Method(u"TypeTableResetSingletonEvents", TypeTableResetSingletonEvents, kTypeTableResetSingletonEvents,
           u"RTSuccess", u""),
    Method(u"VMGetContextCount", VMGetContextCount, kVMGetContextCount, u"RTSuccess", u""),
    Method(u"VMBeginProfile", VMBeginProfile, kVMBeginProfile, u"RTSuccess", u""),
    Method(u"VMEndProfile", VMEndProfile, kVMEndProfile, u"RTSuccess", u""),
    Method(u"VMGetProfile", VMGetProfile, kVMGetProfile, u"RTSuccess", u""),
    Method(u"VMDestroyProfile", VMDestroyProfile, kVMDestroyProfile, u"RTSuccess", u""),
    Method(u"VMCollectorCollect", VMCollectorCollect, kVMCollectorCollect, u"RTSuccess", u""),
    Method(u"AddSearchPath", AddSearchPath, kAddSearchPath, u"RTSuccess", u""),
    Method(u"VMDumpRunningState", VMDumpRunningState, kVMDumpRunningState, u"RTSuccess", u""),
    Method(u"SetLoadingCallback", SetLoadingCallback, kSetLoadingCallback, u"RTSuccess", u""),
    Method(u"VMStopAllButFirstContext", VMStopAllButFirstContext, kVMStopAllButFirstContext, u"RTSuccess", u""),
    Method(u"StreamOutClass", StreamOutClass, kStreamOutClass, u"RTSuccess", u""),
    Method(u"SymbolReadAttribute", SymbolReadAttribute, kSymbolReadAttribute, u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoSymbol in apObject, wchar[] apName, uint aiElement, uint aiType, "
           u"RTVarnoConstantValue out opValue"),
    Method(u"SymbolWriteAttribute", SymbolWriteAttribute, kSymbolWriteAttribute, u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoSymbol in apObject, wchar[] apName, uint aiElement, "
           u"RTVarnoConstantValue in apValue"),
    Method(u"VMGetTypeTable", VMGetTypeTable, kVMGetTypeTable, u"RTSuccess",
           u"RTVarnoVM in apVM, RTVarnoTypeTable out oppTable"),
    Method(u"VarnoVMSetPrintCallback", VarnoVMSetPrintCallback, kVarnoVMSetPrintCallback, u"RTSuccess",
           u"RTVarnoVM in apVM, RPVarnoVMPrintCallback in apCallback"),
    Method(u"ObjectClassName", ObjectClassName, kObjectClassName, u"RTSuccess",
           u"RTVarnoSymbol in apObject, wchar[] out opName"),
    Method(u"TriggerSessionEvent", TriggerSessionEvent, kTriggerSessionEvent, u"RTSuccess",
           u"RTVarnoVM in apVM, VNobject apObject, const wchar* apEventName"),
    Method(u"VNStreamCheck", VNStreamCheck, kVNStreamCheck, u"RTSuccess", u"RTInstance ahStream, RTVarnoVM in apVM"),
    kivo::kEndOfMethods,
};
// Ties the table to kMethodCount. Adding or removing an entry without updating the count, or
// dropping the terminator, stops the build.
static_assert(std::size(gMethods) == kMethodCount + 1);

// Describes RTVarno as a child class of RTComponent, with the size and slot-table constants, the
// method table and the two lifetime hooks. Construct and Destroy keep gInstances in step with the
// live instances.
const RTComponentDef gDefinition = kivo::MakeComponentDef({
    .className = kClassName,
    .parentClassName = u"RTComponent",
    .description = u"The Varno scripting language: compiler and virtual machine",
    .objectSize = kObjectSize,
    .slotTableSize = kSlotTableSize,
    .firstSlotTableOffset = kLevel,
    .secondSlotTableOffset = kSecondTable,
    .methods = gMethods,
    .construct = Construct,
    .destroy = Destroy,
});

}  // namespace

}  // namespace varno::component

KIVO_COMPONENT(varno::component::gDefinition)
