/*
 * Answers the two signal types between actors and backs the script methods that clear latches and
 * read or set the can-move flag. Signal checks the receiver's latch for the type, sets it, and
 * hands off to BlockingAnswer or MakeWay. MakeWay may clear the latch again when it does nothing.
 * AskToMakeWay is the entry point for make-way requests raised during the crowd step.
 */
#include "signals.h"

#include "actor_control.h"
#include "actor_frame.h"
#include "actor_state.h"
#include "kivo/support/list.h"
#include "kivo/support/vector.h"
#include "make_way_place.h"
#include "script_attributes.h"
#include "script_events.h"
#include "side_step.h"
#include "wrapper_lookup.h"

namespace tesk::actor {

namespace {

using namespace kivo;

constexpr uint32_t kAnswerActed = 2;
constexpr uint32_t kAnswerDone = 3;
using kivo::actor::kOnFoot;
constexpr char16_t kMoveOutOfWay[] = u"DoMoveOutOfWay";
constexpr char16_t kAtBed[] = u"bIsAtBed";

bool Lists(List* list, const void* data) {
  ListLink* link = nullptr;
  return list && ListFind(list, data, &link, nullptr);
}

uint32_t BlockingAnswer(const RTTeskActorWrapper& receiver, const RTTeskActorWrapper& sender) {
  if (!receiver.Moving) return kAnswerDone;
  // While the receiver moves, it answers done only if it is on foot, has CanMove exactly 1, and is
  // asked by a sender with nonzero AvoidPriority that it lists among its free neighbours.
  const bool yields = receiver.CanMove == 1 && receiver.VehicleMode == kOnFoot && sender.AvoidPriority != 0 &&
                      Lists(receiver.FreeNeighbourList, &sender);
  return yields ? kAnswerDone : kAnswerActed;
}

uint32_t MakeWay(const ActorControllerData& actor, RTTeskActorWrapper& receiver, const RTTeskActorWrapper& sender) {
  // Where the floor near him leaves no place off the sender's way (nor any floor), he stays.
  const std::optional<RTFVector3D> place =
      actor.walkableMeshes ? MakeWayPlace(actor, receiver, sender) : SideStepPoint(receiver, sender);
  // When the event is raised the latch stays set, so later requests are ignored until the script
  // clears it.
  if (receiver.CanMove == 1 && place) {
    RaiseEvent(actor, receiver.ScriptObject, kMoveOutOfWay, {*place});
    return kAnswerActed;
  }
  StopActor(receiver);
  // Clearing the latch here lets the next request act again, since nothing is pending.
  receiver.SignalFlags[kSignalMakeWay] = 0;
  return kAnswerDone;
}

}  // namespace

RTSuccess Signal(RTInstance self, RTTeskActorWrapper* receiver, RTTeskActorWrapper* sender, uint32_t type,
                 uint32_t* answer) {
  const ActorControllerData* actor = StateOf(self);
  if (!actor || !receiver || !sender || type > kSignalMakeWay) return kRTFailure;
  uint32_t given = kAnswerDone;
  // The latch is set before answering, so a repeated signal of this type answers 3 without acting.
  if (!receiver->SignalFlags[type]) {
    receiver->SignalFlags[type] = 1;
    given = type == kSignalBlocking ? BlockingAnswer(*receiver, *sender) : MakeWay(*actor, *receiver, *sender);
  }
  if (answer) *answer = given;
  return kRTSuccess;
}

void AskToMakeWay(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& standing,
                  RTTeskActorWrapper& asking) {
  // A missing attribute reads as not at bed; the answer is discarded.
  if (!ReadFlag(actor, standing.ScriptObject, kAtBed).value_or(0)) Signal(self, &standing, &asking, kSignalMakeWay, nullptr);
}

RTSuccess ClearSignal(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<int32_t> type = Arguments(__func__, count, arguments).Integer(0);
  RTTeskActorWrapper* w = WrapperOf(self, object);
  // A missing argument or a type outside 0 and 1 fails before any latch is touched.
  if (!w || !type || *type < 0 || *type > static_cast<int32_t>(kSignalMakeWay)) return kRTFailure;
  w->SignalFlags[*type] = 0;
  return kRTSuccess;
}

RTSuccess EnableCanMove(RTInstance self, ScriptObject object, uint32_t count, Cell* arguments, Cell*, VM) {
  const std::optional<int32_t> value = Arguments(__func__, count, arguments).Integer(0);
  RTTeskActorWrapper* w = WrapperOf(self, object);
  if (!w || !value) return kRTFailure;
  w->CanMove = static_cast<RTBool>(*value);
  return kRTSuccess;
}

RTSuccess CanMove(RTInstance self, ScriptObject object, uint32_t, Cell*, Cell* result, VM) {
  return OnWrapper(self, object, [&](RTTeskActorWrapper& w) {
    if (result) result->value.number = static_cast<int32_t>(w.CanMove);
  });
}

}  // namespace tesk::actor
