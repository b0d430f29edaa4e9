// A world to pick in: the frame fixture's game with its camera straight above a point looking
// down, rooms made at run time in its scene tree, characters whose body nodes carry a marker
// sphere (a box of 0.3 about the node), props, and script classes whose objects write down the
// events they hear. The player is the character "Doc" at the origin. Started, in the world's
// screen: a press reaches the world clicks.
#pragma once

#include <string>
#include <vector>

#include "frame_fixture.h"

namespace gametest {

class PickingTest : public FrameTest {
 protected:
  static constexpr float kEyeHeight = 10.0f;
  static constexpr int32_t kCentreX = kScreenWidth / 2;
  static constexpr int32_t kCentreY = kScreenHeight / 2;

  void InstallMore(tesk::testing::CoreHost& host) override;
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override;
  // The class of the player's character "Doc": "Staff", or one of a test's own.
  virtual const char16_t* PlayerClass() const { return u"Staff"; }
  void SetUp() override;
  void TearDown() override;

  // The camera stands kEyeHeight above (x, 0, z) looking straight down: the centre pixel's ray
  // runs down onto that point.
  void LookDownAt(float x, float z);
  // A character of the class ("Staff" or "Patient") named `name`, its body node at the point with
  // the marker (none without `model`), appended to the actor list.
  RTTeskActorWrapper* AddCharacter(const char16_t* className, const char16_t* name, float x, float y, float z,
                                   bool model = true);
  // A room in the scene tree over the rectangle (x0, z0)-(x1, z1), from y -1 to 3, with the flags
  // and, when given, the instance name.
  RTInstance AddRoom(float x0, float z0, float x1, float z1, uint32_t flags, const char16_t* name = nullptr);
  // A scene node of the game's kind at the point with the state word, carrying the marker or, with
  // `obstacle`, no model and an obstacle box of 0.3 about it; listed by the room when one is given.
  RTInstance AddNode(RTInstance room, float x, float y, float z, uint32_t state, bool obstacle = false);
  // A node that keeps the instance name (the test actor's gurney and its patient).
  RTInstance KeepNamed(const char16_t* name);

  // A left or right press at the pixel through the game's mouse entry.
  void Press(bool left, int32_t x = kCentreX, int32_t y = kCentreY);
  // The events the object heard since the last call, once its queued events have run.
  std::string Heard(scripting::Symbol object);
  void SetObject(scripting::Symbol object, const char16_t* name, scripting::Symbol value);
  // Interface sounds asked for by name (the fixture registers none, so each is reported).
  size_t SoundsPlayed(const std::string& name) const;

 public:
  static std::vector<int32_t>& Cursors();

 protected:

  RTTeskActorWrapper* player_ = nullptr;
  scripting::Symbol doc_ = nullptr;

 private:
  std::vector<kivo::InstanceRef> held_;
};

}  // namespace gametest
