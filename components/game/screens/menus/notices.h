// The notices the script posts: the edict list, active perks, incoming curbside requests and hints,
// the curbside reply pop-up and the start of perk targeting. The script's entries are game methods
// (game_methods.h); these are the operations other code of the game shares.
#pragma once

#include <string>

#include "game_record.h"

namespace tesk::game {

// The first edict whose description equals the text (ASCII case ignored); null finds the first
// with an empty description.
EdictEntry* FindEdict(const GamePrivateData& game, const char16_t* description);
// Before the first edict that expires later or is closed, or last.
void InsertEdict(kivo::List* list, EdictEntry* edict);
// The panel's outcome as the edict's flags say: "EDICT_COMP_PNL" shown once the edict has closed
// with success, "EDICT_FAIL_PNL" once it has closed failed, neither while it runs. Nothing without
// a panel.
void ShowEdictOutcome(const gui::TeskPanel* panel, const EdictEntry& edict);
// The panel's "EDICT_NOFIRE_COLOR" in orange for a fireable edict, else yellow (alpha 0 both).
void ShowEdictColour(const gui::TeskPanel* panel, const EdictEntry& edict);
// Hides the panel's "EDICT_DESC_PNL", which the pointer opens over the row.
void HideEdictDescription(const gui::TeskPanel* panel);
// An edict's texts, panel and record freed.
void FreeEdict(EdictEntry* edict);
// The script's status text that stands for none.
inline constexpr char16_t kNoStatusMarker[] = u".!p@@p!.";
// An edict's text becomes its own copy of `with` (null: none), the old one freed.
void ReplaceEdictText(char16_t*& text, const char16_t* with);
// Releases every edict with its texts and panel; the list stays, empty, and the timer dial marks none.
void ClearEdictList(GamePrivateData& game);
// Removes the first request of that requester (the whole object compared).
void RemoveIncomingCurbsideC(GamePrivateData& game, ScriptObject requester);
// The oldest hint's text; the hint is removed and freed (empty without a hint).
std::u16string TakeFirstHint(GamePrivateData& game);
// A new request or hint appended (the hint's text its own copy); null when memory runs out.
IncomingCurbsideEntry* AppendCurbsideRequest(GamePrivateData& game, ScriptObject requester, ScriptObject second);
HintEntry* AppendHint(GamePrivateData& game, const char16_t* text, float createdAt);
// A new conversation entry appended, taking the icon; null (the icon destroyed) when memory runs out.
ConversationEntry* AppendConversationEntry(GamePrivateData& game, gui::TeskIcon* icon, float time,
                                           const char16_t* text);
// The requests, hints or conversation entries freed; the lists stay, empty.
void ClearCurbsideRequests(GamePrivateData& game);
void ClearHints(GamePrivateData& game);
void ClearConversationEntries(GamePrivateData& game);
// Releases the entries of the five notice lists (conversation, curbside requests, hints, active
// perks, edicts); the lists stay, empty.
void ClearNoticeLists(GamePrivateData& game);

}  // namespace tesk::game
