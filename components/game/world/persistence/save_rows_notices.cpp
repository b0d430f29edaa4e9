// The notices' rows: the edicts with their panels, the curbside requests, the hints and the equipped
// super powers. A reader empties its list before it appends the saved entries.
#include "game_context.h"
#include "kivo/support/stream_values.h"
#include "kivo/support/wide_string.h"
#include "notices.h"
#include "panel.h"
#include "save_rows.h"
#include "screen_controls.h"
#include "widget_clone.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;

constexpr uint32_t kSmallestEdictBytes = 4 + 4 + 4 + 4 + 4 + 4;  // expiry, two texts, four flags, two texts
constexpr uint32_t kSmallestCurbsideBytes = 8;
constexpr uint32_t kSmallestHintBytes = 4 + 4;
// The labels an edict's panel takes from the saved one.
constexpr const char16_t* kEdictLabels[] = {u"EDICT_NOFIRE", u"EDICT_NOFIRE_EXP", u"EDICT_DESC", u"EDICT_EXP",
                                            u"EDICT_FIRE_STATE"};

bool CountFits(RTInstance stream, uint32_t* count, uint32_t smallestEntry) {
  return kivo::StreamReadUInt(stream, count) && kivo::StreamHolds(stream, uint64_t{*count} * smallestEntry);
}

// A text as a core copy the record owns: the stored one, or an empty one for none.
bool ReadOwnedText(RTInstance stream, char16_t** text) {
  if (!kivo::StreamReadWStringBounded(stream, kSavedTextUnits, text)) return false;
  return *text || kivo::WideStrDup(u"", text);
}

bool ReadFloat(RTInstance stream, float* value) {
  return kivo::StreamHolds(stream, 4) && kivo::StreamReadFloat(stream, value);
}

bool WriteEdict(const SaveContext& save, const EdictEntry& edict) {
  RTInstance s = save.stream;
  if (!kivo::StreamWriteFloat(s, edict.expiry) || !kivo::StreamWriteWString(s, edict.description) ||
      !kivo::StreamWriteWString(s, edict.title) || !kivo::StreamWriteByte(s, edict.fireable) ||
      !kivo::StreamWriteByte(s, edict.finished) || !kivo::StreamWriteByte(s, edict.extraValue) ||
      !kivo::StreamWriteByte(s, edict.failed) || !kivo::StreamWriteWString(s, edict.statusText) ||
      !kivo::StreamWriteWString(s, edict.failReason))
    return false;
  if (save.Has(kSaveEpisodeTitle)) {
    // An edict made without the template has no panel: an empty one stands in.
    const gui::TeskPanel empty;
    if (!(edict.panel ? edict.panel : &empty)->StreamOut(s)) return false;
  }
  return !save.Has(kSaveEdictEnd) || kivo::StreamWriteFloat(s, edict.finishTime);
}

// The edict's panel: a copy of the edict box's template that takes the saved panel's labels, open
// or closed, with its colour, its description hidden and its outcome as the edict's flags and end
// give them, as the running game had them (a panel's stream keeps neither a colour's alpha nor
// visibility). Null without the template.
gui::TeskPanel* EdictPanel(const SaveContext& load, const EdictEntry& edict, const gui::TeskPanel& saved) {
  gui::TeskPanel* panel = gui::CloneOfKind(Control<gui::TeskPanel>(load.game.forms.edict, u"EDICT_NOFIRE_PNL"));
  if (!panel) return nullptr;
  for (const char16_t* name : kEdictLabels)
    if (gui::TeskLabel* to = Control<gui::TeskLabel>(panel, name))
      if (const gui::TeskLabel* from = Control<gui::TeskLabel>(&saved, name)) to->SetText(from->GetText());
  ShowEdictColour(panel, edict);
  HideEdictDescription(panel);
  ShowEdictOutcome(panel, edict);
  return panel;
}

// One edict read whole into a new record; null when it is refused. A file older than the edicts'
// end times holds no ended edict that its HUD still showed: the save retired them.
EdictEntry* ReadEdict(SaveContext& load) {
  EdictEntry* edict = nullptr;
  if (!Core().MemAlloc(nullptr, sizeof(EdictEntry), reinterpret_cast<void**>(&edict), 1) || !edict) return nullptr;
  *edict = EdictEntry{};
  edict->finishTime = -1.0f;
  RTInstance s = load.stream;
  gui::TeskPanel* saved = load.Has(kSaveEpisodeTitle) ? new gui::TeskPanel() : nullptr;
  bool read = ReadFloat(s, &edict->expiry) && ReadOwnedText(s, &edict->description) &&
              ReadOwnedText(s, &edict->title) && kivo::StreamReadByte(s, &edict->fireable) &&
              kivo::StreamReadByte(s, &edict->finished) && kivo::StreamReadByte(s, &edict->extraValue) &&
              kivo::StreamReadByte(s, &edict->failed) && ReadOwnedText(s, &edict->statusText) &&
              ReadOwnedText(s, &edict->failReason) && (!saved || saved->StreamIn(s)) &&
              (!load.Has(kSaveEdictEnd) || ReadFloat(s, &edict->finishTime));
  if (read && saved && !load.checking) edict->panel = EdictPanel(load, *edict, *saved);
  gui::DestroyWidgetTree(saved);
  if (read) return edict;
  FreeEdict(edict);
  return nullptr;
}

}  // namespace

bool WriteEdicts(SaveContext& save) {
  GamePrivateData& game = save.game;
  if (!kivo::StreamWriteUInt(save.stream, game.lists.edictList ? game.lists.edictList->count : 0)) return false;
  for (const EdictEntry* edict : kivo::ListItems<EdictEntry>(game.lists.edictList))
    if (!WriteEdict(save, *edict)) return false;
  return true;
}

bool ReadEdicts(SaveContext& load) {
  GamePrivateData& game = load.game;
  if (!load.checking) ClearEdictList(game);
  uint32_t count = 0;
  if (!CountFits(load.stream, &count, kSmallestEdictBytes)) return false;
  if (!load.checking && !game.lists.edictList && !kivo::ListCreate(&game.lists.edictList)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    EdictEntry* edict = ReadEdict(load);
    if (!edict) return false;
    if (load.checking) {
      FreeEdict(edict);
      continue;
    }
    if (!kivo::ListAppend(game.lists.edictList, edict)) {
      FreeEdict(edict);
      return false;
    }
  }
  return true;
}

bool WriteCurbsideRequests(SaveContext& save) {
  GamePrivateData& game = save.game;
  if (!kivo::StreamWriteUInt(save.stream, game.lists.curbsideList ? game.lists.curbsideList->count : 0)) return false;
  for (const IncomingCurbsideEntry* request : kivo::ListItems<IncomingCurbsideEntry>(game.lists.curbsideList))
    if (!scripting::VNStreamObjectReferenceOut(game.varno, save.stream, request->requester) ||
        !scripting::VNStreamObjectReferenceOut(game.varno, save.stream, request->second))
      return false;
  return true;
}

bool ReadCurbsideRequests(SaveContext& load) {
  if (!load.checking) ClearCurbsideRequests(load.game);
  uint32_t count = 0;
  if (!CountFits(load.stream, &count, kSmallestCurbsideBytes)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    ScriptObject requester = nullptr;
    ScriptObject second = nullptr;
    if (!load.ReadObjectReference(&requester) || !load.ReadObjectReference(&second) ||
        (!load.checking && !AppendCurbsideRequest(load.game, requester, second)))
      return false;
  }
  return true;
}

bool WriteHints(SaveContext& save) {
  GamePrivateData& game = save.game;
  if (!kivo::StreamWriteUInt(save.stream, game.lists.hintList ? game.lists.hintList->count : 0)) return false;
  for (const HintEntry* hint : kivo::ListItems<HintEntry>(game.lists.hintList))
    if (!kivo::StreamWriteWString(save.stream, hint->text) || !kivo::StreamWriteFloat(save.stream, hint->createdAt))
      return false;
  return true;
}

bool ReadHints(SaveContext& load) {
  if (!load.checking) ClearHints(load.game);
  uint32_t count = 0;
  if (!CountFits(load.stream, &count, kSmallestHintBytes)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    char16_t* text = nullptr;
    float createdAt = 0.0f;
    const bool read = kivo::StreamReadWStringBounded(load.stream, kSavedTextUnits, &text) &&
                      ReadFloat(load.stream, &createdAt) &&
                      (load.checking || AppendHint(load.game, text ? text : u"", createdAt));
    Core().ArrayFree(nullptr, text);
    if (!read) return false;
  }
  return true;
}

bool WriteSuperPowers(SaveContext& save) {
  for (const EquippedPower& slot : save.game.equippedPowers)
    if (!kivo::StreamWriteUInt(save.stream, static_cast<uint32_t>(slot.index))) return false;
  return true;
}

bool ReadSuperPowers(SaveContext& load) {
  uint32_t words[kEquippedPowerCount] = {};
  // A slot holds a power's index or -1 for none.
  for (uint32_t& word : words)
    if (!kivo::StreamReadUInt(load.stream, &word) || (word >= kSuperPowerCount && word != 0xFFFFFFFFu)) return false;
  if (load.checking) return true;
  for (uint32_t i = 0; i < kEquippedPowerCount; ++i) load.game.equippedPowers[i].index = static_cast<int32_t>(words[i]);
  return true;
}

}  // namespace tesk::game
