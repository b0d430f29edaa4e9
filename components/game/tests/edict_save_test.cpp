// Edicts through a save and a load on the game's own forms: one running, one failed and retired from
// the HUD, one completed a moment before the save, whose row still shows. The save changes none of
// them; the loaded game shows each as the running game did (the HUD's rows, the objectives page,
// the panels), retires the completed one at its time and saves the file it loaded.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "edict_rows.h"
#include "game_record.h"
#include "info_screen.h"
#include "label.h"
#include "list_box.h"
#include "notices.h"
#include "panel.h"
#include "save_file.h"
#include "save_fixture.h"
#include "widget_kind.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

class EdictSave : public SaveWorld {
 protected:
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms({{"MENU_EDICT_BOX", "menu_edict_box.json"},
                               {"MENU_INFO_SCREEN", "menu_info_screen.json"},
                               {"MENU_ICONS_1", "menu_icons_1.json"}},
                              tesk::BuildPath(GAME_FORMS_DIR));
  }
  void SetUp() override {
    SaveWorld::SetUp();
    if (HasFatalFailure()) return;
    if (!record().rasterizer)
      ASSERT_TRUE(
          core().GetFirstInstanceByString(nullptr, kivo::rasterizer::kClassName, &record().rasterizer, 1, nullptr));
  }
  void Add(const char16_t* title, const char16_t* description, float expiry, int32_t fireable) {
    ASSERT_EQ(CallScript(game::kAddEdict, {TextCell(title), TextCell(description), RealCell(expiry),
                                           NumberCell(fireable), NumberCell(1)}),
              kRTSuccess);
  }
  void End(const char16_t* description, int32_t success, double clock) {
    record().gameClock = clock;
    ASSERT_EQ(CallScript(game::kRemoveEdict, {TextCell(description), NumberCell(success)}), kRTSuccess);
  }
  void CountDownAt(double clock) {
    record().gameClock = clock;
    ASSERT_EQ(game::UpdateEdictCountdowns(game()), kRTSuccess);
  }
  // The HUD's edict rows as the rasterizer is asked to draw them.
  std::vector<std::string> HudRows() {
    StartRecording();
    game::DrawEdictNoFirePanel(game());
    return Recorded();
  }
  // The rows of the info screen's objectives page.
  std::vector<std::string> Objectives() {
    EXPECT_EQ(game::FillObjectivesList(game()), kRTSuccess);
    const auto* list =
        gui::OfKind<gui::TeskListBox>(record().forms.info->FindWidgetByName(u"IN_TAB_OBJ_OBJ_LIST"));
    std::vector<std::string> rows;
    for (uint32_t i = 0; list && i < list->ItemCount(); ++i)
      rows.push_back(Utf8(list->ItemAt(i)->GetText()) + (list->ItemAt(i)->GetIcon() ? " (ticked)" : ""));
    return rows;
  }
  // Each edict in the list's order: its state, its panel's labels and which of its panels show.
  std::vector<std::string> Edicts() {
    std::vector<std::string> edicts;
    for (const game::EdictEntry* edict : kivo::ListItems<game::EdictEntry>(record().lists.edictList)) {
      std::string line = Utf8(edict->title) + (edict->finished ? " finished" : "") + (edict->failed ? " failed" : "");
      for (const char16_t* name : {u"EDICT_NOFIRE", u"EDICT_DESC", u"EDICT_NOFIRE_EXP", u"EDICT_FIRE_STATE"})
        line += " | " + Utf8(gui::OfKind<gui::TeskLabel>(edict->panel->FindWidgetByName(name))->GetText());
      for (const char16_t* name : {u"EDICT_DESC_PNL", u"EDICT_COMP_PNL", u"EDICT_FAIL_PNL"})
        if (gui::OfKind<gui::TeskPanel>(edict->panel->FindWidgetByName(name))->IsVisible()) line += " +" + Utf8(name);
      edicts.push_back(line);
    }
    return edicts;
  }
};

TEST_F(EdictSave, EndedEdictsComeBackAsTheRunningGameHasThemAndSaveTheFileLoaded) {
  record().gameClock = 100.0;
  Add(u"No Firing", u"Keep your staff.", 900.0f, 1);
  Add(u"Clean Hands", u"Wash before every patient.", 60.0f, 0);
  Add(u"Quick Rounds", u"See every patient.", 80.0f, 0);
  // Past its expiry an edict reads 0:00 until the script ends it; ten seconds after its end the HUD
  // retires its row.
  CountDownAt(130.0);
  End(u"Wash before every patient.", 0, 150.0);
  HudRows();
  record().gameClock = 160.0;
  HudRows();
  CountDownAt(161.0);
  End(u"See every patient.", 1, 162.0);
  record().gameClock = 164.0;

  const std::vector<std::string> edicts = {
      "Quick Rounds | Quick Rounds | See every patient. | Remaining: 0:00 | Fireable? No +EDICT_COMP_PNL",
      "No Firing | No Firing | Keep your staff. | Remaining: 13:39 | Fireable? Yes",
      "Clean Hands finished failed | Clean Hands | Wash before every patient. | Remaining: 0:00 | Fireable? No "
      "+EDICT_FAIL_PNL"};
  const std::vector<std::string> objectives = {"See every patient. \n  \nTime Remaining 0:00",
                                               "Keep your staff. \n  \nTime Remaining 13:38",
                                               "Failed! - Time Expired \n\n Wash before every patient."};
  const std::vector<std::string> hud = HudRows();
  const std::string saved = Written(game::kSaveVersion);
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(Edicts(), edicts) << "the save leaves the edict completed 2 s before as it is, its row shown";
  EXPECT_EQ(Objectives(), objectives);
  EXPECT_EQ(HudRows(), hud) << "the save changed the HUD's rows";

  ASSERT_EQ(LoadBytes(saved), kRTSuccess) << host_.DebugLog();
  EXPECT_EQ(Edicts(), edicts);
  EXPECT_EQ(Objectives(), objectives);
  EXPECT_EQ(HudRows(), hud) << "the loaded HUD draws the completed edict's row and the running one's";
  EXPECT_TRUE(Written(game::kSaveVersion) == saved) << "the save of the loaded game differs from the file loaded";

  // Ten seconds after its end the completed edict retires in the loaded game as in the running one.
  record().gameClock = 172.0;
  HudRows();
  EXPECT_EQ(Edicts()[0], edicts[1]);
  EXPECT_EQ(Edicts()[1], "Quick Rounds finished | Quick Rounds | See every patient. | Remaining: 0:00 | Fireable? No "
                         "+EDICT_COMP_PNL");
  // A later edict goes before the retired ones, which stay behind it.
  Add(u"Late", u"Later order.", 950.0f, 0);
  EXPECT_EQ(Edicts().size(), 4u);
  EXPECT_EQ(Objectives()[1], "Later order. \n  \nTime Remaining 14:24");
}

}  // namespace
