// What the script sets for the HUD to show: the portal records, the health stats, the skill
// numbers and the subtitle box's timing. The HUD drawing reads them every frame and writes back
// only its animation state. And what the world's overlays over the characters take of the screen.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "screen_box.h"
#include "super_power_table.h"

namespace tesk::game {

namespace gui {
class TeskIcon;
}  // namespace gui

}  // namespace tesk::game

// One portal: its problem icon, the number in it and its ring of wedges, sixteen 32-bit words
// saved field by field. Ring positions count the masked segments of a 300-segment ring; wedge
// value v is position 300 - 30 v.
struct RTTeskActorWedgeData {
  uint32_t ShownProblem;  // problem code + 1 on screen; 0: no problem icon
  uint32_t Problem;       // problem code + 1 last set by the script
  uint32_t Reserved;
  int32_t PortalNumber;
  int32_t ShownNumber;  // the number the drawing saw last; a change starts the pop
  float NumberTime;     // clock seconds of the last number change or pop step
  uint32_t WedgePos;    // ring position drawn now
  uint32_t WedgeLastPos;  // ring position at the last trend check
  uint32_t WedgeTarget;
  float WedgeStepTime;     // clock seconds of the change's start or the last ring step
  float WedgeEndTime;      // when the first portal's change should end
  float WedgeStepSeconds;  // seconds per ring step of the change in progress
  uint32_t WedgeTrend;     // 1: the last movement raised the position
  uint32_t ProblemAnim;    // 0 idle; 1-19 the problem icon swaps
  float ProblemAnimTime;
  uint32_t NumberAnim;  // 0 idle; 1-11 the number pops
};
static_assert(sizeof(RTTeskActorWedgeData) == 64);

namespace tesk::game {

inline constexpr uint32_t kProblemPortalCount = 3;

// Which arrow of its row a stat bar blinks: the icon is found by name at each draw.
enum class StatArrow : uint32_t { kNone, kGreen, kRed };

// One of the hygiene, energy and composure bars.
struct StatMarker {
  float level;    // the stat as a fraction, 1.0 full
  int32_t shown;  // bar length in pixels drawn now
  int32_t target;
  float stepTime;    // clock seconds of the last one-pixel step
  float changeTime;  // clock seconds at which the arrow began to blink
  StatArrow arrow;   // the arrow of the last movement
};

inline constexpr uint32_t kStatCount = 3;  // hygiene, energy, composure

struct HealthStats {
  StatMarker markers[kStatCount];
  uint32_t hands;  // hygiene's two parts, percent
  uint32_t body;
  uint32_t rest;  // energy's two parts, percent
  uint32_t food;
  uint32_t settle;  // 1: the next frame draws each bar at its level at once, without sliding or blinking
};

// The experience star in the top right-hand corner: the stars within the level, the level, and
// the shake (anim counting 10 down) or the level-up star (stars 5, anim counting 1 up to 14).
struct ExpStarState {
  uint32_t stars;  // 0 to 4; 5 while the level-up star runs
  uint32_t starsShown;  // stars at the previous frame
  uint32_t level;       // experience / 100
  int32_t anim;
  float animTime;             // clock seconds of the last animation step
  gui::TeskIcon* widget;      // the icon drawn last, for the click dispatcher: a master icon or levelUp
  gui::TeskIcon* levelUp;     // the level-up animation's one copy of "EXP_STAR_FULL", or null
};

using gui::ScreenBox;

// The actors' second step of the frame as the game keeps it (actor_overlays.h): the boxes that the
// speech bubbles drawn so far and the gossip panels placed so far cover, and the gossip panels held
// for the step's end. Boxes past the room are not kept; a gossip panel past it is drawn at once.
inline constexpr size_t kOverlayBoxes = 32;
inline constexpr size_t kHeldGossips = 8;

// One call of DisplayGossip: its point and its texts and head textures (the speaker's, which live
// through the step).
struct GossipCall {
  int32_t x, y;
  const char16_t* texts[5];
  uint32_t textures[2];
};

struct OverlayStep {
  uint32_t running;
  ScreenBox taken[kOverlayBoxes];
  uint32_t takenCount;
  GossipCall held[kHeldGossips];
  uint32_t heldCount;
};

// The farthest off the screen an overlay's point stands: a pixel beyond it (a point projected from
// about the camera's own plane saturates at the int range) is taken as standing there, as far out of
// sight, so that the widths and offsets the overlays add to it never overflow. Every overlay call
// of the actors (gambit icon, head shot, gossip, speech bubble, tool tip) takes its point through it.
inline constexpr int32_t kFarOffScreen = 1 << 24;
inline int32_t OverlayCoordinate(int32_t pixel) { return std::clamp(pixel, -kFarOffScreen, kFarOffScreen); }

// Notes the box as taken while the step runs; past the room, not at all.
inline void TakeOverlayBox(OverlayStep& step, const ScreenBox& box) {
  if (step.running && step.takenCount < kOverlayBoxes) step.taken[step.takenCount++] = box;
}

struct SkillNumbers {
  int32_t numbers[kSkillCount];  // specialty order
  int32_t styles[kSkillCount];   // digit style: 15 lowered, 16 raised, 10 unchanged
};

}  // namespace tesk::game
