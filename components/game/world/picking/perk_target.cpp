/*
 * Handles a mouse press that reaches the 3-D world. PickPerkTarget builds the cursor ray, and the
 * nearest character under it, if any, takes the press through PressOnCharacter; otherwise
 * PressInWorld tries a highlightable prop, then a gurney's patient, then a floor point. While
 * perkTargeting.pending is set, left presses on characters fill the perk's target slots instead of
 * selecting, and presses that select or open menus first cancel a perk in use. Results reach the
 * player's script object as events (OnSelectedActor, OnSelectedPosition, SetPerkTargets,
 * PerkUsageFailed). Pause and unpause calls go with the targeting steps, so the order of calls in
 * each branch matters.
 */
#include "perk_target.h"

#include "actor_menus.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/actor/vehicle_record.h"
#include "kivo/scene/room_calls.h"
#include "kivo/scene/scene_node_calls.h"
#include "picks.h"
#include "screen_controls.h"
#include "sound_effects.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::game {

namespace {

namespace tesk_scene_node = kivo::tesk_scene_node;
namespace room = kivo::room;
using varno::scripting::kWholeAttribute;
using method::PauseC;
using method::SetMouseCursorC;
using method::UnPauseC;

// Cursor value handed to SetMouseCursorC when a target is refused.
constexpr uint32_t kFailedCursor = static_cast<uint32_t>(-2);
constexpr uint32_t kStaffOnly = 0xFF;   // "staffClass" of a doctor who treats
// A floor room with either of these flag bits set takes no walk order; PressOnFloor tests them
// together.
constexpr uint32_t kRoomNoFloor = 0x10 | 0x80;
constexpr float kWorldSoundVolume = 1.0f;

// What a press in the world works with.
struct Press {
  // The game instance, passed on to the pause, cursor and menu calls.
  RTInstance self;
  GamePrivateData& game;
  // Cursor pixel of the press, handed on to the menus so they open where the press was.
  uint32_t x;
  uint32_t y;
};

// Clears both targeting flags; chosen, first and second are not reset here.
void EndPerk(PerkTargeting& perk) {
  perk.active = 0;
  perk.pending = 0;
}

// A perk in use gives up: the game resumes and the script hears of it.
void CancelPerkInUse(Press& p) {
  // Only a perk whose targeting is active is cancelled; otherwise the press goes on with no
  // unpause and no event.
  if (!p.game.perkTargeting.active) return;
  UnPauseC(p.self);
  EndPerk(p.game.perkTargeting);
  RaisePlayerEvent(p.game, u"PerkUsageFailed");
}

// Ends targeting, shows the failed cursor and tells the script; it does not unpause, so each
// caller makes its own UnPauseC call.
void RefuseTarget(Press& p) {
  EndPerk(p.game.perkTargeting);
  SetMouseCursorC(p.self, kFailedCursor);
  RaisePlayerEvent(p.game, u"PerkUsageFailed");
}

// The choice is made: pushed as given, the last one binds to the event's first parameter.
void ChooseTargets(Press& p, ScriptObject second, ScriptObject first) {
  EndPerk(p.game.perkTargeting);
  RaisePlayerEvent(p.game, u"SetPerkTargets", {second, first});
  UnPauseC(p.self);
}

// A left press on a character while a perk awaits its target.
RTSuccess TargetCharacter(Press& p, ScriptObject actor) {
  GamePrivateData& game = p.game;
  PerkTargeting& perk = game.perkTargeting;
  int32_t staffClass = 0;
  // A character without a whole-number staffClass is handled as a patient. With no patient rule
  // the press only clears pending, with no event and no pause call. With a patient rule the
  // patient must be at bed, and an accepted patient becomes both targets at once.
  if (!ReadWholeNumber(game, actor, u"staffClass", kWholeAttribute, &staffClass)) {
    if (!perk.patientRule) {
      perk.pending = 0;
    } else if (!NumberOrZero(game, actor, u"bIsAtBed")) {
      RefuseTarget(p);
      UnPauseC(p.self);
    } else {
      perk.first = actor;
      ChooseTargets(p, actor, actor);
    }
    return kRTSuccess;
  }
  // Treating staff are those whose staffClass equals kStaffOnly and whose treating attribute is
  // non-zero.
  const bool treating = static_cast<uint32_t>(staffClass) == kStaffOnly && NumberOrZero(game, actor, u"treating");
  // With neither rule any staff member is accepted; with the staff rule only treating staff are;
  // with only the patient rule a staff member is always refused.
  const bool acceptable = (!perk.staffRule && !perk.patientRule) || (perk.staffRule && treating);
  if (!acceptable) {
    UnPauseC(p.self);
    RefuseTarget(p);
    return kRTSuccess;
  }
  // Worked case, needed 2: a press on A sets first = A and chosen = 1, then pauses; a second press
  // on A returns here unchanged; a press on B sets second = B and chosen = 2, and ChooseTargets(B,
  // A) raises SetPerkTargets with A bound first.
  if (perk.chosen == 1 && perk.first == actor) return kRTSuccess;
  if (perk.chosen == 0) perk.first = actor;
  if (perk.chosen == 1) perk.second = actor;
  ++perk.chosen;
  // A one-target perk gets the same character in both slots, so SetPerkTargets always carries two
  // objects.
  if (perk.needed == 1 && perk.chosen == 1) perk.second = perk.first;
  if (perk.chosen == perk.needed)
    ChooseTargets(p, perk.second, perk.first);
  else
    PauseC(p.self);
  return kRTSuccess;
}

// Security can be called on a character flagged bCanCallSecurity whose problem is negative or who
// is fighting.
bool CanCallSecurity(GamePrivateData& game, ScriptObject actor) {
  return NumberOrZero(game, actor, u"bCanCallSecurity") &&
         (NumberOrZero(game, actor, u"problem") < 0 || NumberOrZero(game, actor, u"bIsFighting"));
}

RTSuccess PatientMenu(Press& p, ScriptObject patient, float distance) {
  GamePrivateData& game = p.game;
  // A character security can be called on gets the menu in mode 1, without the diagnosis checks
  // below.
  if (CanCallSecurity(game, patient) && distance <= kMenuReach) {
    game.clickOnActor = 1;
    OpenPatientMenu(p.self, p.x, p.y, 1, 0);
    return kRTSuccess;
  }
  const ScriptObject player = game.playerObject;
  const bool diagnosed = NumberOrZero(game, patient, u"bDiagnosed");
  const bool concluded = diagnosed || NumberOrZero(game, patient, u"bDiagnosisFailure");
  // The normal patient menu needs all of these: a non-negative problem; the player as diagnosing
  // doctor of a concluded diagnosis, or as attending doctor, or any completed diagnosis; a living,
  // untreated patient not awaiting rediagnosis; and distance within kMenuReach.
  const bool opens = NumberOrZero(game, patient, u"problem") >= 0 &&
                     ((ReadObject(game, patient, u"diagnosingDoc") == player && concluded) ||
                      ReadObject(game, patient, u"attendingDoc") == player || diagnosed) &&
                     !NumberOrZero(game, patient, u"bTreated") && !NumberOrZero(game, patient, u"bIsDead") &&
                     !NumberOrZero(game, patient, u"bAttemptRediagnose") && distance <= kMenuReach;
  if (!opens) {
    // A refused right press also drops the selection that PickPerkTarget just made.
    game.selectedActor = nullptr;
    return kRTSuccess;
  }
  game.clickOnActor = 1;
  OpenPatientMenu(p.self, p.x, p.y, 0, game.toxicOption);
  // The game pauses under the open menu only while the player is treating.
  if (NumberOrZero(game, player, u"treating")) PauseC(p.self);
  return kRTSuccess;
}

RTSuccess StaffMenu(Press& p, ScriptObject staff, float distance) {
  GamePrivateData& game = p.game;
  // Staff out of reach get no menu, and the selection set by PickPerkTarget stays.
  if (distance > kMenuReach) return kRTSuccess;
  const bool security = CanCallSecurity(game, staff);
  // Without the security option the patient link set through the HUD bar is dropped before the
  // doctor menu opens.
  if (!security) game.selectedActorPatient = nullptr;
  game.clickOnActor = 1;
  OpenDoctorMenu(p.self, p.x, p.y, security ? 1 : 0, 0);
  return kRTSuccess;
}

RTSuccess PressOnCharacter(Press& p, const RTTeskActorWrapper& hit, bool left, bool right) {
  GamePrivateData& game = p.game;
  const ScriptObject actor = static_cast<ScriptObject>(hit.ScriptObject);
  // Targeting takes a left press before anything else, even on the player's own character.
  if (left && game.perkTargeting.pending) return TargetCharacter(p, actor);
  // Apart from targeting, pressing the player's character does nothing.
  if (actor == game.playerObject) return kRTSuccess;
  const float distance = DistanceToPlayer(game, hit);
  if (left) {
    CancelPerkInUse(p);
    // A left press only selects, and only within reach; it never opens a menu.
    if (distance <= kMenuReach) RaisePlayerEvent(game, u"OnSelectedActor", {actor});
    return kRTSuccess;
  }
  // A press with neither button set ends here without cancelling a perk.
  if (!right) return kRTSuccess;
  CancelPerkInUse(p);
  int32_t staffClass = 0;
  const bool staff = ReadWholeNumber(game, actor, u"staffClass", kWholeAttribute, &staffClass);
  // A right press opens the patient menu for non-staff and for staff whose problem is anything but
  // -1; only staff with problem -1 get the doctor menu.
  if (!staff || NumberOrZero(game, actor, u"problem") != -1) return PatientMenu(p, actor, distance);
  return StaffMenu(p, actor, distance);
}

// The object bound to the node; none when the node does not answer or holds none.
void SelectObject(Press& p, ScriptObject object) {
  // The confirmation sound plays even when the node is bound to no object, but only a bound object
  // raises OnSelectedActor.
  PlaySoundByName(p.game, u"INTERFACE_OK", kWorldSoundVolume, 0, nullptr);
  if (object) RaisePlayerEvent(p.game, u"OnSelectedActor", {object});
}

// The patient on the gurney at that place of the vehicle pool, or null.
ScriptObject GurneyPatient(const GamePrivateData& game, uint32_t index) {
  VehicleRecord* gurney = nullptr;
  // A failed pool lookup or an empty slot gives null, so the press falls through to the floor.
  if (!kivo::actor::GetPooledVehicle(game.actorComponent, index, &gurney) || !gurney) return nullptr;
  // The patient is the script object bound to the node attached at the gurney's bed seat.
  const std::optional<ScriptObject> object = BoundObject(gurney->positions[kivo::actor::kGurneyBedSeat].attached);
  return object ? *object : nullptr;
}

// The floor point under the ray, for the player to walk to, unless an obstacle of its room stands
// on the ray (the room's own ray test is the walkers' plan of walls and obstacles, which a ray from
// above passes over).
RTSuccess PressOnFloor(Press& p, const CursorRay& ray) {
  GamePrivateData& game = p.game;
  kivo::InstanceRef floorRoom;
  // Each failing step returns failure, which PickPerkTarget passes on as its 0 result.
  if (!ray.meetsFloor || !game.sceneTree || !scene_tree::GetRoomByPoint(game.sceneTree, &ray.floor, floorRoom.out()) ||
      !floorRoom.get())
    return kRTFailure;
  uint32_t flags = 0;
  room::GetFlags(floorRoom.get(), &flags);
  if (flags & kRoomNoFloor) return kRTFailure;
  if (ObstacleOnRay(floorRoom.get(), ray)) return kRTFailure;
  RaisePlayerEvent(game, u"OnSelectedPosition", {ray.floor});
  return kRTSuccess;
}

RTSuccess PressInWorld(Press& p, const CursorRay& ray, bool left) {
  GamePrivateData& game = p.game;
  // With world clicks off, presses that miss every character are ignored, and a perk in use is not
  // cancelled.
  if (!game.worldClicks) return kRTSuccess;
  CancelPerkInUse(p);
  // A right press in the world only cancels the perk.
  if (!left) return kRTSuccess;
  // Props take precedence over gurneys and the floor; a hit prop ends the press even when it is
  // bound to no object.
  if (kivo::InstanceRef prop = NearestProp(game, ray); prop.get()) {
    if (const std::optional<ScriptObject> object = BoundObject(prop.get())) SelectObject(p, *object);
    return kRTSuccess;
  }
  uint32_t index = 0;
  // A gurney hit without a patient falls through to the floor. Only when no gurney is hit does a
  // blocked floor play the back sound, after which PressOnFloor still runs and fails.
  if (game.actorComponent && kivo::actor::FindGurneyClicked(game.actorComponent, &ray.eye, &ray.direction, &index)) {
    if (const ScriptObject patient = GurneyPatient(game, index)) {
      SelectObject(p, patient);
      return kRTSuccess;
    }
  } else if (FloorBlocked(game, ray)) {
    PlaySoundByName(game, u"INTERFACE_MAINBACK", kWorldSoundVolume, 0, nullptr);
  }
  return PressOnFloor(p, ray);
}

}  // namespace

RTSuccess PickPerkTarget(RTInstance self, uint32_t left, uint32_t right, uint32_t x, uint32_t y) {
  GamePrivateData* game = RecordOf(self);
  // No record or no cursor ray gives failure; a missing player or VM gives success with nothing
  // done.
  if (!game) return kRTFailure;
  const std::optional<CursorRay> ray = MakeCursorRay(*game, x, y);
  if (!ray) return kRTFailure;
  if (!game->playerObject || !game->vm) return kRTSuccess;
  Press press{self, *game, x, y};
  // A character under the ray wins over props, gurneys and floor, and becomes the selected actor
  // before any branch runs, so later branches may clear it.
  if (const RTTeskActorWrapper* hit = NearestActor(*game, *ray)) {
    game->selectedActor = static_cast<ScriptObject>(hit->ScriptObject);
    return PressOnCharacter(press, *hit, left != 0, right != 0);
  }
  return PressInWorld(press, *ray, left != 0);
}

}  // namespace tesk::game
