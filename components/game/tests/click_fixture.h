// The click dispatcher's later screens over the game's own forms (the HUD, the master icons, the
// specials bar, the notices and the actor menus), with the HUD placed where the HUD stage puts it
// on a 1024 x 768 screen, and script objects of a probe class that writes down what it hears:
// events with their arguments in push order, and the script methods the dispatcher runs.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "game_fixture.h"
#include "kivo/actor/actor_calls.h"

namespace gametest {

class ClickTest : public GameTest {
 protected:
  std::vector<ResourceItem> Resources() const override;
  std::vector<std::pair<std::string, std::string>> MoreClasses() const override;
  void SetUp() override;

  // A press of the buttons at the pixel; the dispatcher's result.
  RTSuccess Click(int32_t x, int32_t y, bool left = true, bool right = false);
  // A left press `dx`, `dy` from the named control's top-left corner (its middle by default).
  RTSuccess PressOn(tesk::game::gui::TeskForm* form, const char16_t* name, int32_t dx = -1, int32_t dy = -1);
  tesk::game::gui::TeskIWidget* Widget(tesk::game::gui::TeskForm* form, const char16_t* name);
  // What the game's and the player's script objects heard since the last call.
  std::string Heard();
  // A new object of the probe class named `name`, which hears its own events too.
  scripting::Symbol Person(const char16_t* name);
  // A registered character of a new probe object.
  RTTeskActorWrapper& Character(const char16_t* name);
  void Bind(scripting::Symbol object, const char16_t* name, scripting::Symbol value);
  void SetFlag(scripting::Symbol object, const char16_t* name, bool flag);
  // The heap's blocks and bytes and the VM's symbols.
  std::array<uint32_t, 3> Footprint();
  tesk::game::ScreenForms& forms() { return record().forms; }

  scripting::Symbol gameObject_ = nullptr;
  scripting::Symbol player_ = nullptr;

 private:
  void Listen();
  std::vector<scripting::Symbol> listeners_;
  std::deque<RTTeskActorWrapper> wrappers_;
};

}  // namespace gametest
