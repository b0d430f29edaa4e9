// The HUD's state as the script sets it: prestige and its wings, skill numbers, wedges,
// disposition, subtitles, stats, the patient tool tip's rows and tool tips that leave nothing
// behind (the game's widgets are core blocks: the core's block count shows them).
#include <gtest/gtest.h>

#include <limits>

#include "game_fixture.h"
#include "gui_skin.h"
#include "hud_state.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/core_memory.h"
#include "notice_forms.h"
#include "platform/utf.h"
#include "tesk/game_slots.h"
#include "widget_tree.h"

namespace gametest {
namespace {

namespace game = tesk::game;
namespace gui = tesk::game::gui;

// Master icons with a texture id each, so that a copy shows which template it came from.
uint32_t TextureOf(const std::u16string& name) { return static_cast<uint32_t>(std::hash<std::u16string>{}(name) | 1u); }

// TextureOf gives each master a texture id, so a HUD widget's id shows which master it was copied
// from.
gui::TeskIcon* Master(const std::u16string& name) {
  auto* icon = Control<gui::TeskIcon>(name.c_str());
  icon->SetTextureId(TextureOf(name));
  return icon;
}

// Each test gets a record bound to the VM and freshly built master icons and HUD panel. Tests then
// read the record's fields and the HUD widgets' textures, flags and visibility after script or
// direct calls.
class HudState : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    // The VM is stored before BuildForms and before any script call a test makes.
    record().vm = vm();
    BuildForms();
  }
  // The copies of icons made in this process keep a stream in this process's skin.
  void TearDown() override {
    gui::ReleaseGuiSkin();
    GameTest::TearDown();
  }
  // The master icons and the HUD panel, made afresh.
  void BuildForms() {
    // Destroys whatever forms the record holds and nulls the slots, so BuildForms can run again
    // within one test, as the prestige cases do.
    for (gui::TeskForm** form : {&record().forms.icons, &record().forms.hud}) {
      gui::DestroyWidgetTree(*form);
      *form = nullptr;
    }
    auto* masters = Panel(u"MASTERS", {});
    // Five colours, each with a FULL wing and feathers 01 to 04; the prestige code finds the icons
    // it copies among these by name.
    for (const char16_t* colour : {u"BLACK", u"BLUE", u"BRONZE", u"SILVER", u"GOLD"}) {
      const std::u16string c(colour);
      masters->AddChild(Master(u"WING_" + c + u"_FULL"));
      for (char16_t k = u'1'; k <= u'4'; ++k) masters->AddChild(Master(u"WING_" + c + u"_0" + k));
    }
    // Skill icons in the order CARD, TOXI, NEUR, GSUR, PEDI, ORTH; the tool tip test expects
    // problem code 0 to show CARD and code 1 to show TOXI.
    for (const char16_t* skill : {u"CARD", u"TOXI", u"NEUR", u"GSUR", u"PEDI", u"ORTH"})
      masters->AddChild(Master(u"SKILL_PANEL_" + std::u16string(skill) + u"_ICON"));
    record().forms.icons = Form({masters});
    // The wings are 60 by 40 and the stat marker is 77 wide; the prestige test checks the wing
    // width after copying, and the stats reset fills the bars to 77. PORTAL_FRAME is added before
    // the feathers, yet the prestige test expects it as the last child.
    auto* panel = Panel(u"MAIN_PANEL", {Control<gui::TeskIcon>(u"RIGHT_WING_WHOLE", 60, 40),
                                        Control<gui::TeskIcon>(u"LEFT_WING_WHOLE", 60, 40),
                                        Control<gui::TeskIcon>(u"PORTAL_FRAME"), Control<gui::TeskLabel>(u"STAT_MARKER", 77)});
    // Feathers 1 to 4 are added in order, the right one before the left for each number.
    for (char16_t k = u'1'; k <= u'4'; ++k)
      for (const char16_t* side : {u"RIGHT_FEATHER_", u"LEFT_FEATHER_"})
        panel->AddChild(Control<gui::TeskIcon>((std::u16string(side) + k).c_str()));
    record().forms.hud = Form({panel});
  }
  const gui::TeskIWidget* Hud(const std::u16string& name) {
    return record().forms.hud->FindWidgetByName(name.c_str());
  }
  uint32_t Texture(const std::u16string& name) {
    const gui::TeskIWidget* widget = Hud(name);
    // A missing widget gives 0; TextureOf sets the lowest bit, so no master's texture is 0.
    return widget ? static_cast<const gui::TeskIcon*>(widget)->GetTextureId() : 0;
  }
  // For each feather index, compares the right feather's texture with the coloured masters of that
  // index; black is not tried. A feather matching none adds nothing, so the result's length counts
  // the coloured feathers, and each match also checks that the left feather has the same texture.
  std::vector<std::string> FeatherColours() {
    std::vector<std::string> colours;
    for (char16_t k = u'1'; k <= u'4'; ++k) {
      const std::u16string right = std::u16string(u"RIGHT_FEATHER_") + k;
      for (const char16_t* colour : {u"BLUE", u"BRONZE", u"SILVER", u"GOLD"})
        if (Texture(right) == TextureOf(u"WING_" + std::u16string(colour) + u"_0" + k)) {
          colours.push_back(platform::ToUtf8(colour));
          EXPECT_EQ(Texture(std::u16string(u"LEFT_FEATHER_") + k), Texture(right));
        }
    }
    return colours;
  }
};

TEST_F(HudState, PrestigeGivesItsTitleWingsAndTheFeathersTowardTheNextTier) {
  struct Case {
    int32_t level;
    const char16_t* wing;
    const char* title;
    std::vector<std::string> feathers;
  };
  // 399 gives silver wings with four gold feathers; 400 and 420 give gold wings and no feathers;
  // 250 gives bronze with two silver feathers; 99 gives black with four blue feathers.
  const Case cases[] = {
      {399, u"WING_SILVER_FULL", "Prestige: Highly Esteemed", {"GOLD", "GOLD", "GOLD", "GOLD"}},
      {400, u"WING_GOLD_FULL", "Prestige: Pre-Eminent", {}},
      {420, u"WING_GOLD_FULL", "Prestige: Pre-Eminent", {}},
      {250, u"WING_BRONZE_FULL", "Prestige: Noteworthy", {"SILVER", "SILVER"}},
      {99, u"WING_BLACK_FULL", "Prestige: Disgraced", {"BLUE", "BLUE", "BLUE", "BLUE"}},
  };
  for (const Case& c : cases) {
    // Forms are rebuilt for every case, so no texture from an earlier level carries over.
    BuildForms();
    ASSERT_EQ(CallScript(game::kSetPrestige, {NumberCell(c.level)}), kRTSuccess);
    EXPECT_EQ(platform::ToUtf8(record().prestigeTitle), c.title) << c.level;
    EXPECT_EQ(Texture(u"RIGHT_WING_WHOLE"), TextureOf(c.wing)) << c.level;
    EXPECT_EQ(Texture(u"LEFT_WING_WHOLE"), TextureOf(c.wing)) << c.level;
    // The left wing must carry flag value 2 after every level, and the right wing keeps the
    // 60-pixel width it was built with.
    EXPECT_EQ(gui::TeskIconGetFlag(static_cast<const gui::TeskIcon*>(Hud(u"LEFT_WING_WHOLE"))), 2);
    EXPECT_EQ(Hud(u"RIGHT_WING_WHOLE")->GetWidth(), 60);
    EXPECT_EQ(FeatherColours(), c.feathers) << c.level;
    const auto* panel = static_cast<const gui::TeskPanel*>(Hud(u"MAIN_PANEL"));
    // The last child is drawn last, so PORTAL_FRAME ends up above the wings.
    const gui::TeskIWidget* last = panel->ChildAt(panel->Children().Count() - 1);
    EXPECT_EQ(platform::ToUtf8(last->GetName()), "PORTAL_FRAME") << "drawn over the wings";
  }
}

// A level that falls, or a new game's, shows only the feathers it has: none is left from before.
TEST_F(HudState, AFallingPrestigeShowsNoFeatherItHasNot) {
  BuildForms();
  // Collects the numbers of the visible feathers and checks that each left feather's visibility
  // matches its right one.
  const auto shown = [&] {
    std::vector<int> feathers;
    for (char16_t k = u'1'; k <= u'4'; ++k) {
      const auto* right = static_cast<const gui::TeskIcon*>(Hud(std::u16string(u"RIGHT_FEATHER_") + k));
      const auto* left = static_cast<const gui::TeskIcon*>(Hud(std::u16string(u"LEFT_FEATHER_") + k));
      EXPECT_EQ(right->IsHidden(), left->IsHidden());
      if (!right->IsHidden()) feathers.push_back(k - u'0');
    }
    return feathers;
  };
  // Levels go up and down on the same forms: 260 shows three feathers, 220 one, 100 none, 399 all
  // four and 420 none, so feathers shown by a higher level must be hidden again.
  for (auto [level, feathers] : {std::pair{260, std::vector<int>{1, 2, 3}}, std::pair{220, std::vector<int>{1}},
                                 std::pair{100, std::vector<int>{}}, std::pair{399, std::vector<int>{1, 2, 3, 4}},
                                 std::pair{420, std::vector<int>{}}}) {
    ASSERT_EQ(CallScript(game::kSetPrestige, {NumberCell(level)}), kRTSuccess);
    EXPECT_EQ(shown(), feathers) << level;
  }
}

TEST_F(HudState, TheLastNewFeatherFlashesNotItsTemplate) {
  // The prestige is set in the record and the wings are applied directly with the last argument
  // true; at 240 feather 2 is the newest one shown.
  record().prestige = 240;
  game::ApplyPrestigeWings(game(), record().forms.hud, true);
  const auto* second = static_cast<const gui::TeskIcon*>(Hud(u"RIGHT_FEATHER_2"));
  EXPECT_TRUE(second->IsFlashing());
  EXPECT_TRUE(static_cast<const gui::TeskIcon*>(Hud(u"LEFT_FEATHER_2"))->IsFlashing());
  EXPECT_FALSE(static_cast<const gui::TeskIcon*>(Hud(u"RIGHT_FEATHER_1"))->IsFlashing());
  // The silver feather master that feather 2 was copied from stays still, so flashing belongs to
  // the copy only.
  const gui::TeskIWidget* master = record().forms.icons->FindWidgetByName(u"WING_SILVER_02");
  EXPECT_FALSE(static_cast<const gui::TeskIcon*>(master)->IsFlashing());
}

TEST_F(HudState, SkillNumbersTakeTheirArgumentOrderAndStylesBySign) {
  std::vector<Cell> cells;
  // Twelve arguments: six skill values, then six signed values that choose the styles.
  for (int32_t n : {10, 20, 30, 40, 50, 60, -1, 2, 0, -3, 4, 0}) cells.push_back(NumberCell(n));
  ASSERT_EQ(CallScript(game::kSetSkillNumbers, cells), kRTSuccess);
  const game::SkillNumbers& skills = record().skills;
  // The first and sixth values trade places, 10 and 60, while the middle four keep their order.
  EXPECT_EQ(std::vector<int32_t>(skills.numbers, skills.numbers + 6), (std::vector<int32_t>{60, 20, 30, 40, 50, 10}));
  // The styles keep the argument order: -1 and -3 give 15, 2 and 4 give 16, and the zeros give 10.
  EXPECT_EQ(std::vector<int32_t>(skills.styles, skills.styles + 6), (std::vector<int32_t>{15, 16, 10, 15, 16, 10}));
}

// The episode reset (a new game, or a load) forgets the old game's skill numbers: the grid shows
// none (no digit style) until the script sets the next game's; its stats are full.
TEST_F(HudState, TheEpisodeResetForgetsTheOldGamesSkillNumbersAndStats) {
  std::vector<Cell> cells;
  // Non-zero skill numbers and stats are set first, so the reset has something to clear.
  for (int32_t n : {1, 2, 3, 4, 5, 6, 1, 1, 1, 1, 1, 1}) cells.push_back(NumberCell(n));
  ASSERT_EQ(CallScript(game::kSetSkillNumbers, cells), kRTSuccess);
  ASSERT_EQ(CallScript(game::kSetStats, {RealCell(50.0f), NumberCell(40), NumberCell(60), RealCell(25.0f),
                                         NumberCell(10), NumberCell(20), RealCell(80.0f)}),
            kRTSuccess);
  // The level's reset method is called directly rather than through the script.
  ASSERT_EQ(kivo::CallMethod(game(), game::kLevel, game::kResetC), kRTSuccess);
  const game::SkillNumbers& skills = record().skills;
  EXPECT_EQ(std::vector<int32_t>(skills.numbers, skills.numbers + 6), std::vector<int32_t>(6, 0));
  EXPECT_EQ(std::vector<int32_t>(skills.styles, skills.styles + 6), std::vector<int32_t>(6, 0));
  const game::HealthStats& stats = record().stats;
  for (const game::StatMarker& marker : stats.markers) EXPECT_FLOAT_EQ(marker.level, 1.0f);
  // All four counters return to 100, whatever the 40, 60, 10 and 20 set before.
  EXPECT_EQ(std::vector<uint32_t>({stats.hands, stats.body, stats.rest, stats.food}), std::vector<uint32_t>(4, 100));
}

TEST_F(HudState, WedgesMoveAtTheirRateAndJumpWhenThereIsNothingToMove) {
  // After SetWedge, wedge 1's position is still 0.
  ASSERT_EQ(CallScript(game::kSetWedge, {NumberCell(1), NumberCell(10)}), kRTSuccess);
  EXPECT_EQ(record().ProblemPortals[1].WedgePos, 0u);
  record().gameClock = 5.0;
  // Wedge 1 changes to level 0 over 1 second at clock 5: the target is 300, and the time,
  // shortened to 0.8 s, is spread over 300 steps starting at 5.
  ASSERT_EQ(CallScript(game::kChangeWedge, {NumberCell(1), NumberCell(0), RealCell(1.0f)}), kRTSuccess);
  const RTTeskActorWedgeData& portal = record().ProblemPortals[1];
  EXPECT_EQ(portal.WedgeTarget, 300u);
  EXPECT_FLOAT_EQ(portal.WedgeStepSeconds, 0.8f / 300.0f) << "level 0 is 0.2 s shorter";
  EXPECT_FLOAT_EQ(portal.WedgeStepTime, 5.0f);
  // The C entry for portal 0 over 1 s keeps the full second: 1/300 s per step, ending at 5 + 1 =
  // 6.
  game::ChangeWedgeC(record(), 0, 1.0f);
  EXPECT_FLOAT_EQ(record().ProblemPortals[0].WedgeStepSeconds, 1.0f / 300.0f);
  EXPECT_FLOAT_EQ(record().ProblemPortals[0].WedgeEndTime, 6.0f);
  // Wedge 2 is already at 3 and changes to 3: with nothing to move, it sits at position 210 and
  // its step time is 0.
  ASSERT_EQ(CallScript(game::kSetWedge, {NumberCell(2), NumberCell(3)}), kRTSuccess);
  ASSERT_EQ(CallScript(game::kChangeWedge, {NumberCell(2), NumberCell(3), RealCell(2.0f)}), kRTSuccess);
  EXPECT_EQ(record().ProblemPortals[2].WedgePos, 210u);
  EXPECT_FLOAT_EQ(record().ProblemPortals[2].WedgeStepSeconds, 0.0f);
  // Indices -1 and 3 lie outside the problem portals; the calls must still succeed and must not
  // reach the conversation portal.
  for (int32_t outside : {-1, 3}) {
    ASSERT_EQ(CallScript(game::kSetPortalNumber, {NumberCell(outside), NumberCell(7)}), kRTSuccess);
    ASSERT_EQ(CallScript(game::kSetProblem, {NumberCell(outside), NumberCell(2)}), kRTSuccess);
  }
  EXPECT_EQ(record().ConversationPortal.PortalNumber, 0) << "the conversation portal is not the script's";
  // ConversationPortal sits right after the last problem portal in memory, which is why an index
  // of kProblemPortalCount would land on it.
  EXPECT_EQ(reinterpret_cast<const char*>(&record().ConversationPortal),
            reinterpret_cast<const char*>(record().ProblemPortals + game::kProblemPortalCount))
      << "the conversation's record follows the problem portals";
  // SetProblem with 2 stores 3 for portal 0.
  ASSERT_EQ(CallScript(game::kSetProblem, {NumberCell(0), NumberCell(2)}), kRTSuccess);
  EXPECT_EQ(record().ProblemPortals[0].Problem, 3u);
  // The shown problem is set by hand, then SetNumProblems with 0 clears it.
  record().ProblemPortals[0].ShownProblem = 3;
  ASSERT_EQ(CallScript(game::kSetNumProblems, {NumberCell(0)}), kRTSuccess);
  EXPECT_EQ(record().ProblemPortals[0].ShownProblem, 0u);
}

TEST_F(HudState, DispositionBandsAndLimits) {
  // Initial value and shown sector: -50 and 150 show 75, 250 and -250 show 50, -200 and 0 show 0;
  // PrevDisposition takes each value as given.
  for (const auto& [value, display] : std::vector<std::pair<int32_t, int32_t>>{
           {-50, 75}, {250, 50}, {-250, 50}, {150, 75}, {-200, 0}, {0, 0}}) {
    ASSERT_EQ(CallScript(game::kSetInitialDisposition, {NumberCell(value)}), kRTSuccess);
    EXPECT_EQ(record().DispositionShown, display) << value;
    EXPECT_EQ(record().PrevDisposition, value);
  }
  ASSERT_EQ(CallScript(game::kSetInitialDisposition, {NumberCell(399)}), kRTSuccess);
  EXPECT_EQ(record().DispositionShown, 0) << "399 leaves the sector";
  ASSERT_EQ(CallScript(game::kSetInitialDisposition, {NumberCell(10)}), kRTSuccess);
  // After an initial 10, SetDisposition leaves Disposition at 10 for 400, -400 and a repeat of 10.
  for (int32_t ignored : {400, -400, 10}) {
    ASSERT_EQ(CallScript(game::kSetDisposition, {NumberCell(ignored)}), kRTSuccess);
    EXPECT_EQ(record().Disposition, 10);
  }
  // The second identical call leaves PrevDisposition at the earlier 10 instead of moving it to 30.
  ASSERT_EQ(CallScript(game::kSetDisposition, {NumberCell(30)}), kRTSuccess);
  ASSERT_EQ(CallScript(game::kSetDisposition, {NumberCell(30)}), kRTSuccess);
  EXPECT_EQ(record().PrevDisposition, 10) << "the same value again changes nothing";
  EXPECT_EQ(record().Disposition, 30);
}

TEST_F(HudState, SubtitlesDisabledLeaveTheEndTimeAndEnabledOnesEndOrNot) {
  // With subtitles off, the end time stays 42 whatever the duration.
  record().subtitleEndTime = 42.0f;
  record().subtitlesOn = 0;
  ASSERT_EQ(CallScript(game::kSetupSubtitleBox, {RealCell(5.0f)}), kRTSuccess);
  EXPECT_FLOAT_EQ(record().subtitleEndTime, 42.0f);
  record().subtitlesOn = 1;
  record().gameClock = 10.0;
  // With subtitles on, the end time is the clock plus the duration: 10 + 5 = 15.
  ASSERT_EQ(CallScript(game::kSetupSubtitleBox, {RealCell(5.0f)}), kRTSuccess);
  EXPECT_FLOAT_EQ(record().subtitleEndTime, 15.0f);
  // A negative duration gives an end time of 999999.
  ASSERT_EQ(CallScript(game::kSetupSubtitleBox, {RealCell(-1.0f)}), kRTSuccess);
  EXPECT_FLOAT_EQ(record().subtitleEndTime, 999999.0f);
}

TEST_F(HudState, StatsAreFractionsAndAResetFillsTheBarsToTheMarkersWidth) {
  // Three real percentages for the markers are interleaved with four integer counters; a marker
  // stores a fraction (50 gives 0.5), while the counters keep their integer values.
  ASSERT_EQ(CallScript(game::kSetStats, {RealCell(50.0f), NumberCell(40), NumberCell(60), RealCell(25.0f),
                                         NumberCell(10), NumberCell(20), RealCell(80.0f)}),
            kRTSuccess);
  const game::HealthStats& stats = record().stats;
  EXPECT_FLOAT_EQ(stats.markers[0].level, 0.5f);
  EXPECT_FLOAT_EQ(stats.markers[1].level, 0.25f);
  EXPECT_FLOAT_EQ(stats.markers[2].level, 0.8f);
  EXPECT_EQ(std::vector<uint32_t>({stats.hands, stats.body, stats.rest, stats.food}),
            (std::vector<uint32_t>{40, 60, 10, 20}));
  // The reset puts each marker at level 1, with shown and target equal to the 77-pixel STAT_MARKER
  // that BuildForms made.
  ASSERT_EQ(CallScript(game::kResetStats), kRTSuccess);
  for (const game::StatMarker& marker : stats.markers) {
    EXPECT_FLOAT_EQ(marker.level, 1.0f);
    EXPECT_EQ(marker.shown, 77);
    EXPECT_EQ(marker.target, 77);
  }
  EXPECT_EQ(stats.food, 100u);
}

// Adds a patient tool tip and a doctor tool tip form to HudState's forms and puts the rasterizer
// instance in the record.
class ToolTips : public HudState {
 protected:
  void SetUp() override {
    HudState::SetUp();
    if (HasFatalFailure()) return;
    record().forms.patientToolTip = Form({PatientTip()});
    record().forms.doctorToolTip = Form({Panel(
        u"STT_MAIN", {Control<gui::TeskLabel>(u"DSTT_DOC_NAME"), Control<gui::TeskLabel>(u"DSTT_DOC"),
                      Control<gui::TeskLabel>(u"HYG"), Control<gui::TeskLabel>(u"ENG"), Control<gui::TeskLabel>(u"COM"),
                      Control<gui::TeskLabel>(u"SKILL1"), Control<gui::TeskLabel>(u"SKILL6")})});
    // Asserted, so no tool tip test runs without a rasterizer in the record.
    ASSERT_TRUE(core().GetFirstInstanceByString(nullptr, kivo::rasterizer::kClassName, &record().rasterizer, 1,
                                                nullptr));
  }
  // Static and built afresh on each call: SetUp uses it for the form, and each tool tip case
  // builds its own tip.
  static gui::TeskPanel* PatientTip() {
    auto* tip = Panel(u"STT_MAIN", {Control<gui::TeskLabel>(u"STT_PAT_NAME"), Control<gui::TeskLabel>(u"STT_DOC_NAME")});
    // Rows 1 to 3 each get an icon plus skill and severity labels, named INJURY<row>_ICON, _SKILL
    // and _SEVERITY.
    for (char16_t row = u'1'; row <= u'3'; ++row)
      for (const char16_t* part : {u"_ICON", u"_SKILL", u"_SEVERITY"}) {
        const std::u16string name = std::u16string(u"INJURY") + row + part;
        if (std::u16string(part) == u"_ICON")
          tip->AddChild(Control<gui::TeskIcon>(name.c_str()));
        else
          tip->AddChild(Control<gui::TeskLabel>(name.c_str()));
      }
    return tip;
  }
  std::string Text(const gui::TeskPanel* tip, const char16_t* name) {
    // Casts without checking, so the named widget must exist and be a label.
    return platform::ToUtf8(static_cast<const gui::TeskLabel*>(tip->FindWidgetByName(name))->GetText());
  }
  // A patient with the problems (code, severity), attended by a doctor with skill 10 + code in each.
  scripting::Symbol Patient(const std::vector<std::pair<int32_t, int32_t>>& problems) {
    const scripting::Symbol doctor = NewProbeWithLists();
    for (uint32_t i = 0; i < 6; ++i) SetElement(doctor, u"skills", i, static_cast<int32_t>(10 + i));
    SetText(doctor, u"lastName", u"Grey");
    SetText(doctor, u"firstName", u"Meredith");
    const scripting::Symbol patient = NewProbeWithLists();
    SetText(patient, u"name", u"Pat");
    // Attend runs on the patient with the doctor pushed as its one argument, and the argument
    // stack is popped afterwards.
    EXPECT_TRUE(scripting::ArgPushObject(varno(), vm(), doctor));
    EXPECT_TRUE(scripting::RunMethodByName(varno(), vm(), patient, u"Attend", 1));
    scripting::ArgPopStack(varno(), vm());
    SetNumber(patient, u"problem", 10);
    SetNumber(patient, u"numKnownProblems", static_cast<int32_t>(problems.size()));
    // At most five problems are written, while numKnownProblems reports the full count.
    for (uint32_t i = 0; i < problems.size() && i < 5; ++i) {
      SetElement(patient, u"problemList", i, problems[i].first);
      SetElement(patient, u"problemSeverityList", i, problems[i].second);
    }
    return patient;
  }
};

TEST_F(ToolTips, TwoProblemsFillTheOuterRowsAndMoreThanThreeStopAtTheThird) {
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> problems;
    std::vector<std::string> severities;  // rows 1 to 3; "-" as the template has it
    std::vector<std::string> skills;
  };
  // One problem goes to the middle row; two fill rows 1 and 3 and leave row 2 at "-"; five fill
  // the three rows with the first three in order, and codes 0, 2 and 3 give skills 10, 12 and 13.
  const Case cases[] = {
      {{{1, 4}}, {"-", "4", "-"}, {"-", "11", "-"}},
      {{{1, 4}, {5, 2}}, {"4", "-", "2"}, {"11", "-", "15"}},
      {{{0, 1}, {2, 2}, {3, 3}, {4, 4}, {9, 5}}, {"1", "2", "3"}, {"10", "12", "13"}},
  };
  for (const Case& c : cases) {
    const scripting::Symbol patient = Patient(c.problems);
    // A fresh tip for each case, its labels reset to "-" so that rows left unfilled keep it.
    gui::TeskPanel* tip = PatientTip();
    for (char16_t row = u'1'; row <= u'3'; ++row)
      for (const char16_t* part : {u"_SKILL", u"_SEVERITY"})
        static_cast<gui::TeskLabel*>(tip->FindWidgetByName((std::u16string(u"INJURY") + row + part).c_str()))
            ->SetText(u"-");
    game::FillPatientToolTip(game(), record(), tip, patient);
    EXPECT_EQ(Text(tip, u"STT_PAT_NAME"), "Pat");
    EXPECT_EQ(Text(tip, u"STT_DOC_NAME"), "Meredith Grey");
    std::vector<std::string> severities, skills;
    for (char16_t row = u'1'; row <= u'3'; ++row) {
      severities.push_back(Text(tip, (std::u16string(u"INJURY") + row + u"_SEVERITY").c_str()));
      skills.push_back(Text(tip, (std::u16string(u"INJURY") + row + u"_SKILL").c_str()));
    }
    EXPECT_EQ(severities, c.severities) << c.problems.size();
    EXPECT_EQ(skills, c.skills) << c.problems.size();
    // A row's icon becomes its problem's skill icon (the first problem's, cardiology at index 0).
    const auto* icon = static_cast<const gui::TeskIcon*>(tip->FindWidgetByName(c.problems.size() == 1 ? u"INJURY2_ICON" : u"INJURY1_ICON"));
    EXPECT_EQ(icon->GetTextureId(), TextureOf(c.problems[0].first == 1 ? u"SKILL_PANEL_TOXI_ICON" : u"SKILL_PANEL_CARD_ICON"));
    // This tip belongs to no form, so the test destroys it.
    gui::DestroyWidgetTree(tip);
  }
}

TEST_F(ToolTips, TwoHundredFramesOfBothToolTipsLeaveNoWidgetOrMemoryBehind) {
  // One draw of both tips runs before the baseline is read, so only growth across the next 200
  // draws is measured.
  const scripting::Symbol patient = Patient({{1, 4}, {5, 2}});
  const scripting::Symbol doctor = NewProbeWithLists();
  for (const char16_t* stat : {u"hygiene", u"energy", u"composure"}) SetNumber(doctor, stat, 50);
  SetNumber(doctor, u"staffClass", 3);
  // The wrappers are zero-initialised, with only the script object set.
  RTTeskActorWrapper patientWrapper{};
  patientWrapper.ScriptObject = patient;
  RTTeskActorWrapper doctorWrapper{};
  doctorWrapper.ScriptObject = doctor;
  auto draw = [&] {
    EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kDrawDoctorToolTip, &doctorWrapper, 100, 200), kRTSuccess);
    EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kDrawPatientToolTip, &patientWrapper, 100, 200),
              kRTSuccess);
  };
  draw();
  uint32_t blocks = 0, bytes = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocks, &bytes));
  for (int frame = 0; frame < 200; ++frame) draw();
  uint32_t blocksAfter = 0, bytesAfter = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocksAfter, &bytesAfter));
  EXPECT_EQ(blocksAfter, blocks);
  EXPECT_EQ(bytesAfter, bytes);
}

// A tool tip at a pixel saturated at the ends of the int range (a head projected from about the
// camera's own plane) is placed with no sum overflowing (the sanitizer tree stops on one).
using SaturatedToolTips = ToolTips;

TEST_F(SaturatedToolTips, ATipAtTheEndsOfTheIntRangeOverflowsNoSum) {
  RTTeskActorWrapper wrapper{};
  wrapper.ScriptObject = Patient({{1, 4}});
  // All four corners of the int range are tried, and each call must succeed.
  constexpr int32_t kEnds[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  for (const int32_t x : kEnds)
    for (const int32_t y : kEnds)
      EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kDrawPatientToolTip, &wrapper, x, y), kRTSuccess)
          << x << ", " << y;
}

TEST_F(ToolTips, ADoctorWithoutAStatDrawsNothingAndAnswers0) {
  // A plain thing without the hygiene, energy and composure numbers the other doctor has.
  const scripting::Symbol doctor = NewThing();
  RTTeskActorWrapper wrapper{};
  wrapper.ScriptObject = doctor;
  uint32_t blocks = 0, bytes = 0, blocksAfter = 0;
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocks, &bytes));
  // The draw reports failure, and the block count must stay as it was; the bytes are read again
  // into the same variable, so only blocks are compared.
  EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kDrawDoctorToolTip, &wrapper, 100, 200), kRTFailure);
  ASSERT_TRUE(core().GetMemoryStats(nullptr, &blocksAfter, &bytes));
  EXPECT_EQ(blocksAfter, blocks);
}

}  // namespace
}  // namespace gametest
