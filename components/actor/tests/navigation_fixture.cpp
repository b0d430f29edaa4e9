/*
 * Sets up the navigation tests' world and the helpers they share. The sample store's JSON is read
 * and only the instances whose path lies under "Root:Tesk_Test:" are kept. The four navigation
 * components are installed ahead of the wrapper fixture's own, and SetUp loads the environment
 * once the base set up has succeeded. Instances looked up by name are held in held_ until
 * TearDown, and placing or moving a character refreshes the scene tree's transforms.
 */
#include "navigation_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "actor_frame.h"
#include "build_paths.h"
#include "kivo/support/component_kit.h"
#include "platform/utf.h"
#include "tesk/game_standin_calls.h"
#include "tesk/scene/scene_tree_calls.h"

namespace tesk::actor {

// The controller's record, found as the component finds it.
ActorControllerData* StateOf(RTInstance actor) {
  return kivo::StateIn<ActorControllerData>(actor, kivo::actor::kStateWord);
}

}  // namespace tesk::actor

namespace actortest {

std::string TestEnvironmentInstances() {
  std::ifstream file(tesk::BuildPath(SAMPLE_STORE));
  // Parsing runs with exceptions off, so a missing or malformed file gives a discarded value and
  // the function returns an empty string.
  const nlohmann::json store = nlohmann::json::parse(file, nullptr, false);
  std::string instances;
  if (store.is_discarded()) return instances;
  const std::string prefix = "Root:Tesk_Test:";
  for (const nlohmann::json& instance : store["instances"])
    if (instance.value("path", "").rfind(prefix, 0) == 0)
      instances += (instances.empty() ? "" : ",\n") + instance.dump();
  return instances;
}

void InstallNavigationComponents(tesk::testing::CoreHost& host) {
  // These are installed before the base fixture's own installs run.
  for (const char* name : {"RTPathfinding", "RTSteerPathway", "RTRoutePlanner", "RTPathFollower"})
    host.InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
}

RTFVector3D At(float x, float y, float z) { return RTFVector3D{x, y, z, 0.0f}; }

std::string NavigationTest::MoreInstances() const { return TestEnvironmentInstances(); }

void NavigationTest::InstallMore(tesk::testing::CoreHost& host) {
  InstallNavigationComponents(host);
  WrapperTest::InstallMore(host);
}

void NavigationTest::SetUp() {
  WrapperTest::SetUp();
  // Skips loading the environment when the base set up has already failed fatally.
  if (HasFatalFailure()) return;
  ASSERT_EQ(tesk::game_standin::LoadEnvironment(game(), kEnvironment), kRTSuccess) << host_.ErrorLog();
}

void NavigationTest::TearDown() {
  // Drops the held references before the base fixture tears the host down.
  held_.clear();
  WrapperTest::TearDown();
}

tesk::actor::ActorControllerData& NavigationTest::actor() { return *tesk::actor::StateOf(controller()); }

RTTeskActorWrapper* NavigationTest::Place(void* object, RTFVector3D at) {
  EXPECT_EQ(Create(object, u"Doctor"), kRTSuccess);
  RTTeskActorWrapper* w = WrapperOf(object);
  if (!w) return nullptr;
  MoveTo(w, object, at);
  tesk::actor::SetHeading(&w->Frame, At(1, 0, 0));
  return w;
}

void NavigationTest::MoveTo(RTTeskActorWrapper*, void* object, RTFVector3D at) {
  EXPECT_EQ(Call(kivo::actor::kSetPosition, object, {Vector(&at)}), kRTSuccess);
  kivo::InstanceRef tree;
  // The tree's transforms are recomputed right after SetPosition, so node positions match the new
  // point within the same test step.
  tesk::game::GetSceneTree(game(), tree.out());
  tesk::scene_tree::UpdateTransforms(tree.get(), 0);
}

RTInstance NavigationTest::Stored(const char* path) {
  kivo::InstanceRef instance;
  const std::u16string wide = platform::FromUtf8(path);
  EXPECT_EQ(core().GetInstanceByName(nullptr, wide.c_str(), instance.out(), 0), kRTSuccess) << path;
  // The reference is kept alive here, so the returned raw instance stays valid until TearDown.
  held_.push_back(std::move(instance));
  return held_.back().get();
}

std::vector<kivo::PathPoint> NavigationTest::Path(const RTTeskActorWrapper* w) const {
  // A wrapper with no path gives an empty list; otherwise its PathPointCount points are copied.
  if (!w->PathPoints) return {};
  return std::vector<kivo::PathPoint>(w->PathPoints, w->PathPoints + w->PathPointCount);
}

}  // namespace actortest
