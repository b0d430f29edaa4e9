// The pointer's hover over the world through the game's move entry: the character under the
// pointer is marked and asked for its cursor, a prop's script object hears "bMouseOver" and an
// available one shows the target cursor; what the hover names never outlives it. Over the HUD's
// pieces the world gets neither the cursor nor the presses.
#include <algorithm>
#include <functional>

#include "build_paths.h"
#include "cursor_ray.h"
#include "form.h"
#include "icon.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/list.h"
#include "panel.h"
#include "picking_fixture.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

class WorldHover : public PickingTest {
 protected:
  void SetUp() override {
    PickingTest::SetUp();
    if (HasFatalFailure()) return;
    hall_ = AddRoom(-20, -20, 20, 20, 0);
  }
  void Move(int32_t x = kCentreX, int32_t y = kCentreY) {
    kivo::CallMethod(game(), game::kLevel, game::kMouseMove, 0u, 0u, x, y);
  }

  RTInstance hall_ = nullptr;
};

TEST_F(WorldHover, TheCharacterUnderThePointerIsMarkedAndAskedForItsCursor) {
  RTTeskActorWrapper* nina = AddCharacter(u"Staff", u"Nina", 2, 0, 0);
  const auto ninaObject = static_cast<scripting::Symbol>(nina->ScriptObject);
  record().gameClock = 12.0;
  LookDownAt(2, 0);
  Move();
  EXPECT_EQ(nina->ShowName, 1u);
  EXPECT_EQ(nina->ShowNameTime, 12.0f);
  EXPECT_EQ(record().hoveredActor, nina);
  EXPECT_EQ(Heard(ninaObject), "CheckConvoTarget;");
  LookDownAt(0, 0);
  Cursors().clear();
  Move();
  EXPECT_EQ(nina->ShowName, 0u) << "the next move clears the mark";
  EXPECT_EQ(Heard(doc_), "") << "the player is not asked";
  EXPECT_EQ(Cursors(), std::vector<int32_t>{-2});

  // A removed actor is forgotten: the later moves touch nothing of it.
  LookDownAt(2, 0);
  Move();
  ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, nina), kRTSuccess);
  EXPECT_EQ(record().hoveredActor, nullptr);
  nina->ShowName = 7;
  LookDownAt(9, 9);
  Move();
  EXPECT_EQ(nina->ShowName, 7u);
}

// The character's own method chooses the cursor, within a press's 4 of the player's body and
// beyond it alike: the move sets none of its own after it (this one's script chooses none).
TEST_F(WorldHover, TheCharactersScriptAloneChoosesItsCursorNearOrFar) {
  for (const float x : {3.9f, 4.1f}) {
    RTTeskActorWrapper* pat = AddCharacter(u"Patient", u"Pat", x, 0, 0);
    LookDownAt(x, 0);
    Cursors().clear();
    Move();
    EXPECT_EQ(Heard(static_cast<scripting::Symbol>(pat->ScriptObject)), "CheckConvoTarget;") << x;
    EXPECT_EQ(Cursors(), std::vector<int32_t>{}) << x;
    ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, pat), kRTSuccess);
  }
}

TEST_F(WorldHover, APropHearsThePointerAndTheWorldsEndLetsItGo) {
  const scripting::Symbol bed = NewObjectOf(u"Staff");
  SetNumber(bed, u"available", 1);
  const RTInstance prop = AddNode(hall_, 3, 0, 3, 0x10);
  kivo::ListAppend(record().highlightProps, prop);
  ASSERT_TRUE(kivo::tesk_scene_node::SetScriptObject(prop, bed));
  LookDownAt(3, 3);
  Cursors().clear();
  Move();
  EXPECT_EQ(Number(bed, u"bMouseOver"), 1);
  EXPECT_EQ(Cursors(), std::vector<int32_t>{101});
  EXPECT_EQ(record().hoveredProp, prop);
  LookDownAt(-5, -5);
  Move();
  EXPECT_EQ(Number(bed, u"bMouseOver"), 0) << "the pointer left it";
  EXPECT_EQ(record().hoveredProp, nullptr);

  LookDownAt(3, 3);
  Move();
  ASSERT_EQ(record().hoveredProp, prop);
  ASSERT_EQ(CallScript(game::kShutDown), kRTSuccess);
  EXPECT_EQ(record().hoveredProp, nullptr);
}

// A piece of the HUD over the world, and the pixel on it under which a character stands within
// reach: the pointer there shows the arrow and asks the character nothing, and neither button's
// press reaches him. Hidden by the script (ShowHud 0), or gone, the piece takes none of them.
// Where the HUD draws nothing, the world has them.
class HudOverWorld : public WorldHover {
 protected:
  void SetUp() override {
    WorldHover::SetUp();
    if (HasFatalFailure()) return;
    for (kivo::List** list : {&record().lists.edictList, &record().lists.activePerkList,
                              &record().lists.patientList})
      if (!*list) ASSERT_TRUE(kivo::ListCreate(list));
  }
  // Nina stands 1 beside the player under the pixel: the camera moves so that the pixel's ray
  // meets the floor there.
  RTTeskActorWrapper* NinaUnder(int32_t x, int32_t y) {
    LookDownAt(0, 0);
    const std::optional<game::CursorRay> ray = game::MakeCursorRay(record(), x, y);
    EXPECT_TRUE(ray && ray->meetsFloor);
    if (ray) LookDownAt(1.0f - ray->floor.x, -ray->floor.z);
    return AddCharacter(u"Staff", u"Nina", 1, 0, 0);
  }
  static gui::TeskForm* RealForm(const char* file) { return FormFromFile(tesk::BuildPath(GAME_FORMS_DIR) / file); }
  // The world has the pointer and the presses at the pixel: Nina under it is asked for her cursor, a
  // right press opens her menu and a left one selects her.
  void ExpectTheWorldTakes(int32_t x, int32_t y, scripting::Symbol nina, const std::string& where) {
    Move(x, y);
    EXPECT_EQ(Heard(nina), "CheckConvoTarget;") << where;
    Press(false, x, y);
    EXPECT_EQ(record().doctorMenuOpen, 1u) << where;
    record().doctorMenuOpen = 0;
    Heard(nina);
    Press(true, x, y);
    EXPECT_EQ(Heard(doc_), "OnSelectedActor Nina;") << where;
  }
  // Bar entries without characters: the strips need no more of them than their places in the list.
  void* playerPatient_[8] = {};
  void* newbiePatient_[8] = {};
  RTTeskActorWrapper newbie_{};
  void ShowPatient() { kivo::ListAppend(record().lists.patientList, playerPatient_); }
  void HidePatients() {
    kivo::ListRemove(record().lists.patientList, playerPatient_);
    kivo::ListRemove(record().lists.patientList, newbiePatient_);
    kivo::ListRemove(record().lists.newbieList, &newbie_);
    record().newbiePatientCount = 0;
  }
  // The player's patient left of the gap, a newbie's right of it (both rows of its slot drawn).
  void ShowNewbiesPatient() {
    ShowPatient();
    kivo::ListAppend(record().lists.patientList, newbiePatient_);
    kivo::ListAppend(record().lists.newbieList, &newbie_);
    record().newbiePatientCount = 1;
  }
};

TEST_F(HudOverWorld, ThePointerOverAHudPieceGetsNoWorldCursorAndItsPressesStayOffTheWorld) {
  // The HUD's form as the frame places it, its panel along the bottom; moved off the screen when
  // the world is to have the pointer.
  gui::TeskForm* hud = record().forms.hud = RealForm("hud_panel_1024.json");
  ASSERT_NE(hud, nullptr);
  const gui::TeskIWidget* panel = hud->FindWidgetByName(u"MAIN_PANEL");
  const gui::TeskIWidget* wing = hud->FindWidgetByName(u"LEFT_WING_WHOLE");
  const std::function<void()> placeHud = [&] {
    hud->SetX(kScreenWidth / 2);
    hud->SetY(kScreenHeight - panel->GetHeight());
  };
  const std::function<void()> removeHud = [&] { hud->SetX(-4 * int32_t{kScreenWidth}); };
  placeHud();
  const int32_t wingX = wing->AbsoluteX() + 5, wingY = wing->AbsoluteY() + 5;
  const int32_t panelX = panel->AbsoluteX() + 560, panelY = panel->AbsoluteY() + 85;
  removeHud();
  record().forms.edict = RealForm("menu_edict_box.json");
  ASSERT_NE(record().forms.edict, nullptr);
  game::EdictEntry edict{};
  edict.finishTime = -1.0f;
  edict.panel = static_cast<gui::TeskPanel*>(record().forms.edict->FindWidgetByName(u"EDICT_NOFIRE_PNL"));
  // An active perk's icon, away from the slots the HUD shows empty below the screen's middle.
  gui::TeskIcon perkIcon;
  perkIcon.SetX(560);
  perkIcon.SetY(300);
  perkIcon.SetWidth(40);
  perkIcon.SetHeight(40);
  char16_t perkName[] = u"Caffeine";
  game::ActivePerkEntry perk{&perkIcon, 0, perkName, 0};
  struct Case {
    const char* piece;
    int32_t x;
    int32_t y;
    std::function<void()> show;
    std::function<void()> hide;
  };
  const std::function<void()> showEdict = [&] { kivo::ListAppend(record().lists.edictList, &edict); };
  const std::function<void()> hideEdict = [&] { kivo::ListRemove(record().lists.edictList, &edict); };
  const Case cases[] = {
      {"an edict's row", 50, 110, showEdict, hideEdict},
      {"an edict row's top border", 50, 100, showEdict, hideEdict},
      {"a control of the HUD's form", wingX, wingY, placeHud, removeHud},
      {"the HUD's panel", panelX, panelY, placeHud, removeHud},
      {"an active perk's icon", 570, 310, [&] { kivo::ListAppend(record().lists.activePerkList, &perk); },
       [&] { kivo::ListRemove(record().lists.activePerkList, &perk); }},
      {"the clock's corner", 600, 20, [&] { record().clock = {0, 0, 560, 40}; },
       [&] { record().clock = {0, 0, 0, 0}; }},
      {"the timer dial", 45, 45, [&] { record().timerDial = {game::kNoDialMark, 40, 40, 30, 0}; },
       [&] { record().timerDial = {game::kNoDialMark, 0, 0, 0, 0}; }},
      // One patient: its slot spans 295 to 345 of the 640-wide screen.
      {"a patient's slot on the strip", 300, 40, [&] { ShowPatient(); }, [&] { HidePatients(); }},
      // The newbie's patient's slot, 345 to 395, right of the gap.
      {"the second row of a newbie's patient's slot", 370, 100, [&] { ShowNewbiesPatient(); },
       [&] { HidePatients(); }},
  };
  for (const Case& c : cases) {
    RTTeskActorWrapper* wrapper = NinaUnder(c.x, c.y);
    const auto nina = static_cast<scripting::Symbol>(wrapper->ScriptObject);
    c.show();
    Cursors().clear();
    Move(c.x, c.y);
    EXPECT_EQ(Heard(nina), "") << c.piece << ": the character is not asked for its cursor";
    EXPECT_EQ(record().hoveredActor, nullptr) << c.piece;
    EXPECT_FALSE(Cursors().empty()) << c.piece;
    EXPECT_TRUE(std::all_of(Cursors().begin(), Cursors().end(), [](int32_t id) { return id == -2; })) << c.piece;
    Press(true, c.x, c.y);
    Press(false, c.x, c.y);
    EXPECT_EQ(Heard(doc_), "") << c.piece << ": no selection";
    EXPECT_EQ(Heard(nina), "") << c.piece << ": no menu";
    EXPECT_EQ(record().doctorMenuOpen, 0u) << c.piece;
    record().doctorMenuOpen = 0;
    ASSERT_EQ(CallScript(game::kShowHud, {NumberCell(0)}), kRTSuccess);
    ExpectTheWorldTakes(c.x, c.y, nina, std::string(c.piece) + ": the HUD hidden");
    ASSERT_EQ(CallScript(game::kShowHud, {NumberCell(1)}), kRTSuccess);
    c.hide();
    ExpectTheWorldTakes(c.x, c.y, nina, std::string(c.piece) + ": the piece gone");
    ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, wrapper), kRTSuccess);
  }
}

// Where the HUD draws nothing the world has the pointer and the presses of both buttons: the
// timer dial's column below it, the gap between the player's patients and a newbie's, the second row
// under the player's patient, and a slot the timer dial hides (left of its right edge).
TEST_F(HudOverWorld, WhereTheHudDrawsNothingTheWorldHasThePointerAndThePresses) {
  const struct {
    const char* place;
    int32_t x;
    int32_t y;
    game::TimerDial dial;
  } cases[] = {
      {"the dial's column below it", 40, 300, {game::kNoDialMark, 40, 40, 30, 0}},
      {"the gap", 320, 40, {game::kNoDialMark, 50, 50, 0, 0}},
      {"the second row under the player's patient", 270, 100, {game::kNoDialMark, 50, 50, 0, 0}},
      {"a slot the dial hides", 270, 40, {game::kNoDialMark, 240, 50, 6, 0}},
  };
  ShowNewbiesPatient();  // the player's patient's slot spans 245 to 295, the gap 295 to 345
  for (const auto& c : cases) {
    record().timerDial = c.dial;
    RTTeskActorWrapper* wrapper = NinaUnder(c.x, c.y);
    ExpectTheWorldTakes(c.x, c.y, static_cast<scripting::Symbol>(wrapper->ScriptObject), c.place);
    ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRemoveActor, wrapper), kRTSuccess);
  }
  record().timerDial = {game::kNoDialMark, 239, 50, 6, 0};  // its right edge at the slot's left edge
  Press(true, 270, 40);
  Press(false, 270, 40);
  EXPECT_EQ(Heard(doc_), "") << "the slot drawn";
  HidePatients();
}

}  // namespace
