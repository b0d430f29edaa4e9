/*
 * Writes and reads a character's spoken texts. The writer puts out the list's count, then each
 * item's text and two floats through OrderedWrites, which skips every write after the first one
 * that fails. The reader reads all items into heap records held by ReadRecords before touching the
 * wrapper's list, so a read that fails partway frees every record it made.
 */
#include "spoken_texts.h"

#include <vector>

#include "kivo/support/core_memory.h"
#include "kivo/support/module_core.h"
#include "ordered_reads.h"
#include "ordered_writes.h"
#include "speech_text.h"

namespace tesk::actor {

namespace {

// The records read, freed unless the wrapper's list took them.
struct ReadRecords {
  std::vector<SpeechText*> records;

  ~ReadRecords() {
    for (SpeechText* record : records) {
      kivo::ModuleCore()->ArrayFree(nullptr, record->Text);
      kivo::CoreFree(record);
    }
  }
};

}  // namespace

RTSuccess WriteSpokenTexts(const RTTeskActorWrapper& w, RTInstance stream) {
  OrderedWrites out{stream};
  out.U32(w.SpeechList ? w.SpeechList->count : 0);
  if (w.SpeechList)
    for (const SpeechText* speech : kivo::ListItems<SpeechText>(w.SpeechList))
      out.Text(speech->Text).Float(speech->StartTime).Float(speech->Duration);
  return out.ok ? kRTSuccess : kRTFailure;
}

RTSuccess ReadSpokenTexts(RTTeskActorWrapper& w, RTInstance stream) {
  uint32_t count = 0;
  OrderedReads in{stream};
  // A count above kMaxSpeechTexts is refused before anything is allocated, and so is a wrapper
  // without a list to take the records.
  if (!in.U32(count).ok || count > kMaxSpeechTexts || !w.SpeechList) return kRTFailure;
  ReadRecords read;
  for (uint32_t i = 0; i < count; ++i) {
    auto* record = static_cast<SpeechText*>(kivo::CoreAlloc(sizeof(SpeechText)));
    if (!record) return kRTFailure;
    *record = SpeechText{};
    read.records.push_back(record);
    if (!in.Text(record->Text).Float(record->StartTime).Float(record->Duration).ok) return kRTFailure;
  }
  // Each record leaves `read` only after the list has taken it, so the destructor frees just the
  // records that were never appended.
  while (!read.records.empty()) {
    if (!kivo::ListAppend(w.SpeechList, read.records.front())) return kRTFailure;
    read.records.erase(read.records.begin());
  }
  return kRTSuccess;
}

}  // namespace tesk::actor
