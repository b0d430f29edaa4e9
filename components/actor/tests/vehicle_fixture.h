// Wheelchairs and gurneys on the wrapper fixture: the pack holds their stored trees, each a plain
// scene tree of box meshes named as the vehicle's named nodes. The wheelchair's root carries a seat
// 0.6 wide (x), 0.9 high and 0.6 deep, its left big wheel stands twice (the later one at x 0.5),
// the other named parts once. The gurney's root is its body (the body mesh, 0.6 wide, 0.8 high,
// 2.0 long) with the five other parts as its children, under its ends: its front wheels 0.6 wide,
// 0.2 high and long, its struts and rear wheels 0.06 wide, 0.2 high and long. The ambulance's root carries its body with
// the three named wheels as children.
#pragma once

#include "kivo/actor/vehicle_record.h"
#include "vehicle_models.h"
#include "movement_fixture.h"

namespace actortest {

// The pack's vehicle trees; the gurney's and the wheelchair's root nodes given, or the fixture's when empty.
std::string VehicleInstances(const std::string& gurneyRoot = "", const std::string& wheelchairRoot = "");
// The scene tree component, which the pack's builder needs for the vehicle trees.
void InstallSceneTrees(tesk::testing::CoreHost& host);

class VehicleTest : public MovementTest {
 protected:
  std::string MoreInstances() const override;
  // The gurney tree's and the wheelchair tree's root nodes; empty for the fixture's.
  virtual std::string GurneyRoot() const;
  virtual std::string WheelchairRoot() const;
  void InstallMore(tesk::testing::CoreHost& host) override;

  // A new wheelchair or gurney at the point; its handle (kNoVehicle when the add failed).
  uint32_t AddWheelchair(RTFVector3D at);
  uint32_t AddGurney(RTFVector3D at);
  VehicleRecord* Vehicle(uint32_t handle);
  // A character of the skin "Doctor" standing at the point, with the first word given.
  RTTeskActorWrapper* Character(void* object, RTFVector3D at, int32_t firstWord = -1);
  // The root's world translation.
  RTFVector3D WorldPosition(RTInstance node);
};

RTFVector3D Point(float x, float y, float z);
RTFVector3D Translation(const RTFMatrix4x4& m);
// The node's world matrix; all zeros when it has none.
RTFMatrix4x4 World(RTInstance node);
// The room that holds the node; null for none.
RTInstance ContainerRoom(RTInstance node);
// x, y and z each within the tolerance.
void ExpectNear(const RTFVector3D& got, const RTFVector3D& want, float tolerance, const std::string& what);

}  // namespace actortest
