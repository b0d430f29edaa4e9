/*
 * Decodes a script code stream once into an array of operations that the interpreter runs by
 * handler address. The constructor copies the bytes, walks them instruction by instruction, and
 * maps each operation's start offset to its index. It interns operand names and call targets into
 * records it owns, then points jumps at their target operations and passes which operations are
 * jump targets to FuseRuns. LabelOperations fills in handler addresses before dispatch, and
 * SameBytes checks whether the stream still holds the copied bytes.
 */
#include "vm/decoded_code.h"

#include <cstring>

#include "bytecode/instruction_set.h"
#include "kivo/support/hash_table.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/wide_string.h"
#include "vm/counted_string.h"

namespace varno {

namespace {

// Moves past an instruction with a code operand: u32 count, the bytes, a flag, and when the flag is
// set a line table (u32 count, 12 bytes per entry, u32 word). False when the code ends inside it.
bool SkipCodeInstruction(const uint8_t* bytes, uint32_t size, uint32_t* position) {
  // Starts past the opcode byte, and the 64-bit cursor keeps a huge count from wrapping below
  // size. Example: at position 10 with count 3 and flag 0, the word ends at 15, the bytes at 18
  // and the flag at 19, so the next instruction starts at 19.
  uint64_t at = uint64_t{*position} + 1;
  auto word = [&](uint32_t* out) {
    if (at + 4 > size) return false;
    std::memcpy(out, bytes + at, 4);
    at += 4;
    return true;
  };
  uint32_t count = 0;
  if (!word(&count)) return false;
  at += count;
  if (at + 1 > size) return false;
  const uint8_t flag = bytes[at++];
  if (flag) {
    uint32_t entries = 0;
    if (!word(&entries)) return false;
    // Each line-table entry is 12 bytes and one u32 follows; the whole skip is checked against
    // size only once.
    at += uint64_t{entries} * 12 + 4;
    if (at > size) return false;
  }
  *position = static_cast<uint32_t>(at);
  return true;
}

bool StreamBytes(RTInstance stream, const uint8_t** bytes, uint32_t* size) {
  return stream && kivo::memory_stream::GetBuffer(stream, bytes) && kivo::stream::GetSize(stream, size) &&
         (*bytes || *size == 0);
}

bool IsJump(uint8_t opcode) {
  switch (static_cast<Opcode>(opcode)) {
    case Opcode::kJmp:
    case Opcode::kJmpne:
    case Opcode::kJmpe:
    case Opcode::kLoops:
      return true;
    default:
      return false;
  }
}

CoreText Upper(const CoreText& text) {
  CoreText upper(text);
  for (char16_t& unit : upper) unit = kivo::WideStrUpperChar(unit);
  return upper;
}

}  // namespace

DecodedCode::DecodedCode(RTInstance stream, const uint8_t* bytes, uint32_t size)
    : stream_(stream), writes_(gCodeWrites), bytes_(bytes, bytes + size), at_(size + 1, -1) {
  uint32_t position = 0;
  bool ended = true;
  while (position < size) {
    DecodedOp op{};
    op.start = position;
    op.opcode = bytes[position];
    op.kind = OperandKindOf(op.opcode);
    op.ownForm = op.opcode < kOpcodeCount ? static_cast<Form>(op.opcode) : kFormGeneral;
    at_[position] = static_cast<int32_t>(ops_.size());
    // A code operand makes a new code value at every execution: the general path reads it then.
    if (op.opcode < kOpcodeCount && op.kind == OperandKind::kCode) {
      op.status = ReadStatus::kRead;
      op.ownForm = op.form = kFormGeneral;
      ended = SkipCodeInstruction(bytes, size, &position);
      op.next = position;
      ops_.push_back(op);
      if (!ended) break;
      continue;
    }
    VmInstruction instruction;
    uint32_t next = position;
    op.status = ReadInstruction(bytes, size, &next, nullptr, &instruction);
    op.form = op.ownForm;
    if (op.status != ReadStatus::kRead) {
      op.ownForm = op.form = kFormGeneral;  // the error is met when the position is reached
      ops_.push_back(op);
      // Decoding stops at the first unreadable instruction, and no end operation follows it.
      ended = false;
      break;
    }
    op.next = next;
    op.operand = instruction.operand;
    op.vector = instruction.vector;
    // The vector value is kept in op.vector, and the operand's pointer is cleared.
    if (op.kind == OperandKind::kVector3) op.operand.value.vector = nullptr;
    if (op.kind == OperandKind::kString) {
      // The operation keeps its own copy of the text, which the destructor releases, and the
      // instruction's operand is released at once.
      op.operand.value.text = instruction.operand.value.text ? StringCopy(instruction.operand.value.text) : nullptr;
      ReleaseOperand(&instruction);
    } else if (op.kind == OperandKind::kName) {
      DecodedName* name = Name(CoreText(instruction.name));
      const auto code = static_cast<Opcode>(op.opcode);
      // Each distinct name gets its call record once, however many call or switch operations use
      // it.
      if ((code == Opcode::kCall || code == Opcode::kSwitch) && !name->call) name->call = MakeCall(name->text);
      op.name = name;
    }
    ops_.push_back(op);
    position = next;
  }
  // The end operation sits at offset size, so execution that runs past the last instruction meets
  // kEnd there.
  if (ended) {
    DecodedOp end{};
    end.start = end.next = size;
    end.status = ReadStatus::kEnd;
    end.ownForm = end.form = kFormGeneral;
    at_[size] = static_cast<int32_t>(ops_.size());
    ops_.push_back(end);
  }
  // Jumps point at their targets' operations: the places are final now.
  CoreVector<bool> targets(ops_.size(), false);
  for (DecodedOp& op : ops_) {
    // Only read jumps with non-negative targets are resolved; a target that At does not map to an
    // operation leaves jump null, and the handlers send that case to the general path.
    if (op.status != ReadStatus::kRead || !IsJump(op.opcode) || op.operand.value.number < 0) continue;
    op.jump = At(static_cast<uint32_t>(op.operand.value.number));
    if (op.jump) targets[static_cast<size_t>(op.jump - ops_.data())] = true;
  }
  FuseRuns(ops_.data(), ops_.size(), targets);
}

DecodedCode::~DecodedCode() {
  kivo::ModuleCore()->ReleaseInstance(nullptr, stream_);
  for (DecodedOp& op : ops_) {
    // Only string operations that were read hold a copy.
    if (op.kind == OperandKind::kString && op.status == ReadStatus::kRead) StringRelease(op.operand.value.text);
  }
  for (DecodedName* name : names_) CoreDelete(name);
  for (DecodedCall* call : calls_) CoreDelete(call);
}

DecodedName* DecodedCode::Name(const CoreText& text) {
  for (DecodedName* name : names_) {
    // This is a linear search by exact text, so names that differ only in case get separate
    // records.
    if (name->text == text) return name;
  }
  return MakeName(text);
}

DecodedName* DecodedCode::MakeName(const CoreText& text) {
  auto* name = CoreNew<DecodedName>();
  // The record is pushed before its fields are set; the recursive Name calls below may append
  // more, and names_ holds pointers, so this one stays valid.
  names_.push_back(name);
  name->text = text;
  name->upper = Upper(text);
  kivo::HashWideString(name->upper.c_str(), &name->hash);
  const size_t dot = text.find(u'.');
  name->dotted = dot != CoreText::npos;
  name->self = kivo::WideStrEqualNoCase(text.c_str(), u"this") == 0;
  // A name splits only when it has exactly one dot and its holder is not "this" in any case: "a.b"
  // gets holder "a" and member "b", while "a.b.c" and "THIS.x" get neither.
  if (dot != CoreText::npos && text.find(u'.', dot + 1) == CoreText::npos) {
    const DecodedName* holder = Name(text.substr(0, dot));
    if (!holder->self) {
      name->holder = holder;
      name->member = Name(text.substr(dot + 1));
    }
  }
  return name;
}

const DecodedCall* DecodedCode::MakeCall(const CoreText& text) {
  auto* call = CoreNew<DecodedCall>();
  calls_.push_back(call);
  // The split is at the last dot, so "obj.list.add" calls method ADD on target obj.list; without a
  // dot only the method is set.
  const size_t dot = text.rfind(u'.');
  if (dot == CoreText::npos) {
    call->method = Upper(text);
  } else {
    call->targetText = text.substr(0, dot);
    call->target = Name(call->targetText);
    call->method = Upper(text.substr(dot + 1));
  }
  return call;
}

bool DecodedCode::SameBytes() {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!StreamBytes(stream_, &bytes, &size) || size != bytes_.size() ||
      (size && std::memcmp(bytes, bytes_.data(), size) != 0)) {
    return false;
  }
  writes_ = gCodeWrites;
  return true;
}

void DecodedCode::LabelOperations(const void* const* handlers) {
  for (DecodedOp& op : ops_) {
    // handlers needs an entry for every form value an operation can carry, whether fused or its
    // own.
    op.handler = handlers[op.form];
    op.ownHandler = handlers[op.ownForm];
  }
  labelled_ = true;
}

DecodedCode* DecodeStream(RTInstance stream) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  // The handle resolved here is released by the destructor, or below if construction throws; null
  // means the bytes or the handle were unavailable.
  if (!StreamBytes(stream, &bytes, &size) || !kivo::ModuleCore()->ResolveHandle(nullptr, stream)) return nullptr;
  try {
    return CoreNew<DecodedCode>(stream, bytes, size);
  } catch (...) {
    kivo::ModuleCore()->ReleaseInstance(nullptr, stream);
    throw;
  }
}

void DeleteDecodedCode(DecodedCode* code) { CoreDelete(code); }

}  // namespace varno
