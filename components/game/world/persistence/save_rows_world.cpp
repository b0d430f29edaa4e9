// The world's rows: the VM's snapshot, the environment, the clock, the game's two objects, the
// gym and the glue truck, the route planners and the vehicles.

#include "environment.h"
#include "game_context.h"
#include "game_methods.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/navigation/navigation_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/stream_values.h"
#include "notices.h"
#include "save_rows.h"

namespace tesk::game {

namespace {

namespace scripting = varno::scripting;
namespace planner = kivo::route_planner;

constexpr uint32_t kWholeStage = 0xFFFFFFFFu;
constexpr uint32_t kSmallestPlannerBytes = 4;  // its version word

// The snapshot replaces every script object: the record lets go of those it pointed at. The game
// and player objects come back from the file; the lists of notices are read again after it.
void ForgetScriptObjects(GamePrivateData& game) {
  game.gameObject = game.playerObject = nullptr;
  game.selectedActor = game.bedObject = game.selectedActorPatient = nullptr;
  game.perkTargeting = PerkTargeting{};
  game.curbsideReply.doctor = nullptr;
  game.menus.perkSwap.partner = nullptr;
  game.shotEditor.shooter = nullptr;
  ClearCurbsideRequests(game);
}

RTSuccess StreamPlanner(RTInstance routePlanner, const kivo::MethodSlot<uint32_t, RTInstance>& slot,
                        RTInstance stream) {
  return kivo::CallMethod(routePlanner, planner::kLevel, slot, kWholeStage, stream);
}

// A planner the environment lacks, read to pass its bytes.
bool SkipPlanner(RTInstance stream) {
  kivo::InstanceRef scratch;
  return Core().CreateInstanceByString(nullptr, kivo::route_planner::kClassName, scratch.out(), 0, 0) &&
         StreamPlanner(scratch.get(), planner::kStreamIn, stream);
}

}  // namespace

bool WriteVmSnapshot(SaveContext& save) {
  return save.game.varno && save.game.vm && scripting::VNStreamOut(save.game.varno, save.stream, save.game.vm);
}

bool ReadVmSnapshot(SaveContext& load) {
  GamePrivateData& game = load.game;
  if (load.checking) return game.varno && game.vm && scripting::VNStreamCheck(game.varno, load.stream, game.vm);
  load.Heap(u"Before World Reset");
  if (!method::FreeWorld(load.self)) return false;
  load.Heap(u"After World Reset");
  game.frontEndActive = 0;
  if (!game.varno || !game.vm || !scripting::VNStreamIn(game.varno, load.stream, game.vm)) return false;
  ForgetScriptObjects(game);
  load.Progress(u"LoadC(): Done with VNStream()");
  load.Heap(u"After VNStreamIn()");
  scripting::VMCollectorCollect(game.varno, game.vm);
  load.Heap(u"After Collection");
  return true;
}

bool WriteEnvironmentIndex(SaveContext& save) {
  return kivo::StreamWriteUInt(save.stream, save.game.environment.index);
}

// The environment loads with the game's objects at hand (its scenario is the game object's): the
// clock and the two object references that follow the index are read first.
bool ReadEnvironmentIndex(SaveContext& load) {
  GamePrivateData& game = load.game;
  RTInstance s = load.stream;
  uint32_t index = 0;
  ScriptObject objects[2] = {};
  if (!kivo::StreamReadUInt(s, &index) || !kivo::StreamHolds(s, 4) || !kivo::StreamReadFloat(s, &load.clock) ||
      !load.ReadObjectReference(&objects[0]) || !load.ReadObjectReference(&objects[1]))
    return false;
  if (load.checking) {
    load.environment = index;
    return KnownEnvironment(index);
  }
  game.gameObject = objects[0];
  game.playerObject = objects[1];
  return SetEnvironmentC(load.self, index);
}

bool WriteWorldState(SaveContext& save) {
  const GamePrivateData& game = save.game;
  RTInstance s = save.stream;
  return kivo::StreamWriteFloat(s, static_cast<float>(game.gameClock)) &&
         scripting::VNStreamObjectReferenceOut(game.varno, s, game.gameObject) &&
         scripting::VNStreamObjectReferenceOut(game.varno, s, game.playerObject) &&
         kivo::StreamWriteByte(s, game.environment.wreckingBallShown ? 1 : 0) &&
         kivo::StreamWriteByte(s, game.environment.glueTruckEnabled);
}

bool ReadWorldState(SaveContext& load) {
  GamePrivateData& game = load.game;
  uint32_t wreckingBall = 0;
  uint32_t glueTruck = 0;
  if (!kivo::StreamReadByte(load.stream, &wreckingBall) || !kivo::StreamReadByte(load.stream, &glueTruck)) return false;
  if (load.checking) return true;
  game.gameClock = load.clock;
  if (wreckingBall) ToggleWreakingBallC(load.self);
  game.environment.glueTruckEnabled = glueTruck;
  if (glueTruck) EnableGlueTruckC(load.self, glueTruck);
  return true;
}

bool WriteRoutePlanners(SaveContext& save) {
  const GamePrivateData& game = save.game;
  if (!save.Has(kSavePlanners)) return true;
  if (!kivo::StreamWriteUInt(save.stream, game.pathfinderCount)) return false;
  for (uint32_t i = 0; i < game.pathfinderCount; ++i)
    if (!StreamPlanner(game.pathfinders[i], planner::kStreamOut, save.stream)) return false;
  return true;
}

// The stored planners go to the environment's in order; a count unlike the environment's is
// reported, the surplus read past and the environment's extra planners left as they are. An
// environment without planners is refused. A check looks for the file's environment's planners in
// the store and reads every stored one past.
bool ReadRoutePlanners(SaveContext& load) {
  const GamePrivateData& game = load.game;
  if (!load.Has(kSavePlanners)) return true;
  const uint32_t planners = load.checking ? StoredPlannerCount(load.environment) : game.pathfinderCount;
  if (planners == 0) {
    Report(u"RTTeskGame::LoadC(): No pathfinding meshes were loaded after the environment was set.");
    return false;
  }
  uint32_t stored = 0;
  if (!kivo::StreamReadCount(load.stream, kSmallestPlannerBytes, &stored)) return false;
  if (!load.checking && stored != planners)
    Report(kivo::Format(u"RTTeskGame::LoadC(): The file holds %u pathfinding meshes, the environment %u.", stored,
                        planners));
  // A check reads every stored planner past.
  const uint32_t into = load.checking ? 0 : planners;
  for (uint32_t i = 0; i < stored; ++i) {
    const bool read =
        i < into ? StreamPlanner(game.pathfinders[i], planner::kStreamIn, load.stream) : SkipPlanner(load.stream);
    if (!read) return false;
  }
  return true;
}

bool WriteVehicles(SaveContext& save) {
  return !save.Has(kSaveVehicles) || kivo::actor::StreamVehiclesOut(save.actors, save.stream);
}

bool ReadVehicles(SaveContext& load) {
  if (!load.Has(kSaveVehicles)) return true;
  if (load.checking) return kivo::actor::StreamVehiclesCheck(load.actors, load.stream);
  kivo::actor::RemoveAllVehicles(load.actors);
  return kivo::actor::StreamVehiclesIn(load.actors, load.stream);
}

}  // namespace tesk::game
