// The notices the script posts and the HUD shows: edicts (orders with a deadline), active perks,
// incoming curbside requests and hints, the conversation list, the curbside reply pop-up and the perk-targeting state.
// Entries are core blocks owned by their lists in the game record; every text is the entry's own
// core array copy.
#pragma once

#include <cstdint>

namespace varno {
struct RTVarnoSymbol;
}  // namespace varno

namespace tesk::game {

namespace gui {
class TeskIcon;
class TeskPanel;
}  // namespace gui

struct EdictEntry {
  float expiry;           // game time (clock x 0.5) at which the edict runs out
  char16_t* description;  // the key of the other edict methods (ASCII case ignored); "" for none
  char16_t* title;
  uint32_t fireable;
  uint32_t finished;  // retired: its row has left the HUD (edict_rows.cpp), 10 s after its end
  uint32_t extraValue;
  uint32_t failed;
  char16_t* statusText;
  char16_t* failReason;
  gui::TeskPanel* panel;  // the entry's own copy of "EDICT_NOFIRE_PNL", or null without the template
  float finishTime;       // clock seconds when the edict was closed; -1.0 while open
};

struct ActivePerkEntry {
  gui::TeskIcon* icon;  // the perk's icon of the master icons form, or null
  uint32_t startValue;
  char16_t* name;  // the key (ASCII case ignored)
  uint32_t currentValue;
};

struct IncomingCurbsideEntry {
  varno::RTVarnoSymbol* requester;  // the requesting staff member's script object: the key
  varno::RTVarnoSymbol* second;     // the request's second argument, an object as the save keeps it
};

// An entry of the conversation list, which saved games carry: a text, its time and its icon (owned).
struct ConversationEntry {
  gui::TeskIcon* icon;
  float time;
  char16_t* text;
  uint32_t word;  // cleared when made
};

struct HintEntry {
  char16_t* text;
  float createdAt;  // clock seconds
};

// The reply pop-up of a curbside request: shown for 8 seconds of clock time.
struct CurbsideReply {
  uint32_t shown;
  float shownAt;                 // clock seconds
  varno::RTVarnoSymbol* doctor;  // who replied; the request of that requester goes when it ends
};

// Perk targeting: DoPerkTargetting sets the targets needed (1 or 2), the targets chosen (0) and
// the staff-target and patient-target rules from its four arguments, clears the first target and
// sets both flags; the world clicks choose the targets (perk_target.cpp).
struct PerkTargeting {
  uint32_t active;   // a perk is in use
  uint32_t pending;  // it awaits a target
  uint32_t needed;
  uint32_t chosen;
  uint32_t staffRule;    // staff members who treat are the targets
  uint32_t patientRule;  // patients at a bed are the targets
  varno::RTVarnoSymbol* first;
  varno::RTVarnoSymbol* second;
  varno::RTVarnoSymbol* perk;  // the script object that asked for the targets; it judges the hovered ones
};

}  // namespace tesk::game
