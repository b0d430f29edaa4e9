// A save made right after a load, before the script has heard the load's "OnLoaded" (and
// "DoNextEpisode"): the file is the one loaded, byte for byte, and the events still reach the script
// once; a load of that save raises them once too. The HUD's map view comes back as it was saved, the first bed view
// with its floor labels.
#include "form.h"
#include "game_record.h"
#include "label.h"
#include "map_toggle.h"
#include "save_file.h"
#include "save_fixture.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

class SaveAfterLoad : public SaveWorld {
 protected:
  // Which of the floor labels "1", "2" and "A" show.
  std::vector<bool> FloorLabelsShown() {
    std::vector<bool> shown;
    for (const char16_t* name : {u"1_LBL", u"2_LBL", u"A_LBL"}) {
      const auto* label = static_cast<const gui::TeskLabel*>(record().forms.hud->FindWidgetByName(name));
      shown.push_back(label && !label->IsHidden());
    }
    return shown;
  }
};

TEST_F(SaveAfterLoad, ASaveBeforeTheLoadIsHeardWritesTheLoadedFileAndItsLoadAnnouncesItselfOnce) {
  const struct {
    const char* what;
    uint32_t nextEpisode;
    const char* heard;
  } cases[] = {
      {"a game in its episode", 0, "ResetGame;SetStaffRoster;ResetSpeechQueue;OnLoaded;"},
      {"a game bound for the next episode", 1, "ResetGame;SetStaffRoster;ResetSpeechQueue;DoNextEpisode;OnLoaded;"},
  };
  for (const auto& c : cases) {
    record().menus.talk.nextEpisode = c.nextEpisode;
    const std::string loaded = Written(game::kSaveVersion);
    MarkLog();
    ASSERT_EQ(LoadBytes(loaded), kRTSuccess) << c.what;
    const std::string saved = Written(game::kSaveVersion);
    EXPECT_EQ(saved.size(), loaded.size()) << c.what;
    EXPECT_TRUE(saved == loaded) << c.what << ": the save right after the load differs from the loaded file";
    EXPECT_EQ(Heard(), c.heard) << c.what;

    MarkLog();
    ASSERT_EQ(LoadBytes(saved), kRTSuccess) << c.what;
    EXPECT_EQ(Heard(), c.heard) << c.what << ", loading the save made right after the load";
  }
}

TEST_F(SaveAfterLoad, TheMapViewComesBackAsSavedAndTheFirstBedViewKeepsItsFloorLabels) {
  ASSERT_NE(record().forms.hud, nullptr);
  const std::vector<bool> all = {true, true, true};
  const std::vector<bool> none = {false, false, false};
  ASSERT_EQ(record().miniMapMode, 0u);
  ASSERT_EQ(FloorLabelsShown(), all) << "the game's first bed view shows the floor labels";
  const std::string beds = Written(game::kSaveVersion);
  ASSERT_EQ(LoadBytes(beds), kRTSuccess);
  EXPECT_EQ(record().miniMapMode, 0u);
  EXPECT_EQ(FloorLabelsShown(), all) << "the load hid the first bed view's floor labels";

  game::ShowMapView(game(), record(), true);
  const std::string maps = Written(game::kSaveVersion);
  game::ShowMapView(game(), record(), false);
  ASSERT_EQ(LoadBytes(maps), kRTSuccess);
  EXPECT_EQ(record().miniMapMode, 1u);
  EXPECT_EQ(FloorLabelsShown(), all);
  // A switch to the beds, as the title strip's, hides them.
  ASSERT_EQ(LoadBytes(beds), kRTSuccess);
  EXPECT_EQ(record().miniMapMode, 0u);
  EXPECT_EQ(FloorLabelsShown(), none);
}

}  // namespace
