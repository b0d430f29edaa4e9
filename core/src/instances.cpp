/*
 * Manages instance records from creation to destruction: each record has a reference count, an
 * optional component object built from its class, a UUID table entry and a place in the tree.
 * Create builds the object, enters the UUID, and then names and attaches the record.
 * ReleaseInstance drops a reference; at zero, Destroy either keeps a store-backed record as a
 * placeholder for ResolveHandle to load again, or detaches and frees it. Each class lists the
 * instances that have an object; singleton creation and first/next iteration read that list.
 * ReleaseRoot tears down every tree at shutdown and frees the records only at its end.
 */
#include "instances.h"

#include <cstring>
#include <vector>

#include "automatic_names.h"
#include "child_list.h"
#include "classes.h"
#include "coreregistry/registry.h"
#include "instance_space.h"
#include "instance_store.h"
#include "instance_tree.h"
#include "kivo/support/raise.h"
#include "kivo/support/stream_calls.h"
#include "kivo/support/wide_string.h"
#include "memory_manager.h"
#include "uuid.h"
#include "uuid_table.h"

namespace kivo::core {

namespace {

RTInstance gRoot = nullptr;
uint32_t gNextSerial = 0;
// While the core shuts down, destroyed records wait here until every tree is gone: an instance
// destroyed late may release what it holds on one destroyed before it (a scene node its entity),
// which must find a record with no references left, not freed memory.
std::vector<RTInstance>* gShutdownRecords = nullptr;

bool IsStoreBacked(RTInstance instance) { return (instance->flags & kStoreBacked) != 0; }

// An instance is listed and counted with its class exactly while it has a component object. It
// keeps its link, so that leaving the list takes no search however many instances the class has.
void AddLive(ComponentEntry* entry, RTInstance instance) {
  // If the append fails, the instance is neither listed nor counted.
  if (!ListAppend(entry->instances, instance)) return;
  instance->liveLink = entry->instances->last;
  ++entry->liveCount;
}

void RemoveLive(ComponentEntry* entry, RTInstance instance) {
  if (!instance->liveLink) return;
  ListRemoveLink(entry->instances, instance->liveLink);
  instance->liveLink = nullptr;
  --entry->liveCount;
}

void FreeRecord(RTInstance instance);

void FreeOrKeepRecord(RTInstance instance) {
  if (!gShutdownRecords) {
    FreeRecord(instance);
    return;
  }
  // A kept record can be destroyed again when a destroy hook took and gave back a reference to
  // it; it is listed, and freed, once.
  if (instance->flags & kKeptToShutdownEnd) return;
  instance->flags |= kKeptToShutdownEnd;
  gShutdownRecords->push_back(instance);
}

}  // namespace

bool MakeComponentObject(ComponentEntry* entry, RTInstance instance) {
  if (!LoadClass(entry)) return false;
  void* object = nullptr;
  const size_t bytes = BlockBytes(entry->definition->objectSize);
  if (!MemAlloc(nullptr, static_cast<uint32_t>(bytes), &object, 0)) return false;
  std::memcpy(object, entry->templateObject, bytes);
  instance->componentObject = static_cast<ObjectWord*>(object);
  // The serial is set before construction, so the constructor chain sees it; a failed construction
  // still uses it up.
  instance->serial = gNextSerial++;
  if (!ConstructChain(entry, instance)) {
    MemFree(nullptr, object);
    instance->componentObject = nullptr;
    return false;
  }
  // savedObject is the copy that ValidateInstance compares against and RestoreInstanceObject puts
  // back.
  instance->savedObject = instance->componentObject;
  AddLive(entry, instance);
  return true;
}

void DestroyComponentObject(RTInstance instance) {
  // A record without an object, such as a placeholder or one already destroyed, is left alone, so
  // a second call does nothing.
  if (!instance->componentObject) return;
  ComponentEntry* entry = ClassOf(instance);
  DestroyChain(instance, entry);
  MemFree(nullptr, instance->componentObject);
  instance->componentObject = nullptr;
  instance->savedObject = nullptr;
  if (entry) RemoveLive(entry, instance);
}

namespace {

RTInstance NewRecord(RTComponentHandle component) {
  void* block = nullptr;
  if (!MemAlloc(nullptr, sizeof(RTInstanceRecord), &block, 1)) return nullptr;
  RTInstance instance = static_cast<RTInstance>(block);
  instance->magic = kInstanceMagic;
  instance->component = component;
  instance->refCount = 1;
  return instance;
}

void FreeRecord(RTInstance instance) {
  // Only a non-nil UUID was ever entered in the table.
  if (!IsNilUuid(instance->uuid)) UuidTableRemoveValue(instance->uuid, instance);
  OrphanChildren(instance);
  ArrayFree(nullptr, instance->name);
  ArrayFree(nullptr, instance->storeKey);
  MemFree(nullptr, instance);
}

// The instance's count reached 0: a store-backed instance loses its component object and stays
// in the tree to be fetched again; any other leaves the tree and is freed.
void Destroy(RTInstance instance) {
  // A store-backed record keeps its parent, name and key, so that ResolveHandle can load it again.
  // Any other record is detached first, which also releases its reference on the parent.
  const bool storeBacked = IsStoreBacked(instance);
  if (storeBacked) {
    instance->flags |= kStoredNotLoaded;
  } else if (instance->parent) {
    Detach(instance);
  }
  DestroyComponentObject(instance);
  if (!storeBacked) FreeOrKeepRecord(instance);
}

enum class Placement { kInTree, kDetached };

RTSuccess NameAndAttach(RTInstance instance, RTInstance parent, bool uniqueName, Placement placement) {
  if (placement == Placement::kDetached) return GivePlaceholderName(instance);
  // When Root is null too, the instance gets a unique name and is not attached.
  if (!parent) parent = gRoot;
  // The parent is set only so that naming sees the path; it is cleared again because Attach sets
  // it.
  instance->parent = parent;
  if (!uniqueName && parent) {
    if (!GivePlaceholderName(instance)) return kRTFailure;
  } else if (!GiveUniqueName(instance, parent)) {
    return kRTFailure;
  }
  instance->parent = nullptr;
  return !parent || Attach(parent, instance) ? kRTSuccess : kRTFailure;
}

}  // namespace

RTInstance Root() { return gRoot; }

void AddReference(RTInstance instance) { ++instance->refCount; }

// Builds a record with no component object, marked stored-not-loaded, for ResolveHandle to load
// later. A name already borne by an available sibling refuses the placeholder. A given store key
// replaces the path that naming stored; if copying it fails, the path stays as the key.
RTInstance CreatePlaceholder(RTInstance parent, const char16_t* className, const char16_t* name,
                             const char16_t* storeKey) {
  RTComponentHandle component = kNoComponent;
  if (!LocateComponent(className, &component)) return nullptr;
  RTInstance instance = NewRecord(component);
  if (!instance) return nullptr;
  instance->serial = gNextSerial++;
  instance->flags = kStoredNotLoaded;
  instance->parent = parent;
  if (!SetInstanceName(nullptr, instance, name ? name : u"")) {
    FreeRecord(instance);
    return nullptr;
  }
  instance->parent = nullptr;
  char16_t* key = nullptr;
  if (storeKey && WideStrDup(storeKey, &key)) {
    ArrayFree(nullptr, instance->storeKey);
    instance->storeKey = key;
  }
  if (parent && !Attach(parent, instance)) {
    FreeRecord(instance);
    return nullptr;
  }
  return instance;
}

// Root comes from the store under "Root" when it is there; otherwise a new RTComponent is renamed
// "Root". On failure gRoot is not assigned and an error is raised.
void CreateRoot() {
  RTInstance root = nullptr;
  if (StreamInstanceFromStore(nullptr, u"Root", &root)) {
    gRoot = root;
    return;
  }
  if (!CreateInstanceByString(nullptr, u"RTComponent", &root, 0, 1) || !SetInstanceName(nullptr, root, u"Root")) {
    if (root) ReleaseInstance(nullptr, root);
    RaiseFormatted(kLevelError, u"Could not create an RTComponent for our root");
    return;
  }
  gRoot = root;
}

// Children are destroyed last first, and each detaches from this instance, so childCount falls to
// zero. Clearing kStoreBacked makes Destroy free the record instead of keeping it.
// ForceReleaseInstance takes the count to zero whatever others hold.
void DestroyTree(RTInstance instance) {
  AddReference(instance);  // keeps it alive while its children let go of it
  while (instance->childCount) DestroyTree(LastChild(instance));
  instance->flags &= ~kStoreBacked;
  if (instance->componentObject) {
    ForceReleaseInstance(nullptr, instance);
  } else {
    if (instance->parent) Detach(instance);
    FreeOrKeepRecord(instance);
  }
}

// Records freed during the teardown collect in the local list and are freed together at the end.
// Root's tree goes first. Then every tree still holding a live instance of any class goes, found
// by climbing from that instance to the top of its tree.
void ReleaseRoot() {
  std::vector<RTInstance> destroyed;
  gShutdownRecords = &destroyed;
  RTInstance root = gRoot;
  gRoot = nullptr;
  // Root goes with its tree whatever holds it: a store-backed Root would otherwise stay as a
  // record to be fetched again, and its children hold references to it.
  if (root) DestroyTree(root);
  // Instances outside Root's tree.
  for (ComponentEntry* entry : ListItems<ComponentEntry>(Components()))
    while (entry->instances && entry->instances->first) {
      RTInstance instance = static_cast<RTInstance>(entry->instances->first->data);
      while (instance->parent) instance = instance->parent;
      DestroyTree(instance);
    }
  gShutdownRecords = nullptr;
  for (RTInstance instance : destroyed) FreeRecord(instance);
}

// Code 2 means a null record or a wrong magic, 1 means the object pointer no longer matches
// savedObject, and 0 means neither; only 0 is success.
RTSuccess ValidateInstance(RTInstance, RTInstance instance, uint32_t* code) {
  uint32_t result = 0;
  if (!instance || instance->magic != kInstanceMagic) result = 2;
  else if (instance->componentObject != instance->savedObject) result = 1;
  if (code) *code = result;
  return result == 0 ? kRTSuccess : kRTFailure;
}

RTSuccess RestoreInstanceObject(RTInstance, RTInstance instance) {
  if (!instance || instance->magic != kInstanceMagic) return kRTFailure;
  instance->componentObject = instance->savedObject;
  return kRTSuccess;
}

namespace {

RTSuccess Create(RTInstance parent, RTComponentHandle component, RTInstance* out, bool uniqueName,
                 Placement placement) {
  if (!out) return kRTFailure;
  *out = nullptr;
  ComponentEntry* entry = LookupComponentEntry(component);
  if (!entry || !LoadClass(entry)) return kRTFailure;
  // A singleton class with a live instance hands back its oldest instance with a new reference;
  // parent, name and placement are then ignored.
  if (entry->definition->singleton && entry->liveCount > 0) {
    RTInstance oldest = static_cast<RTInstance>(entry->instances->first->data);
    AddReference(oldest);
    *out = oldest;
    return kRTSuccess;
  }
  RTInstance instance = NewRecord(component);
  if (!instance) return kRTFailure;
  if (!MakeComponentObject(entry, instance)) {
    // Only the bare record exists at this point, so it is freed directly.
    MemFree(nullptr, instance);
    return kRTFailure;
  }
  // A generation without a node address still fills the time fields, and that UUID is used.
  UUIDGenerate(nullptr, &instance->uuid);
  if (!IsNilUuid(instance->uuid)) UuidTableInsert(instance->uuid, instance);
  if (!NameAndAttach(instance, parent, uniqueName, placement)) {
    DestroyComponentObject(instance);
    // FreeRecord also takes the UUID back out of the table.
    FreeRecord(instance);
    return kRTFailure;
  }
  *out = instance;
  return kRTSuccess;
}

}  // namespace

RTSuccess CreateInstance(RTInstance parent, RTComponentHandle component, RTInstance* out, uint32_t,
                         RTBool uniqueName) {
  return Create(parent, component, out, uniqueName != 0, Placement::kInTree);
}

RTSuccess CreateDetachedInstance(const char16_t* className, RTInstance* out) {
  RTComponentHandle component = kNoComponent;
  if (out) *out = nullptr;
  return LocateComponent(className, &component) ? Create(nullptr, component, out, false, Placement::kDetached)
                                                : kRTFailure;
}

// Makes a read-write memory stream with no parent, and releases it again if opening fails.
RTSuccess CreateTemporaryStream(RTInstance* out) {
  if (!CreateDetachedInstance(u"RTMemoryStream", out)) return kRTFailure;
  if (memory_stream::Open(*out, memory_stream::kReadWrite)) return kRTSuccess;
  ReleaseInstance(nullptr, *out);
  *out = nullptr;
  return kRTFailure;
}

RTSuccess CreateInstanceByString(RTInstance parent, const char16_t* className, RTInstance* out, RTBool remote,
                                 RTBool uniqueName) {
  if (!out) return kRTFailure;
  *out = nullptr;
  if (remote) return ISClientCreateRemote(className, out);
  RTComponentHandle component = kNoComponent;
  return LocateComponent(className, &component) ? CreateInstance(parent, component, out, 0, uniqueName)
                                                : kRTFailure;
}

RTSuccess ResolveHandle(RTInstance, RTInstance instance) {
  if (!instance) return kRTFailure;
  // A stored record is loaded once. While LoadFromStore runs, the record is marked as being
  // loaded, so lookups treat it as absent, and a nested resolve of it only adds a reference.
  if ((instance->flags & kStoredNotLoaded) && !(instance->flags & kBeingLoaded)) {
    const uint32_t flags = instance->flags;
    const int32_t count = instance->refCount;
    instance->flags = (flags & ~kStoredNotLoaded) | kBeingLoaded | kStoreBacked;
    if (instance->parent) NoteNameGivenUp(instance->parent, instance->name);
    // A count of 1 is the placeholder's creation reference. Dropping it means the reference added
    // below leaves 1, owned by the caller: 1 becomes 0, and after the load, 1. A count of 3 stays
    // 3 and becomes 4.
    if (instance->refCount == 1) instance->refCount = 0;
    if (!LoadFromStore(instance)) {
      // The record stays a usable placeholder.
      instance->flags = flags;
      instance->refCount = count;
      return kRTFailure;
    }
    instance->flags &= ~kBeingLoaded;
  }
  if (instance->refCount < 0) {
    RaiseFormatted(kLevelError, u"A handle has been found with an invalid reference count.");
    return kRTFailure;
  }
  AddReference(instance);
  return kRTSuccess;
}

RTSuccess ReleaseInstance(RTInstance, RTInstance instance) {
  // A count at zero or below is refused, so a store-backed record kept after Destroy cannot be
  // released again until it is resolved.
  if (!instance || instance->refCount <= 0) return kRTFailure;
  if (--instance->refCount > 0) return kRTSuccess;
  Destroy(instance);
  return kRTSuccess;
}

RTSuccess ForceReleaseInstance(RTInstance ctx, RTInstance instance) {
  if (!instance) return kRTFailure;
  instance->refCount = 1;
  return ReleaseInstance(ctx, instance);
}

RTSuccess GetRefCount(RTInstance, RTInstance instance, uint32_t* count) {
  if (!instance || !count) return kRTFailure;
  *count = static_cast<uint32_t>(instance->refCount);
  return kRTSuccess;
}

RTSuccess GetRoot(RTInstance, RTInstance* out) {
  if (!out) return kRTFailure;
  *out = gRoot;
  // *out is written even when there is no Root, so it is null on that failure.
  if (!gRoot) return kRTFailure;
  AddReference(gRoot);
  return kRTSuccess;
}

RTSuccess GetInstanceUUID(RTInstance, RTInstance instance, RTUUID* out) {
  if (!instance || !out) return kRTFailure;
  *out = instance->uuid;
  return kRTSuccess;
}

RTSuccess GetInstanceByUUID(RTInstance, const RTUUID* uuid, RTInstance* out) {
  if (!out) return kRTFailure;
  *out = nullptr;
  if (!uuid || IsNilUuid(*uuid) || !UuidTableLookup(*uuid, out)) return kRTFailure;
  AddReference(*out);
  return kRTSuccess;
}

// The iterator is the class-list link of the returned instance, and GetNextInstance steps from it.
// Every instance handed out carries a new reference. With create set and no live instance, a new
// one is made under ctx with a unique name.
RTSuccess GetFirstInstance(RTInstance ctx, RTComponentHandle component, RTInstance* out, RTBool create,
                           RTInstanceIterator** iterator) {
  if (!out) return kRTFailure;
  *out = nullptr;
  ComponentEntry* entry = LookupComponentEntry(component);
  if (!entry) return kRTFailure;
  if (entry->instances->first) {
    if (iterator) *iterator = reinterpret_cast<RTInstanceIterator*>(entry->instances->first);
    *out = static_cast<RTInstance>(entry->instances->first->data);
    AddReference(*out);
    return kRTSuccess;
  }
  return create ? CreateInstance(ctx, component, out, 0, 1) : kRTFailure;
}

RTSuccess GetFirstInstanceByString(RTInstance ctx, const char16_t* className, RTInstance* out, RTBool create,
                                   RTInstanceIterator** iterator) {
  RTComponentHandle component = kNoComponent;
  if (!LocateComponent(className, &component)) {
    if (out) *out = nullptr;
    return kRTFailure;
  }
  return GetFirstInstance(ctx, component, out, create, iterator);
}

// Fails at the end of the list, and the iterator stays on the last link.
RTSuccess GetNextInstance(RTInstance, RTInstanceIterator** iterator, RTInstance* out) {
  if (!out) return kRTFailure;
  *out = nullptr;
  auto* link = iterator ? reinterpret_cast<ListLink*>(*iterator) : nullptr;
  if (!link || !link->next) return kRTFailure;
  *iterator = reinterpret_cast<RTInstanceIterator*>(link->next);
  *out = static_cast<RTInstance>(link->next->data);
  AddReference(*out);
  return kRTSuccess;
}

// When the instance is not in the table under its current UUID, this fails and the UUID is
// unchanged. A nil new UUID is stored but not entered in the table.
bool ReplaceInstanceUuid(RTInstance instance, const RTUUID& uuid) {
  if (!UuidTableRemoveValue(instance->uuid, instance)) return false;
  instance->uuid = uuid;
  if (!IsNilUuid(uuid)) UuidTableInsert(uuid, instance);
  return true;
}

}  // namespace kivo::core
