// The script's edicts: each entry owns its texts and its copy of the edict box's
// "EDICT_NOFIRE_PNL" template, whose labels show its title, description, fireability and count-down.
#include "edict_rows.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/support/format.h"
#include "kivo/support/wide_string.h"
#include "notices.h"
#include "screen_controls.h"
#include "widget_clone.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

// Background colours of the EDICT_NOFIRE_COLOR label, chosen by the edict's fireable flag.
constexpr gui::Colour kFireableColour = {1.0f, 0.5f, 0.0f, 0.0f};
constexpr gui::Colour kNotFireableColour = {1.0f, 1.0f, 0.0f, 0.0f};
// Returns a fresh copy from WideStrDup. Entries store these copies in their text fields, and
// ReplaceEdictText and FreeEdict later free them with ArrayFree.
char16_t* Copy(const char16_t* text) {
  char16_t* copy = nullptr;
  kivo::WideStrDup(text, &copy);
  return copy;
}

}  // namespace

// An edict counts as closed once finished is set or finishTime is positive; new edicts start at
// -1. A closed edict shows exactly one of the completed and failed panels, chosen by failed. An
// open edict shows neither.
void ShowEdictOutcome(const gui::TeskPanel* panel, const EdictEntry& edict) {
  const bool closed = edict.finished || edict.finishTime > 0.0f;
  if (gui::TeskPanel* completed = Control<gui::TeskPanel>(panel, u"EDICT_COMP_PNL"))
    completed->SetVisible(closed && !edict.failed ? 1 : 0);
  if (gui::TeskPanel* failed = Control<gui::TeskPanel>(panel, u"EDICT_FAIL_PNL"))
    failed->SetVisible(closed && edict.failed ? 1 : 0);
}

// Keeps the label's current background on/off setting and changes only the colour.
void ShowEdictColour(const gui::TeskPanel* panel, const EdictEntry& edict) {
  if (gui::TeskLabel* colour = Control<gui::TeskLabel>(panel, u"EDICT_NOFIRE_COLOR"))
    colour->SetBackground(colour->HasBackground(), edict.fireable ? kFireableColour : kNotFireableColour);
}

void HideEdictDescription(const gui::TeskPanel* panel) {
  if (gui::TeskPanel* description = Control<gui::TeskPanel>(panel, u"EDICT_DESC_PNL")) description->Hide();
}

// Frees the old text before storing a copy of the new one, so each field always owns its own
// string. The field is taken by reference so the entry itself is updated.
void ReplaceEdictText(char16_t*& text, const char16_t* with) {
  Core().ArrayFree(nullptr, text);
  text = Copy(with);
}

namespace {

// The list is created on first use, so the first AddEdict works even before any list exists.
kivo::List* EdictList(GamePrivateData& game) {
  if (!game.lists.edictList) kivo::ListCreate(&game.lists.edictList);
  return game.lists.edictList;
}

// The entry's copy of the template, its description and outcome panels hidden and its labels
// filled; null when the edict box lacks the template or the copy cannot be made.
gui::TeskPanel* MakeEdictPanel(const GamePrivateData& game, const EdictEntry& edict) {
  // Each entry gets its own clone of the template's widgets. A missing template or a failed clone
  // leaves the entry's panel null.
  const gui::TeskPanel* templatePanel = Control<gui::TeskPanel>(game.forms.edict, u"EDICT_NOFIRE_PNL");
  gui::TeskPanel* panel = gui::CloneOfKind(templatePanel);
  if (!panel) return nullptr;
  HideEdictDescription(panel);
  ShowEdictOutcome(panel, edict);
  if (gui::TeskLabel* title = Control<gui::TeskLabel>(panel, u"EDICT_NOFIRE")) title->SetText(edict.title);
  if (gui::TeskLabel* text = Control<gui::TeskLabel>(panel, u"EDICT_DESC")) text->SetText(edict.description);
  if (gui::TeskLabel* state = Control<gui::TeskLabel>(panel, u"EDICT_FIRE_STATE"))
    state->SetText(edict.fireable ? u"Fireable? Yes" : u"Fireable? No");
  ShowEdictColour(panel, edict);
  // The countdown starts from the expiry measured against the clock at the moment the edict is
  // created.
  ShowEdictCountdown(panel, edict.expiry, game.gameClock);
  return panel;
}

}  // namespace

namespace method {

TESK_GAME_SCRIPT_METHOD(AddEdict) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* title = read.Text(0);
  const char16_t* description = read.Text(1);
  const std::optional<float> expiry = read.Real(2);
  const std::optional<int32_t> fireable = read.Integer(3);
  const std::optional<int32_t> extraValue = read.Integer(4);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  EdictEntry* edict = nullptr;
  // A failed allocation drops the edict and still reports success, as a missing game record does.
  if (!Core().MemAlloc(nullptr, sizeof(EdictEntry), reinterpret_cast<void**>(&edict), 1) || !edict) return kRTSuccess;
  *edict = EdictEntry{};
  edict->expiry = expiry.value_or(0.0f);
  edict->title = Copy(title);
  edict->description = Copy(description);
  // Any non-zero fireable value becomes 1; a missing value becomes 0.
  edict->fireable = fireable.value_or(0) != 0 ? 1 : 0;
  edict->extraValue = static_cast<uint32_t>(extraValue.value_or(0));
  edict->statusText = Copy(u"");
  edict->failReason = Copy(u"");
  // -1 keeps the edict open for the closed tests, so InsertEdict places it among the open edicts
  // by expiry.
  edict->finishTime = -1.0f;
  // The panel is built before insertion, so its labels already show the texts copied above.
  edict->panel = MakeEdictPanel(*game, *edict);
  InsertEdict(EdictList(*game), edict);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(RemoveEdict) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* title = read.Text(0);
  // A missing success flag counts as failure.
  const std::optional<int32_t> success = read.Integer(1);
  if (read.refused()) return kRTFailure;
  // The first argument is matched, ignoring case, against each entry's description; the first
  // match wins. A null argument matches an entry whose description is empty.
  EdictEntry* edict = game ? FindEdict(*game, title) : nullptr;
  if (!edict) return kRTSuccess;
  const bool succeeded = success.value_or(0) != 0;
  edict->failed = succeeded ? 0 : 1;
  // Every removal sets this reason, whatever success says. It then stamps finishTime with the
  // current clock, which makes the edict count as closed.
  ReplaceEdictText(edict->failReason, u"Time Expired");
  edict->finishTime = static_cast<float>(game->gameClock);
  ShowEdictOutcome(edict->panel, *edict);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(UpdateEdictStatus) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* title = read.Text(0);
  const char16_t* status = read.Text(1);
  if (read.refused()) return kRTFailure;
  EdictEntry* edict = game ? FindEdict(*game, title) : nullptr;
  if (!edict) return kRTSuccess;
  // A status equal to kNoStatusMarker is stored as an empty text; any other status is copied as
  // given.
  ReplaceEdictText(edict->statusText, status && kivo::WideStrCompare(status, kNoStatusMarker) == 0 ? u"" : status);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetEdictFailReason) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* title = read.Text(0);
  const char16_t* reason = read.Text(1);
  if (read.refused()) return kRTFailure;
  EdictEntry* edict = game ? FindEdict(*game, title) : nullptr;
  // An unmatched title is ignored and the call still succeeds.
  if (edict) ReplaceEdictText(edict->failReason, reason);
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
