// Calls on the instance store (class RTInstanceStore): per instance path, a stream header and a
// stream of component data. The store keeps them in a pack file (see pack_index.h).
#pragma once

#include "kivo/slots.h"
#include "kivo/support/stream_header.h"

namespace kivo::instance_store {

inline constexpr MethodSlot<const char16_t*, RTInstance*> kHeaderStream{0x00};  // (path, out stream): a new stream holding the stored header
inline constexpr MethodSlot<const char16_t*, RTInstance*> kDataStream{0x04};  // (path, out stream): a new stream holding the stored data
inline constexpr MethodSlot<const char16_t*, RTInstance> kStoreData{0x08};  // (path, data stream): stores the stream's content
inline constexpr MethodSlot<const char16_t*, RTStreamHeader*> kStoreHeader{0x0C};  // (path, header record)
inline constexpr MethodSlot<const char16_t*, RTBool*> kHolds{0x10};  // (path, out flag)
inline constexpr MethodSlot<const char16_t*> kRemove{0x1C};  // (path)
inline constexpr MethodSlot<> kSave{0x20};  // (): writes the pack file the store was opened on
inline constexpr MethodSlot<const char16_t*> kOpen{0x24};  // (path): opens (or starts) the pack file
inline constexpr uint32_t kLevel = 0x28;  // word 10
inline constexpr char16_t kClassName[] = u"RTInstanceStore";
// How a store reports a pack file it cannot read (raised at the error level): this text, the
// pack's path, ": " and what is wrong with it ("its index places a record past its end (the pack
// holds 40000 bytes)").
inline constexpr char16_t kDamagedPackReport[] = u"RTInstanceStore: the store starts empty; it cannot read the pack ";

RTSuccess HeaderStream(RTInstance store, const char16_t* path, RTInstance* stream);
RTSuccess DataStream(RTInstance store, const char16_t* path, RTInstance* stream);
RTSuccess StoreData(RTInstance store, const char16_t* path, RTInstance stream);
RTSuccess StoreHeader(RTInstance store, const char16_t* path, RTStreamHeader* header);
RTSuccess Holds(RTInstance store, const char16_t* path, RTBool* holds);
RTSuccess Remove(RTInstance store, const char16_t* path);
RTSuccess Save(RTInstance store);
RTSuccess Open(RTInstance store, const char16_t* path);

// The store, created (its pack read) when there is none, with a reference for the caller. A host
// holds it for the life of its core: a store nobody holds goes with the last lookup that used it,
// and the next lookup by name reads the whole pack again.
RTSuccess Hold(RTInstance* store);

}  // namespace kivo::instance_store
