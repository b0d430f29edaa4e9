// A started core with the actor component, its parents and the classes it gets by name installed,
// the game's stand-in, the software rasterizer as the rasterizer (with an offscreen context), and a
// fixture pack as the store — or that pack without one instance. The pack holds the two fonts the
// controller needs, the 129 motions of the table, three head images ("SMITH", "SMITHF" and the
// skin "Doctor"'s), the skins "Doctor", "Nurse" (no head image) and "Stump" (no "Bip01 R Hand",
// no head image) and the bodies
// "Root:Bodies:Player" and "Root:Bodies:Handless" (no "Bip01 R Hand"), all over a skeleton of a
// spine with two arms, and the scene tree kSceneTree with two rooms open to each other: "Ward"
// around the origin (-5 to 5 in x and z) and "Hall" east of it (5 to 15), on floor 1. Packs are
// built once per process with kivopack. The pack's folder also holds, for further instances, the
// skeleton "pelvis.json" (the spine and arms over "Bip01 Pelvis") and the motion families
// "swing.json" (both upper arms swing, over "body.json"), "sit.json" and "lean.json" (the pelvis
// held at two places, over "pelvis.json").
#pragma once

#include <string>

#include "host/motion_table.h"
#include "kivo/support/instance_ref.h"
#include "software_rasterizer.h"

namespace actortest {

using tesk::testing::kMotionFolder;
using tesk::testing::kMotionTable;

// The assembled bodies "Root:MaleVezarE" and "Root:FemaleVezarE" (four part groups over
// "body.json", four tones, the parts "Root:Parts:Bare" and "Root:Parts:Head", the head a textured
// box of 24 vertices, fewer than the body's or the bare skin's), their materials
// and the head render "Gen_Wht_Male": further instances for a fixture's MoreInstances.
std::string VezarInstances();
// A 2 x 2 uncompressed true-colour TGA of one colour (blue, green, red).
std::string Tga(uint8_t blue, uint8_t green, uint8_t red);

inline constexpr char kSkinFolder[] = "Root:Characters:Assets:Meshes:Skins:";
inline constexpr char kSceneTree[] = "Root:Level:Tree";

class ActorTest : public tesk::testing::SoftwareRasterizer {
 protected:
  // The instance path the store leaves out; empty for the whole pack.
  virtual std::string LeftOut() const { return ""; }
  // Descriptions of instances the pack holds besides, each a JSON object, joined by commas.
  virtual std::string MoreInstances() const { return ""; }
  void InstallMore(tesk::testing::CoreHost& host) override;

  // A new controller (the core keeps an instance whose construction failed).
  kivo::InstanceRef NewController();
  uint32_t RefCount(RTInstance instance);
  // The references held on the stored instance at the path, beside the one taken to count them;
  // -1 when it cannot be had.
  int HeldReferences(const std::string& path);
  // How often the error log holds the text.
  size_t Logged(const std::string& text) const;
  // A crate: a new scene node at `at`, its obstacle box from `min` to `max` about it, that the room
  // lists.
  void AddCrate(RTInstance room, const RTFVector3D& at, const RTFVector3D& min, const RTFVector3D& max,
                kivo::InstanceRef* crate);
};

}  // namespace actortest
