/*
 * Builds and keeps the basketball shot table: a list of ShotLocation blocks made from
 * BBallShotPositions, each with four per-outcome lists of RecordedShot blocks from the module
 * core. MakeShotTable has to run before ShotLocationAt, the append functions, PickShot or the
 * stream writers have a table to work on. DestroyShotTable undoes it by freeing shots, then their
 * lists, then each location. An outcome's list is made only by the first append of that outcome,
 * so any slot may still be null, and every reader treats a null list as empty.
 */
#include "shot_table.h"

#include "kivo/support/module_core.h"
#include "kivo/support/numeric.h"
#include "kivo/support/stream_values.h"

namespace tesk::game {

namespace {

// Every allocation and free in this file goes through this core, so a shot handed to an append
// function has to be a block DeleteShot or FreeLocation can give back to it.
CoreTable& TableCore() { return *kivo::ModuleCore(); }

// Written as the stream's first u32, ahead of the location count.
constexpr uint32_t kShotTableVersion = 0x10000;

// The slot is bound by reference, so a list made here is stored back into the location. A null
// location or shot fails before any list is made.
RTSuccess AppendShot(ShotLocation* location, ShotOutcome outcome, RecordedShot* shot) {
  if (!location || !shot) return kRTFailure;
  kivo::List*& list = location->shots[outcome];
  if (!list && !kivo::ListCreate(&list)) return kRTFailure;
  return kivo::ListAppend(list, shot);
}

// Each outcome list's shot blocks are freed before that list is destroyed. The location block goes
// last, since the list slots live inside it.
void FreeLocation(ShotLocation* location) {
  for (kivo::List*& list : location->shots) {
    for (RecordedShot* shot : kivo::ListItems<RecordedShot>(list)) TableCore().MemFree(nullptr, shot);
    if (list) kivo::ListDestroy(list);
    list = nullptr;
  }
  TableCore().MemFree(nullptr, location);
}

// Writes one 24-byte shot: the position vector, then p, x and y; the && chain stops at the first
// failed write.
bool WriteShot(const RecordedShot& shot, RTInstance stream) {
  return kivo::StreamWriteVector(stream, shot.position) && kivo::StreamWriteFloat(stream, shot.p) &&
         kivo::StreamWriteFloat(stream, shot.x) && kivo::StreamWriteFloat(stream, shot.y);
}

}  // namespace

// MakeShotTable appends one location per entry in this order, so location i of the table is made
// from entry i.
const RTFVector3D BBallShotPositions[kShotPositionCount] = {
    {0.9790f, 0, 2.8358f, 0},   {0.5599f, 0, 2.9473f, 0},   {-1.6574f, 0, 2.5006f, 0},  {-0.4002f, 0, 2.9732f, 0},
    {0.1316f, 0, 2.9971f, 0},   {1.6794f, 0, 2.4859f, 0},   {-1.8811f, 0, 2.3370f, 0},  {-1.5306f, 0, 2.5802f, 0},
    {-2.4396f, 0, 3.1699f, 0},  {-0.2201f, 0, 3.9939f, 0},  {2.3088f, 0, 3.2664f, 0},   {2.0477f, 0, 3.4361f, 0},
    {1.1659f, 0, 3.8263f, 0},   {-0.8759f, 0, 3.9029f, 0},  {-2.1843f, 0, 3.3510f, 0},  {1.8543f, 0, 3.5443f, 0},
    {-3.1488f, 0, 3.8839f, 0},  {-2.0925f, 0, 4.5411f, 0},  {-2.5849f, 0, 4.2800f, 0},  {-2.9709f, 0, 4.0217f, 0},
    {-1.2497f, 0, 4.8413f, 0},  {-0.8517f, 0, 4.9269f, 0},  {-2.3197f, 0, 4.4293f, 0},  {-1.2741f, 0, 4.8349f, 0},
    {3.3994f, 0, 4.9441f, 0},   {-2.4237f, 0, 5.4887f, 0},  {-1.3646f, 0, 5.8428f, 0},  {-2.0294f, 0, 5.6464f, 0},
    {-0.4825f, 0, 5.9806f, 0},  {2.9310f, 0, 5.2354f, 0},   {0.5989f, 0, 5.9700f, 0},   {0.9131f, 0, 5.9301f, 0},
    {-1.2491f, 0, 6.8877f, 0},  {4.2388f, 0, 5.5707f, 0},   {-0.6525f, 0, 6.9695f, 0},  {-2.7011f, 0, 6.4579f, 0},
    {-4.0245f, 0, 5.7274f, 0},  {4.1357f, 0, 5.6477f, 0},   {0.4832f, 0, 6.9833f, 0},   {-1.0829f, 0, 6.9157f, 0},
    {-0.6880f, 0, 7.9704f, 0},  {-1.3250f, 0, 7.8895f, 0},  {-3.1621f, 0, 7.3485f, 0},  {2.7656f, 0, 7.5068f, 0},
    {-4.3616f, 0, 6.7065f, 0},  {2.0651f, 0, 7.7289f, 0},   {1.4456f, 0, 7.8683f, 0},   {2.9134f, 0, 7.4506f, 0},
    {4.6548f, 0, 7.7028f, 0},   {-0.7160f, 0, 8.9715f, 0},  {-3.7227f, 0, 8.1940f, 0},  {-2.8131f, 0, 8.5491f, 0},
    {5.5999f, 0, 7.0457f, 0},   {-1.6224f, 0, 8.8526f, 0},  {1.3247f, 0, 8.9020f, 0},   {-3.8523f, 0, 8.1339f, 0},
    {-5.7247f, 0, 8.1992f, 0},  {-3.2512f, 0, 9.4567f, 0},  {5.1582f, 0, 8.5670f, 0},   {6.3940f, 0, 7.6887f, 0},
    {4.9117f, 0, 8.7106f, 0},   {-4.6520f, 0, 8.8521f, 0},  {0.3814f, 0, 9.9927f, 0},   {0.9254f, 0, 9.9571f, 0},
};

// On any failure the partly built list is destroyed and *table stays null, so a caller never
// receives a partial table.
bool MakeShotTable(kivo::List** table) {
  *table = nullptr;
  kivo::List* made = nullptr;
  if (!kivo::ListCreate(&made)) return false;
  for (const RTFVector3D& position : BBallShotPositions) {
    ShotLocation* location = nullptr;
    if (!TableCore().MemAlloc(nullptr, sizeof(ShotLocation), reinterpret_cast<void**>(&location), 1) || !location) {
      DestroyShotTable(made);
      return false;
    }
    *location = ShotLocation{position, {}};
    // A location that is allocated but not yet appended is freed here by hand, because
    // DestroyShotTable only reaches locations that are in the list.
    if (!kivo::ListAppend(made, location)) {
      TableCore().MemFree(nullptr, location);
      DestroyShotTable(made);
      return false;
    }
  }
  *table = made;
  return true;
}

// The pointer is taken by reference so that the caller's own field is nulled; a second call then
// sees a null table.
void DestroyShotTable(kivo::List*& table) {
  for (ShotLocation* location : kivo::ListItems<ShotLocation>(table)) FreeLocation(location);
  if (table) kivo::ListDestroy(table);
  table = nullptr;
}

// The index counts from 0 in position order. The const_cast exists only to match ListElementAt's
// parameter.
ShotLocation* ShotLocationAt(const kivo::List* table, uint32_t index) {
  kivo::ListLink* link = nullptr;
  if (!table || !kivo::ListElementAt(const_cast<kivo::List*>(table), index, &link) || !link) return nullptr;
  return static_cast<ShotLocation*>(link->data);
}

// Fixed-outcome wrappers: list 1 is kShotBad through list 4 kShotGreat, the order of ShotOutcome.
RTSuccess AppendShotList1(ShotLocation* location, RecordedShot* shot) { return AppendShot(location, kShotBad, shot); }
RTSuccess AppendShotList2(ShotLocation* location, RecordedShot* shot) { return AppendShot(location, kShotMiss, shot); }
RTSuccess AppendShotList3(ShotLocation* location, RecordedShot* shot) { return AppendShot(location, kShotMade, shot); }
RTSuccess AppendShotList4(ShotLocation* location, RecordedShot* shot) { return AppendShot(location, kShotGreat, shot); }

// The lists are tried in outcome order. The shot block is freed only after ListRemove reports that
// a list held it, so a shot that no list holds is left alone.
bool DeleteShot(ShotLocation* location, const RecordedShot* shot) {
  if (!location || !shot) return false;
  for (kivo::List* list : location->shots) {
    if (list && kivo::ListRemove(list, shot)) {
      TableCore().MemFree(nullptr, const_cast<RecordedShot*>(shot));
      return true;
    }
  }
  return false;
}

const RecordedShot* PickShot(const ShotLocation* location, ShotOutcome outcome, double random) {
  const kivo::List* list = location ? location->shots[outcome] : nullptr;
  const uint32_t count = list ? list->count : 0;
  if (!count) return nullptr;
  auto k = kivo::FloatToInt<uint32_t>(random * count);
  if (k >= count) k = count - 1;
  kivo::ListLink* link = nullptr;
  if (!kivo::ListElementAt(const_cast<kivo::List*>(list), k, &link) || !link) return nullptr;
  return static_cast<const RecordedShot*>(link->data);
}

// A list that was never made is written as count 0 with no shots, so each location always carries
// all four counts.
RTSuccess BallShotStreamOut(const ShotLocation* location, RTInstance stream) {
  if (!location || !kivo::StreamWriteVector(stream, location->position)) return kRTFailure;
  for (const kivo::List* list : location->shots) {
    if (!kivo::StreamWriteUInt(stream, list ? list->count : 0)) return kRTFailure;
    for (const RecordedShot* shot : kivo::ListItems<RecordedShot>(list))
      if (!WriteShot(*shot, stream)) return kRTFailure;
  }
  return kRTSuccess;
}

// A null table writes count 0 and no locations. The first failed write returns failure, leaving
// whatever was already written in the stream.
RTSuccess BBallShotTableStreamOut(const kivo::List* table, RTInstance stream) {
  if (!kivo::StreamWriteUInt(stream, kShotTableVersion) || !kivo::StreamWriteUInt(stream, table ? table->count : 0))
    return kRTFailure;
  for (const ShotLocation* location : kivo::ListItems<ShotLocation>(table))
    if (!BallShotStreamOut(location, stream)) return kRTFailure;
  return kRTSuccess;
}

}  // namespace tesk::game
