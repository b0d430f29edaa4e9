// Active perks, incoming curbside requests and hints: unbounded lists in arrival order that the HUD
// draws as notification icons; the curbside reply pop-up and the start of perk targeting.
#include <algorithm>

#include "form_drawing.h"
#include "game_context.h"
#include "game_methods.h"
#include "gui_skin.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/format.h"
#include "kivo/support/wide_string.h"
#include "notices.h"
#include "perk_icons.h"
#include "screen_controls.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

// Smallest heights of the curbside reply panel, on the 1024 skin and the 800 skin.
constexpr int32_t kReplyMinimumHeight = 50;
constexpr int32_t kReplyMinimumHeight800 = 39;

// Creates the list on first use. It returns null, leaving the list null, when creation fails.
kivo::List* Ensure(kivo::List*& list) {
  if (!list) kivo::ListCreate(&list);
  return list;
}

// A zeroed core block for an entry of the list, appended; null when memory runs out.
template <class Entry>
Entry* AppendEntry(kivo::List*& list) {
  Entry* entry = nullptr;
  // The block is value-initialized after allocation. If appending fails the block is freed, so a
  // list never holds an entry that failed to be added.
  if (!Core().MemAlloc(nullptr, sizeof(Entry), reinterpret_cast<void**>(&entry), 1) || !entry) return nullptr;
  *entry = Entry{};
  if (!Ensure(list) || !kivo::ListAppend(list, entry)) {
    Core().MemFree(nullptr, entry);
    return nullptr;
  }
  return entry;
}

// Finds the first perk whose name matches, ignoring case; with duplicate names the earliest added
// wins. A null name matches nothing.
kivo::ListLink* PerkLink(const GamePrivateData& game, const char16_t* name) {
  const kivo::List* perks = game.lists.activePerkList;
  for (kivo::ListLink* link = perks ? perks->first : nullptr; link; link = link->next)
    if (name && kivo::WideStrEqualNoCase(static_cast<ActivePerkEntry*>(link->data)->name, name) == 0) return link;
  return nullptr;
}

// The entry owns its duplicated name, so the name is freed with the block.
void FreePerk(ActivePerkEntry* perk) {
  Core().ArrayFree(nullptr, perk->name);
  Core().MemFree(nullptr, perk);
}

void FreeHint(HintEntry* hint) {
  Core().ArrayFree(nullptr, hint->text);
  Core().MemFree(nullptr, hint);
}

// Releases each entry, then empties the links. The list object itself stays allocated for later
// appends.
template <class Entry>
void ClearList(kivo::List* list, void (*release)(Entry*)) {
  for (Entry* entry : kivo::ListItems<Entry>(list)) release(entry);
  if (list) kivo::ListClear(list);
}

void FreeBlock(IncomingCurbsideEntry* entry) { Core().MemFree(nullptr, entry); }

// A conversation entry owns its icon's widget tree, which is destroyed together with its text and
// block.
void FreeConversationEntry(ConversationEntry* entry) {
  gui::DestroyWidgetTree(entry->icon);
  Core().ArrayFree(nullptr, entry->text);
  Core().MemFree(nullptr, entry);
}

// The staff member's head texture, when the doctor is on the staff list.
void ShowReplyHead(GamePrivateData& game, ScriptObject doctor) {
  gui::TeskIcon* head = Control<gui::TeskIcon>(game.forms.curbsidePopup, u"CURB_ACK_HEAD");
  if (!head) return;
  for (RTTeskActorWrapper* wrapper : kivo::ListItems<RTTeskActorWrapper>(game.lists.staffList)) {
    if (wrapper->ScriptObject != doctor) continue;
    head->SetTexture(wrapper->HeadTexture);
    return;
  }
}

}  // namespace

// Removes and frees only the first request from this requester. A missing list or requester
// changes nothing.
void RemoveIncomingCurbsideC(GamePrivateData& game, ScriptObject requester) {
  kivo::List* requests = game.lists.curbsideList;
  for (kivo::ListLink* link = requests ? requests->first : nullptr; link; link = link->next) {
    auto* request = static_cast<IncomingCurbsideEntry*>(link->data);
    if (request->requester != requester) continue;
    kivo::ListRemoveLink(requests, link);
    FreeBlock(request);
    return;
  }
}

// Copies the oldest hint's text before its entry is freed. Returns an empty string when there are
// no hints.
std::u16string TakeFirstHint(GamePrivateData& game) {
  kivo::ListLink* link = game.lists.hintList ? game.lists.hintList->first : nullptr;
  if (!link) return {};
  auto* hint = static_cast<HintEntry*>(link->data);
  std::u16string text = OrEmpty(hint->text);
  kivo::ListRemoveLink(game.lists.hintList, link);
  FreeHint(hint);
  return text;
}

IncomingCurbsideEntry* AppendCurbsideRequest(GamePrivateData& game, ScriptObject requester, ScriptObject second) {
  IncomingCurbsideEntry* request = AppendEntry<IncomingCurbsideEntry>(game.lists.curbsideList);
  if (request) *request = {requester, second};
  return request;
}

// The text is duplicated into the entry, so the caller keeps ownership of its own string. Returns
// null when the entry can't be added.
HintEntry* AppendHint(GamePrivateData& game, const char16_t* text, float createdAt) {
  HintEntry* hint = AppendEntry<HintEntry>(game.lists.hintList);
  if (!hint) return nullptr;
  kivo::WideStrDup(text, &hint->text);
  hint->createdAt = createdAt;
  return hint;
}

// Takes ownership of the icon: when the entry can't be added, the icon is destroyed here.
ConversationEntry* AppendConversationEntry(GamePrivateData& game, gui::TeskIcon* icon, float time,
                                           const char16_t* text) {
  ConversationEntry* entry = AppendEntry<ConversationEntry>(game.lists.conversationList);
  if (!entry) {
    gui::DestroyWidgetTree(icon);
    return nullptr;
  }
  *entry = {icon, time, nullptr, 0};
  kivo::WideStrDup(text, &entry->text);
  return entry;
}

void ClearConversationEntries(GamePrivateData& game) {
  ClearList(game.lists.conversationList, FreeConversationEntry);
}

void ClearCurbsideRequests(GamePrivateData& game) { ClearList(game.lists.curbsideList, FreeBlock); }

void ClearHints(GamePrivateData& game) { ClearList(game.lists.hintList, FreeHint); }

// Empties the conversation, curbside, hint and active-perk lists, then the edict list.
void ClearNoticeLists(GamePrivateData& game) {
  ClearConversationEntries(game);
  ClearCurbsideRequests(game);
  ClearHints(game);
  ClearList(game.lists.activePerkList, FreePerk);
  ClearEdictList(game);
}

namespace method {

TESK_GAME_SCRIPT_METHOD(AddActivePerk) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* name = read.Text(0);
  const std::optional<int32_t> startValue = read.Integer(1);
  if (read.refused()) return kRTFailure;
  // With no record, or when the entry can't be added, the call succeeds without adding a perk.
  ActivePerkEntry* perk = game ? AppendEntry<ActivePerkEntry>(game->lists.activePerkList) : nullptr;
  if (!perk) return kRTSuccess;
  kivo::WideStrDup(name, &perk->name);
  // The icon name is looked up from the stored copy of the name.
  GetPerkIconName(self, perk->name, &perk->icon);
  // A negative start value wraps around when cast to unsigned; for example, -1 is stored as
  // 4294967295.
  perk->startValue = static_cast<uint32_t>(startValue.value_or(0));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(UpdateActivePerk) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* name = read.Text(0);
  const std::optional<int32_t> value = read.Integer(1);
  if (read.refused()) return kRTFailure;
  kivo::ListLink* link = game ? PerkLink(*game, name) : nullptr;
  // Only the first perk with a matching name is updated, and a missing value stores 0. An unknown
  // name is ignored.
  if (link) static_cast<ActivePerkEntry*>(link->data)->currentValue = value.value_or(0);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(RemoveActivePerk) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* name = read.Text(0);
  if (read.refused()) return kRTFailure;
  kivo::ListLink* link = game ? PerkLink(*game, name) : nullptr;
  // Removing a perk that isn't listed still succeeds.
  if (!link) return kRTSuccess;
  auto* perk = static_cast<ActivePerkEntry*>(link->data);
  kivo::ListRemoveLink(game->lists.activePerkList, link);
  FreePerk(perk);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(AddIncomingCurbside) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  ScriptObject requester = read.Object(0);
  // The second argument is kept only as an object (the save stores it as an object reference); a
  // value of another kind is kept as none.
  const bool objectSecond = count > 1 && arguments[1].type >= varno::kFirstClassType;
  const ScriptObject second = objectSecond ? read.ObjectOrNull(1).value_or(nullptr) : nullptr;
  // A null requester fails. The sound plays only when the request was actually appended.
  if (!requester) return kRTFailure;
  if (!game || !AppendCurbsideRequest(*game, requester, second)) return kRTSuccess;
  PlayInterfaceSound(*game, u"INTERFACE_CURBSIDE");
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(RemoveIncomingCurbside) {
  // Fails when the argument can't be read as an object or null. A null requester is accepted and
  // removes a request from null only if one exists.
  const std::optional<ScriptObject> requester = Arguments(__func__, count, arguments).ObjectOrNull(0);
  if (!requester) return kRTFailure;
  if (GamePrivateData* game = RecordOf(self)) RemoveIncomingCurbsideC(*game, *requester);
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(AddGameHint) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const char16_t* hint = read.Text(0);
  if (read.refused()) return kRTFailure;
  // The hint is stamped with the game clock converted to float, and the info sound plays only when
  // the hint was appended.
  if (!game || !AppendHint(*game, hint, static_cast<float>(game->gameClock))) return kRTSuccess;
  PlayInterfaceSound(*game, u"INTERFACE_INFO");
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetCurbsideResponse) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  const ScriptObject doctor = read.Object(0);
  const char16_t* reply = read.Text(1);
  if (!doctor || read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  // Builds "Dr. <lastName>: <reply>", with a missing reply shown as empty.
  const std::u16string text = kivo::Format(u"Dr. %s: %s", ReadText(*game, doctor, u"lastName").c_str(), OrEmpty(reply));
  gui::TeskForm* popup = game->forms.curbsidePopup;
  gui::TeskLabel* label = Control<gui::TeskLabel>(popup, u"CURB_ACK_TXT");
  if (label) {
    label->SetText(text.c_str());
    label->FitHeightToText();
  }
  gui::TeskPanel* panel = Control<gui::TeskPanel>(popup, u"CURB_ACK_PNL");
  const int8_t variant = gui::GetSkinVariant();
  // The panel is resized only on the 1024 and 800 skins, to the larger of the minimum and the
  // label height plus 2. On the 800 skin a 30-high label gives max(39, 32) = 39, and a 60-high
  // label gives 62.
  if (panel && label && (variant == kSkinVariant1024 || variant == kSkinVariant800))
    panel->SetHeight(std::max(variant == kSkinVariant800 ? kReplyMinimumHeight800 : kReplyMinimumHeight,
                              label->GetHeight() + 2));
  ShowReplyHead(*game, doctor);
  // Marks the reply as shown, with the time it was set and the doctor who replied.
  game->curbsideReply = {1, static_cast<float>(game->gameClock), doctor};
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(DoPerkTargetting) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  std::optional<int32_t> values[4];
  // Up to four integers fill needed, chosen, staffRule and patientRule in that order. Each missing
  // value becomes 0.
  for (uint32_t i = 0; i < std::size(values); ++i) values[i] = read.Integer(i);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  PerkTargeting& targeting = game->perkTargeting;
  uint32_t* words[] = {&targeting.needed, &targeting.chosen, &targeting.staffRule, &targeting.patientRule};
  for (uint32_t i = 0; i < std::size(words); ++i) *words[i] = static_cast<uint32_t>(values[i].value_or(0));
  // The first target is cleared, the calling object becomes the perk being targeted, and targeting
  // is marked active and pending before the game pauses.
  targeting.first = nullptr;
  targeting.perk = object;
  targeting.active = 1;
  targeting.pending = 1;
  PauseC(self);
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
