// form-view as a user runs it from the staged tree: the sample's generic dialog printed as a tree
// and drawn; the command lines and forms it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"
#include "recorded_frame.h"
#include "software_rasterizer.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

// Each test gets a fresh temporary folder. Every command the fixture runs uses it as the working
// directory, so files the tests write and pictures the tool saves all land there and go away with
// the fixture.
class FormView : public ::testing::Test {
 protected:
  // The staged tool's path is quoted, but the arguments are appended as they are. Callers must
  // wrap each file path in Quoted themselves. Passing "kivopack" as the tool runs the resource
  // packer from the same staged tools folder instead of form-view.
  tesk::testing::CommandOutcome Run(const std::string& arguments, const char* tool = "form-view") {
    return tesk::testing::RunCommand(
        Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools" / tool).string()) + " " + arguments, files_.path());
  }
  // Gives an absolute path inside the fixture's folder, so a path handed to the tool is right
  // whatever the tool's own working directory is.
  std::string File(const char* name) const { return (files_.path() / name).string(); }
  // The game's form, printed at both widths, shows each control (kind, name and a space).
  void ExpectControls(const char* form, const std::vector<const char*>& controls) {
    // Each expected control is searched as a plain substring of the printed tree. A trailing space
    // in an expected string pins where the name ends: "button OK_BUTTON " does not match a longer
    // name that merely starts the same way. A failed ASSERT here returns only from this helper, so
    // the caller's loop still goes on to its next form.
    for (const char* width : {"1024", "800"}) {
      const auto run = Run(std::string(form) + " --width " + width);
      ASSERT_EQ(run.status, 0) << run.err;
      for (const char* control : controls)
        EXPECT_NE(run.out.find(control), std::string::npos) << form << " " << width << ": " << control;
    }
  }

  // Lives as long as the test, so files written early in a test can be read back by later commands
  // in the same test.
  tesk::testing::TempDir files_;
};

// With no --width, the full-size form is loaded. The tree is printed on stdout and the picture is
// written to the given PNG.
TEST_F(FormView, TheGenericDialogIsPrintedAsATreeAndDrawnOnTheScreen) {
  const auto run = Run("MENU_GENERIC --png " + Quoted(File("generic.png")));
  ASSERT_EQ(run.status, 0) << run.err;
  // Without --verbose, stderr stays empty even though the game's core is built to load the forms.
  EXPECT_EQ(run.err, "") << "the result alone, without the core's debug output";
  // Each line is indented two spaces per nesting level and gives kind, name, x,y and WxH, then
  // flags such as inactive. Panels add a frame number and a quoted caption; buttons add their
  // quoted caption.
  EXPECT_EQ(run.out,
            "form MENU_GENERIC 0,0 1024x768 inactive\n"
            "  panel MAIN_PANEL 0,0 400x200 frame 0 \"\"\n"
            "    textbox TEXT_BOX 20,30 360x110 \"\"\n"
            "    button OK 60,150 110x30 \"OK\"\n"
            "    button CANCEL 230,150 110x30 \"Cancel\"\n");
  // The picture takes the form's own size, 1024x768 here.
  const tesk::testing::Picture picture = tesk::testing::Picture::Load(File("generic.png"));
  ASSERT_EQ(picture.width(), 1024);
  ASSERT_EQ(picture.height(), 768);
  EXPECT_EQ(picture.At(200, 46), 0x006893u);  // the panel's fill
  EXPECT_EQ(picture.At(0, 0), 0xFFFFFFu);     // its corner's marker
  EXPECT_EQ(picture.At(600, 400), 0u);        // the inactive form draws no background
}

// At width 800 the form's 800 variant is taken.
TEST_F(FormView, TheNarrowVariantLoadsAtWidth800) {
  // Only the tree's first line is compared: it shows the 800x600 variant. The PNG's width confirms
  // the picture was drawn at that size too.
  const auto run = Run("MENU_GENERIC --width 800 --png " + Quoted(File("narrow.png")));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "form MENU_GENERIC 0,0 800x600 inactive");
  EXPECT_EQ(tesk::testing::Picture::Load(File("narrow.png")).width(), 800);
}

// The form is packed into a resource file of its own with kivopack, then read back with --resource
// instead of the game's resources.
TEST_F(FormView, AFormIsTakenFromAGivenResourceFile) {
  tesk::testing::WriteFile(File("tabs.json"), R"({"type": "form", "name": "TABS_FORM", "children": [
    {"type": "tabpanel", "name": "TABS", "x": 10, "pages": [{"name": "First"},
      {"name": "Second", "panel": {"children": [{"type": "label", "name": "NOTE", "text": "Hello", "font": 3}]}}]},
    {"type": "colorbox", "name": "SWATCH", "inactive": true}]})");
  tesk::testing::WriteFile(File("forms.json"), R"({"streams": [{"name": "TABS_FORM", "form": "tabs.json"}]})");
  // kivopack's "resource" command takes the stream list and the output file. The test stops here
  // if packing fails, since everything after depends on the packed file.
  const auto packed = Run("resource " + Quoted(File("forms.json")) + " " + Quoted(File("Forms.resource")), "kivopack");
  ASSERT_EQ(packed.status, 0) << packed.err;
  // The file has no 800 variant: the form is taken as named.
  const auto run = Run("TABS_FORM --width 800 --resource " + Quoted(File("Forms.resource")));
  ASSERT_EQ(run.status, 0) << run.err;
  // Fields the JSON leaves out show the defaults the tool prints: a form of 100x100, a tabpanel of
  // 320x240 with y 24 though only x was given, an Undefined panel with frame 4 for every page, a
  // label of 100x30 and a colorbox of 18x18. The first page is marked current.
  EXPECT_EQ(run.out,
            "form TABS_FORM 0,0 100x100\n"
            "  tabpanel TABS 10,24 320x240\n"
            "    page \"First\" current\n"
            "      panel Undefined 0,0 320x240 frame 4 \"\"\n"
            "    page \"Second\"\n"
            "      panel Undefined 0,0 320x240 frame 4 \"\"\n"
            "        label NOTE 0,0 100x30 font 3 \"Hello\"\n"
            "  colorbox SWATCH 0,0 18x18 inactive\n");
  // A name the given resource does not hold exits with status 1, not the 2 kept for bad command
  // lines.
  EXPECT_EQ(Run("NOWHERE --resource " + Quoted(File("Forms.resource"))).status, 1);
}

// A variant made with a scale takes every position and size times the scale, truncated toward zero.
TEST_F(FormView, AScaledVariantTakesScaledPositionsAndSizes) {
  // The panel's x is negative on purpose, so that truncation toward zero can be told apart from
  // rounding down.
  tesk::testing::WriteFile(File("bar.json"), R"({"type": "form", "name": "BAR", "width": 1024, "height": 768,
    "children": [{"type": "panel", "name": "MAIN_PANEL", "x": -509, "y": 3, "width": 1023, "height": 91}]})");
  // The "_800" stream shares the same JSON with a scale. Asking for BAR at --width 800 picks
  // BAR_800, whose tree is still printed under the name BAR.
  tesk::testing::WriteFile(File("forms.json"), R"({"streams": [{"name": "BAR", "form": "bar.json"},
    {"name": "BAR_800", "form": "bar.json", "scale": 0.78125}]})");
  const auto packed = Run("resource " + Quoted(File("forms.json")) + " " + Quoted(File("Forms.resource")), "kivopack");
  ASSERT_EQ(packed.status, 0) << packed.err;
  const auto run = Run("BAR --width 800 --resource " + Quoted(File("Forms.resource")));
  ASSERT_EQ(run.status, 0) << run.err;
  // Traced at scale 0.78125: the form's 1024x768 becomes exactly 800x600. The x of -509 becomes
  // -397.66, truncated to -397 and not floored to -398. The y of 3 becomes 2, the width of 1023
  // becomes 799, and the height of 91 becomes 71. The panel with no frame or caption given prints
  // frame 3 and "Panel".
  EXPECT_EQ(run.out,
            "form BAR 0,0 800x600\n"
            "  panel MAIN_PANEL -397,2 799x71 frame 3 \"Panel\"\n");
}

// The perk swap screen has every control its code names, at both widths.
TEST_F(FormView, ThePerkSwapScreenHasItsControlsAtBothWidths) {
  // Both widths must list every control. The trailing spaces on PS_HINT_PNL and PS_HINT_OK keep
  // them from being matched by PS_HINT_PNL2 and PS_HINT_OK2.
  for (const char* width : {"1024", "800"}) {
    const auto run = Run(std::string("PERK_SWAP --width ") + width);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* control :
         {"panel PS_MAIN_PANEL", "listbox PS_PLR_LIST", "listbox PS_PTR_LIST", "button PS_SWAP_PERK",
          "button PS_TAKE_PERK", "button PS_GIVE_PERK", "button PS_DEL_PERK", "button PS_OK", "textbox PS_RESULT_TXT",
          "textbox PS_LEFT_TEXTBOX", "textbox PS_RIGHT_TEXTBOX", "label PS_PC_NAME", "label PS_NPC_NAME",
          "panel PS_HINT_PNL ", "panel PS_HINT_PNL2", "button PS_HINT_OK ", "button PS_HINT_OK2",
          "panel PS_BUTTON_PANEL"})
      EXPECT_NE(run.out.find(control), std::string::npos) << width << ": " << control << " in\n" << run.out;
  }
}

// The specials bar, the info screen's super-power controls and the master icons' templates, at
// both widths.
TEST_F(FormView, TheSpecialsInfoScreenAndIconFormsHaveTheirPerkAndPowerControls) {
  // One entry per form, each with the substrings its printout must contain at both widths.
  const struct {
    const char* form;
    std::vector<const char*> controls;
  } forms[] = {
      {"MENU_SPECIALS",
       {"panel SANDP_PANEL", "panel SPECIALS_PANEL", "panel SP_DROP", "icon BOLT_ICON", "button PERK_1", "button PERK_2", "button PERK_3", "button PERK_4",
        "icon PERK_ICON_1", "icon PERK_ICON_2", "icon PERK_ICON_3", "icon PERK_ICON_4", "label PERK_LBL_1",
        "label PERK_LBL_2", "label PERK_LBL_3", "label PERK_LBL_4", "icon SP_ICON_1", "icon SP_ICON_2",
        "icon SP_ICON_3", "icon SP_ARW_ICON_1", "icon SP_ARW_ICON_2", "icon SP_ARW_ICON_3", "label SP_LBL_1",
        "label SP_LBL_2", "label SP_LBL_3", "panel SP_LIST_PANEL", "listbox SP_LIST"}},
      {"MENU_INFO_SCREEN",
       {"listbox IN_TAB_EXP_REQ_LIST", "listbox IN_TAB_EXP_SP_LIST", "icon IN_TAB_EXP_REQ_LBL_1 ",
        "label IN_TAB_EXP_REQ_LBL_1TXT", "label IN_TAB_EXP_REQ_TXT1", "percentbar IN_TAB_EXP_REQ_PB_1",
        "label IN_TAB_SP1", "icon IN_TAB_EXP_SP_ICON_1", "icon IN_TAB_EXP_REQ_LBL_2 ",
        "label IN_TAB_EXP_REQ_LBL_2TXT", "label IN_TAB_EXP_REQ_TXT2", "percentbar IN_TAB_EXP_REQ_PB_2",
        "label IN_TAB_SP2", "icon IN_TAB_EXP_SP_ICON_2", "icon IN_TAB_EXP_REQ_LBL_3 ",
        "label IN_TAB_EXP_REQ_LBL_3TXT", "label IN_TAB_EXP_REQ_TXT3", "percentbar IN_TAB_EXP_REQ_PB_3",
        "label IN_TAB_SP3", "icon IN_TAB_EXP_SP_ICON_3", "icon SP_PERK_01", "icon SP_PERK_02", "icon SP_PERK_03",
        "icon SP_PERK_04"}},
      {"MENU_ICONS_1",
       {"icon SMALL_SA_MUSCLE ", "icon SA_FORCE_ULTRA ", "icon SMALL_SA_BOOK ", "icon SA_BOOK_ULTRA ",
        "icon SMALL_SA_KARATE ", "icon SA_LEADER_ULTRA ", "icon SMALL_SA_HAND ", "icon SA_JUGGLE_ULTRA ",
        "icon SMALL_SA_GUY ", "icon SA_NOLIFE_ULTRA ", "icon SMALL_SA_CAMERA ", "icon SA_PHOTO_ULTRA ",
        "icon SMALL_SA_COFFEE ", "icon SA_CAFFINE_ULTRA ", "icon SMALL_SA_GOLF ", "icon SA_GOLF_ULTRA ",
        "icon SMALL_SA_QUESTION ", "icon PERK_DRINK ", "icon PERK_CLOWN ", "icon PERK_COOKIE ",
        "icon PERK_KARATE ", "icon PERK_MEDAL ", "icon PERK_BCB ", "icon PERK_CHOC ", "icon PERK_WINGS ",
        "icon PERK_ORB ", "icon PERK_DOG ", "icon PERK_POINT ", "icon PERK_GSF ", "icon PERK_ROSE ",
        "icon PERK_BUTLER ", "icon PERK_HEROIC ", "icon PERK_DICE ", "icon PERK_LTW ", "icon PERK_HAT ",
        "icon PERK_MONEY ", "icon PERK_GIFT ", "icon PERK_PILL ", "icon PERK_SCALPEL ", "icon PERK_TIME ",
        "icon PERK_CST ", "icon PERK_TP ", "icon PERK_NT "}},
  };
  // Every form runs through the same check at both widths, one tool run per form and width.
  for (const auto& form : forms) ExpectControls(form.form, form.controls);
}

// The conversation and staff screens' controls that their presses name, at both widths.
TEST_F(FormView, TheTalkAndStaffScreensHaveTheControlsTheirPressesName) {
  // Same table shape as above. Most names end in a space so that no longer name sharing the prefix
  // can satisfy the search.
  const struct {
    const char* form;
    std::vector<const char*> controls;
  } forms[] = {
      {"MENU_TOPICS_SCREEN",
       {"panel TM_MAINPANEL ", "panel TM_HOT_TOPICS_PANEL ", "button TM_SPORTS ", "icon TM_SPORTS_ICON ",
        "button TM_POLITICS ", "icon TM_POLITICS_ICON ", "button TM_TV ", "icon TM_TV_ICON ", "button TM_CULTURE ",
        "icon TM_CULTURE_ICON ", "button TM_TRAVEL ", "icon TM_TRAVEL_ICON ", "button TM_LIKE_BUTTON ",
        "button TM_DISLIKE_BUTTON ", "button TM_PERSON ", "label TM_PERSON_NAME ", "button TM_DROPDOWN ",
        "panel TM_LISTBOX_PANEL ", "listbox TM_STAFFLIST ", "button TM_OK ", "button TM_CANCEL "}},
      {"HUD_CONVO_1024",
       {"icon CONV_JOKE_BUT ", "icon CONV_GOSSIP_BUT ", "icon CONV_SOCIAL_BUT ", "icon CONV_WEATHER_BUT ",
        "icon CONV_CONFIDE_BUT ", "icon CONV_SYMPATHY_BUT ", "icon CONV_PRAISE_BUT ", "icon CONV_KISS_BUT ",
        "icon CONV_REBUKE_BUT ", "icon CONV_WHINE_BUT ", "icon CONV_DISLIKE_BUT ", "icon CONV_EXIT_BUT ",
        "icon CONV_PERKS_BUT ", "icon CONV_TOPICS_BUT "}},
      {"MENU_ANTIDOTE", {"panel VL_PNL ", "button VL_CURE_1 ", "button VL_CURE_2 ", "button VL_CURE_3 ", "button VL_SUB "}},
      {"MENU_PICK_STAFF_SCREEN",
       {"icon CS_DOC_LIST_ICON ", "icon CS_NURSE_LIST_ICON ", "panel CS_DOC_LIST_PANEL ", "listbox CS_DOC_LIST ",
        "panel CS_NURSE_LIST_PANEL ", "listbox CS_NURSE_LIST ", "button CS_OK ", "label CS_DOC_NAME ",
        "label CS_NURSE_NAME "}},
      {"MENU_STAFF_MGT_3", {"icon POP_ARROW_1 ", "icon POP_ARROW_2 ", "icon POP_ARROW_3 ", "button OK_BUTTON "}},
      {"MENU_BETWEEN_EP", {"button OK_BUTTON ", "button SAVE_BUTTON "}},
  };
  // Forms are checked in table order. A failed run for one form stops only that form's helper
  // call.
  for (const auto& form : forms) ExpectControls(form.form, form.controls);
}

// Every form of the game's start-up loads at both widths; the HUD panel's tree as kept.
TEST_F(FormView, EveryFormOfTheStartUpLoadsAtBothWidths) {
  // --all prints every start-up form, each headed by a "== NAME" line.
  for (const char* width : {"1024", "800"}) {
    const auto run = Run(std::string("--all --width ") + width);
    EXPECT_EQ(run.status, 0) << width << ": " << run.err;
    size_t forms = 0;
    // The first search finds the first header anywhere in the output. Each later search looks for
    // a newline-led header from one past the last match, so each header is counted once and 41
    // forms are expected.
    for (size_t at = run.out.find("== "); at != std::string::npos; at = run.out.find("\n== ", at + 1)) ++forms;
    EXPECT_EQ(forms, 41u) << width;
    // The debug icons form is left out of --all at either width.
    EXPECT_EQ(run.out.find("== MENU_MAIN_ICONS_DEBUG"), std::string::npos);
  }
  // Without --width, --all prints the full-size forms; this run's own exit status is not checked.
  const auto run = Run("--all");
  const size_t hud = run.out.find("== HUD_PANEL_1024\n");
  ASSERT_NE(hud, std::string::npos);
  // The slice runs from the HUD's header up to the next header, or to the end of the output when
  // no header follows. Children appear in the file's order, and negative positions are kept as
  // they stand.
  EXPECT_EQ(run.out.substr(hud, run.out.find("== ", hud + 1) - hud),
            "== HUD_PANEL_1024\n"
            "form HUD_PANEL_1024 0,0 1024x768\n"
            "  panel MAIN_PANEL -457,0 920x91 frame 0 \"\"\n"
            "    icon SPECIALS_BUTTON 330,8 36x36\n"
            "    icon INFO_BUTTON 280,8 36x36\n"
            "    icon DEFAULT_PORTAL 428,10 64x64\n"
            "    icon FLOOR_TOGGLE 10,10 32x32\n"
            "    icon 1_ICON 50,10 24x24\n"
            "    icon 2_ICON 80,10 24x24\n"
            "    icon A_ICON 110,10 24x24\n"
            "    label 1_LBL 50,40 24x20 \"\"\n"
            "    label 2_LBL 80,40 24x20 \"\"\n"
            "    label A_LBL 110,40 24x20 \"\"\n"
            "    icon BED_MAP 150,-18 120x105\n"
            "    panel BEDMAP_ROOMS 156,0 108x83 frame 5 \"\"\n"
            "    label MAPS_LBL 154,-19 56x19 \"Maps\"\n"
            "    label BEDS_LBL 210,-19 56x19 \"Beds\"\n"
            "    panel MOUSEOVER_REGION 156,0 108x83 frame 5 \"\"\n"
            "    icon BG_BAR_1 280,48 62x10\n"
            "    icon BG_BAR_2 280,58 62x10\n"
            "    icon BG_BAR_3 280,68 62x10 inactive\n"
            "    icon SKILL_GRID 620,10 270x70 hidden\n"
            "    icon SKILL_GENSUR 616,10 56x36 inactive hidden\n"
            "    icon SKILL_TOXIC 705,10 56x36 inactive hidden\n"
            "    icon SKILL_NEURO 793,10 56x36 inactive hidden\n"
            "    icon SKILL_CARDIO 616,38 56x36 inactive hidden\n"
            "    icon SKILL_PEDIA 705,38 56x36 inactive hidden\n"
            "    icon SKILL_ORTHO 793,38 56x36 inactive hidden\n"
            "    icon GEN_SKILL 645,31 20x20\n"
            "    icon TOX_SKILL 734,31 20x20\n"
            "    icon NEU_SKILL 822,31 20x20\n"
            "    icon CAR_SKILL 645,53 20x20\n"
            "    icon PED_SKILL 734,53 20x20\n"
            "    icon ORT_SKILL 822,53 20x20\n"
            "    icon LEFT_WING_WHOLE 346,-70 64x48\n"
            "    icon RIGHT_WING_WHOLE 510,-70 64x48\n"
            "    icon LEFT_FEATHER_1 292,-26 12x24\n"
            "    icon RIGHT_FEATHER_1 574,-26 12x24\n"
            "    icon LEFT_FEATHER_2 306,-26 12x24\n"
            "    icon RIGHT_FEATHER_2 588,-26 12x24\n"
            "    icon LEFT_FEATHER_3 320,-26 12x24\n"
            "    icon RIGHT_FEATHER_3 602,-26 12x24\n"
            "    icon LEFT_FEATHER_4 334,-26 12x24\n"
            "    icon RIGHT_FEATHER_4 616,-26 12x24\n"
            "    icon COLOR_WHEEL 406,-50 110x110 hidden\n"
            "    icon PORTAL_FRAME 394,-62 132x132\n"
            "    label STAT_MARKER 280,48 60x8 \"\"\n"
            "    icon HYG_GREEN_ARW 344,48 10x10\n"
            "    icon HYG_RED_ARW 344,48 10x10\n"
            "    icon ERG_GREEN_ARW 344,58 10x10\n"
            "    icon ERG_RED_ARW 344,58 10x10\n"
            "    icon COM_GREEN_ARW 344,68 10x10\n"
            "    icon COM_RED_ARW 344,68 10x10\n"
            "    panel BBALL_PANEL 280,44 112x46 frame 0 \"\"\n"
            "      label BBALL_HOME_SCORE 4,2 40x19 \"0\"\n"
            "      label BBALL_GUEST_SCORE 68,2 40x19 \"0\"\n"
            "      label BBALL_SHOT 4,24 104x18 \"\"\n");
  // --all together with a form name is a command-line error, status 2.
  EXPECT_EQ(Run("--all MENU_GENERIC").status, 2);
}

// Status 1 means the run itself failed, such as a missing form or a bad recording. Status 2 means
// the command line was refused.
TEST_F(FormView, UnknownFormsAndBadCommandLinesAreRefused) {
  // --verbose adds the core's debug output, the game's construction among it.
  const auto missing = Run("MENU_NOWHERE --verbose");
  EXPECT_EQ(missing.status, 1);
  // With --verbose the core's debug output goes to stderr ahead of the tool's own error message.
  EXPECT_NE(missing.err.find("Creating RTTeskActor"), std::string::npos) << missing.err;
  EXPECT_NE(missing.err.find("form-view: the game's resources hold no form MENU_NOWHERE\n"), std::string::npos)
      << missing.err;
  // Only widths 1024 and 800 are accepted; any other width is a command-line error.
  EXPECT_EQ(Run("MENU_GENERIC --width 1280").status, 2);
  // An empty command line names neither a form nor --all and is refused.
  EXPECT_EQ(Run("").status, 2);
  // The screens' check wants a folder of recorded frames, and no other check with it.
  const auto noFrames = Run("--frames " + Quoted(File("nowhere")));
  // A folder that is missing, or holds no .calls files, fails with status 1 rather than passing
  // with nothing checked.
  EXPECT_EQ(noFrames.status, 1);
  EXPECT_NE(noFrames.err.find("holds no recorded frames (SCREEN.calls)"), std::string::npos) << noFrames.err;
  // --frames refuses any other check beside it, here --hud, as a usage error.
  EXPECT_EQ(Run("--frames " + Quoted(File("nowhere")) + " --hud " + Quoted(File("calls.txt"))).status, 2);
  // A recording's line whose number does not read stops the check, named with its file and line.
  tesk::testing::WriteFile(File("frames/bad.calls"),
                           "BeginFrame(context) -> 1\nVertex3(nan, 0, 0) -> 1\nPresentFrame() -> 1\n");
  // Writing frames/bad.calls creates the frames folder, so this run reaches the recording's parse
  // and not the empty-folder error.
  const auto bad = Run("--frames " + Quoted(File("frames")));
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("bad.calls:2: the number nan is not finite or lies beyond 1e9: Vertex3(nan, 0, 0) -> 1"),
            std::string::npos)
      << bad.err;
}

// What the screens' check reads of tabs, from a form drawn with the game's skin and fonts and
// recorded: each tab's label a text inside its tab's bracket, the tab noted at its sides (where its
// corners are drawn) with no line along its foot.
class TabNotes : public FormView {};

// Draws a game form with the recording rasterizer and reads back the recorded calls to see how its
// tab labels sit within their tabs.
TEST_F(TabNotes, EachTabsLabelIsNotedInsideItsTabAtTheTabsSides) {
  const std::string record = File("info.calls");
  // The environment variable is set on the shell command line for this run only. It makes the
  // rasterizer write its calls to the record file while the PNG is drawn.
  const auto run = tesk::testing::RunCommand(
      "TESK_RASTERIZER_RECORD=" + Quoted(record) + " " +
          Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools/form-view").string()) +
          " MENU_INFO_SCREEN --png " + Quoted(File("info.png")),
      files_.path());
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream recording(record);
  // LastFrame takes the recording's last frame from the stream and ReadFrame parses it. An empty
  // result means no frame could be read, and the assert below stops the test.
  const std::optional<formview::RecordedFrame> frame = formview::ReadFrame(formview::LastFrame(recording));
  ASSERT_TRUE(frame);
  std::vector<std::string> labels;
  for (const formview::Drawn& drawn : frame->drawn) {
    // Only texts drawn inside some frame (frame not negative) whose foot is left open count as tab
    // labels. Every other drawn item is skipped.
    if (!drawn.text || drawn.frame < 0 || !frame->frames[static_cast<size_t>(drawn.frame)].openFoot) continue;
    labels.push_back(drawn.text->text);
    const formview::DrawnFrame& tab = frame->frames[static_cast<size_t>(drawn.frame)];
    // begin indexes the first item drawn for the tab's frame, its corner. The frame's top-left
    // must match that corner.
    const formview::Rect corner = frame->drawn[tab.begin].rect;
    EXPECT_EQ(tab.rect.x, corner.x) << drawn.text->text;
    EXPECT_EQ(tab.rect.y, corner.y) << drawn.text->text;
  }
  // The current page's tab is drawn last, over its neighbours.
  EXPECT_EQ(labels, (std::vector<std::string>{"Experience", "Stats", "Staff", "PDA", "Objectives"}));
}

// Pixels of the rows from `top` to `bottom` that differ between the pictures.
int Differing(const tesk::testing::Picture& a, const tesk::testing::Picture& b, int top, int bottom) {
  // Rows run from top up to but not including bottom, across the width of a. For example, rows 46
  // to 75 are scanned when bottom is 76.
  int differing = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.At(x, y) != b.At(x, y) ? 1 : 0;
  return differing;
}

// The sample's options form: a press on the master-volume slider, then drags with the button held
// and a move without it; the picture shows the knob where the events left it.
TEST_F(FormView, AnEventScriptMovesASlidersKnobAndPrintsThePositions) {
  // The press lands on the master-volume knob's row at y 61. The drags then go right, further
  // right, then far left. The final move has no button held.
  tesk::testing::WriteFile(File("options.events"), "press 280 61\ndrag 330 61\ndrag 449 61\ndrag 138 61\n"
                                                    "move 338 61\n");
  // The events and the PNG go in one run, so the picture shows the state after the last event.
  const auto run = Run("MENU_GAME_OPTIONS_SCREEN --events " + Quoted(File("options.events")) + " --png " +
                       Quoted(File("after.png")));
  ASSERT_EQ(run.status, 0) << run.err;
  // A second run with no events gives the untouched picture to compare against.
  ASSERT_EQ(Run("MENU_GAME_OPTIONS_SCREEN --png " + Quoted(File("before.png"))).status, 0);
  const auto before = tesk::testing::Picture::Load(File("before.png"));
  const auto after = tesk::testing::Picture::Load(File("after.png"));
  ASSERT_EQ(after.height(), 768);
  // The slider sits at y 61, inside rows 46 to 75, so the knob's move must change some pixels
  // there.
  EXPECT_GT(Differing(before, after, 46, 76), 0) << "the slider's row";
  // The rows above the slider must not change at all, so the events touched nothing else.
  EXPECT_EQ(Differing(before, after, 0, 40), 0) << "above it";
  // The other two sliders stay at 10 of 21 after every event, which shows events reach only the
  // pressed slider.
  const std::string others = "  slider GO_AUD_SLDR_EFV_SLDR 10/21\n  slider GO_AUD_SLDR_MCV_SLDR 10/21\n";
  // After each event line come the widget hit ("-" for none), the focused widget, and every
  // slider's position. Traced: a press at x 280 gives 8, a drag to 330 gives 12, one to 449 gives
  // 19, and one to 138 gives 0. The move without the button leaves it at 0.
  EXPECT_EQ(run.out.substr(run.out.find("press")),
            "press 280 61 -> GO_AUD_SLDR_GMV_SLDR, focus GO_AUD_SLDR_GMV_SLDR\n"
            "  slider GO_AUD_SLDR_GMV_SLDR 8/21\n" + others +
            "drag 330 61 -> -, focus GO_AUD_SLDR_GMV_SLDR\n"
            "  slider GO_AUD_SLDR_GMV_SLDR 12/21\n" + others +
            "drag 449 61 -> -, focus GO_AUD_SLDR_GMV_SLDR\n"
            "  slider GO_AUD_SLDR_GMV_SLDR 19/21\n" + others +
            "drag 138 61 -> -, focus GO_AUD_SLDR_GMV_SLDR\n"
            "  slider GO_AUD_SLDR_GMV_SLDR 0/21\n" + others +
            "move 338 61 -> -, focus GO_AUD_SLDR_GMV_SLDR\n"
            "  slider GO_AUD_SLDR_GMV_SLDR 0/21\n" + others);
}

// The sample's save form: a name typed into the edit box (a backspace among the keys), then
// presses on the slots' rows and a hover over one.
TEST_F(FormView, AnEventScriptTypesASaveNameAndSelectsASlot) {
  // The line starting with '#' is skipped as a comment. "key 0x8" gives the key by its hex code,
  // the backspace that deletes the S. "wait 600" passes time without changing state.
  tesk::testing::WriteFile(File("save.events"), "# the name\npress 88 401\nkey S\nkey 0x8\nkey A\nwait 600\n"
                                                 "key 1\npress 138 116\nhover 138 166\npress 138 66\n");
  const auto run = Run("MENU_SAVE --events " + Quoted(File("save.events")));
  ASSERT_EQ(run.status, 0) << run.err;
  // Builds the two-line state printed after each event: the slot list's selection, top row and
  // hover row, then the edit box's text.
  auto state = [](int selected, int hover, const char* text) {
    return "  listbox SS_SSG_LISTBOX selected " + std::to_string(selected) + " top 0 hover " + std::to_string(hover) +
           "\n  editbox SS_SSG_EDIT_BOX \"" + text + "\"\n";
  };
  // Keys go to the focused edit box. A press on the slot list takes focus away ("-") and selects a
  // row. From the traced numbers, y 66, 116 and 166 fall on rows 0, 1 and 2. The hover changes
  // only the hover row.
  EXPECT_EQ(run.out.substr(run.out.find("press")),
            "press 88 401 -> -, focus SS_SSG_EDIT_BOX\n" + state(-1, -1, "") +
            "key S -> -, focus SS_SSG_EDIT_BOX\n" + state(-1, -1, "S") +
            "key 0x8 -> -, focus SS_SSG_EDIT_BOX\n" + state(-1, -1, "") +
            "key A -> -, focus SS_SSG_EDIT_BOX\n" + state(-1, -1, "A") +
            "wait 600 -> -, focus SS_SSG_EDIT_BOX\n" + state(-1, -1, "A") +
            "key 1 -> -, focus SS_SSG_EDIT_BOX\n" + state(-1, -1, "A1") +
            "press 138 116 -> SS_SSG_LISTBOX, focus -\n" + state(1, -1, "A1") +
            "hover 138 166 -> SS_SSG_LISTBOX, focus -\n" + state(1, 2, "A1") +
            "press 138 66 -> SS_SSG_LISTBOX, focus -\n" + state(0, 2, "A1"));
}

// An unknown verb stops the script at that line, and the events after it are not run.
TEST_F(FormView, AnEventScriptStopsAtALineThatIsNoEvent) {
  // The second line's verb, "jump", is no event.
  tesk::testing::WriteFile(File("bad.events"), "press 280 61\njump 1 2\npress 1 1\n");
  // Both streams into one: what was printed comes before the error.
  const auto run =
      tesk::testing::RunCommand("{ " + Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools/form-view").string()) +
                                    " MENU_GAME_OPTIONS_SCREEN --events " + Quoted(File("bad.events")) + " 2>&1; }",
                                files_.path());
  // A script error fails the run with status 1, not the usage status 2.
  EXPECT_EQ(run.status, 1);
  // The first event still ran and was printed before the error.
  EXPECT_NE(run.out.find("press 280 61 -> GO_AUD_SLDR_GMV_SLDR"), std::string::npos) << run.out;
  // The shell block merges stderr into stdout, so the error is the last thing printed. It gives
  // the 1-based line number and the line as written.
  EXPECT_TRUE(run.out.ends_with("\nform-view: event line 2 (\"jump 1 2\") is not an event\n")) << run.out;
  // The third line, after the bad one, was never run.
  EXPECT_EQ(run.out.find("press 1 1"), std::string::npos);
}

}  // namespace
