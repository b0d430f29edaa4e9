// The script's one-step reads and writes of a character's settings and the controller's flags.
#pragma once

#include "kivo/actor/actor_calls.h"
#include "script_cells.h"

namespace tesk::actor {

#define TESK_ACTOR_ACCESSOR(name) \
  RTSuccess name(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell* result, VM vm);
TESK_ACTOR_ACCESSOR(SetTargetActor)
TESK_ACTOR_ACCESSOR(ClearTargetActor)
TESK_ACTOR_ACCESSOR(SetBoundingRadius)  // the padded radius 0.05 beyond
TESK_ACTOR_ACCESSOR(GetBoundingRadius)
TESK_ACTOR_ACCESSOR(IsGoalInCorner)
TESK_ACTOR_ACCESSOR(IsGoalTooCloseToWall)
TESK_ACTOR_ACCESSOR(GetDistanceOnPathToGoal)
TESK_ACTOR_ACCESSOR(GetDistanceToGoal)
TESK_ACTOR_ACCESSOR(ShowExclamationIcon)
TESK_ACTOR_ACCESSOR(ShowTalkIcon)
TESK_ACTOR_ACCESSOR(ShowPerkIcon)
TESK_ACTOR_ACCESSOR(OpenActorPatientMenu)
TESK_ACTOR_ACCESSOR(EnableUFG)  // refused while the character is on a vehicle or in the ambulance
TESK_ACTOR_ACCESSOR(SetSlowingDistance)
TESK_ACTOR_ACCESSOR(GetSlowingDistance)
TESK_ACTOR_ACCESSOR(GetMass)
TESK_ACTOR_ACCESSOR(SetMass)  // the inverse mass is kept
TESK_ACTOR_ACCESSOR(GetPathfollowingPredictionDistance)
TESK_ACTOR_ACCESSOR(SetPathfollowingPredictionDistance)
TESK_ACTOR_ACCESSOR(EnableIdles)
TESK_ACTOR_ACCESSOR(IdlesEnabled)
TESK_ACTOR_ACCESSOR(IsVisible)
TESK_ACTOR_ACCESSOR(GetLookAtPoint)  // a copy into the result's vector block
TESK_ACTOR_ACCESSOR(EnableLookAt)
TESK_ACTOR_ACCESSOR(GetVehicleType)  // a wheelchair's, gurney's or carry's kind; else the result is left
TESK_ACTOR_ACCESSOR(SetTargetNode)  // a scene handle of the game, one reference held; 0 and 0xFFFFFFFF none
TESK_ACTOR_ACCESSOR(GetVehicleMovementState)  // no wrapper needed
TESK_ACTOR_ACCESSOR(OpenPatientToolTip)  // opens (at the game clock) or closes; the argument kept apart
TESK_ACTOR_ACCESSOR(CaptureVehicleMovementState)
TESK_ACTOR_ACCESSOR(ReleaseVehicleMovementState)
#undef TESK_ACTOR_ACCESSOR

// Plain calls of the game.
RTSuccess ToggleDebuggingInfo(RTInstance self);
RTSuccess ToggleDebuggingInfoFromScript(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments,
                                        Cell* result, VM vm);
RTSuccess SetVM(RTInstance self, void* vm);
RTSuccess SetPlayer(RTInstance self, void* player);

}  // namespace tesk::actor
