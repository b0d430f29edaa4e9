// The checked reader of a native script method's argument cells. Cells are read by position, each
// as the type the method takes; a cell of another type is refused with one message that names the
// component class, the method and the argument, and the reader remembers the refusal so that the
// method gives its failure result. A missing cell reads as none without a message: methods whose
// trailing arguments are optional ask for them by count.
#pragma once

#include <cstdint>
#include <optional>

#include "varno/call_cells.h"

namespace varno {

struct VNlist;  // a script list (varno/scripting_calls.h)

class ScriptArguments {
 public:
  // `method` is the method's own name (its __func__).
  ScriptArguments(const char16_t* className, const char* method, uint32_t count, const RTVarnoCallArg* cells)
      : className_(className), method_(method), count_(cells ? count : 0), cells_(cells) {}

  uint32_t count() const { return count_; }
  bool Has(uint32_t index) const { return index < count_; }
  // True once a read refused a cell.
  bool refused() const { return refused_; }

  // A string (u"" for a string cell without text).
  const char16_t* Text(uint32_t index);
  // A whole number: a number or a bool.
  std::optional<int32_t> Integer(uint32_t index);
  // A real: a real, or a whole number taken as that real.
  std::optional<float> Real(uint32_t index);
  // A vector3: the block the cell points to.
  RTFVector3D* Vector(uint32_t index);
  // A list: the script's own.
  VNlist* List(uint32_t index);
  // A script object: a cell of a class type that holds one (a null object is refused).
  RTVarnoSymbol* Object(uint32_t index);
  // A script object or none: a cell of a class type, null allowed.
  std::optional<RTVarnoSymbol*> ObjectOrNull(uint32_t index);

 private:
  // The cell at the index; null (with the refusal reported when the call has the cell) when its type
  // code is not accepted.
  const RTVarnoCallArg* Take(uint32_t index, bool accepted, const char16_t* wanted);
  bool Refuse(uint32_t index, const char16_t* wanted);

  const char16_t* className_;
  const char* method_;
  uint32_t count_;
  const RTVarnoCallArg* cells_;
  bool refused_ = false;
};

// Writes all four floats into the result's vector block; false when there is none.
bool WriteVectorResult(RTVarnoCallArg* result, const RTFVector3D& vector);

}  // namespace varno
