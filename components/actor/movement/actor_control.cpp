/*
 * Native stop and look-at requests: each checks for a controller record and a wrapper first, then
 * only sets wrapper fields (and calls StopActor) that later steps act on.
 */
#include "actor_control.h"

#include "actor_state.h"

namespace tesk::actor {

RTSuccess StopMovingC(RTInstance self, RTTeskActorWrapper* w) {
  if (!StateOf(self) || !w) return kRTFailure;
  w->Moving = 0;
  w->MoveAnimation = 0;
  StopActor(*w);
  return kRTSuccess;
}

RTSuccess LookAtPointC(RTInstance self, RTTeskActorWrapper* w, const RTFVector3D* point) {
  if (!StateOf(self) || !w || !point) return kRTFailure;
  w->LookAtPointPending = 1;
  w->LookAtClosestPending = 0;
  w->LookAtPoint = *point;
  return kRTSuccess;
}

}  // namespace tesk::actor
