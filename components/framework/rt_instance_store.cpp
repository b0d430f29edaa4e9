// RTInstanceStore: per instance path, a stored stream header and the instance's component data,
// kept in a pack file in the tree-stream layout (kivo/support/pack_index.h): the index of path
// keys, then per path its header (with header and data lengths filled in) and its data. A store
// starts on "<framework root>store/root.kivopack" when that file exists; Open binds it to another
// file. Changes are written back by Save, and when the store is destroyed.
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "kivo/slots.h"
#include "kivo/support/component_kit.h"
#include "kivo/support/core_memory.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/pack_index.h"
#include "kivo/support/raise.h"
#include "kivo/support/store_calls.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/wide_string.h"

namespace {

using namespace kivo;

// The state pointer lives at this byte offset, and `objectSize` is this offset plus 4 so the word
// fits.
constexpr uint32_t kStateWord = 0x30;
// Byte offsets of the two lengths in a header's wire form.
constexpr size_t kHeaderLengthAt = 8;
// Save also zeroes the 4 bytes that follow this length, at offset 16.
constexpr size_t kDataLengthAt = 12;

// `path` keeps the case it was last stored with. `header` holds the bytes written by
// WriteStreamHeader, and `data` holds the component data.
struct Record {
  std::u16string path;
  std::vector<uint8_t> header;
  std::vector<uint8_t> data;
};

// Keys are upper-cased, so lookups ignore letter case. An empty `file` makes Save fail. `dirty` is
// set by Place and Remove and cleared only by a successful Save.
struct State {
  std::u16string file;
  std::map<std::u16string, Record> records;  // by upper-cased path
  bool dirty = false;
};

State* StateOf(RTInstance self) { return StateIn<State>(self, kStateWord); }

// Fails on a short read. The vector is still resized to `count`.
bool ReadBytes(RTInstance s, std::vector<uint8_t>& bytes, uint32_t count) {
  bytes.resize(count);
  uint32_t read = 0;
  return stream::Read(s, bytes.data(), count, &read) && read == count;
}

// The whole content of a stream, from its start.
bool StreamBytes(RTInstance s, std::vector<uint8_t>& bytes) {
  // Moves the stream's position to its start. An empty stream gives an empty vector.
  uint32_t size = 0;
  return stream::GetSize(s, &size) && stream::Seek(s, 0) && ReadBytes(s, bytes, size);
}

bool NewStreamWith(const std::vector<uint8_t>& bytes, RTInstance* out) {
  return memory_stream::CreateWith(bytes.data(), static_cast<uint32_t>(bytes.size()), out);
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  // A header too short to hold the field is left as it is. The value is copied in the machine's
  // own byte order.
  if (bytes.size() >= at + 4) std::memcpy(bytes.data() + at, &value, 4);
}

// What is wrong with the pack the stream holds, or null once its records are read.
const char16_t* ReadRecords(RTInstance stream, std::map<std::u16string, Record>& records);

// Reads the pack; a pack that exists but cannot be read is reported with what is wrong with it, and
// the store starts empty.
bool Load(State& state, const std::u16string& file) {
  InstanceRef stream;
  // A missing file fails quietly, with no report.
  if (!ModuleCore()->CreateInstanceByString(nullptr, u"RTBrellinFileStream", stream.out(), 0, 0) ||
      !file_stream::Open(stream.get(), file.c_str(), file_stream::kReadExisting))
    return false;
  std::map<std::u16string, Record> records;
  // Records are gathered in a local map, so a pack that is only partly readable leaves
  // `state.records` untouched.
  if (const char16_t* fault = ReadRecords(stream.get(), records)) {
    uint32_t size = 0;
    stream::GetSize(stream.get(), &size);
    RaiseFormatted(kLevelError, u"%s%s: %s (the pack holds %u bytes)", instance_store::kDamagedPackReport, file, fault,
                   size);
    return false;
  }
  state.records = std::move(records);
  return true;
}

const char16_t* ReadRecords(RTInstance stream, std::map<std::u16string, Record>& records) {
  CoreTable& core = *ModuleCore();
  std::vector<PackEntry> index;
  uint32_t dataStart = 0;
  const char16_t* fault = u"its index cannot be read";
  // The position right after the index is where the record data starts. Entry offsets are taken
  // from there.
  if (!ReadPackIndex(stream, &index, &fault) || !stream::GetPosition(stream, &dataStart)) return fault;
  for (const PackEntry& entry : index) {
    RTStreamHeader* header = nullptr;
    uint32_t afterHeader = 0;
    Record record;
    // Read the header once to learn its path and length, then take its bytes as they stand.
    const bool read = stream::Seek(stream, dataStart + entry.offset) &&
                      core.ReadStreamHeader(nullptr, stream, &header) && header->path &&
                      stream::GetPosition(stream, &afterHeader) &&
                      afterHeader - dataStart - entry.offset <= entry.length;
    if (read) record.path = header->path;
    const uint32_t headerBytes = read ? afterHeader - dataStart - entry.offset : 0;
    const bool copied = read && stream::Seek(stream, dataStart + entry.offset) &&
                        ReadBytes(stream, record.header, headerBytes) &&
                        ReadBytes(stream, record.data, entry.length - headerBytes);
    // The parsed header is freed before either fault return as well as on success. Only its path
    // and length were needed.
    core.FreeStreamHeader(nullptr, header);
    if (!read) return u"a record holds no stream header that fits its length";
    if (!copied) return u"a record cannot be read";
    // Two paths that differ only in case share a key, so the later record replaces the earlier
    // one.
    records[WideStrUpper(record.path)] = std::move(record);
  }
  return nullptr;
}

// The index is built first because it is written ahead of the records. Offsets are cumulative: a
// record with a 24-byte header and 100 bytes of data gets offset 0 and length 124, and the next
// record starts at 124.
RTSuccess Save(RTInstance self) {
  State* state = StateOf(self);
  if (!state || state->file.empty()) return kRTFailure;
  CoreTable& core = *ModuleCore();
  std::vector<PackEntry> index;
  uint32_t offset = 0;
  for (auto& [key, record] : state->records) {
    // The header's lengths are patched to match the bytes now held, since StoreData can change the
    // data after the header was stored.
    PutU32(record.header, kHeaderLengthAt, static_cast<uint32_t>(record.header.size()));
    PutU32(record.header, kDataLengthAt, static_cast<uint32_t>(record.data.size()));
    PutU32(record.header, kDataLengthAt + 4, 0);
    const auto length = static_cast<uint32_t>(record.header.size() + record.data.size());
    index.push_back({PathKey(record.path), offset, length});
    offset += length;
  }
  InstanceRef stream;
  // The stream is opened in write-new mode, so the pack file is replaced only when Close succeeds.
  // Any earlier return leaves the old file in place.
  if (!core.CreateInstanceByString(nullptr, u"RTBrellinFileStream", stream.out(), 0, 0) ||
      !file_stream::Open(stream.get(), state->file.c_str(), file_stream::kWriteNew) ||
      !WritePackIndex(stream.get(), index))
    return kRTFailure;
  // The map is walked in the same order as when the index was built, so each record lands at its
  // computed offset.
  for (const auto& [key, record] : state->records) {
    uint32_t written = 0;
    for (const auto* bytes : {&record.header, &record.data})
      if (!stream::Write(stream.get(), bytes->data(), static_cast<uint32_t>(bytes->size()), &written))
        return kRTFailure;
  }
  // `dirty` is cleared only once the replacement succeeded.
  if (!stream::Close(stream.get())) return kRTFailure;
  state->dirty = false;
  return kRTSuccess;
}

RTSuccess Open(RTInstance self, const char16_t* file) {
  State* state = StateOf(self);
  if (!state || !file) return kRTFailure;
  // Unsaved changes go to the previously bound file first. A failure there is ignored.
  if (state->dirty) Save(self);
  state->file = file;
  state->records.clear();
  state->dirty = false;
  // If the new file is missing or damaged, the store stays bound to it but empty, so a later Save
  // creates or replaces it.
  return Load(*state, file) ? kRTSuccess : kRTFailure;
}

Record* Find(RTInstance self, const char16_t* path) {
  State* state = StateOf(self);
  if (!state || !path) return nullptr;
  auto found = state->records.find(WideStrUpper(path));
  return found == state->records.end() ? nullptr : &found->second;
}

// Creates the record or reuses the existing one, whatever the case of the path. The path then
// takes the case given here, and the store is marked dirty.
Record& Place(State& state, const char16_t* path) {
  Record& record = state.records[WideStrUpper(path)];
  record.path = path;
  state.dirty = true;
  return record;
}

RTSuccess HeaderStream(RTInstance self, const char16_t* path, RTInstance* out) {
  const Record* record = Find(self, path);
  // A record with only data stored has an empty header and fails here. DataStream succeeds even
  // when the data is empty.
  return out && record && !record->header.empty() && NewStreamWith(record->header, out) ? kRTSuccess : kRTFailure;
}

RTSuccess DataStream(RTInstance self, const char16_t* path, RTInstance* out) {
  const Record* record = Find(self, path);
  return out && record && NewStreamWith(record->data, out) ? kRTSuccess : kRTFailure;
}

RTSuccess StoreData(RTInstance self, const char16_t* path, RTInstance data) {
  State* state = StateOf(self);
  std::vector<uint8_t> bytes;
  // The data stream is read from its start, whatever its current position.
  if (!state || !path || !StreamBytes(data, bytes)) return kRTFailure;
  Place(*state, path).data = std::move(bytes);
  return kRTSuccess;
}

RTSuccess StoreHeader(RTInstance self, const char16_t* path, RTStreamHeader* header) {
  State* state = StateOf(self);
  InstanceRef scratch;
  std::vector<uint8_t> bytes;
  // The header is serialized into a scratch memory stream so that its exact bytes can be kept.
  if (!state || !path || !header || !memory_stream::Create(scratch.out()) ||
      !ModuleCore()->WriteStreamHeader(nullptr, header, scratch.get()) || !StreamBytes(scratch.get(), bytes))
    return kRTFailure;
  Place(*state, path).header = std::move(bytes);
  return kRTSuccess;
}

// A missing or null path is not a failure; it only sets the answer to 0.
RTSuccess Holds(RTInstance self, const char16_t* path, RTBool* holds) {
  if (!holds) return kRTFailure;
  *holds = Find(self, path) ? 1 : 0;
  return kRTSuccess;
}

RTSuccess Remove(RTInstance self, const char16_t* path) {
  State* state = StateOf(self);
  // Removing a path that is not held fails and leaves `dirty` as it was.
  if (!state || !path || state->records.erase(WideStrUpper(path)) == 0) return kRTFailure;
  state->dirty = true;
  return kRTSuccess;
}

RTSuccess Construct(RTInstance self) {
  State* state = MakeState<State>(self, kStateWord);
  if (!state) return kRTFailure;
  char16_t root[128];
  // Without a root path the store has no file, and Save fails until Open binds one.
  if (ModuleCore()->GetRootPath(nullptr, root, sizeof root)) {
    state->file = std::u16string(root) + u"store/root.kivopack";
    // The result is ignored: a missing or damaged pack leaves an empty store that is still bound
    // to this file.
    Load(*state, state->file);
  }
  return kRTSuccess;
}

RTSuccess Destroy(RTInstance self) {
  State* state = StateOf(self);
  // Unsaved changes are written back on destruction. A failed save is not reported.
  if (state && state->dirty) Save(self);
  EndState<State>(self, kStateWord);
  return kRTSuccess;
}

RTMethodRecord gMethods[] = {
    Method(u"HeaderStream", HeaderStream, instance_store::kHeaderStream, u"RTSuccess",
           u"wchar[] apPath, RTInstance out ophStream"),
    Method(u"DataStream", DataStream, instance_store::kDataStream, u"RTSuccess",
           u"wchar[] apPath, RTInstance out ophStream"),
    Method(u"StoreData", StoreData, instance_store::kStoreData, u"RTSuccess", u"wchar[] apPath, RTInstance ahStream"),
    Method(u"StoreHeader", StoreHeader, instance_store::kStoreHeader, u"RTSuccess",
           u"wchar[] apPath, RTStreamHeader* apHeader"),
    Method(u"Holds", Holds, instance_store::kHolds, u"RTSuccess", u"wchar[] apPath, RTBool out opHolds"),
    Method(u"Remove", Remove, instance_store::kRemove, u"RTSuccess", u"wchar[] apPath"),
    Method(u"Save", Save, instance_store::kSave, u"RTSuccess", u""),
    Method(u"Open", Open, instance_store::kOpen, u"RTSuccess", u"wchar[] apPath"),
    kEndOfMethods,
};

// `singleton` is set, so this definition asks for a single store.
const RTComponentDef gDefinition = MakeComponentDef({
    .className = instance_store::kClassName,
    .parentClassName = u"RTComponent",
    .description = u"The instance store: stored instances in a pack file",
    .singleton = true,
    .objectSize = kStateWord + 4,
    .slotTableSize = 0x28,
    .firstSlotTableOffset = instance_store::kLevel,
    .secondSlotTableOffset = instance_store::kLevel + 4,
    .methods = gMethods,
    .construct = Construct,
    .destroy = Destroy,
});

}  // namespace

KIVO_COMPONENT(gDefinition)
