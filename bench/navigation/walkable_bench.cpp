// The walkable floor of the sample hospital (its rooms, walls, doorways and props, as the sample's
// level description gives them): the navigation mesh made for a walker's clearance and for a
// gurney driver's, and a way across it from the exam room to the basketball court (the nearest
// points of the floor to both ends and the way between them), each against its budget as manual time
// (the anchors): a mesh made while the level loads, 50 ms; a way found, 0.2 ms (a tenth of the
// walking budget of a frame of 200 actors, which a click takes once).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "build_paths.h"
#include "walkable_mesh.h"

namespace {

using tesk::actor::FloorBox;
using tesk::actor::FloorPlan;
using tesk::actor::RoomFloor;
using tesk::actor::WalkableMesh;

constexpr char kLevel[] = "Root:Tesk:Assets:TeskSceneTrees:TeskSceneTree1";
constexpr float kWalker = 0.4f;       // a walker's radius and margin
constexpr float kGurney = 0.85f;      // a gurney driver's radius, margin and trailing swing
constexpr double kMeshBudget = 50e-3;  // seconds
constexpr double kWayBudget = 0.2e-3;
constexpr RTFVector2D kExamRoom{3.0f, 3.0f};
constexpr RTFVector2D kCourt{16.5f, -7.5f};

// The room's floor: its footprint (the box's rectangle without one), its walls (every edge but its
// openings) and its group; its nodes' obstacle boxes (the sample's props stand unturned) go to the
// plan.
void AddRoom(const nlohmann::json& room, FloorPlan* plan) {
  RoomFloor floor;
  const auto& box = room["box"];
  if (room.contains("footprint")) {
    for (const auto& p : room["footprint"]) floor.outline.push_back(RTFVector2D{p[0].get<float>(), p[1].get<float>()});
  } else {
    const float x0 = box[0][0], z0 = box[0][2], x1 = box[1][0], z1 = box[1][2];
    floor.outline = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
  }
  floor.walls.assign(floor.outline.size(), true);
  for (const auto& opening : room.value("openings", nlohmann::json::array())) floor.walls[opening.get<size_t>()] = false;
  floor.group = room.value("pathfindingGroup", -1);
  plan->rooms.push_back(floor);
  for (const auto& node : room.value("nodes", nlohmann::json::array())) {
    if (!node.contains("obstacle") || !node.contains("position")) continue;
    const auto& o = node["obstacle"];
    const float x = node["position"][0], z = node["position"][2];
    const RTFVector2D corners[4] = {{x + o[0][0].get<float>(), z + o[0][2].get<float>()},
                                    {x + o[1][0].get<float>(), z + o[0][2].get<float>()},
                                    {x + o[1][0].get<float>(), z + o[1][2].get<float>()},
                                    {x + o[0][0].get<float>(), z + o[1][2].get<float>()}};
    plan->obstacles.push_back(FloorBox::FromCorners(corners));
  }
}

// The floor plan of every room the sample's level references.
const FloorPlan& SamplePlan() {
  static const FloorPlan plan = [] {
    std::ifstream file(tesk::BuildPath(SAMPLE_STORE_DESCRIPTION));
    const nlohmann::json store = nlohmann::json::parse(file, nullptr, false);
    if (store.is_discarded()) std::abort();
    FloorPlan made;
    std::vector<std::string> rooms;
    for (const auto& instance : store["instances"])
      if (instance.value("path", "") == kLevel)
        for (const auto& reference : instance["sceneTree"]["rooms"]) {
          // A reference's last "@N" places the room in scenarios.
          std::string path = reference;
          if (const auto tag = path.rfind('@'); tag != std::string::npos) path.resize(tag);
          rooms.push_back(path);
        }
    for (const std::string& path : rooms)
      for (const auto& instance : store["instances"])
        if (instance.contains("room") && instance.value("path", "") == path) AddRoom(instance["room"], &made);
    return made;
  }();
  return plan;
}

std::unique_ptr<WalkableMesh> Build(float clearance) {
  const char16_t* why = u"";
  std::unique_ptr<WalkableMesh> mesh = WalkableMesh::Build(SamplePlan(), clearance, &why);
  if (!mesh) std::abort();
  return mesh;
}

void BM_MeshBuild_Tesk(benchmark::State& state, float clearance) {
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    std::unique_ptr<WalkableMesh> mesh = Build(clearance);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    state.counters["polygons"] = static_cast<double>(mesh->Polygons().size());
  }
}

void BM_MeshBuild_Anchor(benchmark::State& state, float) {
  for (auto _ : state) state.SetIterationTime(kMeshBudget);
}

void BM_Way_Tesk(benchmark::State& state, float clearance) {
  const std::unique_ptr<WalkableMesh> mesh = Build(clearance);
  size_t corners = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    const std::optional<RTFVector2D> from = mesh->Nearest(kExamRoom, 2.0f), to = mesh->Nearest(kCourt, 2.0f);
    const auto way = from && to ? mesh->Way(*from, *to, {}) : std::nullopt;
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    if (!way) std::abort();
    corners = way->corners.size();
  }
  state.counters["corners"] = static_cast<double>(corners);
}

void BM_Way_Anchor(benchmark::State& state, float) {
  for (auto _ : state) state.SetIterationTime(kWayBudget);
}

}  // namespace

BENCHMARK_CAPTURE(BM_MeshBuild_Tesk, Walker, kWalker)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeshBuild_Anchor, Walker, kWalker)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeshBuild_Tesk, Gurney, kGurney)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeshBuild_Anchor, Gurney, kGurney)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Way_Tesk, Walker, kWalker)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Way_Anchor, Walker, kWalker)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Way_Tesk, Gurney, kGurney)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Way_Anchor, Gurney, kGurney)->UseManualTime()->Unit(benchmark::kMicrosecond);
