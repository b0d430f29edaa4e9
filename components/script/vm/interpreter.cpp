// The general path of the interpreter (vm/general_path.h): the general handler of every
// instruction and the one-instruction step that runs it.
#include "vm/general_path.h"

#include <new>

#include "bytecode/instruction_set.h"
#include "codegen/line_table_stream.h"
#include "compiler/code_value.h"
#include "compiler/core_records.h"
#include "compiler/dotted_name.h"
#include "compiler/listener_list.h"
#include "compiler/report.h"
#include "compiler/type_codes.h"
#include "compiler/type_records.h"
#include "compiler/type_table.h"
#include "kivo/support/format.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/wide_string.h"
#include "vm/attribute_table.h"
#include "vm/call_frame.h"
#include "vm/call_path.h"
#include "vm/collector.h"
#include "vm/context.h"
#include "vm/decoded_code.h"
#include "vm/diagnostics.h"
#include "vm/event.h"
#include "vm/exec.h"
#include "vm/frame_pool.h"
#include "vm/interpreter.h"
#include "vm/instruction.h"
#include "vm/native_call.h"
#include "vm/operand_stack.h"
#include "vm/profile.h"
#include "vm/debug_snapshot.h"
#include "vm/symbol.h"
#include "vm/symbol_lookup.h"
#include "vm/vm.h"
#include "vm/vm_plans.h"

namespace varno {

namespace {

// The byte a breakpoint writes over an instruction: GeneralStep compares each read opcode with it
// to send a breakpoint to DoBreak, and RearmBreakpoint writes it back once the replaced
// instruction has run.
constexpr uint8_t kBreakOpcode = static_cast<uint8_t>(Opcode::kBreak);

// Prefers the display name, then the key name; a null method or one with neither name gives an
// empty string, so traces and reports always get a string to format.
const char16_t* MethodName(const RTVarnoMethod* method) {
  if (!method) return u"";
  return method->displayName ? method->displayName : (method->keyName ? method->keyName : u"");
}

// Gives an empty string when the object, its type or the type's name is missing.
const char16_t* TypeName(const RTVarnoSymbol* object) {
  return object && object->type && object->type->name ? object->type->name : u"";
}

// A null second argument chooses the one-argument format; the line goes to the module core's debug
// output.
void Trace(std::u16string_view format, const char16_t* a, const char16_t* b = nullptr) {
  const std::u16string line = b ? kivo::Format(format, a, b) : kivo::Format(format, a);
  kivo::ModuleCore()->DebugPrint(nullptr, line.c_str());
}

// Operands an opcode reads from the stack; fewer is an error before the instruction runs.
uint32_t RequiredDepth(Opcode op) {
  // Opcodes not listed here (pushes, jumps, calls, returns and the like) need nothing, so only
  // these are checked. For example, kLstore needs 3: with two operands on the stack, 2 < 3 and
  // Execute reports an underflow before ExecList runs.
  switch (op) {
    case Opcode::kPop:
    case Opcode::kStores:
    case Opcode::kPusha:
    case Opcode::kJmpne:
    case Opcode::kJmpe:
    case Opcode::kPrintv:
    case Opcode::kNlist:
    case Opcode::kNot:
    case Opcode::kNeg:
    case Opcode::kLpop:
    case Opcode::kSin:
    case Opcode::kCos:
    case Opcode::kTan:
    case Opcode::kLcount:
    case Opcode::kVstorex:
    case Opcode::kVstorey:
    case Opcode::kVstorez:
    case Opcode::kVlength:
    case Opcode::kVnormalized:
    case Opcode::kAbs:
    case Opcode::kSqrt:
    case Opcode::kSqr:
    case Opcode::kVclamped:
    case Opcode::kRand:
    case Opcode::kSleep:
    case Opcode::kCanbe:
    case Opcode::kEval:
    case Opcode::kListen:
    case Opcode::kDnew:
    case Opcode::kDebug:
    case Opcode::kDbkeys:
    case Opcode::kCopylisten:
      return 1;
    case Opcode::kAdd:
    case Opcode::kSub:
    case Opcode::kMul:
    case Opcode::kDiv:
    case Opcode::kEq:
    case Opcode::kNeq:
    case Opcode::kLt:
    case Opcode::kGt:
    case Opcode::kLe:
    case Opcode::kGe:
    case Opcode::kAppend:
    case Opcode::kLload:
    case Opcode::kXor:
    case Opcode::kAnd:
    case Opcode::kOr:
    case Opcode::kLremove:
    case Opcode::kVdistance:
    case Opcode::kVdot:
    case Opcode::kDbremove:
    case Opcode::kDbhaskey:
    case Opcode::kDbretrieve:
    case Opcode::kNdb:
      return 2;
    case Opcode::kLstore:
    case Opcode::kDbadd:
      return 3;
    default:
      return 0;
  }
}

// Jumps inside the current code; a target beyond its end is an error.
int Jump(Run& run, int32_t target) {
  // The negative test comes first because the cast would turn a negative target into a large
  // position. A target equal to codeSize is accepted: it lands on the end of the code, where the
  // next read finds the end. With codeSize 0x40, 0x40 is taken and 0x41 is refused.
  const auto position = static_cast<uint32_t>(target);
  if (target < 0 || position > run.context->codeSize) {
    Raise(u"[VARNO VM] Execute: Jump target 0x%08X lies outside the code!", position);
    return kError;
  }
  // Only the position changes; the next GeneralStep reads the instruction there.
  run.context->position = position;
  return kNext;
}

// The object a call target name gives: "this" or a variable holding an object.
RTVarnoSymbol* ResolveCallTarget(Run& run, const char16_t* name) {
  // A failed lookup gives null; otherwise the variable's symbol, which may itself be null.
  NamedVariable variable;
  if (!LookupVariable(run.vm, run.context, name, true, &variable)) return nullptr;
  return variable.symbol;
}

// The name is upper-cased into a fixed buffer before the type's lookup. A type without a method
// table, a null object or type, or a null name gives null.
RTVarnoMethod* FindMethod(const RTVarnoSymbol* object, const char16_t* name, RTVarnoMethodRetrieve mode) {
  if (!object || !object->type || !name) return nullptr;
  char16_t upper[kLookupNameUnits];
  size_t i = 0;
  // Copies at most kLookupNameUnits - 1 units, keeping the last slot for the terminator.
  for (; name[i] && i + 1 < kLookupNameUnits; ++i) upper[i] = kivo::WideStrUpperChar(name[i]);
  // A name that did not fit gives null, rather than a truncated name that could match a different
  // method.
  if (name[i]) return nullptr;
  upper[i] = 0;
  RTVarnoMethod* method = nullptr;
  // The mode decides whether the ancestors' methods are searched as well.
  if (!object->type->methods || !TypeRetrieveMethodByName(object->type, upper, &method, mode)) return nullptr;
  return method;
}

// The object and method a call operand names; false when the target is missing (reported). The
// method is the part after the last ".": the target before it may be a path ("game.doctor").
bool ResolveCall(Run& run, const Operation& operation, RTVarnoSymbol** object, RTVarnoMethod** method) {
  *object = CurrentObject(run.context);
  *method = nullptr;
  // Receives the part of the name before its last ".".
  char16_t target[kNameUnits];
  const char16_t* methodName = nullptr;
  // methodName stays null for a name without a "."; the current object is then the target. A
  // failed split gives false without a report.
  if (!NameSplitLast(operation.name, target, kNameUnits, &methodName)) return false;
  // With a dotted name the target object comes from a variable lookup. For "game.doctor.Heal" the
  // target is "game.doctor" and the method "Heal".
  if (methodName && !(*object = ResolveCallTarget(run, target))) {
    Raise(u"[VARNO VM] (call): Couldn't retrieve symbol (%s) of method to call.", target);
    return false;
  }
  *method = FindMethod(*object, methodName ? methodName : operation.name, kRetrieveWithAncestors);
  // True even when no method was found; DoCall reports that case.
  return true;
}

// Calls or queues the method a call operand names. Plain methods get a frame, implemented methods
// run at once, and event methods are only queued.
int DoCall(Run& run, const Operation& operation) {
  const char16_t* name = operation.name;
  RTVarnoContext* context = run.context;
  CallFrame* frame = TopFrame(context);
  // Records the operand height before the call, so a later kBalance can pop the single value the
  // call leaves, or confirm that it left none.
  frame->balanceMark = context->operandTop;
  if (ComponentFlags().traceCalls) Trace(u"Calling method: %s", name);
  RTVarnoSymbol* object = nullptr;
  RTVarnoMethod* method = nullptr;
  // ResolveCall fails only on a failed split or on a dotted target that cannot be found.
  if (!ResolveCall(run, operation, &object, &method)) return kError;
  if (!method) {
    Raise(u"[VARNO VM] (call): Couldn't retrieve method (%s) to call.", name);
    return kError;
  }
  // An implemented method runs to its end inside this call; no frame is pushed and the context's
  // code is not switched.
  if (method->kind == kMethodImplemented) {
    if (!CallImplementedMethod(run.vm, method, object)) return kError;
    // In step-over mode the native call counts as the whole step, and the run stops after it.
    if (run.mode == kModeStepOver) return Finish(run, kRunStopped);
    context->nativeMethod = nullptr;
    // The native method stopped this context: it goes as soon as the interpreter has returned.
    if (run.vm->retired == context) return Finish(run, kRunYield);
    return kNext;
  }
  // An event method is never entered by a call. The call only queues it for the target object, and
  // this context goes on with the next instruction.
  if (method->kind == kMethodEvent) {
    // Queued for the target's next loop back-edge; a refused event leaves no arguments behind.
    if (!QueueEventFromFrame(object, method, frame)) ArgPopN(frame, frame->argumentTop);
    return kNext;
  }
  // The call kind tells DoReturn that this is a method return and not an eval return.
  // SaveReturnPoint keeps where the caller resumes, which DoReturn reads back from the caller
  // frame after popping the callee.
  PushCallKind(context, kCallMethod);
  SaveReturnPoint(context, frame);
  return EnterMethod(run, method, object, frame);
}

// Calls the parent's version of the running method on the same object; its name is the current
// method's key name, looked up from the owner type's parent.
int DoCallInherited(Run& run) {
  RTVarnoContext* context = run.context;
  CallFrame* frame = TopFrame(context);
  frame->balanceMark = context->operandTop;
  const RTVarnoMethod* current = frame->method;
  RTVarnoType* owner = current ? current->owner : nullptr;
  RTVarnoMethod* method = nullptr;
  // Fails when there is no current method, no owner type, or no parent method of that name.
  if (!owner || !TypeRetrieveMethodByName(owner, current->keyName, &method, kRetrieveFromParent) || !method) {
    Raise(u"[VARNO VM] (call): Couldn't retrieve method (%s) to call.", MethodName(current));
    return kError;
  }
  if (ComponentFlags().traceCalls) {
    Trace(u"Calling inherited method: %s.%s", method->owner && method->owner->name ? method->owner->name : u"",
          MethodName(method));
  }
  // Any kind other than plain is refused, implemented methods included.
  if (method->kind != kMethodPlain) {
    Raise(u"[VARNO VM] Cannot currently call inherited states or events!");
    return kError;
  }
  PushCallKind(context, kCallMethod);
  SaveReturnPoint(context, frame);
  return EnterMethod(run, method, CurrentObject(context), frame);
}

// Resumes the code an eval interrupted.
void EndEval(RTVarnoContext* context) {
  void* word = nullptr;
  // With no eval record, nothing changes.
  if (!kivo::StackPop(context->evalReturns, &word)) return;
  auto* record = static_cast<EvalReturn*>(word);
  AdoptContextCode(context, record->stream, record->position, record->decoded);
  record->stream = nullptr;
  EvalReturnFree(record);
}

// Runs a code value from the operand stack. The current code is kept in an eval record, and the
// code value's stream becomes current from offset 0.
int DoEval(Run& run) {
  RTVarnoContext* context = run.context;
  const RTVarnoStackElement& tos = Tos(context);
  // Only a code value that has a stream can run; any other top value is an error, and it stays on
  // the stack.
  if (tos.tag != kTagCode || !tos.value.code || !tos.value.code->stream) {
    Raise(u"[VARNO VM] (eval) Can only evaluate a code object!");
    return kError;
  }
  VNcode* code = tos.value.code;
  EvalReturn* record = NewRecord<EvalReturn>();
  if (!record) return kError;
  // The record keeps the code value: popping it below must not free the running stream.
  CodeValueReference(code);
  record->code = code;
  record->lineTable = code->lineTable;
  record->stream = context->code;
  record->position = context->position;
  record->decoded = HoldDecodedCode(context->decoded);
  if (record->stream) kivo::ModuleCore()->ResolveHandle(nullptr, record->stream);
  // If the push fails the record is freed and the context keeps its current code.
  if (!kivo::StackPush(context->evalReturns, record)) {
    EvalReturnFree(record);
    return kError;
  }
  // The eval kind lets DoReturn, or the end of the evaluated code, resume through EndEval instead
  // of popping a frame.
  PushCallKind(context, kCallEval);
  if (!SetContextCode(context, code->stream, 0)) return kError;
  // The code value is popped only after the switch, so a failed switch leaves it on the stack for
  // the error exit.
  OperandPop(context);
  return kNext;
}

int DoReturn(Run& run) {
  RTVarnoContext* context = run.context;
  CallKind kind = kCallMethod;
  // A mismatch is reported but not fatal: the return is treated as a method return.
  if (!PopCallKind(context, &kind)) {
    Raise(u"Mismatch in return stack!");
    kind = kCallMethod;
  }
  // An eval return needs an eval record as well; an eval kind without one falls through to a frame
  // return.
  if (kind == kCallEval && context->evalReturns->count) {
    if (ComponentFlags().traceCalls) kivo::ModuleCore()->DebugPrint(nullptr, u"return from eval");
    EndEval(context);
    return kNext;
  }
  CallFrame* finished = TopFrame(context);
  // With no frame left, the run stops.
  if (!finished) return Finish(run, kRunStopped);
  ProfileLeaveFrame(run.vm, finished);
  if (ComponentFlags().traceCalls) Trace(u"Returning from method: %s", MethodName(finished->method));
  // inEvent is cleared here and set again only when a returning event has a listener to run.
  context->inEvent = 0;
  const bool wasEvent = finished->method && finished->method->kind == kMethodEvent;
  RTVarnoSymbol* eventObject = finished->object;
  ListenerEntry* listener = nullptr;
  if (wasEvent && eventObject) {
    // Listeners are found on the event object's list by the event's key name, as DoListen
    // registered them.
    listener = ListenerListFind(eventObject->listeners, finished->method->keyName);
    if (listener) context->inEvent = 1;
  }
  // Computed before the pop, because afterwards the finished frame is no longer on the stack.
  const bool done = run.mode == kModeTrap && finished == run.waitFrame;
  PopCallFrame(context);
  CallFrame* caller = TopFrame(context);
  if (!caller) return Finish(run, kRunStopped);
  // The caller resumes at the return point saved when it made the call.
  SetContextCode(context, caller->returnStream, caller->returnPosition, caller->returnCode);
  if (ComponentFlags().traceCalls && caller->method && caller->method->keyName &&
      kivo::WideStrEqualNoCase(caller->method->keyName, u"Switchboard") == 0) {
    Trace(u"Returning to: %s", MethodName(caller->method));
  }
  // The finished call's arguments are popped from the caller, except when the run ends at the
  // awaited frame or when a listener is called with them.
  if (!done && !listener) ArgPopN(caller, caller->argumentTop);
  if (wasEvent) {
    if (listener) {
      // The listener runs with the event's arguments, which stay on the caller's stack until it
      // returns; then the code the event interrupted goes on.
      PushCallKind(context, kCallMethod);
      if (EnterMethod(run, listener->method, listener->object, caller) == kError) return kError;
      context->inListener = 1;
      context->speaker = eventObject;
      // Once a listener has been entered, news hearing ends. The flag is cleared, so the
      // listener's return goes on like a plain method return.
      if (context->hearingNews) {
        context->hearingNews = 0;
        return kNext;
      }
    }
    // The session's news heard, the pass goes on.
    if (context->hearingNews) return HearSessionNews(run);
    // An event without a listener, outside news hearing, ends the slice when it returns; step-over
    // mode stops instead of yielding.
    return Finish(run, run.mode == kModeStepOver ? kRunStopped : kRunYield);
  }
  // A plain return leaves listener mode, so kSpeaker fails after it.
  context->inListener = 0;
  // Step-over ends at any plain return, and a trap run ends when the awaited frame returns.
  if (run.mode == kModeStepOver || done) return Finish(run, kRunStopped);
  return kNext;
}

// The event's handler on the object is entered: the top frame resumes where the context stands
// when it returns, with the event's arguments as those of the call.
int EnterEvent(Run& run, RTVarnoSymbol* object, RTVarnoEvent* event) {
  RTVarnoContext* context = run.context;
  RTVarnoMethod* method = FindMethod(object, event->name, kRetrieveWithAncestors);
  // The handler must exist and the arguments must fit: with count equal to kArgumentStackSize,
  // count + 1 slots are needed and the event is refused. A refused event is discarded, its values
  // released.
  if (!method || event->count + 1 > kArgumentStackSize) {
    Raise(u"[VARNO VM] Cannot find event specified in object.");
    EventDiscard(event);
    return kError;
  }
  if (ComponentFlags().traceCalls) Trace(u"Processing event: %s.%s", TypeName(object), event->name);
  CallFrame* frame = TopFrame(context);
  // The return point is saved before the handler's frame is pushed, so the return resumes where
  // the context stands: at the loop target, or at the point where news was heard.
  SaveReturnPoint(context, frame);
  PushCallKind(context, kCallMethod);
  // The event's arguments become the caller's arguments of the handler call. Above the popped top
  // the slots hold nothing to release (a push writes them as they are, and a new frame leaves them
  // unwritten); only the base element's slot may hold a value.
  ArgPopN(frame, frame->argumentTop);
  StackElementRelease(&frame->arguments[0]);
  // Copies count + 1 elements, the base element included. Each source slot is emptied, because
  // EventFree requires the values to have been moved out.
  for (uint32_t i = 0; i <= event->count; ++i) {
    frame->arguments[i] = event->arguments[i];
    event->arguments[i] = RTVarnoStackElement{};
  }
  // The base element at index 0 is not counted, so the top equals the parameter count.
  frame->argumentTop = event->count;
  EventFree(event);
  if (EnterMethod(run, method, object, frame) == kError) return kError;
  // Stays set while the handler runs; DoReturn clears it.
  context->inEvent = 1;
  return kNext;
}

// The loop back-edge: the oldest queued event of the object runs now; without one the context
// yields.
int DoLoops(Run& run, int32_t target) {
  // The jump comes first, so the context resumes at the loop target whether it yields now or an
  // event's handler returns later.
  if (Jump(run, target) == kError) return kError;
  RTVarnoContext* context = run.context;
  RTVarnoSymbol* object = CurrentObject(context);
  // A deafened context, or an object with an empty queue, ends the slice. Leaving the frame's
  // profile marks the end of its running time for this slice.
  if (context->deafened || !object || !object->events || !object->events->first) {
    ProfileLeaveFrame(run.vm, TopFrame(context));
    return Finish(run, run.mode == kModeStepOver ? kRunStopped : kRunYield);
  }
  // The first link is the oldest event. It is unlinked before being entered, and EnterEvent takes
  // over the record and frees it.
  auto* event = static_cast<RTVarnoEvent*>(object->events->first->data);
  kivo::ListRemoveLink(object->events, object->events->first);
  return EnterEvent(run, object, event);
}

// Writes one byte of a code stream, keeping its position.
bool WriteCodeByte(RTInstance code, uint32_t offset, uint8_t byte) {
  uint32_t position = 0;
  uint32_t written = 0;
  if (!code || !kivo::stream::GetPosition(code, &position)) return false;
  const bool ok = kivo::stream::Seek(code, offset) && kivo::stream::Write(code, &byte, 1, &written) && written == 1;
  kivo::stream::Seek(code, position);
  return ok;
}

// The break in the running code gives back the instruction it replaced, which runs next; the break
// is written again behind it.
int DoBreak(Run& run, uint32_t position) {
  RTVarnoContext* context = run.context;
  context->state = kContextIdle;
  const CallFrame* frame = TopFrame(context);
  // Code that is not the frame method's own is an evaluated code literal of it.
  const bool nested = frame && frame->method && context->code != frame->method->code;
  Breakpoint* breakpoint = frame ? VmFindBreakpoint(run.vm, frame->method, position, nested) : nullptr;
  if (breakpoint && context->code && WriteCodeByte(context->code, position, breakpoint->savedOpcode)) {
    NoteCodeWrite();
    // Refreshing after the write makes the context's decoded view match the changed byte.
    RefreshContextCode(context);
    context->position = position;
    VmSetPendingBreakpoint(run.vm, breakpoint, context->code, position);
  }
  // The run stops whether or not a breakpoint was found.
  return Finish(run, kRunStopped);
}

// Writes the break opcode back over an instruction that ran in its place.
bool RearmBreakpoint(Run& run) {
  RTVarnoVM* vm = run.vm;
  if (!vm->pendingBreakpoint) return true;
  RTInstance code = vm->pendingStream;
  const uint32_t offset = vm->pendingOffset;
  // The pending record is cleared before the write, so the stream is resolved here and released at
  // the end.
  if (code) kivo::ModuleCore()->ResolveHandle(nullptr, code);  // outlives the clearing below
  VmSetPendingBreakpoint(vm, nullptr, nullptr, 0);
  if (!code) return true;
  const bool ok = WriteCodeByte(code, offset, kBreakOpcode);
  NoteCodeWrite();
  RefreshContextCode(run.context);
  kivo::ModuleCore()->ReleaseInstance(nullptr, code);
  return ok;
}

int DoPusha(Run& run) {
  // Only a value of an argument kind may move to the argument stack; the check leaves the operand
  // stack untouched on failure.
  if (!ArgumentKind(Tos(run.context).tag)) {
    Raise(u"[VARNO VM] Execute (epusha): Attempting to push an argument type not understood");
    return kError;
  }
  RTVarnoStackElement element{};
  OperandTake(run.context, &element);
  // If the push fails, the taken element is released, since it is no longer on the operand stack.
  if (!ArgPushElement(TopFrame(run.context), &element)) {
    StackElementRelease(&element);
    return kError;
  }
  return kNext;
}

int DoBalance(Run& run) {
  const uint32_t mark = TopFrame(run.context)->balanceMark;
  const uint32_t top = run.context->operandTop;
  // With mark 4: a top of 5 pops the call's value, a top of 4 needs nothing, and a top of 6 or 3
  // is an error.
  if (top == mark + 1) {
    OperandPop(run.context);
  } else if (top != mark) {
    Raise(u"[VARNO VM] (balance): Error! Stack Way out of balance!");
    return kError;
  }
  return kNext;
}

RTVarnoSymbol* NamedObject(Run& run, const char16_t* name) {
  NamedVariable variable;
  return LookupVariable(run.vm, run.context, name, true, &variable) ? variable.symbol : nullptr;
}

// The named object gets a new context. The failure to create one ends the run with kRunError
// without going through the error exit.
int DoStart(Run& run, const char16_t* name) {
  RTVarnoSymbol* object = NamedObject(run, name);
  if (!object) {
    Raise(u"[VARNO VM] (start): Could not find symbol required to start.");
    return kError;
  }
  if (!VarnoVMSetNewContext(run.vm, object, u"SwitchBoard", 0)) {
    Raise(u"[VARNO VM] (start): Cannot create a new context for the symbol specified.");
    return Finish(run, kRunError);
  }
  return kNext;
}

int DoStop(Run& run, const char16_t* name) {
  RTVarnoSymbol* object = NamedObject(run, name);
  if (!object) {
    Raise(u"[VARNO VM] (stop): Could not find symbol required to stop.");
    return kError;
  }
  // The stopped object's queued events are discarded, their values released.
  ClearEvents(object->events);
  // Unlinked while it still runs, the context that stops itself is retired (it goes when the
  // interpreter has returned); then it yields.
  UnlinkObjectContext(run.vm, object);
  // The current context yields even when the stopped object is not its own.
  return Finish(run, kRunYield);
}

// The top value is the sleep time in seconds: a number of 2 becomes 2.0f. It is popped, and the
// context yields.
int DoSleep(Run& run) {
  const RTVarnoStackElement& tos = Tos(run.context);
  if (tos.tag != kTagNumber && tos.tag != kTagReal) {
    Raise(u"[VARNO VM] (sleep): TOS must be a number or real (in seconds).");
    return kError;
  }
  SetContextSleep(run.context, tos.tag == kTagNumber ? static_cast<float>(tos.value.number) : tos.value.real);
  OperandPop(run.context);
  return Finish(run, kRunYield);
}

// A handler named alone (a method of the current object) or as "target.method", split as a call.
bool FindHandler(Run& run, const char16_t* name, RTVarnoSymbol** object, RTVarnoMethod** method) {
  char16_t target[kNameUnits];
  const char16_t* rest = nullptr;
  *object = nullptr;
  *method = nullptr;
  // A null name or a failed split gives false, with both outputs null.
  if (!name || !NameSplitLast(name, target, kNameUnits, &rest)) return false;
  *object = rest ? ResolveCallTarget(run, target) : CurrentObject(run.context);
  *method = FindMethod(*object, rest ? rest : name, kRetrieveWithAncestors);
  // True only when the method was found; the object may be set even on failure.
  return *method != nullptr;
}

// Registers a listener for an event. The operand names the event, and the top string names the
// listener method (each alone or as "target.method"). DoReturn later runs the listener when that
// event's handler returns.
int DoListen(Run& run, const char16_t* name) {
  RTVarnoSymbol* eventObject = nullptr;
  RTVarnoMethod* event = nullptr;
  if (!FindHandler(run, name, &eventObject, &event)) {
    Raise(u"[VARNO VM] (listen) Couldn't locate event to listen in on...");
    return kError;
  }
  if (event->kind != kMethodEvent) {
    Raise(u"[VARNO VM] (listen) Method specified is not an event");
    return kError;
  }
  const RTVarnoStackElement& tos = Tos(run.context);
  RTVarnoSymbol* listeningObject = nullptr;
  RTVarnoMethod* listener = nullptr;
  if (tos.tag != kTagString || !FindHandler(run, tos.value.text, &listeningObject, &listener)) {
    Raise(u"[VARNO VM] (listen) Couldn't locate listener to listen in on...");
    return kError;
  }
  // The event must be an event method and the listener a listener method; either mismatch is an
  // error, with the top value left in place.
  if (listener->kind != kMethodListener) {
    Raise(u"[VARNO VM] (listen) Method specified is not a listener");
    return kError;
  }
  ListenerEntry* entry = ListenerEntryCreate(event->keyName, listeningObject, listener);
  // On failure the entry is freed and the top string stays on the stack.
  if (!entry || !eventObject->listeners || !ListenerListPrepend(eventObject->listeners, entry)) {
    ListenerEntryFree(entry);
    Raise(u"[VARNO VM] (listen) Cannot add a listener?");
    return kError;
  }
  // The string is popped only after the entry is on the list.
  OperandPop(run.context);
  return kNext;
}

// Stores the top object into the named variable. If the variable held a different object before,
// that object's listeners are copied onto the new one first, so the events keep their listeners.
int DoCopyListen(Run& run, const char16_t* name) {
  const RTVarnoStackElement& tos = Tos(run.context);
  if (tos.tag != kTagObject || !tos.value.object) {
    Raise(u"[VARNO VM] (copylisten) TOS has to be an object!");
    return kError;
  }
  RTVarnoSymbol* object = tos.value.object;
  NamedVariable variable;
  // The lookup passes false here, unlike the call and handler lookups, and it needs a variable
  // entry to write into.
  if (!LookupVariable(run.vm, run.context, name, false, &variable) || !variable.entry) {
    Raise(u"[VARNO VM] Execute (copylisten): Could not find symbol (%s) required to store TOS into!", name);
    return kError;
  }
  RTVarnoSymbol* old = variable.entry->symbol;
  if (old && old != object && SymbolIsObject(old) && object->listeners) {
    ListenerListAppendCopies(object->listeners, old->listeners);
  }
  variable.entry->symbol = object;
  // The entry is marked bound and the object stored, and the rebinding is noted before the value
  // is popped.
  variable.entry->bound = 1;
  NoteRebinding();
  object->stored = 1;
  OperandPop(run.context);
  return kNext;
}

int DoDebug(Run& run) {
  const RTVarnoStackElement& tos = Tos(run.context);
  if (tos.tag != kTagNumber) {
    Raise(u"_DEBUG() opcode didn't encounter a numeric type!");
    return kError;
  }
  VarnoComponentFlags& flags = ComponentFlags();
  // Requests: 0 writes a snapshot, 1 reads one, 3 turns on instruction and call tracing, 4 does
  // nothing, 5 reports memory figures, 6 runs a collector sweep. Any other number, 2 included,
  // prints that nothing was done.
  const int32_t request = tos.value.number;
  // The request goes first: a snapshot holds the stack as the next instruction finds it.
  OperandPop(run.context);
  switch (request) {
    case 0:
      // The flag makes a snapshot write happen at most once; later requests of 0 do nothing.
      if (!flags.snapshotWritten) {
        flags.snapshotWritten = 1;
        WriteDebugSnapshot(run.vm);
      }
      return kNext;
    case 1:
      if (!flags.snapshotRead) {
        flags.snapshotRead = 1;
        // The contexts read replace this one, which the VM destroys once this slice has ended.
        ReadDebugSnapshot(run.vm);
        return Finish(run, kRunYield);
      }
      return kNext;
    case 3:
      flags.traceInstructions = 1;
      flags.traceCalls = 1;
      break;
    case 4:
      break;
    case 5: {
      uint32_t blocks = 0;
      uint32_t heap = 0;
      kivo::ModuleCore()->GetMemoryStats(nullptr, &blocks, &heap);
      // Reported through Raise, yet the step still gives kNext: this is output, not an error.
      Raise(u"Heap: %d, Blocks: %d", heap, blocks);
      break;
    }
    case 6:
      CollectorSweep(run.vm);
      break;
    default:
      kivo::ModuleCore()->DebugPrint(nullptr, u"DEBUG() did nothing...");
      break;
  }
  return kNext;
}

// Always takes the error exit; the lookup only chooses which message is reported.
int DoPriority(Run& run, const char16_t* name) {
  if (!NamedObject(run, name)) {
    Raise(u"[VARNO VM] (priority): Could not find symbol (%s) to set priority.", name);
  } else {
    Raise(u"[VARNO VM] (priority): Priority opcode not implemented yet!");
  }
  return kError;
}

// Turns a helper's success into the loop's step value.
int Value(bool ok) { return ok ? kNext : kError; }

int Execute(Run& run, Operation& instruction) {
  RTVarnoContext* context = run.context;
  const auto op = static_cast<Opcode>(instruction.opcode);
  // The range is checked before anything else uses the opcode.
  if (instruction.opcode >= kOpcodeCount) {
    Raise(u"[VARNO VM] Execute encountered invalid opcode!");
    return kError;
  }
  // For example, kAdd with one operand: 1 < 2, so an underflow is reported and ExecArithmetic
  // never runs.
  if (OperandDepth(context) < RequiredDepth(op)) {
    Raise(u"[VARNO VM] Execute (%s): Operand stack underflow!", OpcodeName(instruction.opcode));
    return kError;
  }
  Exec x{run.vm, context, &instruction};
  const char16_t* name = instruction.name;
  switch (op) {
    case Opcode::kNop:
    case Opcode::kPushas:
      return kNext;
    case Opcode::kPushs:
      return Value(ExecPushs(x));
    case Opcode::kPop:
      return Value(OperandPop(context));
    case Opcode::kStores:
      return Value(ExecStores(x));
    case Opcode::kAdd:
    case Opcode::kSub:
    case Opcode::kMul:
    case Opcode::kDiv:
      return Value(ExecArithmetic(x));
    case Opcode::kPusha:
      return DoPusha(run);
    case Opcode::kCall:
    // A switch is handled exactly as a call.
    case Opcode::kSwitch:
      return DoCall(run, instruction);
    case Opcode::kEq:
    case Opcode::kNeq:
    case Opcode::kLt:
    case Opcode::kGt:
    case Opcode::kLe:
    case Opcode::kGe:
      return Value(ExecCompare(x));
    case Opcode::kJmp:
      return Jump(run, instruction.operand.value.number);
    case Opcode::kJmpne:
    case Opcode::kJmpe: {
      // The condition is read as a raw word whatever its tag, and popped before any jump. kJmpne
      // jumps when it is zero, kJmpe when it is not.
      const bool zero = Tos(context).value.word == 0;
      OperandPop(context);
      return zero == (op == Opcode::kJmpne) ? Jump(run, instruction.operand.value.number) : kNext;
    }
    case Opcode::kPrintv:
      return Value(ExecPrint(x));
    case Opcode::kPushvn:
      return Value(PushNumber(context, instruction.operand.value.number));
    case Opcode::kPushvr:
      return Value(PushReal(context, instruction.operand.value.real));
    case Opcode::kPushvs:
      // A decoded operand is a counted string of the decoding's; one read afresh is the operation's.
      return Value(instruction.ownsOperand ? PushStringCopy(context, instruction.operand.value.text)
                                           : PushStringShared(context, instruction.operand.value.text));
    case Opcode::kReturn:
      return DoReturn(run);
    case Opcode::kLoops:
      return DoLoops(run, instruction.operand.value.number);
    case Opcode::kAppend:
    case Opcode::kNlist:
    case Opcode::kLload:
    case Opcode::kLstore:
    case Opcode::kLremove:
    case Opcode::kLpop:
    case Opcode::kLcount:
    case Opcode::kMlist:
      return Value(ExecList(x));
    case Opcode::kPusht:
    case Opcode::kPushf:
      // kPusht pushes true and kPushf false.
      return Value(PushBool(context, op == Opcode::kPusht));
    case Opcode::kXor:
    case Opcode::kAnd:
    case Opcode::kOr:
    case Opcode::kNot:
      return Value(ExecLogic(x));
    case Opcode::kStart:
      return DoStart(run, name);
    case Opcode::kStop:
      return DoStop(run, name);
    case Opcode::kNeg:
      return Value(ExecNegate(x));
    case Opcode::kSin:
    case Opcode::kCos:
    case Opcode::kTan:
    case Opcode::kAbs:
    case Opcode::kSqrt:
    case Opcode::kSqr:
      return Value(ExecMath(x));
    case Opcode::kPushvv3:
      return Value(PushVector3(context, instruction.vector));
    case Opcode::kVpushx:
    case Opcode::kVpushy:
    case Opcode::kVpushz:
      return Value(ExecVectorPush(x));
    case Opcode::kVstorex:
    case Opcode::kVstorey:
    case Opcode::kVstorez:
      return Value(ExecVectorStore(x));
    case Opcode::kVlength:
    case Opcode::kVdistance:
    case Opcode::kVnormalized:
    case Opcode::kVclamped:
    case Opcode::kVdot:
      return Value(ExecVector(x));
    case Opcode::kNew:
    case Opcode::kDnew:
      return Value(ExecNew(x));
    case Opcode::kCalli:
      return DoCallInherited(run);
    case Opcode::kRand:
      return Value(ExecRand(x));
    case Opcode::kSleep:
      return DoSleep(run);
    case Opcode::kCanbe:
      return Value(ExecCanBe(x));
    case Opcode::kPushvc:
      return Value(PushCode(context, instruction.operand.value.code));
    case Opcode::kEval:
      return DoEval(run);
    case Opcode::kListen:
      return DoListen(run, name);
    case Opcode::kBalance:
      return DoBalance(run);
    case Opcode::kPriority:
      return DoPriority(run, name);
    case Opcode::kSlisten:
      // DoLoops and HearSessionNews test this flag; while it is set, queued events wait.
      context->deafened = 0;
      return kNext;
    case Opcode::kSdeafen:
      context->deafened = 1;
      return kNext;
    case Opcode::kDbadd:
    case Opcode::kDbremove:
    case Opcode::kDbhaskey:
    case Opcode::kDbretrieve:
    case Opcode::kNdb:
    case Opcode::kMdb:
    case Opcode::kDbkeys:
      return Value(ExecDatabase(x));
    case Opcode::kDebug:
      return DoDebug(run);
    case Opcode::kCopylisten:
      return DoCopyListen(run, name);
    case Opcode::kSpeaker:
      // inListener is set by DoReturn when a listener is entered, and cleared by the next plain
      // return.
      if (!context->inListener) {
        Raise(u"[VARNO VM] Execute (speaker): Need to be inside of a listener to use the speaker opcode!");
        return kError;
      }
      return Value(PushObject(context, context->speaker));
    case Opcode::kExit:
      // Ends the run with the exit result, not through the error exit.
      return Finish(run, kRunExit);
    default:  // trigger, ret, create, release, prints, pushvl, lreverse, atan, acos, asin, vcross, snooze
      Raise(u"[VARNO VM] Execute encountered invalid opcode!");
      return kError;
  }
}

// A failed allocation anywhere in an instruction (a container of the VM, a native method it calls)
// takes the error exit like any other VM error, instead of ending the process.
template <class Step>
int Guarded(Step step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    Raise(u"[VARNO VM] Out of memory: an allocation failed while the script ran!");
    return kError;
  }
}

// Only an operand read afresh is owned; a decoded operand belongs to the decoding and is left
// alone. The operand is zeroed afterwards, so no pointer to freed storage stays behind.
void ReleaseOperation(Operation* operation) {
  if (!operation->ownsOperand) return;
  if (operation->kind == OperandKind::kString) {
    FreeText(operation->operand.value.text);
  } else if (operation->kind == OperandKind::kCode && operation->operand.value.code) {
    CodeValueRelease(operation->operand.value.code);
  }
  operation->operand = RTVarnoConstantValue{};
}

// Each status gets its own message, with the instruction's start position in hex.
void ReportUnreadable(ReadStatus status, uint32_t position) {
  switch (status) {
    case ReadStatus::kCutShort:
      Raise(u"[VARNO VM] Execute: The instruction at 0x%04X is cut short by the end of the code!", position);
      break;
    case ReadStatus::kNameTooLong:
      Raise(u"[VARNO VM] Execute: The name operand at 0x%04X is longer than 255 characters!", position);
      break;
    default:
      Raise(u"[VARNO VM] Execute: The instruction at 0x%04X cannot be read!", position);
      break;
  }
}

}  // namespace

CallFrame* Exec::frame() const { return TopFrame(context); }

// The value on top already counts as the call's result. With operandTop 5 the mark becomes 4, and
// a later balance at 5 pops that value.
void MarkBalance(Exec& x) {
  if (CallFrame* frame = x.frame()) frame->balanceMark = x.context->operandTop - 1;
}

// The position is synced into the code stream so the next run resumes there. Results 0 to 3 stay
// clear of kNext and kError, which are negative.
int Finish(Run& run, uint32_t result) {
  run.context->state = kContextIdle;
  SyncContextCodePosition(run.context);
  return static_cast<int>(result);
}

uint32_t ErrorExit(Run& run, uint32_t position) {
  RTVarnoContext* context = run.context;
  // The position returns to the failing instruction's start, since reading it had moved the
  // position past it, so the report and the synced stream both stand on that instruction.
  context->position = position;
  SyncContextCodePosition(context);
  char16_t file[kNameUnits];
  int32_t line = -1;
  // File and line come first; without them only the current method's name is reported.
  if (VarnoVMGetCurrentFileLineInfo(run.vm, file, kNameUnits, &line)) {
    Raise(u"[VARNO VM] Last file/line information reports file (%s), line (%d)", file, line);
  } else if (const CallFrame* frame = TopFrame(context)) {
    Raise(u"[VARNO VM] Couldn't retrieve file/line information to report in error. Current scope in (%s)",
          MethodName(frame->method));
  }
  VMDumpRunningState(run.vm);
  context->state = kContextIdle;
  return kRunError;
}

int EnterMethod(Run& run, RTVarnoMethod* method, RTVarnoSymbol* object, CallFrame* caller) {
  // A method without code is refused before a frame is taken.
  if (!method->code) {
    Raise(u"[VARNO VM] (call): Method (%s) has no code!", MethodName(method));
    return kError;
  }
  CallFrame* frame = nullptr;
  if (!AcquireCallFrame(run.vm, run.context, method, object, &frame)) return kError;
  frame->fileName = method->sourceFileName;
  frame->lineTable = method->lineTable;
  if (!PushCallFrame(run.context, frame)) {
    // A frame that could not be pushed goes back to the pool.
    KeepFrame(run.context->framePool, frame);
    return kError;
  }
  ProfileEnterFrame(run.vm, frame);
  // Parameters are bound from the caller's arguments before the method's code becomes current, at
  // offset 0 with the method's decoding.
  if (!SetupScriptCall(run.vm, caller, frame, method)) return kError;
  if (!SetContextCode(run.context, method->code, 0, MethodCode(run.vm, method))) return kError;
  return kNext;
}

int HearSessionNews(Run& run) {
  RTVarnoContext* context = run.context;
  RTVarnoSymbol* object = CurrentObject(context);
  // Nothing is taken while the context is deafened or without a current object.
  RTVarnoEvent* event = context->deafened || !object ? nullptr : TakeSessionEvent(object->events);
  // The flag stays set only while a news event is running; DoReturn then calls back here for the
  // next one, and a clear flag lets event returns yield as usual.
  context->hearingNews = event ? 1 : 0;
  return event ? EnterEvent(run, object, event) : kNext;
}

int GeneralStep(Run& run) {
  RTVarnoContext* context = run.context;
  const VarnoComponentFlags& flags = ComponentFlags();
  // Set running for the instruction; every Finish and the error exit set it idle again.
  context->state = kContextRunning;
  const uint32_t position = context->position;
  // Checked before reading, so the position stays on the instruction that has not run.
  if (flags.breakRequest) return Finish(run, kRunStopped);
  // With a line range of 0x10 to 0x1F, a position of 0x20 stops the run before reading.
  if (run.mode == kModeStepOver && (position < run.lineFirst || position > run.lineLast)) {
    return Finish(run, kRunStopped);
  }
  Operation operation{};
  VmInstruction read;  // the instruction read afresh (the operation points into it)
  const DecodedOp* decoded = context->decoded ? context->decoded->At(position) : nullptr;
  // The decoded form is used only when it was read cleanly and has its own form; the position then
  // jumps to the decoding's next offset.
  if (decoded && decoded->status == ReadStatus::kRead && decoded->ownForm != kFormGeneral) {
    const char16_t* name = decoded->name ? decoded->name->text.c_str() : u"";
    // The operation borrows the decoding's strings and operand, so it does not own them.
    operation = Operation{decoded->opcode,  decoded->kind,   position, name, decoded->name,
                          decoded->operand, decoded->vector, false};
    context->position = decoded->next;
  } else {
    // No decoding starts here, or the instruction is read at every execution (a code operand).
    const bool afresh = !decoded || decoded->status == ReadStatus::kRead;
    // The code is read again when nothing is decoded here or the decoding has the general form. A
    // decoding that failed reuses its status without reading again.
    const ReadStatus status = afresh ? ReadInstruction(context->codeBytes, context->codeSize, &context->position,
                                                       CodeParentInstance(), &read)
                                     : decoded->status;
    if (status == ReadStatus::kEnd) {
      // Running off the end of the code outside an eval stops the run.
      if (!context->evalReturns->count) return Finish(run, kRunStopped);
      // The evaluated code ran off its end: the interrupted code goes on, and its eval entry goes.
      CallKind kind = kCallMethod;
      // The eval kind is popped only when it is on top.
      if (PeekCallKind(context, &kind) && kind == kCallEval) PopCallKind(context, nullptr);
      EndEval(context);
      return kNext;
    }
    if (status != ReadStatus::kRead) {
      ReportUnreadable(status, position);
      // The error exit gets the instruction's start, not the position after the failed read.
      return static_cast<int>(ErrorExit(run, position));
    }
    // An instruction read afresh owns its operand, which ReleaseOperation frees after execution.
    operation = Operation{read.opcode, read.kind, read.start, read.name, nullptr, read.operand, read.vector, true};
  }
  // The vector is copied into the operation, so the operand points at that copy, which lives as
  // long as the operation.
  if (operation.kind == OperandKind::kVector3) operation.operand.value.vector = &operation.vector;
  if (flags.traceInstructions) TraceOperation(operation);
  // A break opcode is never executed; DoBreak restores the instruction it replaced.
  if (operation.opcode == kBreakOpcode) {
    ReleaseOperation(&operation);
    return DoBreak(run, position);
  }
  // An allocation failure inside the instruction becomes kError.
  const int step = Guarded([&] { return Execute(run, operation); });
  // Released before any exit, so an owned operand is freed on success and on failure alike.
  ReleaseOperation(&operation);
  if (step == kError) return static_cast<int>(ErrorExit(run, position));
  // A failed rearm ends the run with kRunError without the error exit's dump.
  if (!RearmBreakpoint(run)) return Finish(run, kRunError);
  // Either kNext or a result that a handler already finished with.
  return step;
}

}  // namespace varno
