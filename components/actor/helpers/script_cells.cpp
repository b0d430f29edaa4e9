/*
 * Reads a script call's argument cells by position. Every reader goes through Typed, which gives
 * the cell only when the index is below the count and its type tag matches, so a missing or
 * mistyped argument reads as null or no value.
 */
#include "script_cells.h"

namespace tesk::actor {

const Cell* ScriptArguments::Typed(uint32_t index, uint32_t type) const {
  return index < count_ && cells_[index].type == type ? &cells_[index] : nullptr;
}

const char16_t* ScriptArguments::Text(uint32_t index) const {
  const Cell* cell = Typed(index, varno::kTypeString);
  if (!cell) return nullptr;
  // A string cell whose text is null reads as an empty string, so null means only a missing or
  // mistyped argument.
  return cell->value.text ? cell->value.text : u"";
}

std::optional<int32_t> ScriptArguments::Integer(uint32_t index) const {
  if (const Cell* cell = Typed(index, varno::kTypeNumber)) return cell->value.number;
  // A boolean cell also reads as an integer, its word converted.
  if (const Cell* cell = Typed(index, varno::kTypeBool)) return static_cast<int32_t>(cell->value.word);
  return std::nullopt;
}

std::optional<float> ScriptArguments::Real(uint32_t index) const {
  if (const Cell* cell = Typed(index, varno::kTypeReal)) return cell->value.real;
  return std::nullopt;
}

const RTFVector3D* ScriptArguments::Vector(uint32_t index) const {
  const Cell* cell = Typed(index, varno::kTypeVector3);
  return cell ? cell->value.vector : nullptr;
}

varno::VNlist* ScriptArguments::List(uint32_t index) const {
  const Cell* cell = Typed(index, varno::kTypeList);
  return cell ? static_cast<varno::VNlist*>(cell->value.pointer) : nullptr;
}

void* ScriptArguments::Object(uint32_t index) const {
  // Any type tag at or above the first class type counts as an object.
  return index < count_ && cells_[index].type >= varno::kFirstClassType ? cells_[index].value.pointer : nullptr;
}

bool WriteVectorResult(Cell* result, const RTFVector3D& vector) {
  // Refused when there is no result cell or it points to no block.
  if (!result || !result->value.vector) return false;
  *result->value.vector = vector;
  return true;
}

}  // namespace tesk::actor
