// The references between characters of a saved game, bound once every character is read, and the
// writing method of a character's block.
#include "carrying.h"
#include "game_link.h"
#include "kivo/support/list.h"
#include "kivo/support/raise.h"
#include "release_vehicle.h"
#include "tesk/game_slots.h"
#include "wrapper_block.h"
#include "wrapper_seating.h"

namespace tesk::actor {

namespace {

using namespace kivo;

// The wrapper at the index of the game's actor list; null when the index is outside it.
RTTeskActorWrapper* Listed(const ActorControllerData& actor, int32_t index) {
  List* actors = nullptr;
  void* found = nullptr;
  if (index < 0 || !game::call::GetActorList(actor.game, &actors) ||
      !ListDataAt(actors, static_cast<uint32_t>(index), &found))
    return nullptr;
  return static_cast<RTTeskActorWrapper*>(found);
}

// The target by its index, which is cleared whether or not it binds.
RTSuccess BindTargetActor(const ActorControllerData& actor, RTTeskActorWrapper& w) {
  const int32_t index = w.TargetActorIndex;
  w.TargetActorIndex = -1;
  w.TargetActor = index < 0 ? nullptr : Listed(actor, index);
  if (index < 0 || w.TargetActor) return kRTSuccess;
  RaiseText(u"RTTeskActor::BindTargetActor(): Unable to bind target actor.");
  return kRTFailure;
}

// The carried character by its index, carried again with both bodies as saved; a carrier that
// cannot carry it is on foot.
RTSuccess BindCarryActor(RTInstance self, const ActorControllerData& actor, RTTeskActorWrapper& w) {
  RTTeskActorWrapper* carried = Listed(actor, w.CarriedActorIndex);
  w.CarriedActorIndex = -1;
  if (!carried) RaiseText(u"RTTeskActor::BindCarryActor(): Unable to bind held actor.");
  if (carried) {
    const SeatedBody carrierSaved = SeatedBody::Of(w);
    const SeatedBody carriedSaved = SeatedBody::Of(*carried);
    if (CarryC(self, w, *carried)) {
      carrierSaved.PutBack(w);
      carriedSaved.PutBack(*carried);
      return kRTSuccess;
    }
  }
  ReleaseEveryVehicle(self, &w);
  w.VehicleMode = kivo::actor::kOnFoot;
  return kRTFailure;
}

}  // namespace

RTSuccess ActorWrapperStreamOut(RTInstance self, RTTeskActorWrapper* wrapper, RTInstance stream) {
  const ActorControllerData* actor = StateOf(self);
  return actor && wrapper ? WriteWrapperBlock(self, actor->script, *wrapper, stream, kWrapperBlockVersion)
                          : kRTFailure;
}

RTSuccess ActorWrapperStreamInBind(RTInstance self, RTTeskActorWrapper* wrapper) {
  ActorControllerData* actor = StateOf(self);
  if (!actor || !wrapper || !EnsureGame(*actor)) return kRTFailure;
  BindTargetActor(*actor, *wrapper);
  if (wrapper->VehicleMode == kivo::actor::kCarrier && !wrapper->Vehicle) BindCarryActor(self, *actor, *wrapper);
  return kRTSuccess;
}

}  // namespace tesk::actor
