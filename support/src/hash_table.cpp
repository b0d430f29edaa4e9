/*
 * Two chained hash tables: one keyed by uint32_t values, one keyed by wide strings whose keys are
 * copied into each entry. Both are built by the same CreateTable, which allocates the table and a
 * bucket array. Insert pushes a new entry onto the front of its bucket's chain. DestroyTable walks
 * every chain, hands each value to the table's optional callback and frees the rest. String keys
 * land in a bucket through HashWideString and match only on equal length and equal units, and
 * removal splices through the link that points at the entry.
 */
#include "kivo/support/hash_table.h"

#include "kivo/support/core_memory.h"
#include "kivo/support/module_core.h"
#include "kivo/support/wide_string.h"

namespace kivo {

namespace {

// The entry comes back unfilled; each caller assigns it whole.
template <class Entry>
Entry* NewEntry() {
  void* block = nullptr;
  ModuleCore()->MemAlloc(nullptr, sizeof(Entry), &block, 1);
  return static_cast<Entry*>(block);
}

template <class Table>
RTSuccess CreateTable(Table** out, uint32_t bucketCount, HashValueDestroy destroy) {
  *out = nullptr;
  // A zero bucket count is refused, which keeps every later key % bucketCount defined.
  if (bucketCount == 0) return kRTFailure;
  auto* table = static_cast<Table*>(CoreAlloc(sizeof(Table)));
  if (!table) return kRTFailure;
  void* buckets = nullptr;
  if (!ModuleCore()->ArrayAlloc(nullptr, sizeof(void*), bucketCount, &buckets, 1)) {
    CoreFree(table);
    return kRTFailure;
  }
  *table = Table{bucketCount, 0, destroy, static_cast<decltype(table->buckets)>(buckets)};
  *out = table;
  return kRTSuccess;
}

// Hands every value to the table's callback, frees each entry (after `releaseKey`), the buckets
// and the table.
template <class Table, class ReleaseKey>
RTSuccess DestroyTable(Table* table, ReleaseKey releaseKey) {
  if (!table) return kRTFailure;
  for (uint32_t b = 0; b < table->bucketCount; ++b) {
    for (auto* entry = table->buckets[b]; entry;) {
      auto* next = entry->next;
      // The callback is optional; without it the values are left alone.
      if (table->destroy) table->destroy(entry->value);
      releaseKey(entry);
      CoreFree(entry);
      entry = next;
    }
  }
  ModuleCore()->ArrayFree(nullptr, table->buckets);
  CoreFree(table);
  return kRTSuccess;
}

StrHashEntry** BucketOf(StrHashTable* table, const char16_t* key) {
  uint32_t hash = 0;
  HashWideString(key, &hash);
  return &table->buckets[hash % table->bucketCount];
}

bool KeyEquals(const StrHashEntry* entry, const char16_t* key, size_t length) {
  // Lengths are compared first, so a prefix of the key never matches.
  if (entry->keyLength != length) return false;
  for (size_t i = 0; i < length; ++i)
    if (entry->key[i] != key[i]) return false;
  return true;
}

// The link that points at the first entry of `key`.
StrHashEntry** FindLink(StrHashTable* table, const char16_t* key) {
  const size_t length = WideStrLen(key);
  for (StrHashEntry** link = BucketOf(table, key); *link; link = &(*link)->next)
    if (KeyEquals(*link, key, length)) return link;
  return nullptr;
}

// Splices through the link that points at the entry, so no back pointer is needed; the key copy
// and the entry are freed, and the value goes to no callback.
void Unlink(StrHashTable* table, StrHashEntry** link) {
  StrHashEntry* entry = *link;
  *link = entry->next;
  ModuleCore()->ArrayFree(nullptr, entry->key);
  CoreFree(entry);
  --table->entryCount;
}

}  // namespace

RTSuccess HashTableCreate(HashTable** out, uint32_t bucketCount, HashValueDestroy destroy) {
  return CreateTable(out, bucketCount, destroy);
}

// There is no duplicate check: a repeated key goes in front, so lookup finds the newest value and
// destroy still visits both.
RTSuccess HashTableInsert(HashTable* table, uint32_t key, void* value) {
  if (!table) return kRTFailure;
  auto* entry = NewEntry<HashEntry>();
  if (!entry) return kRTFailure;
  HashEntry*& head = table->buckets[key % table->bucketCount];
  *entry = HashEntry{key, value, head};
  head = entry;
  ++table->entryCount;
  return kRTSuccess;
}

RTSuccess HashTableLookup(HashTable* table, uint32_t key, void** out) {
  if (!table) return kRTFailure;
  for (HashEntry* entry = table->buckets[key % table->bucketCount]; entry; entry = entry->next) {
    if (entry->key != key) continue;
    *out = entry->value;
    return kRTSuccess;
  }
  return kRTFailure;
}

RTSuccess HashTableDestroy(HashTable* table) {
  return DestroyTable(table, [](HashEntry*) {});
}

RTSuccess StrHashTableCreate(StrHashTable** out, uint32_t bucketCount, HashValueDestroy destroy) {
  return CreateTable(out, bucketCount, destroy);
}

RTSuccess StrHashTableInsert(StrHashTable* table, const char16_t* key, void* value) {
  if (!table || !key) return kRTFailure;
  auto* entry = NewEntry<StrHashEntry>();
  if (!entry) return kRTFailure;
  char16_t* copy = nullptr;
  if (!WideStrDup(key, &copy)) {
    CoreFree(entry);
    return kRTFailure;
  }
  // Hashed from the caller's key, which matches the copy unit for unit.
  StrHashEntry** bucket = BucketOf(table, key);
  *entry = StrHashEntry{copy, static_cast<uint32_t>(WideStrLen(key)), value, *bucket};
  *bucket = entry;
  ++table->entryCount;
  return kRTSuccess;
}

RTSuccess StrHashTableLookup(StrHashTable* table, const char16_t* key, void** out) {
  if (!table || !key) return kRTFailure;
  StrHashEntry** link = FindLink(table, key);
  if (!link) return kRTFailure;
  *out = (*link)->value;
  return kRTSuccess;
}

RTSuccess StrHashTableRemove(StrHashTable* table, const char16_t* key, void** out) {
  if (!table || !key) return kRTFailure;
  StrHashEntry** link = FindLink(table, key);
  if (!link) return kRTFailure;
  if (out) *out = (*link)->value;
  Unlink(table, link);
  return kRTSuccess;
}

RTSuccess StrHashTableRemoveValue(StrHashTable* table, const void* value, uint32_t* removed) {
  if (!table) return kRTFailure;
  uint32_t count = 0;
  for (uint32_t bucket = 0; bucket < table->bucketCount; ++bucket) {
    // After Unlink the same link holds the next entry, so the link advances only past entries that
    // are kept.
    for (StrHashEntry** link = &table->buckets[bucket]; *link;) {
      if ((*link)->value != value) {
        link = &(*link)->next;
        continue;
      }
      Unlink(table, link);
      ++count;
    }
  }
  if (removed) *removed = count;
  return kRTSuccess;
}

RTSuccess StrHashTableDestroy(StrHashTable* table) {
  return DestroyTable(table, [](StrHashEntry* entry) { ModuleCore()->ArrayFree(nullptr, entry->key); });
}

// Only the low byte of each unit counts, and hashing stops at the first unit whose low byte is
// zero. For example, u"ab" gives 97 * 31 + 98 = 3105, and a null text gives 0. Units that differ
// only in their high byte share a bucket, and KeyEquals still tells them apart.
RTSuccess HashWideString(const char16_t* text, uint32_t* out) {
  uint32_t hash = 0;
  for (; text && (*text & 0xFF); ++text) hash = hash * 31 + (*text & 0xFF);
  *out = hash;
  return kRTSuccess;
}

}  // namespace kivo
