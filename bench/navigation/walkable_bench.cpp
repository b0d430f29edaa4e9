// The walkable floor as play makes and uses it, each against its budget as manual time (the anchors):
// - LevelMeshes: the meshes a level's load makes (a walker's, a gurney driver's and a wheelchair
//   pusher's, and the floors the two vehicles turn on), for the sample hospital as the game loads it
//   (its floor plan gathered from the loaded scene tree: side 0) and for one-room levels of 100 m and
//   400 m a side with a bed every 10 m, made here. The budget is the hospital's old one, 50 ms a mesh
//   made while it loads, for each of the five, by the area of the level's rectangle: the ratio stays
//   the same at every size where the cost grows with the area, and rises where it grows faster.
// - VehicleChange: the doctor in the hospital leaves his gurney (taken 0) or takes it again (taken 1),
//   and every mesh makes again the tiles it touches, half a tile a frame: the longest frame from the
//   script's call to kFramesAfter frames after it, by when every tile is made (the call with the
//   first frame; each the controller's ProcessC and the scene's transform update), against the frame
//   budget of 200 walking actors (2 ms, actor_bench's).
// - Plan: a floor click as the sample's doctor plans it (MoveTo: the route planner's search, the
//   doorway passes, the wide corners, the room to turn and the way across the mesh), from the exam
//   room across the level on foot, pushing the gurney and pushing the wheelchair: to the middle of
//   Trauma 1 (goal 0), which each of them reaches, and to Trauma 2's south-west quarter (goal 1),
//   where a wheelchair's plan once never ended (it is refused there), and behind Main Exam's bed row
//   (goal 2), where a gurney's plan judges its turns into the strip there by its body's moves, and
//   to that strip's east part (goal 3), where it looks for a lead onto the strip's line from either
//   end, each lead's way searched across the level: made again (first 0), taking the judgements
//   kept while the level stands as it is, and the gurney's first plans after the hospital starts
//   (first 1), which judge them; against 2 ms (a frame's walking budget of 200 actors, which a click
//   takes once); "planned" is the share of plans made (a refused one is timed too: it must end as
//   soon).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "block_world.h"
#include "floor_tiling.h"
#include "kivo/actor/actor_calls.h"
#include "tesk/game_slots.h"
#include "play_meshes.h"
#include "walkable_meshes.h"

namespace {

using tesk::actor::FloorBox;
using tesk::actor::FloorPlan;
using tesk::actor::RoomFloor;
using tesk::actor::WalkableMeshes;
namespace calls = kivo::actor;

constexpr double kMeshBudget = 50e-3;  // seconds, a mesh of the hospital
constexpr double kHospitalArea = 1152.0;  // square metres of its rectangle
constexpr double kLoadedMeshes = 5.0;
constexpr double kFrameBudget = 2e-3;
constexpr double kPlanBudget = 2e-3;
constexpr float kPropEvery = 10.0f;     // metres between the generated level's props
constexpr float kPropHalfWidth = 0.5f;  // a bed's size
constexpr float kPropHalfLength = 1.0f;
constexpr uint32_t kFrameMilliseconds = 16;
constexpr int kFirstPlans = 5;
// The meshes of play, by the most tiles a change of the gurney touches on each (its old and its new
// box, up to four from each), each made in two halves at kTileHalvesPerStep a frame (a frame at the
// game's pace is one step), and ten frames more.
constexpr int kFramesAfter = static_cast<int>(kLoadedMeshes * 8 * 2 / tesk::actor::kTileHalvesPerStep) + 10;
constexpr RTFVector3D kExamRoom{4.5f, 0.0f, 3.0f, 0.0f};
constexpr RTFVector3D kAcrossTheLevel[] = {
    {-9.0f, 0.0f, -11.5f, 0.0f}, {-4.25f, 0.0f, -14.75f, 0.0f}, {2.5f, 0.0f, -9.2f, 0.0f}, {8.75f, 0.0f, -9.25f, 0.0f}};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

[[noreturn]] void Die(const std::string& why) {
  std::fprintf(stderr, "walkable_bench: %s\n", why.c_str());
  std::exit(1);
}

// The sample hospital loaded as the game loads it, with the actor controller and its floor made as
// the game makes it at the load.
struct Hospital {
  Hospital() {
    std::string error;
    world = actorblocks::BlockWorld::Start(&error);
    if (!world) Die(error);
    if (!calls::PrepareFloor(world->controller())) Die("the hospital's floor was not made");
  }

  kivo::InstanceRef Tree() const {
    kivo::InstanceRef tree;
    tesk::game::GetSceneTree(world->game(), tree.out());
    return tree;
  }

  // The doctor alone in the hospital at the exam room's point, with a vehicle made there and taken
  // where `use` is a vehicle's script method to take it.
  void Restart(RTSuccess (*add)(RTInstance, const RTFVector3D*, uint32_t*) = nullptr,
               varno::NativeMethodSlot use = {}) {
    world->Clear();
    doctor = world->NewActor(kExamRoom);
    if (!doctor) Die("the doctor did not come into the hospital");
    w = world->WrapperOf(doctor);
    vehicle = calls::kNoVehicle;
    RTFVector3D place = kExamRoom;
    if (add && (!add(world->controller(), &place, &vehicle) || !TakeItAgain(use))) Die("the doctor took no vehicle");
    world->Settle();
    // The floor as it stands after the first frames, its queued tiles made.
    for (int frame = 0; frame < kFramesAfter; ++frame) world->Frame(kFrameMilliseconds);
  }
  bool TakeItAgain(varno::NativeMethodSlot use) {
    return world->Call(use, doctor, {varno::NumberCell(static_cast<int32_t>(vehicle)), varno::NumberCell(0)}) &&
           w->Vehicle != nullptr;
  }
  bool Leave() { return world->Call(calls::kReleaseVehicle, doctor) && w->Vehicle == nullptr; }

  // A floor click's plan, as the sample's doctor makes it.
  bool PlanTo(const RTFVector3D& goal) {
    RTFVector3D at = goal;
    varno::RTVarnoCallArg radius{};
    radius.type = varno::kTypeReal;
    varno::RTVarnoCallArg noPoints{};
    varno::RTVarnoCallArg result{};
    return world->Call(calls::kMoveTo, doctor,
                       {varno::VectorCell(&at), varno::NumberCell(0), radius, varno::NumberCell(0), noPoints,
                        varno::NumberCell(0)},
                       &result) &&
           result.value.number == 1;
  }

  std::unique_ptr<actorblocks::BlockWorld> world;
  actorblocks::Symbol doctor = nullptr;
  RTTeskActorWrapper* w = nullptr;
  uint32_t vehicle = calls::kNoVehicle;
};

Hospital& TheHospital() {
  static Hospital hospital;
  return hospital;
}

// A walled square room of the side with a bed every kPropEvery metres, the first half that from its
// corner.
FloorPlan OneRoomLevel(float side) {
  FloorPlan plan;
  RoomFloor room;
  room.outline = {{0.0f, 0.0f}, {side, 0.0f}, {side, side}, {0.0f, side}};
  room.walls.assign(4, true);
  room.group = 0;
  plan.rooms.push_back(room);
  for (float x = kPropEvery / 2; x < side; x += kPropEvery)
    for (float z = kPropEvery / 2; z < side; z += kPropEvery) {
      const RTFVector2D corners[4] = {{x - kPropHalfWidth, z - kPropHalfLength},
                                      {x + kPropHalfWidth, z - kPropHalfLength},
                                      {x + kPropHalfWidth, z + kPropHalfLength},
                                      {x - kPropHalfWidth, z + kPropHalfLength}};
      plan.obstacles.push_back(FloorBox::FromCorners(corners));
    }
  return plan;
}

// The area of the rectangle round the plan's rooms.
double AreaOf(const FloorPlan& plan) {
  tesk::actor::FloorRect all = tesk::actor::BoundsOf(plan.rooms.front());
  for (const RoomFloor& room : plan.rooms) {
    const tesk::actor::FloorRect b = tesk::actor::BoundsOf(room);
    all = {std::min(all.x0, b.x0), std::min(all.z0, b.z0), std::max(all.x1, b.x1), std::max(all.z1, b.z1)};
  }
  return static_cast<double>(all.x1 - all.x0) * static_cast<double>(all.z1 - all.z0);
}

// The level's meshes made as its load makes them.
void MakeLevelMeshes(RTInstance tree, FloorPlan plan) {
  WalkableMeshes meshes;
  meshes.Follow(tree, std::move(plan), {});
  tesk::actor::MakeMeshesOfPlay(meshes);
}

// The level of `side` metres, or the hospital where it is 0.
void BM_LevelMeshes_Tesk(benchmark::State& state) {
  const float side = static_cast<float>(state.range(0));
  const kivo::InstanceRef tree = side > 0.0f ? kivo::InstanceRef() : TheHospital().Tree();
  const FloorPlan generated = side > 0.0f ? OneRoomLevel(side) : FloorPlan();
  // The generated level stands in no scene tree: any token tells the meshes it is another level.
  static int generatedTree = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    if (tree.get())
      MakeLevelMeshes(tree.get(), tesk::actor::GatherFloorPlan(tree.get()));
    else
      MakeLevelMeshes(reinterpret_cast<RTInstance>(&generatedTree), generated);
    state.SetIterationTime(Seconds(begin));
  }
  state.counters["m2"] = AreaOf(tree.get() ? tesk::actor::GatherFloorPlan(tree.get()) : generated);
}

void BM_LevelMeshes_Anchor(benchmark::State& state) {
  const float side = static_cast<float>(state.range(0));
  const double area = side > 0.0f ? AreaOf(OneRoomLevel(side)) : AreaOf(tesk::actor::GatherFloorPlan(TheHospital().Tree().get()));
  for (auto _ : state) state.SetIterationTime(kMeshBudget * kLoadedMeshes * area / kHospitalArea);
}

void Levels(benchmark::internal::Benchmark* b) {
  b->ArgName("side");
  for (int side : {0, 100, 400}) b->Arg(side);
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}
BENCHMARK(BM_LevelMeshes_Tesk)->Apply(Levels);
BENCHMARK(BM_LevelMeshes_Anchor)->Apply(Levels);

// The longest frame from the change (`change` called in the first) to kFramesAfter frames after it.
template <class Change>
double LongestFrameAfter(Hospital& hospital, Change&& change) {
  double longest = 0.0;
  for (int frame = 0; frame <= kFramesAfter; ++frame) {
    const auto begin = std::chrono::steady_clock::now();
    if (frame == 0 && !change()) Die("the gurney was not left or taken");
    hospital.world->Frame(kFrameMilliseconds);
    longest = std::max(longest, Seconds(begin));
  }
  return longest;
}

// The doctor leaves his gurney (range 0) or takes it again (range 1).
void BM_VehicleChange_Tesk(benchmark::State& state) {
  Hospital& hospital = TheHospital();
  hospital.Restart(calls::AddGurney, calls::kUseGurneyN);
  const auto leave = [&] { return hospital.Leave(); };
  const auto take = [&] { return hospital.TakeItAgain(calls::kUseGurneyN); };
  const bool taking = state.range(0) == 1;
  for (auto _ : state) {
    if (taking) LongestFrameAfter(hospital, leave);
    state.SetIterationTime(taking ? LongestFrameAfter(hospital, take) : LongestFrameAfter(hospital, leave));
    if (!taking) LongestFrameAfter(hospital, take);
  }
}

void BM_VehicleChange_Anchor(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kFrameBudget);
}

void Changes(benchmark::internal::Benchmark* b) {
  b->ArgName("taken")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_VehicleChange_Tesk)->Apply(Changes);
BENCHMARK(BM_VehicleChange_Anchor)->Apply(Changes);

// On foot (range 0), pushing the gurney (1) or the wheelchair (2), to the goal (range 1); each the
// first plan after the floor changed (range 2: 1, the hospital started again before each, untimed),
// or a plan made again.
void BM_Plan_Tesk(benchmark::State& state) {
  Hospital& hospital = TheHospital();
  const auto restart = [&] {
    if (state.range(0) == 0) hospital.Restart();
    if (state.range(0) == 1) hospital.Restart(calls::AddGurney, calls::kUseGurneyN);
    if (state.range(0) == 2) hospital.Restart(calls::AddWheelchair, calls::kUseWheelchairN);
  };
  restart();
  int planned = 0;
  bool fresh = true;
  for (auto _ : state) {
    if (state.range(2) && !fresh) restart();
    fresh = false;
    const auto begin = std::chrono::steady_clock::now();
    planned += hospital.PlanTo(kAcrossTheLevel[state.range(1)]) ? 1 : 0;
    state.SetIterationTime(Seconds(begin));
  }
  state.counters["planned"] = static_cast<double>(planned) / static_cast<double>(state.iterations());
  state.counters["nodes"] = planned ? static_cast<double>(hospital.w->PathPointCount) : 0.0;
  state.counters["metres"] = planned ? static_cast<double>(hospital.w->PathLength) : 0.0;
}

void BM_Plan_Anchor(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(kPlanBudget);
}

void Plans(benchmark::internal::Benchmark* b) {
  b->ArgNames({"vehicle", "goal", "first"})
      ->ArgsProduct({{0, 1, 2}, {0, 1, 2, 3}, {0}})
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}
// The gurney's first plans, each after a start of the hospital: a few.
void FirstPlans(benchmark::internal::Benchmark* b) {
  b->ArgNames({"vehicle", "goal", "first"})
      ->ArgsProduct({{1}, {0, 1, 2, 3}, {1}})
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(kFirstPlans);
}
BENCHMARK(BM_Plan_Tesk)->Apply(Plans);
BENCHMARK(BM_Plan_Tesk)->Apply(FirstPlans);
BENCHMARK(BM_Plan_Anchor)->Apply(Plans);
BENCHMARK(BM_Plan_Anchor)->Apply(FirstPlans);

}  // namespace
