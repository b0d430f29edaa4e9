// The options screen over the program's own options file: the game hands the host's option getter
// and setter (tesk.ini of the game root the registry names) to its options screen, which the start
// menu opens and OK closes. With nothing touched, OK leaves the file byte for byte as it was, for
// the sample's options, for every option at both ends of the values the game takes, and for a file
// spelled by hand; each volume slider stands where its option says.
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "button.h"
#include "form.h"
#include "game_fixture.h"
#include "host/temp_dir.h"
#include "options.h"
#include "platform/utf.h"
#include "screen_forms.h"
#include "slider.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;

const std::vector<std::pair<const char*, const char*>> kRealForms = {
    {"MENU_MAIN_ICONS", "menu_main_icons.json"},
    {"MENU_GAME_OPTIONS_SCREEN", "menu_game_options_screen.json"},
    {"MENU_CONFIRMATION", "menu_confirmation.json"},
};

// Each end of each option's values: width, height, full screen, driver, the volumes, subtitles and
// the clock, with the keys the options screen does not show.
std::string OptionsAt(const char* width, const char* height, const char* flag, const char* volume,
                      const char* clock) {
  return std::string("[Video Resolution]\nWidth=") + width + "\nHeight=" + height + "\nDepth=32\nFull Screen=" +
         flag + "\n\n[Video Driver]\nDriver=" + flag + "\n\n[Video capture]\nPath=c:\\\n\n[Audio]\nMaster Volume=" +
         volume + "\nEffects Volume=" + volume + "\nMusic Volume=" + volume + "\n\n[Misc]\nMovie Skip=" + flag +
         "\nSubtitles=" + flag + "\nClock=" + clock + "\nTESK_CHEAT_DEATH=0\n";
}

class OptionsFile : public GameTest {
 protected:
  std::vector<ResourceItem> Resources() const override {
    return ResourcesWithForms(kRealForms, tesk::BuildPath(GAME_FORMS_DIR));
  }

  void SetUp() override {
    GameTest::SetUp();
    // The game root, as the program's registry names it, beside the core's own root.
    tesk::testing::WriteFile(host_.registryFile(),
                             tesk::testing::ReadFile(host_.registryFile()) +
                                 "[HKEY_LOCAL_MACHINE\\Software\\Brellin Interactive\\Tesk]\nRoot=" +
                                 root_.path().string() + "/\n");
    GiveWindow(1024, 1024, 768);
    ASSERT_TRUE(kivo::CallMethod(game(), game::kLevel, game::kSetOptionCallbacks, tesk::SetOptionI, tesk::GetOptionI));
    ASSERT_EQ(CallScript(game::kStartup), kRTSuccess) << host_.ErrorLog();
  }

  std::filesystem::path File() const { return root_.path() / "tesk.ini"; }

  // A left press at the middle of the form's named control, through the game's mouse entry.
  void Press(gui::TeskForm* form, const char16_t* name) {
    const gui::TeskIWidget* control = form ? form->FindWidgetByName(name) : nullptr;
    ASSERT_NE(control, nullptr) << platform::ToUtf8(name);
    const int32_t x = control->AbsoluteX() + control->GetWidth() / 2;
    const int32_t y = control->AbsoluteY() + control->GetHeight() / 2;
    kivo::CallMethod(game(), game::kLevel, game::kMouseClick, 1u, 0u, x, y);
  }

  int32_t Position(const char16_t* slider) {
    const gui::TeskIWidget* widget = record().forms.gameOptions->FindWidgetByName(slider);
    if (!widget || widget->GetType() != gui::kWidgetSlider) return -1;
    return static_cast<const gui::TeskSlider*>(widget)->GetPosition();
  }

  // A game started afresh has no choice of the options screen lit yet.
  void ForgetTheChoices() {
    for (const char16_t* name : {u"GO_VID_HARD", u"GO_VID_SOFT", u"GO_VID_1024", u"GO_VID_800", u"GO_VID_32BIT",
                                 u"GO_VID_16BIT", u"GO_VID_ON", u"GO_VID_OFF"})
      static_cast<gui::TeskButton*>(record().forms.gameOptions->FindWidgetByName(name))->SetHighlighted(0);
  }

  tesk::testing::TempDir root_;
};

TEST_F(OptionsFile, OkWithNothingTouchedWritesTheFileBackAsItWas) {
  const struct {
    const char* what;
    std::string text;
    int32_t master, effects, music;
  } cases[] = {
      {"the sample's", tesk::testing::ReadFile(tesk::BuildPath(SAMPLE_OPTIONS)), 20, 10, 10},
      {"lowest", OptionsAt("640", "480", "0", "0", "12"), 0, 0, 0},
      {"highest", OptionsAt("16384", "16384", "1", "20", "24"), 20, 20, 20},
      {"800 wide", OptionsAt("800", "600", "1", "7", "12"), 7, 7, 7},
      {"by hand", "; mine\r\n[audio]\r\nMaster Volume = $14\r\nEffects Volume=+3\r\nMusic Volume=0x0\r\n[MISC]\r\n"
                  "Subtitles=1\r\nClock= 24\r\n[Video Driver]\r\nDriver=1\r\n[Video Resolution]\r\nWidth=1024",
       20, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tesk::testing::WriteFile(File(), c.text);
    ForgetTheChoices();
    record().ScreenMode = game::ScreenMainMenu;
    Press(record().forms.mainIcons, u"MS_GO_BTN");
    ASSERT_EQ(record().ScreenMode, game::ScreenOptions);
    EXPECT_EQ(Position(u"GO_AUD_SLDR_GMV_SLDR"), c.master);
    EXPECT_EQ(Position(u"GO_AUD_SLDR_EFV_SLDR"), c.effects);
    EXPECT_EQ(Position(u"GO_AUD_SLDR_MCV_SLDR"), c.music);
    Press(record().forms.gameOptions, u"GO_OK");
    EXPECT_EQ(record().ScreenMode, game::ScreenMainMenu) << "no restart asked for";
    EXPECT_EQ(tesk::testing::ReadFile(File()), c.text);
  }
}

}  // namespace
