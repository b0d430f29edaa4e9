/*
 * Manages the VM's lifetime, its list of contexts and their round-robin scheduling, synchronous
 * method runs nested inside a running context, and breakpoints patched into method code. The
 * factory builds the context and breakpoint lists and registers the VM with the collector; the
 * destructor undoes this and puts back every patched byte. ScheduleNextContext picks the next
 * awake context, sweeps the collector on a timer and calls the host once per full pass; VarnoVMRun
 * loops it with ExecuteContext. A context removed while the interpreter is executing it is parked
 * in vm->retired and destroyed only after the interpreter returns. The nesting depth, code parent,
 * collector time and loading callback are file globals shared by every VM.
 */
#include "vm/vm.h"

#include "compiler/core_records.h"
#include "compiler/report.h"
#include "compiler/type_codes.h"
#include "compiler/type_records.h"
#include "compiler/type_table.h"
#include "kivo/support/component_calls.h"
#include "kivo/support/numeric.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/wide_string.h"
#include "vm/call_frame.h"
#include "vm/call_path.h"
#include "vm/collector.h"
#include "vm/context.h"
#include "vm/counted_string.h"
#include "vm/decoded_code.h"
#include "vm/event.h"
#include "vm/frame_pool.h"
#include "vm/general_path.h"
#include "vm/interpreter.h"
#include "vm/profile.h"
#include "vm/record_pool.h"
#include "vm/snapshot_tables.h"
#include "vm/symbol.h"
#include "vm/symbol_lookup.h"
#include "vm/vm_plans.h"

namespace varno {

namespace {

// The byte written over an instruction to set a breakpoint. VmSetBreakpoint treats an offset that
// already holds it as already set.
constexpr uint8_t kBreakOpcode = 27;
constexpr uint32_t kCollectorInterval = 15000;  // core milliseconds between collector runs
// Synchronous runs inside synchronous runs (constructors that create objects whose constructors
// create objects ...) each take a native stack frame of the interpreter: past this depth a run is
// refused instead of exhausting the stack.
constexpr uint32_t kMaxNestedRuns = 100;
// Counts the RunMethod and VarnoVMExecuteStream runs on the native stack right now, across all
// VMs. Each run increments it before ExecuteContext and decrements it after.
uint32_t gNestedRuns = 0;

// Cached by CodeParentInstance. VarnoVmShutdown forgets it without releasing it.
RTInstance gCodeParent = nullptr;
uint32_t gLastCollectorRun = 0;
VarnoLoadingCallback gLoadingCallback = nullptr;

uint32_t CoreTime() {
  // Starts at 0, so 0 is returned if GetTime leaves it unwritten.
  uint32_t now = 0;
  kivo::ModuleCore()->GetTime(nullptr, &now);
  return now;
}

const char16_t* TypeName(const RTVarnoSymbol* object) {
  return object && object->type && object->type->name ? object->type->name : u"";
}

const char16_t* MethodName(const RTVarnoMethod* method) {
  if (!method) return u"";
  return method->displayName ? method->displayName : method->keyName;
}

// Writes one byte of a method's code, keeping the stream's position.
bool PatchCodeByte(RTInstance code, uint32_t offset, uint8_t byte) {
  // If reading the position or seeking fails, nothing is written. After a write attempt the old
  // position is always sought back, whether the write worked or not.
  uint32_t position = 0;
  uint32_t written = 0;
  if (!kivo::stream::GetPosition(code, &position) || !kivo::stream::Seek(code, offset)) return false;
  const bool ok = kivo::stream::Write(code, &byte, 1, &written) && written == 1;
  kivo::stream::Seek(code, position);
  NoteCodeWrite();
  return ok;
}

void FreeBreakpoint(Breakpoint* breakpoint) {
  if (!breakpoint) return;
  FreeText(breakpoint->fileName);
  FreeRecord(breakpoint);
}

void DestroyContext(RTVarnoContext* context) {
  if (!context) return;
  // Clearing hasContext lets VarnoVMSetNewContext give the object a new context, because that
  // function returns early while the flag is set.
  if (context->object) context->object->hasContext = 0;
  DestroyContextRecord(context);
}

// A context taken off the list goes now, unless the interpreter is executing it (a native method
// it called took it off): that one goes once the interpreter has returned. The context the
// scheduler chose last (the VM's current one between two passes, or the last one after a snapshot
// read) runs nothing; kept, its frames would keep their objects alive, and a save before the next
// pass would write them. True when the context was retired.
bool RetireOrDestroy(RTVarnoVM* vm, RTVarnoContext* context) {
  // There is only one retired slot. An earlier retired context that is not this one is destroyed
  // as soon as another takes its place.
  if (context->state != kContextRunning) {
    if (vm->current == context) vm->current = nullptr;
    DestroyContext(context);
    return false;
  }
  if (vm->retired && vm->retired != context) DestroyContext(vm->retired);
  vm->retired = context;
  return true;
}

}  // namespace

VarnoComponentFlags gComponentFlags{};

RTInstance CodeParentInstance() {
  // First call: the instance is looked up by name. If it is missing, it is created and named; if
  // naming fails, the new instance is released and null is returned. Any success is cached.
  if (gCodeParent) return gCodeParent;
  CoreTable* core = kivo::ModuleCore();
  RTInstance parent = nullptr;
  if (core->GetInstanceByName(nullptr, u"Root:Varno-Code", &parent, 0) && parent) {
    gCodeParent = parent;
    return parent;
  }
  if (!core->CreateInstanceByString(nullptr, u"RTComponent", &parent, 0, 0) || !parent) return nullptr;
  if (!kivo::component::SetName(parent, u"Varno-Code")) {
    core->ReleaseInstance(nullptr, parent);
    return nullptr;
  }
  gCodeParent = parent;
  return parent;
}

void ForgetCodeParentInstance() { gCodeParent = nullptr; }

void VarnoVmShutdown() {
  // Resets every file global, so a later VarnoVMFactory starts with no cached parent, no collector
  // time and no loading callback.
  SnapshotTablesClear();
  CollectorShutdown();
  StringShutdown();
  PoolReleaseSpares();
  ForgetCodeParentInstance();  // the instance goes with the instance tree
  gComponentFlags = VarnoComponentFlags{};
  gLastCollectorRun = 0;
  gLoadingCallback = nullptr;
}

// Each piece is made in order, and CollectorAddMachine comes only after all of them. On any
// failure, everything made so far is freed and *out stays null.
RTSuccess VarnoVMFactory(RTVarnoVM** out) {
  if (!out) return kRTFailure;
  *out = nullptr;
  RTVarnoVM* vm = NewRecord<RTVarnoVM>();
  if (!vm) return kRTFailure;
  vm->contexts = NewRecord<ContextList>();
  bool made = vm->contexts && kivo::ListCreate(&vm->contexts->contexts) && kivo::ListCreate(&vm->breakpoints) &&
              Collector() && CodeParentInstance();
  if (made) {
    // Seeds the scheduler's clock, so the first ScheduleNextContext measures elapsed time from
    // creation.
    vm->contexts->lastTime = CoreTime();
    made = CollectorAddMachine(vm);
  }
  if (!made) {
    if (vm->contexts) kivo::ListDestroy(vm->contexts->contexts);
    FreeRecord(vm->contexts);
    kivo::ListDestroy(vm->breakpoints);
    FreeRecord(vm);
    return kRTFailure;
  }
  *out = vm;
  return kRTSuccess;
}

RTSuccess VarnoVMDestructor(RTVarnoVM* vm) {
  if (!vm) return kRTFailure;
  // Contexts go first; then the retired one, which RemoveAllContexts skips; then the pending
  // breakpoint, which gives up its stream reference. Breakpoints are restored only after that,
  // while their methods' code is still present.
  RemoveAllContexts(vm);
  DestroyRetiredContext(vm);
  VmSetPendingBreakpoint(vm, nullptr, nullptr, 0);
  // The methods keep their code: every patched break goes back to the instruction it replaced.
  for (Breakpoint* breakpoint : kivo::ListItems<Breakpoint>(vm->breakpoints)) {
    if (breakpoint->method && breakpoint->method->code) {
      PatchCodeByte(breakpoint->method->code, breakpoint->offset, breakpoint->savedOpcode);
    }
    FreeBreakpoint(breakpoint);
  }
  kivo::ListDestroy(vm->breakpoints);
  kivo::ListDestroy(vm->contexts->contexts);
  FreeRecord(vm->contexts);
  CollectorRemoveMachine(vm);
  FreeRecord(vm);
  return kRTSuccess;
}

RTSuccess VarnoVMSetTypeTable(RTVarnoVM* vm, RTVarnoTypeTable* table) {
  if (!vm) return kRTFailure;
  vm->types = table;
  return kRTSuccess;
}

RTSuccess VarnoVMSetHostCallback(RTVarnoVM* vm, RPVarnoVMHostCallback callback, RTInstance argument) {
  if (!vm) return kRTFailure;
  vm->hostCallback = callback;
  vm->hostArgument = argument;
  return kRTSuccess;
}

RTSuccess VarnoVMSetPrintCallback(RTVarnoVM* vm, RPVarnoVMPrintCallback callback) {
  if (!vm) return kRTFailure;
  vm->printCallback = callback;
  return kRTSuccess;
}

// When the list has no cursor, the cursor moves to the list head and vm->current to the new
// context. Every linked context gets linked = 1, and the snapshot writes this value.
RTSuccess LinkContext(RTVarnoVM* vm, RTVarnoContext* context) {
  if (!vm || !context || !kivo::ListAppend(vm->contexts->contexts, context)) return kRTFailure;
  if (!vm->contexts->current) {
    vm->contexts->current = vm->contexts->contexts->first;
    vm->current = context;
  }
  context->linked = 1;
  return kRTSuccess;
}

// Only the first context whose object matches is taken. Returns 0 when none matches, 1 when the
// context was destroyed, and 2 when it was retired. If the cursor pointed at this link it is
// cleared, so the next schedule restarts at the head.
uint32_t UnlinkObjectContext(RTVarnoVM* vm, RTVarnoSymbol* object) {
  if (!vm || !object) return 0;
  kivo::List* list = vm->contexts->contexts;
  for (kivo::ListLink* link = list->first; link; link = link->next) {
    auto* context = static_cast<RTVarnoContext*>(link->data);
    if (context->object != object) continue;
    object->hasContext = 0;
    if (vm->contexts->current == link) vm->contexts->current = nullptr;
    kivo::ListRemoveLink(list, link);
    context->linked = 0;
    return RetireOrDestroy(vm, context) ? 2 : 1;
  }
  return 0;
}

// The retired context stays untouched in this loop. A context retired here loses its object
// pointer. After the loop the list is emptied and the cursor cleared; vm->current survives only
// when it is the retired context.
RTSuccess RemoveAllContexts(RTVarnoVM* vm) {
  if (!vm) return kRTFailure;
  kivo::List* list = vm->contexts->contexts;
  for (RTVarnoContext* context : kivo::ListItems<RTVarnoContext>(list)) {
    if (context == vm->retired) continue;
    // One the interpreter runs (a native method or the debug instruction removes the contexts)
    // leaves its object free for a new context now.
    if (context->object) context->object->hasContext = 0;
    context->linked = 0;
    if (RetireOrDestroy(vm, context)) context->object = nullptr;
  }
  kivo::ListClear(list);
  vm->contexts->current = nullptr;
  if (vm->current != vm->retired) vm->current = nullptr;
  return kRTSuccess;
}

// Called once the interpreter has returned. vm->current is cleared first, so it never points at
// the freed context.
void DestroyRetiredContext(RTVarnoVM* vm) {
  if (!vm || !vm->retired) return;
  if (vm->current == vm->retired) vm->current = nullptr;
  DestroyContext(vm->retired);
  vm->retired = nullptr;
}

RTSuccess VMGetContextCount(RTVarnoVM* vm, uint32_t* count) {
  if (!vm || !count) return kRTFailure;
  *count = vm->contexts->contexts->count;
  return kRTSuccess;
}

RTSuccess VarnoVMGetState(RTVarnoVM* vm, uint8_t* state) {
  if (!vm || !state) return kRTFailure;
  *state = vm->current ? vm->current->state : 1;
  return kRTSuccess;
}

// Seconds become whole milliseconds; for example 1.5 gives 1500. ScheduleNextContext counts this
// down by elapsed core time.
RTSuccess SetContextSleep(RTVarnoContext* context, float seconds) {
  if (!context) return kRTFailure;
  context->sleep = kivo::FloatToInt<int32_t>(static_cast<long double>(seconds) * 1000.0L);
  return kRTSuccess;
}

// An object that already has a context gets success with no change. The entry name is uppercased
// within kLookupNameUnits and looked up through ancestors. The new context starts idle, with the
// method's code at position 0 and one frame. With trap set, the constructor runs through RunMethod
// in vm->current. A singleton type's constructor runs once.
RTSuccess VarnoVMSetNewContext(RTVarnoVM* vm, RTVarnoSymbol* object, const char16_t* entry, RTBool trap) {
  if (!vm || !object || !object->type) return kRTFailure;
  if (object->hasContext) return kRTSuccess;
  char16_t name[kLookupNameUnits];
  RTVarnoMethod* method = nullptr;
  if (!kivo::WideStrUpperBounded(entry, name, kLookupNameUnits) ||
      !TypeRetrieveMethodByName(object->type, name, &method, kRetrieveWithAncestors) ||
      !method) {
    Raise(u"[VARNO] Couldn't locate method to execute...");
    return kRTFailure;
  }
  RTVarnoContext* context = nullptr;
  if (!CreateContextRecord(&context)) return kRTFailure;
  CallFrame* frame = nullptr;
  if (!SetContextCode(context, method->code, 0, MethodCode(vm, method)) ||
      !CreateCallFrame(vm, method, object, &frame)) {
    DestroyContextRecord(context);
    return kRTFailure;
  }
  frame->fileName = method->sourceFileName;
  frame->lineTable = method->lineTable;
  if (!PushCallFrame(context, frame)) {
    DestroyCallFrame(frame);
    DestroyContextRecord(context);
    return kRTFailure;
  }
  context->state = kContextIdle;
  context->object = object;
  object->hasContext = 1;
  if (!LinkContext(vm, context)) {
    DestroyContext(context);
    return kRTFailure;
  }
  if (!trap) return kRTSuccess;
  RTVarnoMethod* constructor = nullptr;
  if (!TypeRetrieveMethodByName(object->type, u"CONSTRUCTOR", &constructor, kRetrieveWithAncestors) || !constructor) {
    Raise(u"[VARNO VM] Cannot find constructor for object?");
    return kRTFailure;
  }
  if (object->type->singleton && SingletonConstructed(object->type)) return kRTSuccess;
  if (!RunMethod(vm, object, constructor, 1)) return kRTFailure;
  if (object->type->singleton) MarkSingletonConstructed(object->type);
  return kRTSuccess;
}

RTSuccess RunMethod(RTVarnoVM* vm, RTVarnoSymbol* object, RTVarnoMethod* method, RTBool trap) {
  if (!vm || !object || !method) return kRTFailure;
  if (gComponentFlags.traceCalls) {
    char16_t line[kMessageUnits];
    kivo::FormatTo(line, kMessageUnits, u"(RunMethod) Calling method: %s.%s", TypeName(object), MethodName(method));
    kivo::ModuleCore()->DebugPrint(nullptr, line);
  }
  // Works in vm->current and needs it to have a top frame, which is the caller. The state, frame
  // count, call kinds and eval count are recorded here so a failed run can unwind to them.
  RTVarnoContext* context = vm->current;
  CallFrame* previous = TopFrame(context);
  if (!previous) return kRTFailure;
  // A run inside a native method the interpreter called leaves the context running.
  const uint8_t state = context->state;
  const uint32_t frames = FrameCount(context);
  const uint32_t kinds = context->callKinds->count;
  const uint32_t evals = context->evalReturns->count;

  CallFrame* frame = nullptr;
  if (!AcquireCallFrame(vm, context, method, object, &frame)) return kRTFailure;
  frame->fileName = method->sourceFileName;
  frame->lineTable = method->lineTable;
  if (!PushCallFrame(context, frame)) {
    KeepFrame(context->framePool, frame);
    return kRTFailure;
  }
  ProfileEnterFrame(vm, frame);
  if (!SetupScriptCall(vm, previous, frame, method)) {
    PopCallFrame(context);
    return kRTFailure;
  }
  // The caller resumes where the context stands now.
  SaveReturnPoint(context, previous);

  uint32_t noted = 0;
  // The method's code stream is rewound for this run and sought back to this position afterwards,
  // so a position held elsewhere in the same stream survives the nested run.
  if (method->code) kivo::stream::GetPosition(method->code, &noted);
  if (!SetContextCode(context, method->code, 0, MethodCode(vm, method))) {
    PopCallFrame(context);
    return kRTFailure;
  }
  if (method->code) kivo::stream::Seek(method->code, 0);
  PushCallKind(context, kCallMethod);

  uint32_t result = kRunError;
  // Past kMaxNestedRuns the run is refused and treated like a failed run, so the unwinding below
  // still removes the frame already pushed.
  if (gNestedRuns >= kMaxNestedRuns) {
    Raise(u"[VARNO VM] Too many method runs inside each other (limit is %d)!", kMaxNestedRuns);
  } else {
    ++gNestedRuns;
    result = ExecuteContext(vm, trap ? kModeTrap : kModeRun);
    --gNestedRuns;
  }
  if (method->code) kivo::stream::Seek(method->code, noted);
  // The recorded state comes back on success and on failure alike.
  context->state = state;
  if (result != kRunError) return kRTSuccess;

  // A failed run leaves the context as it found it: the frames, call kinds and evals of the
  // method go, and the caller's code is current again.
  while (FrameCount(context) > frames) PopCallFrame(context);
  while (context->callKinds->count > kinds) PopCallKind(context, nullptr);
  void* record = nullptr;
  while (context->evalReturns->count > evals && kivo::StackPop(context->evalReturns, &record)) {
    EvalReturnFree(static_cast<EvalReturn*>(record));
  }
  // The caller's code is restored only if unwinding reached the caller's frame again and that
  // frame has a return stream.
  if (TopFrame(context) == previous && previous->returnStream) {
    SetContextCode(context, previous->returnStream, previous->returnPosition, previous->returnCode);
  }
  return kRTFailure;
}

// Returns null, after raising an error with the type and raw name, when uppercasing fails or no
// method of that name exists in the type or its ancestors.
RTVarnoMethod* MethodToRun(RTVarnoSymbol* object, const char16_t* name) {
  char16_t upper[kLookupNameUnits];
  RTVarnoMethod* method = nullptr;
  if (!kivo::WideStrUpperBounded(name, upper, kLookupNameUnits) ||
      !TypeRetrieveMethodByName(object->type, upper, &method, kRetrieveWithAncestors) || !method) {
    Raise(u"[VARNO VM] Cannot retrieve the method specified: (%s.%s)", TypeName(object), name ? name : u"");
    return nullptr;
  }
  return method;
}

RTSuccess RunFoundMethod(RTVarnoVM* vm, RTVarnoSymbol* object, RTVarnoMethod* method, RTBool trap) {
  if (RunMethod(vm, object, method, trap)) return kRTSuccess;
  Raise(u"[VARNO VM] Error running method: (%s.%s)", TypeName(object), MethodName(method));
  return kRTFailure;
}

RTSuccess RunMethodByName(RTVarnoVM* vm, RTVarnoSymbol* object, const char16_t* name, RTBool trap) {
  if (!vm || !object || !object->type) return kRTFailure;
  RTVarnoMethod* method = MethodToRun(object, name);
  return method ? RunFoundMethod(vm, object, method, trap) : kRTFailure;
}

// *out is set as soon as the symbol exists, so it stays set even if the constructor is missing or
// fails. Types below kFirstClassType get no constructor. With no current context the constructor
// is skipped, yet the result is success.
RTSuccess ConstructScriptObject(RTVarnoVM* vm, uint32_t typeIndex, RTVarnoSymbol** out) {
  if (!out) return kRTFailure;
  *out = nullptr;
  if (!vm) return kRTFailure;
  RTVarnoSymbol* object = nullptr;
  if (!SymbolFactory(vm->types, typeIndex, &object, kSymbolOrdinary, true)) return kRTFailure;
  *out = object;
  if (typeIndex < kFirstClassType) return kRTSuccess;
  RTVarnoMethod* constructor = nullptr;
  if (!TypeRetrieveMethodByName(object->type, u"CONSTRUCTOR", &constructor, kRetrieveWithAncestors) || !constructor) {
    Raise(u"[VARNO VM] Cannot find constructor for object?");
    return kRTFailure;
  }
  if (!vm->current || (object->type->singleton && SingletonConstructed(object->type))) return kRTSuccess;
  if (!RunMethod(vm, object, constructor, 1)) return kRTFailure;
  if (object->type->singleton) MarkSingletonConstructed(object->type);
  return kRTSuccess;
}

// Returns 0 when no context is left or the host callback returns 0, and 1 otherwise. Example:
// contexts A (sleep 0), B (sleep 200), C (sleep 0), the cursor on A, and 50 ms elapsed. B drops to
// 150; the walk leaves A, passes B and stops at C. Had the cursor been on C, the walk would wrap
// to A, the head, which makes it a full pass and calls the host.
uint32_t ScheduleNextContext(RTVarnoVM* vm) {
  if (!vm) return 0;
  const uint32_t now = CoreTime();
  // Unsigned subtraction still gives the right interval when the core clock wraps.
  if (now - gLastCollectorRun > kCollectorInterval) {
    CollectorSweep(vm);
    gLastCollectorRun = now;
  }
  ContextList* list = vm->contexts;
  const uint32_t elapsed = now - list->lastTime;
  list->lastTime = now;
  if (!list->contexts->first) return 0;  // nothing left to run
  if (!list->current) {
    list->current = list->contexts->first;
  } else {
    auto* running = static_cast<RTVarnoContext*>(list->current->data);
    // The context being left keeps its position, so it resumes there when it is chosen again.
    running->savedPosition = running->position;
  }
  for (RTVarnoContext* context : kivo::ListItems<RTVarnoContext>(list->contexts)) {
    // The subtraction is done in 64 bits and clamped, so oversleeping gives 0 instead of a
    // negative value; for example 30 - 50 gives 0.
    const int64_t left = static_cast<int64_t>(context->sleep) - elapsed;
    context->sleep = left < 0 ? 0 : static_cast<int32_t>(left);
  }
  kivo::ListLink* start = list->current;
  kivo::ListLink* link = start;
  do {
    link = link->next ? link->next : list->contexts->first;
    if (static_cast<RTVarnoContext*>(link->data)->sleep == 0) break;
  } while (link != start);
  // Every context sleeps: the start stays current, and the walk went once round all of them.
  const bool allAsleep = static_cast<RTVarnoContext*>(link->data)->sleep != 0;
  if (allAsleep) link = start;
  list->current = link;
  RTVarnoContext* chosen = static_cast<RTVarnoContext*>(link->data);
  vm->current = chosen;
  // The shared code stream is moved to where the chosen context stopped.
  if (chosen->code) kivo::stream::Seek(chosen->code, chosen->savedPosition);
  const bool fullPass = allAsleep || link == list->contexts->first;
  const uint32_t snapshotsRead = list->snapshotsRead;
  if (vm->hostCallback && fullPass && vm->hostCallback(vm->hostArgument) == 0) return 0;
  // A snapshot read inside the host's pump (a game loaded from its menu) replaced the contexts: the
  // pass this pump began goes on with the first of them, with no second pump and no time gone by.
  if (list->snapshotsRead != snapshotsRead && list->contexts->first) {
    list->current = list->contexts->first;
    vm->current = static_cast<RTVarnoContext*>(list->current->data);
    if (vm->current->code) kivo::stream::Seek(vm->current->code, vm->current->savedPosition);
  }
  return 1;
}

// Clears any break request, then loops pass after pass. It returns kRunStopped when the scheduler
// stops, or the first ExecuteContext result that is not kRunYield. The retired context is
// destroyed after each pass, once the interpreter is no longer inside it.
uint32_t VarnoVMRun(RTVarnoVM* vm) {
  if (!vm) return kRunError;
  gComponentFlags.breakRequest = 0;
  for (;;) {
    if (!ScheduleNextContext(vm)) {
      DestroyRetiredContext(vm);
      return kRunStopped;
    }
    // A context that still sleeps (all of them do), or one the host callback stopped, yields at
    // once.
    RTVarnoContext* chosen = vm->current;
    if (!chosen || chosen == vm->retired || chosen->sleep != 0) {
      DestroyRetiredContext(vm);
      continue;
    }
    const uint32_t result = ExecuteContext(vm, kModePass);
    DestroyRetiredContext(vm);
    if (result != kRunYield) return result;
  }
}

// Runs the stream from its current position inside the current context, then unwinds to the
// recorded frames, kinds and evals whatever the result. After that it puts back the context's
// previous code, position and state. The result is a failure only for kRunError, including a
// refused run past the depth limit.
RTSuccess VarnoVMExecuteStream(RTVarnoVM* vm, RTInstance stream) {
  if (!vm || !stream) return kRTFailure;
  RTVarnoContext* context = vm->current;
  if (!TopFrame(context)) {
    Raise(u"[VARNO INTERPRETER] No current scope for the VM!");
    return kRTFailure;
  }
  const uint32_t frames = FrameCount(context);
  const uint32_t kinds = context->callKinds->count;
  const uint32_t evals = context->evalReturns->count;
  const uint8_t state = context->state;
  // The context's code comes back with the reference it holds now.
  RTInstance saved = context->code;
  const uint32_t savedPosition = context->position;
  if (saved) kivo::ModuleCore()->ResolveHandle(nullptr, saved);
  uint32_t start = 0;
  kivo::stream::GetPosition(stream, &start);
  uint32_t result = kRunError;
  if (gNestedRuns >= kMaxNestedRuns) {
    Raise(u"[VARNO VM] Too many method runs inside each other (limit is %d)!", kMaxNestedRuns);
  } else if (SetContextCode(context, stream, start)) {
    ++gNestedRuns;
    result = ExecuteContext(vm, kModeRun);
    --gNestedRuns;
  }
  // Whatever the stream left running (a method that yielded, an unfinished eval) ends here.
  while (FrameCount(context) > frames) PopCallFrame(context);
  while (context->callKinds->count > kinds) PopCallKind(context, nullptr);
  void* record = nullptr;
  while (context->evalReturns->count > evals && kivo::StackPop(context->evalReturns, &record)) {
    EvalReturnFree(static_cast<EvalReturn*>(record));
  }
  AdoptContextCode(context, saved, savedPosition);
  SyncContextCodePosition(context);
  context->state = state;
  return result == kRunError ? kRTFailure : kRTSuccess;
}

RTSuccess VMStopAllButFirstContext(RTVarnoVM* vm) {
  if (!vm) return kRTFailure;
  kivo::List* list = vm->contexts->contexts;
  // Each context after the first, taken from the list one at a time: unlinking changes it.
  while (list->count > 1) {
    // The second link is always read again from the list, because each pass removes it.
    auto* context = static_cast<RTVarnoContext*>(list->first->next->data);
    RTVarnoSymbol* object = context->object;
    // The object's queued events are cleared before its context is unlinked.
    if (object) ClearEvents(object->events);
    if (!object || !UnlinkObjectContext(vm, object)) {
      // A context without an object of its own: only the list knows it.
      if (vm->contexts->current == list->first->next) vm->contexts->current = nullptr;
      kivo::ListRemoveLink(list, list->first->next);
      RetireOrDestroy(vm, context);
    }
  }
  return kRTSuccess;
}

// Empty or null type slots are skipped; each singleton object present has its queues emptied.
RTSuccess TypeTableResetSingletonEvents(RTVarnoTypeTable* table) {
  if (!table) return kRTFailure;
  for (uint32_t i = 0; i < table->count; ++i) {
    RTVarnoType* type = table->types[i];
    if (type && type->singletonObject) SymbolEmptyQueues(type->singletonObject);
  }
  return kRTSuccess;
}

RTSuccess SetLoadingCallback(VarnoLoadingCallback callback) {
  gLoadingCallback = callback;
  return kRTSuccess;
}

VarnoLoadingCallback LoadingCallback() { return gLoadingCallback; }

// The offset must lie inside the code buffer. An offset that already holds the break byte gets
// success with no new record, so the break byte is never saved as an original opcode. The record
// is appended before the byte is patched; if either step fails, the record is removed and freed.
RTSuccess VmSetBreakpoint(RTVarnoVM* vm, RTVarnoMethod* method, uint32_t offset, uint32_t base) {
  if (!vm || !method || !method->code) return kRTFailure;
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!kivo::memory_stream::GetBuffer(method->code, &bytes) || !kivo::stream::GetSize(method->code, &size) ||
      !bytes || offset >= size) {
    return kRTFailure;
  }
  if (bytes[offset] == kBreakOpcode) return kRTSuccess;
  Breakpoint* breakpoint = NewRecord<Breakpoint>();
  if (!breakpoint) return kRTFailure;
  breakpoint->fileName = method->sourceFileName ? CopyText(method->sourceFileName) : nullptr;
  breakpoint->method = method;
  breakpoint->offset = offset;
  breakpoint->savedOpcode = bytes[offset];
  breakpoint->baseOffset = base;
  if (!kivo::ListAppend(vm->breakpoints, breakpoint) || !PatchCodeByte(method->code, offset, kBreakOpcode)) {
    kivo::ListRemove(vm->breakpoints, breakpoint);
    FreeBreakpoint(breakpoint);
    return kRTFailure;
  }
  return kRTSuccess;
}

// Breakpoints with a nonzero base match only when nested is true, and those with a zero base only
// when it is false. Position is compared relative to the base: offset 120 with base 100 matches
// position 20.
Breakpoint* VmFindBreakpoint(RTVarnoVM* vm, const RTVarnoMethod* method, uint32_t position, bool nested) {
  if (!vm) return nullptr;
  for (Breakpoint* breakpoint : kivo::ListItems<Breakpoint>(vm->breakpoints)) {
    if (breakpoint->method != method || (breakpoint->baseOffset != 0) != nested) continue;
    if (breakpoint->offset - breakpoint->baseOffset == position) return breakpoint;
  }
  return nullptr;
}

// The original opcode is written back before the record is freed. A pending reference to this
// breakpoint is cleared, so no dangling pointer remains.
void VmRemoveBreakpoint(RTVarnoVM* vm, Breakpoint* breakpoint) {
  if (!vm || !breakpoint) return;
  if (breakpoint->method && breakpoint->method->code) {
    PatchCodeByte(breakpoint->method->code, breakpoint->offset, breakpoint->savedOpcode);
  }
  if (vm->pendingBreakpoint == breakpoint) VmSetPendingBreakpoint(vm, nullptr, nullptr, 0);
  kivo::ListRemove(vm->breakpoints, breakpoint);
  FreeBreakpoint(breakpoint);
}

// The new code is resolved before the old stream is released, so passing the same stream again
// keeps it alive. A reference is kept only while a breakpoint is pending; with a null breakpoint,
// the reference just taken is released again.
void VmSetPendingBreakpoint(RTVarnoVM* vm, Breakpoint* breakpoint, RTInstance code, uint32_t offset) {
  if (!vm) return;
  if (code) kivo::ModuleCore()->ResolveHandle(nullptr, code);
  if (vm->pendingStream) kivo::ModuleCore()->ReleaseInstance(nullptr, vm->pendingStream);
  vm->pendingBreakpoint = breakpoint;
  vm->pendingStream = breakpoint ? code : nullptr;
  if (!breakpoint && code) kivo::ModuleCore()->ReleaseInstance(nullptr, code);
  vm->pendingOffset = breakpoint ? offset : 0;
}

}  // namespace varno
