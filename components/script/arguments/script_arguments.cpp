/*
 * Reads a script call's arguments by index, with each reader checking a cell's type before handing
 * out its value. Every typed reader goes through Take. Take returns null past the argument count
 * without a report. On a type mismatch Take calls Refuse, which sets refused_ and raises an error
 * naming the class, the method, the one-based argument number, the cell's actual type and the
 * wanted one. Each reader returns null or an empty optional on either failure, so refused_ is what
 * tells a refusal apart from a missing argument.
 */
#include "varno/script_arguments.h"

#include "kivo/support/raise.h"

namespace varno {

namespace {

// The type of a cell as the script names it, with its article.
const char16_t* TypeName(const RTVarnoCallArg& cell) {
  // Type codes below kFirstClassType that are not listed get a generic phrase. Codes at or above
  // it are objects, and a null pointer is reported as a null object.
  switch (cell.type) {
    case kTypeNumber:
      return u"a number";
    case kTypeReal:
      return u"a real";
    case kTypeString:
      return u"a string";
    case kTypeBool:
      return u"a bool";
    case kTypeVector2:
      return u"a vector2";
    case kTypeVector3:
      return u"a vector3";
    case kTypeList:
      return u"a list";
    default:
      if (cell.type < kFirstClassType) return u"a value of another kind";
      return cell.value.pointer ? u"an object" : u"a null object";
  }
}

// Bools count as whole here, so Integer and Real both accept a bool and read its value.number.
bool IsWhole(const RTVarnoCallArg& cell) { return cell.type == kTypeNumber || cell.type == kTypeBool; }

}  // namespace

bool ScriptArguments::Refuse(uint32_t index, const char16_t* wanted) {
  refused_ = true;
  // The index is reported one-based: index 0 reads as "argument 1".
  kivo::RaiseFormatted(kivo::kLevelError, u"%s::%s(): argument %u is %s, not %s", className_, method_, index + 1,
                       TypeName(cells_[index]), wanted);
  return false;
}

// Each caller computes `accepted` itself and guards it with index < count_, so cells_ is never
// read past the count before this check returns null.
const RTVarnoCallArg* ScriptArguments::Take(uint32_t index, bool accepted, const char16_t* wanted) {
  if (index >= count_) return nullptr;
  if (!accepted) {
    Refuse(index, wanted);
    return nullptr;
  }
  return &cells_[index];
}

const char16_t* ScriptArguments::Text(uint32_t index) {
  const RTVarnoCallArg* cell = Take(index, index < count_ && cells_[index].type == kTypeString, u"a string");
  if (!cell) return nullptr;
  // A string cell with a null text reads as an empty string. A null result therefore only means
  // missing or refused.
  return cell->value.text ? cell->value.text : u"";
}

std::optional<int32_t> ScriptArguments::Integer(uint32_t index) {
  const RTVarnoCallArg* cell = Take(index, index < count_ && IsWhole(cells_[index]), u"a number");
  if (!cell) return std::nullopt;
  return cell->value.number;
}

std::optional<float> ScriptArguments::Real(uint32_t index) {
  const RTVarnoCallArg* cell =
      Take(index, index < count_ && (cells_[index].type == kTypeReal || IsWhole(cells_[index])), u"a real");
  if (!cell) return std::nullopt;
  // A whole cell is converted, so the number 3 or a true bool gives 3.0f or 1.0f. Integers beyond
  // 2^24 in magnitude may round.
  return cell->type == kTypeReal ? cell->value.real : static_cast<float>(cell->value.number);
}

RTFVector3D* ScriptArguments::Vector(uint32_t index) {
  const RTVarnoCallArg* cell =
      Take(index, index < count_ && cells_[index].type == kTypeVector3 && cells_[index].value.vector, u"a vector3");
  return cell ? cell->value.vector : nullptr;
}

VNlist* ScriptArguments::List(uint32_t index) {
  const RTVarnoCallArg* cell =
      Take(index, index < count_ && cells_[index].type == kTypeList && cells_[index].value.pointer, u"a list");
  return cell ? static_cast<VNlist*>(cell->value.pointer) : nullptr;
}

RTVarnoSymbol* ScriptArguments::Object(uint32_t index) {
  const RTVarnoCallArg* cell =
      Take(index, index < count_ && cells_[index].type >= kFirstClassType && cells_[index].value.pointer, u"an object");
  return cell ? static_cast<RTVarnoSymbol*>(cell->value.pointer) : nullptr;
}

std::optional<RTVarnoSymbol*> ScriptArguments::ObjectOrNull(uint32_t index) {
  // A null object gives an engaged optional holding null, so nullopt only means missing or
  // refused.
  const RTVarnoCallArg* cell = Take(index, index < count_ && cells_[index].type >= kFirstClassType, u"an object");
  if (!cell) return std::nullopt;
  return static_cast<RTVarnoSymbol*>(cell->value.pointer);
}

bool WriteVectorResult(RTVarnoCallArg* result, const RTFVector3D& vector) {
  // Writes into the storage the result cell already points to. It fails quietly, with no report,
  // when there is no result or no vector storage.
  if (!result || !result->value.vector) return false;
  *result->value.vector = vector;
  return true;
}

}  // namespace varno
