// The assembled body's stream block, after the skin's version word (3, or 2):
//   u8                 1: an assembled body, the rest follows; 0: a plain skin, nothing follows
//   4 part groups, each:
//     u32              variant count v, at most 64
//     v variants, each a group list: u32 n, at most the skin's mesh group count, then n u32 mesh
//                      group indices, each below that count
//   4 tones, each:     3 floats r, g, b
//   2 part paths:      wide strings (u32 length in UTF-16 units, the units and a terminator; 0 for
//                      none), at most 1024 units
//   u32                the body's own tone
//   4 u32              the body's own variant of each group: below its variant count, or 0 for a
//                      group without variants
// Version 3 only:
//   3 group lists      the colour slots hair, eyes and scrubs
//   1 group list       the street clothes
// Counts are checked against the bytes left before anything is allocated; the block is read into a
// new record that replaces the body's only when all of it was read. The body's own colours,
// scrubs switch and display flag are not streamed: a body read starts with its materials' colours,
// in its scrubs, displayed.
#include "body_state.h"

#include "kivo/support/core_arrays.h"
#include "kivo/support/format.h"
#include "kivo/support/raise.h"
#include "kivo/support/stream_values.h"

namespace kivo::skin {

namespace {

constexpr uint32_t kMostVariants = 64;
constexpr uint32_t kPathUnits = 1024;
constexpr uint32_t kFirstVersionWithSlots = 3;

bool Refuse(std::u16string_view what) {
  RaiseFormatted(kLevelError, u"RTTeskSkin::StreamIn(): the assembled body is damaged: %s", what);
  return false;
}

// A list of mesh group indices: a variant's, a colour slot's or the street clothes'.
bool ReadGroupList(RTInstance stream, uint32_t meshGroups, const char16_t* whose, std::vector<uint32_t>* list) {
  uint32_t n = 0;
  if (!StreamReadUInt(stream, &n)) return Refuse(Format(u"%s group count is missing", whose));
  if (n > meshGroups || !StreamHolds(stream, uint64_t{n} * 4))
    return Refuse(Format(u"%s list names more groups than the skin or the stream holds", whose));
  list->resize(n);
  for (uint32_t& group : *list)
    if (!StreamReadUInt(stream, &group) || group >= meshGroups)
      return Refuse(Format(u"%s list names no group of the skin", whose));
  return true;
}

bool WriteGroupList(RTInstance stream, const std::vector<uint32_t>& list) {
  if (!StreamWriteUInt(stream, static_cast<uint32_t>(list.size()))) return false;
  for (uint32_t index : list)
    if (!StreamWriteUInt(stream, index)) return false;
  return true;
}

bool ReadGroups(RTInstance stream, uint32_t meshGroups, BodyState& body) {
  for (std::vector<Variant>& group : body.groups) {
    uint32_t count = 0;
    if (!StreamReadUInt(stream, &count)) return Refuse(u"a part group's variant count is missing");
    // Every variant takes at least its count word.
    if (count > kMostVariants || !StreamHolds(stream, uint64_t{count} * 4))
      return Refuse(u"a part group has more variants than allowed or than the stream holds");
    group.resize(count);
    for (Variant& variant : group)
      if (!ReadGroupList(stream, meshGroups, u"a variant's", &variant)) return false;
  }
  return true;
}

bool ReadPath(RTInstance stream, std::u16string* path) {
  char16_t* text = nullptr;
  if (!StreamReadWStringBounded(stream, kPathUnits, &text)) return Refuse(u"a part path is missing or too long");
  *path = text ? text : u"";
  ModuleCore()->ArrayFree(nullptr, text);
  return true;
}

bool ReadAppearance(RTInstance stream, BodyState& body) {
  if (!StreamHolds(stream, 4 * (1 + kPartGroupCount)) || !StreamReadUInt(stream, &body.own.tone))
    return Refuse(u"the body's own appearance is missing");
  for (uint32_t g = 0; g < kPartGroupCount; ++g) {
    uint32_t& variant = body.own.variants[g];
    if (!StreamReadUInt(stream, &variant)) return Refuse(u"the body's own appearance is missing");
    if (variant >= body.groups[g].size() && !(variant == 0 && body.groups[g].empty()))
      return Refuse(u"the body's own variant is none of its group's");
  }
  return true;
}

bool ReadSlots(RTInstance stream, uint32_t meshGroups, BodyState& body) {
  for (std::vector<uint32_t>& slot : body.slotGroups)
    if (!ReadGroupList(stream, meshGroups, u"a colour slot's", &slot)) return false;
  return ReadGroupList(stream, meshGroups, u"the street clothes'", &body.streetGroups);
}

}  // namespace

bool ReadBodyBlock(RTInstance stream, uint32_t version, uint32_t meshGroups, BodyState* body) {
  uint8_t assembled = 0;
  if (!StreamReadUInt8(stream, &assembled) || assembled > 1) return Refuse(u"its body flag is missing or neither 0 nor 1");
  BodyState read;
  read.assembled = assembled != 0;
  if (read.assembled) {
    if (!ReadGroups(stream, meshGroups, read)) return false;
    if (!StreamHolds(stream, kToneCount * 12)) return Refuse(u"the tones are missing");
    for (RTFColorRGB& tone : read.tones) {
      StreamReadColor(stream, &tone);
      tone.a = 1.0f;
    }
    for (std::u16string& path : read.partPaths)
      if (!ReadPath(stream, &path)) return false;
    if (!ReadAppearance(stream, read)) return false;
    if (version >= kFirstVersionWithSlots && !ReadSlots(stream, meshGroups, read)) return false;
  }
  *body = std::move(read);
  return true;
}

bool WriteBodyBlock(RTInstance stream, const BodyState& body) {
  if (!StreamWriteUInt8(stream, body.assembled ? 1 : 0)) return false;
  if (!body.assembled) return true;
  for (const std::vector<Variant>& group : body.groups) {
    if (!StreamWriteUInt(stream, static_cast<uint32_t>(group.size()))) return false;
    for (const Variant& variant : group)
      if (!WriteGroupList(stream, variant)) return false;
  }
  for (const RTFColorRGB& tone : body.tones)
    if (!StreamWriteColor(stream, tone)) return false;
  for (const std::u16string& path : body.partPaths)
    if (!StreamWriteWString(stream, path.c_str())) return false;
  if (!StreamWriteUInt(stream, body.own.tone)) return false;
  for (uint32_t variant : body.own.variants)
    if (!StreamWriteUInt(stream, variant)) return false;
  for (const std::vector<uint32_t>& slot : body.slotGroups)
    if (!WriteGroupList(stream, slot)) return false;
  return WriteGroupList(stream, body.streetGroups);
}

}  // namespace kivo::skin
