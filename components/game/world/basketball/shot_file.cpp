// The shot file reader. Layout (little-endian, 4-byte values): u32 version 0x10000, u32 location
// count L (at most 64), then L locations: position x, y, z (floats), then for each outcome (bad,
// miss, made, great) a u32 count C and C shots of 24 bytes: position x, y, z, P, X, Y (floats).
// Every count is checked against the bytes left before anything is made.
#include "shot_file.h"

#include "game_context.h"
#include "kivo/support/format.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/stream_values.h"
#include "shot_table.h"

namespace tesk::game {

namespace {

// The version must match exactly; any other value rejects the whole file.
constexpr uint32_t kShotFileVersion = 0x10000;
// Three floats of 4 bytes each.
constexpr uint32_t kVectorBytes = 12;
// Six floats of 4 bytes each: position, then P, X and Y.
constexpr uint32_t kShotBytes = 24;
// Tried first; the resource below is opened only when this file cannot be opened.
constexpr const char16_t kShotFile[] = u"c:/usr/brellin/shotdata.dat";
constexpr const char16_t kShotResource[] = u"BBALL_SHOTS";

bool ReadFloats(RTInstance stream, std::initializer_list<float*> values) {
  // The stream must hold 4 bytes for each float before any is read, e.g. 24 bytes for a shot.
  if (!kivo::StreamHolds(stream, 4ull * values.size())) return false;
  for (float* value : values)
    if (!kivo::StreamReadFloat(stream, value)) return false;
  return true;
}

bool ReadShot(RTInstance stream, ShotLocation* location, ShotOutcome outcome) {
  // The shot is parsed into a local first, so a short stream allocates nothing.
  RecordedShot read{};
  if (!ReadFloats(stream, {&read.position.x, &read.position.y, &read.position.z, &read.p, &read.x, &read.y}))
    return false;
  RecordedShot* shot = nullptr;
  if (!Core().MemAlloc(nullptr, sizeof(RecordedShot), reinterpret_cast<void**>(&shot), 1) || !shot) return false;
  *shot = read;
  static constexpr RTSuccess (*kAppend[kShotOutcomeCount])(ShotLocation*, RecordedShot*) = {
      AppendShotList1, AppendShotList2, AppendShotList3, AppendShotList4};
  // The append function is chosen by outcome. If it fails, the copy is freed here, since no list
  // took it.
  if (kAppend[outcome](location, shot)) return true;
  Core().MemFree(nullptr, shot);
  return false;
}

bool ReadLocation(RTInstance stream, ShotLocation* location) {
  RTFVector3D position{};
  if (!ReadFloats(stream, {&position.x, &position.y, &position.z})) return false;
  location->position = position;
  for (uint32_t outcome = 0; outcome < kShotOutcomeCount; ++outcome) {
    uint32_t count = 0;
    // The count is read against the 24-byte shot size, in keeping with the layout's rule that
    // counts are checked against the bytes left.
    if (!kivo::StreamReadCount(stream, kShotBytes, &count)) return false;
    for (uint32_t i = 0; i < count; ++i)
      if (!ReadShot(stream, location, static_cast<ShotOutcome>(outcome))) return false;
  }
  return true;
}

bool ReadTable(RTInstance stream, kivo::List* table) {
  uint32_t version = 0;
  uint32_t count = 0;
  if (!kivo::StreamReadUInt(stream, &version) || version != kShotFileVersion || !kivo::StreamReadUInt(stream, &count) ||
      count > kShotPositionCount || !kivo::StreamHolds(stream, uint64_t{count} * (kVectorBytes + 4 * kShotOutcomeCount)))
    return false;
  for (uint32_t i = 0; i < count; ++i)
    if (!ReadLocation(stream, ShotLocationAt(table, i))) return false;
  return true;
}

}  // namespace

bool ReadShotTable(RTInstance stream, const char16_t* source, kivo::List** table) {
  kivo::List* read = nullptr;
  // Reading always starts from byte 0, into a new table.
  if (!stream || !kivo::stream::Seek(stream, 0) || !MakeShotTable(&read)) return false;
  if (!ReadTable(stream, read)) {
    uint32_t at = 0;
    kivo::stream::GetPosition(stream, &at);
    // The partly read table is discarded, so the caller's table stays as it was.
    DestroyShotTable(read);
    Core().RaiseError(nullptr,
                      kivo::Format(u"RTTeskGame::ReadShotTable()... %s is damaged at byte %u; no shots are read", source,
                                   at)
                          .c_str(),
                      kivo::kLevelError);
    return false;
  }
  // The old table is replaced only after a complete read.
  DestroyShotTable(*table);
  *table = read;
  return true;
}

void ReadShotLocations(GamePrivateData& game) {
  ShotEditor& editor = game.shotEditor;
  if (editor.locationsRead) return;
  // The flag is set before any attempt, so a failed read is never retried.
  editor.locationsRead = 1;
  kivo::InstanceRef file;
  if (Core().CreateInstanceByString(nullptr, u"RTBrellinFileStream", file.out(), 0, 1) && file.get() &&
      kivo::file_stream::Open(file.get(), kShotFile, kivo::file_stream::kReadExisting)) {
    ReadShotTable(file.get(), kShotFile, &editor.locations);
    kivo::stream::Close(file.get());
    // Once the file opens, the resource is not tried, even if reading the file fails.
    return;
  }
  kivo::InstanceRef resource;
  if (Core().OpenResourceStream(nullptr, kClassName, kShotResource, resource.out()) && resource.get())
    ReadShotTable(resource.get(), kShotResource, &editor.locations);
}

}  // namespace tesk::game
