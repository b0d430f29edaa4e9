// Characters for the overlays and the patient highlight: wrappers of the skin "Doctor" whose script
// objects, in a VM of the test's (the controller's), hold every attribute the overlays read, a
// camera node 8 m in front of the origin, the controller's record, and the game's and the actor's
// resource files beside their components (unless a fixture leaves them out).
#pragma once

#include <string>
#include <vector>

#include "actor_state.h"
#include "host/temp_dir.h"
#include "kivo/scene/frame_information.h"
#include "varno/scripting_calls.h"
#include "wrapper_fixture.h"

namespace actortest {

using RasterCall = tesk::testing::Call;

class OverlayTest : public WrapperTest {
 protected:
  // Whether the staged resource files of the game and the actor lie beside their components.
  virtual bool WithResources() const { return true; }
  std::string MoreInstances() const override { return VezarInstances(); }
  void InstallMore(tesk::testing::CoreHost& host) override;
  void SetUp() override;
  void TearDown() override;

  tesk::actor::ActorControllerData& record();
  // A character whose script object is a new Person (with a name) or, for `bare`, a new Thing.
  RTTeskActorWrapper* NewPerson(bool bare = false);
  // A Person on the man's assembled body (the pack holds VezarInstances).
  RTTeskActorWrapper* NewBodyPerson();
  void SetNumber(RTTeskActorWrapper* w, const char16_t* name, int32_t number);
  void SetFlag(RTTeskActorWrapper* w, const char16_t* name, bool flag);
  void SetText(RTTeskActorWrapper* w, const char16_t* name, const char16_t* text);
  void SetObject(RTTeskActorWrapper* w, const char16_t* name, void* object);
  // A patient: the problem, its severity, whether diagnosed and treated, its doctor's object.
  void Ail(RTTeskActorWrapper* w, int32_t problem, int32_t severity, bool diagnosed, bool treated, void* doctor);
  // The frame record of the wrapper's body being drawn.
  RTSceneNodeEntityFrameInformation FrameOf(const RTTeskActorWrapper* w);
  RTInstance camera() const { return camera_.get(); }
  // The calls `draw` makes on the rasterizer inside a frame, parsed.
  template <class Draw>
  std::vector<RasterCall> Calls(Draw&& draw) {
    BeginClearedFrame(0);
    StartRecording();
    draw();
    std::vector<RasterCall> calls;
    for (const std::string& line : Recorded()) calls.push_back(tesk::testing::ParseCall(line));
    return calls;
  }

 private:
  void Write(RTTeskActorWrapper* w, const char16_t* name, const varno::RTVarnoConstantValue& value);
  varno::scripting::Symbol NewObject(uint32_t type);

  kivo::InstanceRef varno_;
  varno::scripting::VM vm_ = nullptr;
  varno::scripting::TypeTable table_ = nullptr;
  uint32_t personType_ = 0;
  uint32_t thingType_ = 0;
  std::vector<varno::scripting::Symbol> objects_;
  kivo::InstanceRef camera_;
  tesk::testing::TempDir classes_;
};

}  // namespace actortest
