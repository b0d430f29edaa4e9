/*
 * Builds the scene data for the vehicle tests and small helpers around it. VehicleInstances writes
 * JSON instance records: box meshes for the parts of the wheelchair, gurney and ambulance, and for
 * each vehicle a scene tree whose root node carries the body mesh with the parts as its children.
 * A subclass can replace the gurney or wheelchair root through GurneyRoot and WheelchairRoot.
 * InstallMore stages the scene-tree component before the movement fixture installs its own. The
 * other helpers wrap controller calls and give kNoVehicle or null when a call leaves its out value
 * unset.
 */
#include "vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cctype>

#include "host/core_host.h"
#include "kivo/scene/scene_node_calls.h"

namespace actortest {

namespace {

constexpr char kMeshes[] = "Root:Raririrer Objects:Assets:Meshes:";

// Writes a box model of the given size with the single material Root:Cloth, under the kMeshes
// path. std::to_string prints each float with six decimals, so 0.6f becomes "0.600000".
std::string Mesh(const std::string& name, float x, float y, float z) {
  return R"({"path": ")" + std::string(kMeshes) + name + R"(", "class": "RTPolyModel", "mesh": {"materials":
      ["Root:Cloth"], "box": {"size": [)" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) +
         "]}}}";
}

// A node carrying the mesh, named after it and its position (unique among its siblings here).
std::string Node(const std::string& mesh, const std::string& position, const std::string& children = "") {
  // Every character other than a letter, a digit, '-' or '.' becomes '_'. For example, the seat
  // mesh with "[0, 0, 0]" ends in "seat_0__0__0_".
  std::string name = mesh + position;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') c = '_';
  std::string node = R"({"name": ")" + name + R"(", "entity": ")" + std::string(kMeshes) + mesh +
                     R"(", "position": )" + position;
  // The "children" key is written only when children are given, so leaf nodes have none.
  if (!children.empty()) node += R"(, "children": [)" + children + "]";
  return node + "}";
}

}  // namespace

RTFVector3D Point(float x, float y, float z) { return RTFVector3D{x, y, z, 0.0f}; }

RTFVector3D Translation(const RTFMatrix4x4& m) { return Point(m.m[3][0], m.m[3][1], m.m[3][2]); }

// Gives an all-zero matrix when no world matrix comes back, so Translation then reads the origin.
RTFMatrix4x4 World(RTInstance node) {
  const RTFMatrix4x4* world = nullptr;
  kivo::scene_node::GetWorldMatrix(node, &world);
  return world ? *world : RTFMatrix4x4{};
}

// The result stays null when GetNodeRoom sets no room, which is what the tests check for a node
// taken out of its room.
RTInstance ContainerRoom(RTInstance node) {
  kivo::InstanceRef room;
  kivo::tesk_scene_node::GetNodeRoom(node, room.out());
  return room.get();
}

void ExpectNear(const RTFVector3D& got, const RTFVector3D& want, float tolerance, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

std::string VehicleInstances(const std::string& gurneyRoot, const std::string& wheelchairRoot) {
  const std::string chair = "tesk01-stm-generic-wheelchair01-";
  const std::string gurney = "tesk01-dm-generic-gurney01";
  std::string more;
  // Every record except the last ambulance tree ends in ",\n", so the whole string can be placed
  // inside a JSON list.
  for (const char* part : {"seat", "bigwheel-left", "bigwheel-right", "leftcaster", "rightcaster", "littlewheel-left",
                           "littlewheel-right"})
    more += Mesh(chair + part, 0.6f, 0.9f, 0.6f) + ",\n";
  more += Mesh(gurney, 0.6f, 0.8f, 2.0f) + ",\n";
  more += Mesh(gurney + "-frontwheels", 0.6f, 0.2f, 0.2f) + ",\n";
  for (const char* part : {"-leftrearstrut", "-leftrearwheel", "-rtrearstrut", "-rtrearwheel"})
    more += Mesh(gurney + part, 0.06f, 0.2f, 0.2f) + ",\n";
  // Part positions are relative to the seat node. The two bigwheel-left nodes, at x 0.3 and 0.5,
  // get different names because the position is part of each name.
  const std::string chairParts =
      Node(chair + "bigwheel-left", "[0.3, 0.3, 0]") + ", " + Node(chair + "bigwheel-right", "[-0.3, 0.3, 0]") + ", " +
      Node(chair + "leftcaster", "[0.25, 0.1, 0.3]") + ", " + Node(chair + "rightcaster", "[-0.25, 0.1, 0.3]") + ", " +
      Node(chair + "littlewheel-left", "[0.25, 0.05, 0.3]") + ", " +
      Node(chair + "littlewheel-right", "[-0.25, 0.05, 0.3]") + ", " + Node(chair + "bigwheel-left", "[0.5, 0.3, 0]");
  // An empty WheelchairRoot() selects the default tree, with the seat as root.
  more += R"({"path": "Root:Raririrer Objects:Assets:SceneTrees:Wheelchair01", "class": "RTSceneTree",
      "plainTree": {"root": )" +
          (wheelchairRoot.empty() ? Node(chair + "seat", "[0, 0, 0]", chairParts) : wheelchairRoot) + "}},\n";
  // Each rear wheel is a child of its strut, so its position is relative to the strut: the left
  // rear wheel sits at (0.27, 0.05, -0.99) in the gurney's space.
  const std::string gurneyParts = Node(gurney + "-frontwheels", "[0, 0.1, 0.9]") + ", " +
                                  Node(gurney + "-leftrearstrut", "[0.27, 0.1, -0.99]", Node(gurney + "-leftrearwheel", "[0, -0.05, 0]")) +
                                  ", " +
                                  Node(gurney + "-rtrearstrut", "[-0.27, 0.1, -0.99]", Node(gurney + "-rtrearwheel", "[0, -0.05, 0]"));
  more += R"({"path": "Root:Raririrer Objects:Assets:SceneTrees:Anbulance_gurney", "class": "RTSceneTree",
      "plainTree": {"root": )" +
          (gurneyRoot.empty() ? Node(gurney, "[0, 0, 0]", gurneyParts) : gurneyRoot) + "}},\n";
  const std::string ambulance = "tesk01-dm-ambulanceport-ambulance-";
  for (const char* part : {"body", "frontwheelRT", "frontwheelLF", "rearwheels"})
    more += Mesh(ambulance + part, 1.0f, 1.0f, 1.0f) + ",\n";
  const std::string ambulanceParts = Node(ambulance + "frontwheelRT", "[-0.9, 0.4, 1.6]") + ", " +
                                     Node(ambulance + "frontwheelLF", "[0.9, 0.4, 1.6]") + ", " +
                                     Node(ambulance + "rearwheels", "[0, 0.4, -1.6]");
  // This is the last record, so it has no trailing comma.
  more += R"({"path": "Root:Raririrer Objects:Assets:SceneTrees:Ambulance", "class": "RTSceneTree",
      "plainTree": {"root": )" +
          Node(ambulance + "body", "[0, 0, 0]", ambulanceParts) + "}}";
  return more;
}

void InstallSceneTrees(tesk::testing::CoreHost& host) {
  // Before the pack is built: the builder makes the pack's instances in this core's components.
  host.InstallComponent(tesk::testing::CoreHost::StagedComponent("RTSceneTree"));
}

std::string VehicleTest::MoreInstances() const { return VehicleInstances(GurneyRoot(), WheelchairRoot()); }

std::string VehicleTest::GurneyRoot() const { return ""; }

std::string VehicleTest::WheelchairRoot() const { return ""; }

// The scene-tree component is staged before the movement fixture installs its components, as
// InstallSceneTrees requires.
void VehicleTest::InstallMore(tesk::testing::CoreHost& host) {
  InstallSceneTrees(host);
  MovementTest::InstallMore(host);
}

// The controller's return value is ignored; the handle stays kNoVehicle if the call never sets it.
uint32_t VehicleTest::AddWheelchair(RTFVector3D at) {
  uint32_t handle = kivo::actor::kNoVehicle;
  kivo::actor::AddWheelchair(controller(), &at, &handle);
  return handle;
}

uint32_t VehicleTest::AddGurney(RTFVector3D at) {
  uint32_t handle = kivo::actor::kNoVehicle;
  kivo::actor::AddGurney(controller(), &at, &handle);
  return handle;
}

VehicleRecord* VehicleTest::Vehicle(uint32_t handle) {
  VehicleRecord* vehicle = nullptr;
  kivo::actor::GetVehicleN(controller(), handle, &vehicle);
  return vehicle;
}

// Only at.x and at.z place the walker, and at.y is dropped. The avoidance priority is set only
// when Walker returns a wrapper.
RTTeskActorWrapper* VehicleTest::Character(void* object, RTFVector3D at, int32_t firstWord) {
  RTTeskActorWrapper* w = Walker(object, at.x, at.z);
  if (w) w->AvoidPriority = firstWord;
  return w;
}

RTFVector3D VehicleTest::WorldPosition(RTInstance node) { return Translation(World(node)); }

}  // namespace actortest
