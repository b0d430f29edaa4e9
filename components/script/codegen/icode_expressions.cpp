// The first phase: expressions, calls and assignments.
#include "compiler/built_in_members.h"
#include "codegen/icode_builder.h"
#include "compiler/core_records.h"
#include "compiler/report.h"
#include "compiler/syntax_node.h"
#include "compiler/type_codes.h"
#include "compiler/type_table.h"
#include "kivo/support/wide_string.h"

namespace varno {

namespace {

// An index past the children gives null instead of reading out of range. GenerateAssignment and
// the copy-listen case rely on this when the target child is absent.
const SyntaxNode* ChildAt(const SyntaxNode* node, uint32_t index) {
  return index < node->childCount ? node->children[index] : nullptr;
}

// Units of the name before its last "." (the whole name without one).
size_t ObjectLength(const char16_t* name) {
  // "a.b.c" gives 3, so only "a.b" is named. "list", which has no dot, gives 4, the whole name. A
  // null name gives 0.
  size_t length = name ? kivo::WideStrLen(name) : 0;
  // Scanning backward makes the last dot win.
  for (size_t i = length; i-- > 0;) {
    if (name[i] == u'.') return i;
  }
  return length;
}

// Pairs a node kind with the one opcode it lowers to. Both tables below are searched linearly by
// GenerateExpression.
struct SimpleOp {
  uint8_t kind;
  Opcode op;
};

// Every child in order, then the instruction.
constexpr SimpleOp kChildrenThen[] = {
    {eSNNegate, Opcode::kNeg},        {eSNNot, Opcode::kNot},          {eSNSin, Opcode::kSin},
    {eSNCos, Opcode::kCos},           {eSNTan, Opcode::kTan},          {eSNSqrt, Opcode::kSqrt},
    {eSNSqr, Opcode::kSqr},           {eSNAbs, Opcode::kAbs},          {eSNRand, Opcode::kRand},
    {eSNHasKey, Opcode::kDbhaskey},   {eSNAddKey, Opcode::kDbadd},     {eSNRemove, Opcode::kDbremove},
    {eSNKeys, Opcode::kDbkeys},       {eSNRetrieve, Opcode::kDbretrieve}, {eSNDebug, Opcode::kDebug},
    {eSNExit, Opcode::kExit},         {eSNDynamicNew, Opcode::kDnew},  {eSNEval, Opcode::kEval},
    {eSNSpeaker, Opcode::kSpeaker},   {eSNPop, Opcode::kPop},
};

// The right operand, the left one, then the instruction.
constexpr SimpleOp kRightLeftThen[] = {
    {eSNAdd, Opcode::kAdd},    {eSNSubtract, Opcode::kSub},  {eSNMultiply, Opcode::kMul}, {eSNDivide, Opcode::kDiv},
    {eSNEqual, Opcode::kEq},   {eSNNotEqual, Opcode::kNeq},  {eSNLess, Opcode::kLt},      {eSNGreater, Opcode::kGt},
    {eSNLessEqual, Opcode::kLe}, {eSNGreaterEqual, Opcode::kGe}, {eSNAnd, Opcode::kAnd},  {eSNOr, Opcode::kOr},
    {eSNXor, Opcode::kXor},
};

// Whether evaluating the node runs a method (a call, an inherited call, a constructor, an eval),
// which takes every argument handed over in the frame as its own. A code literal's body runs later.
bool RunsAMethod(const SyntaxNode* node) {
  // Returns false for a code literal even if its body holds calls, so a literal inside an argument
  // never forces the reordered form in PushArguments.
  if (!node || node->kind == eSNCode) return false;
  if (node->kind == eSNInherited || node->kind == eSNNew || node->kind == eSNDynamicNew || node->kind == eSNEval ||
      (node->kind == eSNCall && node->builtIn == kMethodCall))
    return true;
  // Any descendant counts: an argument like 1 + g() runs a method because of its nested call.
  for (uint32_t i = 0; i < node->childCount; ++i) {
    if (RunsAMethod(node->children[i])) return true;
  }
  return false;
}

// Indexed by a node's component, 0 to 2, selecting the x, y or z opcode. Every caller checks that
// the component is at most 2 before indexing.
constexpr Opcode kVectorPush[] = {Opcode::kVpushx, Opcode::kVpushy, Opcode::kVpushz};
constexpr Opcode kVectorStore[] = {Opcode::kVstorex, Opcode::kVstorey, Opcode::kVstorez};

}  // namespace

// The tables are searched before the switch, so a kind listed in either table never reaches it.
// The kinds in the switch are all absent from both tables.
bool ICodeBuilder::GenerateExpression(const SyntaxNode* node, InstructionList& out) {
  const uint32_t line = static_cast<uint32_t>(node->line);
  for (const SimpleOp& entry : kChildrenThen) {
    if (entry.kind == node->kind) return ChildrenThen(node, out, entry.op);
  }
  for (const SimpleOp& entry : kRightLeftThen) {
    if (entry.kind == node->kind) return RightLeftThen(node, out, entry.op);
  }
  switch (node->kind) {
    case eSNCall:
      return GenerateCall(node, out);
    case eSNAssign:
      return GenerateAssignment(node, out);
    case eSNIdentifier:
      return GenerateIdentifier(node, out);
    case eSNConstant:
      return GenerateConstant(node, out);
    case eSNCode:
      return GenerateCode(node, out);

    case 55: case 56: case 57:
      if (!Child(node, 0, out) || !Emit(out, Opcode::kNop, line)) return false;
      kivo::ModuleCore()->DebugPrint(nullptr, u"[WARNING!!!] Unsupported function is resulting in a NOP!");
      return true;

    // A failed type lookup ends the && chain before type->name is read.
    case eSNCanBe: {
      RTVarnoType* type = nullptr;
      return Child(node, 0, out) && TypeTableRetrieveTypeByIdx(table_, node->targetType, &type) &&
             EmitNamed(out, Opcode::kCanbe, line, type->name);
    }
    case eSNNew: {
      RTVarnoType* type = nullptr;
      return TypeTableRetrieveTypeByIdx(table_, node->type, &type) && EmitNamed(out, Opcode::kNew, line, type->name);
    }

    // For a[i][j] this emits: pushs a, i, lload, j, lload. Each lload indexes into the result of
    // the one before.
    case eSNListAccess:  // pushs LIST; each index; lload
      if (!EmitNamed(out, Opcode::kPushs, line, node->name)) return false;
      for (uint32_t i = 0; i < node->childCount; ++i) {
        if (!Child(node, i, out) || !Emit(out, Opcode::kLload, line)) return false;
      }
      return true;

    // Lists and databases differ only in their three opcodes. An empty literal emits mlist or mdb
    // alone.
    case eSNList:
      return GenerateElements(node, out, Opcode::kMlist, Opcode::kNlist, Opcode::kAppend);
    case eSNDatabase:
      return GenerateElements(node, out, Opcode::kMdb, Opcode::kNdb, Opcode::kDbadd);
    // Emits child 0 then child 1 with no opcode of its own. The enclosing database's start or join
    // opcode follows them.
    case eSNDatabaseElement:
      return Child(node, 0, out) && Child(node, 1, out);

    // Arguments are handed over exactly as for a named method call, but calli carries no name.
    case eSNInherited:
      return PushArguments(node, out) && Emit(out, Opcode::kCalli, line);

    // Only child 1 is evaluated. Child 0 just supplies the name, and a missing child 0 passes a
    // null name to EmitNamed.
    case eSNCopyListen: {
      const SyntaxNode* target = ChildAt(node, 0);
      return Child(node, 1, out) && EmitNamed(out, Opcode::kCopylisten, line, target ? target->name : nullptr);
    }

    default:
      Raise(u"[VARNO] Unrecognized syntax node sent to icode generator!");
      return false;
  }
}

// Three elements a, b, c as a list give: a, nlist, b, append, c, append.
bool ICodeBuilder::GenerateElements(const SyntaxNode* node, InstructionList& out, Opcode empty, Opcode start,
                                    Opcode join) {
  const uint32_t line = static_cast<uint32_t>(node->line);
  if (node->childCount == 0) return Emit(out, empty, line) != nullptr;
  if (!Child(node, 0, out) || !Emit(out, start, line)) return false;
  for (uint32_t i = 1; i < node->childCount; ++i) {
    if (!Child(node, i, out) || !Emit(out, join, line)) return false;
  }
  return true;
}

// For f(x, y, z) with no method in x or y this emits: z, pusha, y, pusha, x, pusha. If y were g(),
// it emits x, y, z, then three pushas.
bool ICodeBuilder::PushArguments(const SyntaxNode* node, InstructionList& out) {
  const uint32_t line = static_cast<uint32_t>(node->line);
  const uint32_t count = node->childCount;
  bool methodAfterPusha = false;
  // The last argument is not checked. In the reversed order it is evaluated first, before any
  // pusha, so a method it runs finds nothing handed over yet.
  for (uint32_t i = 0; i + 1 < count; ++i) methodAfterPusha = methodAfterPusha || RunsAMethod(node->children[i]);
  if (!methodAfterPusha) {
    for (uint32_t i = count; i-- > 0;) {
      if (!Child(node, i, out) || !Emit(out, Opcode::kPusha, line)) return false;
    }
    return true;
  }
  // A method run by an argument would take the arguments handed over before it as its own: every
  // argument is evaluated first, from the first to the last, then all are handed over, the last
  // first, so that the argument stack holds them as above.
  for (uint32_t i = 0; i < count; ++i) {
    if (!Child(node, i, out)) return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    if (!Emit(out, Opcode::kPusha, line)) return false;
  }
  return true;
}

bool ICodeBuilder::GenerateCall(const SyntaxNode* node, InstructionList& out) {
  const uint32_t line = static_cast<uint32_t>(node->line);
  // A user method call hands its arguments over and then names the full, unsplit name in call.
  if (node->builtIn == kMethodCall) return PushArguments(node, out) && EmitNamed(out, Opcode::kCall, line, node->name);

  // Every built-in lowers to a pushs of the object, at most one argument from child 0, then its
  // opcode. takesArgument marks the built-ins that read child 0.
  Opcode op = Opcode::kNop;
  bool takesArgument = false;
  switch (node->builtIn) {
    case kListRemove: op = Opcode::kLremove; takesArgument = true; break;
    case kListCount: op = Opcode::kLcount; break;
    case kVectorDistance: op = Opcode::kVdistance; takesArgument = true; break;
    case kVectorLength: op = Opcode::kVlength; break;
    case kVectorNormalized: op = Opcode::kVnormalized; break;
    case kVectorClamped: op = Opcode::kVclamped; break;
    case kVectorDot: op = Opcode::kVdot; takesArgument = true; break;
    default:
      Raise(u"[VARNO ICode Generator] Invalid built-in method?");
      return false;
  }
  // pushs OBJ (the name before its last "."); the argument; the operation.
  if (!EmitNamedPart(out, Opcode::kPushs, line, node->name, ObjectLength(node->name))) return false;
  if (takesArgument && !Child(node, 0, out)) return false;
  return Emit(out, op, line) != nullptr;
}

bool ICodeBuilder::GenerateAssignment(const SyntaxNode* node, InstructionList& out) {
  const uint32_t line = static_cast<uint32_t>(node->line);
  const SyntaxNode* target = ChildAt(node, 0);
  // For a[i][j] = v this emits: pushs a, i, lload, v, j, lstore. The value sits between the
  // innermost list and its last index.
  if (target && target->kind == eSNListAccess) {
    // pushs LIST; each index but the last and lload; the value; the last index; lstore.
    if (!EmitNamed(out, Opcode::kPushs, line, target->name)) return false;
    const uint32_t indexes = target->childCount;
    for (uint32_t i = 0; i + 1 < indexes; ++i) {
      if (!Child(target, i, out) || !Emit(out, Opcode::kLload, line)) return false;
    }
    if (!Child(node, 1, out)) return false;
    // With no indexes, lstore follows only the pushs and the value.
    if (indexes > 0 && !Child(target, indexes - 1, out)) return false;
    return Emit(out, Opcode::kLstore, line) != nullptr;
  }

  // Every other form evaluates the value first, then emits the single store instruction.
  if (!Child(node, 1, out)) return false;
  const char16_t* name = target ? target->name : nullptr;
  // An event-typed target emits listen instead of stores, binding the value on the stack
  // (typically a listener name, which GenerateIdentifier pushes as a string) to the event.
  if (!target || target->component < 0) {
    const bool event = target && target->type == kTypeEventName;
    return EmitNamed(out, event ? Opcode::kListen : Opcode::kStores, line, name) != nullptr;
  }
  // Only vector3 targets may carry a component. Components 0 to 2 select vstorex, vstorey or
  // vstorez on the named vector.
  if (target->baseType != kTypeVector3) {
    Raise(u"[VARNO iCode Generator] Invalid suffix type!");
    return false;
  }
  if (target->component > 2) {
    Raise(u"[VARNO iCode Generator] Invalid suffix index for Vector3!");
    return false;
  }
  return EmitNamed(out, kVectorStore[target->component], line, name) != nullptr;
}

bool ICodeBuilder::GenerateIdentifier(const SyntaxNode* node, InstructionList& out) {
  const uint32_t line = static_cast<uint32_t>(node->line);
  // A negative component means the name has no suffix.
  if (node->component < 0) {
    // An event name is only valid as an assignment target, where GenerateAssignment turns it into
    // listen.
    if (node->type == kTypeEventName) {
      Raise(u"[VARNO] Event type is invalid as an identifier!");
      return false;
    }
    if (node->type != kTypeListenerName) return EmitNamed(out, Opcode::kPushs, line, node->name) != nullptr;
    // A listener's name is pushed as a string (for "event = listener").
    Instruction* push = EmitNamed(out, Opcode::kPushvs, line, node->name);
    if (push) push->constant.type = kTypeString;
    return push != nullptr;
  }
  if (node->baseType != kTypeVector3 || node->component > 2) {
    Raise(u"[VARNO] Invalid suffixed type sent to eSNIdentifier icode generator!");
    return false;
  }
  return EmitNamed(out, kVectorPush[node->component], line, node->name) != nullptr;
}

bool ICodeBuilder::GenerateConstant(const SyntaxNode* node, InstructionList& out) {
  const uint32_t line = static_cast<uint32_t>(node->line);
  Instruction* push = nullptr;
  // Number, real and vector3 constants share the tail below, which copies the node's whole
  // constant into the instruction.
  switch (node->constant.type) {
    case kTypeNumber:
      push = Emit(out, Opcode::kPushvn, line);
      break;
    case kTypeReal:
      push = Emit(out, Opcode::kPushvr, line);
      break;
    case kTypeVector3:
      push = Emit(out, Opcode::kPushvv3, line);
      break;
    case kTypeString: {
      // String constants keep their case; the text is the instruction's own copy.
      char16_t* text = CopyText(node->constant.value.text);
      if (!text) return false;
      push = Emit(out, Opcode::kPushvs, line);
      if (!push) {
        FreeText(text);
        return false;
      }
      push->name = text;
      push->constant.type = kTypeString;
      return true;
    }
    case kTypeBool:
      // Bools carry no payload: any nonzero word chooses pusht.
      return Emit(out, node->constant.value.word ? Opcode::kPusht : Opcode::kPushf, line) != nullptr;
    default:
      Raise(u"[VARNO] Invalid constant type passed to icode generator!");
      return false;
  }
  if (!push) return false;
  push->constant.type = node->constant.type;
  push->constant.value = node->constant.value;
  return true;
}

// One pushvc holding the literal's own instructions.
bool ICodeBuilder::GenerateCode(const SyntaxNode* node, InstructionList& out) {
  // The body is built into its own list, so a failure frees only the body and `out` gains nothing.
  InstructionList nested;
  if (!Child(node, 0, nested)) {
    FreeInstructions(nested.first);
    return false;
  }
  Instruction* push = Emit(out, Opcode::kPushvc, static_cast<uint32_t>(node->line));
  if (!push) {
    FreeInstructions(nested.first);
    return false;
  }
  // The body's instructions now hang off the pushvc. The local list only held their head.
  push->nested = nested.first;
  push->method = node->method;
  return true;
}

}  // namespace varno
