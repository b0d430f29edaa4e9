// The front end's frames and the area-of-interest rings through the recording rasterizer: which
// screens a PresentStartup frame draws by mode, its movie and failure paths, and the rings' turn
// and power sprites.
#include <cmath>
#include <cstdio>

#include "form.h"
#include "frame_fixture.h"
#include "platform/clock.h"
#include "panel.h"
#include "tesk/game_slots.h"

namespace {

using namespace gametest;
namespace game = tesk::game;
namespace gui = tesk::game::gui;
using Lines = std::vector<std::string>;

// Present sets every owned form's x to this before the call, so a form counts as drawn only if the
// frame moved it; the check holds as long as no screen is ever placed at exactly this x.
constexpr int32_t kNotDrawn = -12345;  // a form's x until the frame places it

// Gives the record's six screen forms real objects owned by the fixture, so PresentStartup has
// forms to place and Present can read back which ones it placed.
class FrontEndFrame : public FrameTest {
 protected:
  // Stops when the base SetUp failed fatally, leaving the record's forms untouched; otherwise each
  // screen form gets its own form holding one panel named after it.
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    game::ScreenForms& f = record().forms;
    f.mainIcons = Form(u"MI");
    f.load = Form(u"LS_SSG_PNL");
    f.confirmation = Form(u"MAIN_PANEL");
    f.gameOptions = Form(u"GO_VID_MAIN");
    f.startGame = Form(u"SG_PNL");
    f.characterScreen = Form(u"CHAR_PNL");
  }
  // The record's forms are reset before forms_ and panels_ are freed, so the record never points
  // at destroyed forms; the base TearDown runs last, after the fixture's own state is gone.
  void TearDown() override {
    record().forms = game::ScreenForms{};
    forms_.clear();
    panels_.clear();
    FrameTest::TearDown();
  }
  // Each call makes one form with one child panel carrying the name; the fixture keeps both in
  // forms_ and panels_, so the returned raw pointer and the panel the form refers to stay alive
  // until TearDown.
  gui::TeskForm* Form(const char16_t* panelName) {
    auto form = std::make_unique<gui::TeskForm>();
    auto panel = std::make_unique<gui::TeskPanel>();
    panel->SetName(panelName);
    form->AddChild(panel.get());
    panels_.push_back(std::move(panel));
    return forms_.emplace_back(std::move(form)).get();
  }
  // Runs PresentStartup; the forms it drew, by the x each drawn one was given.
  std::string Present(RTSuccess* result, Cell* cell) {
    // Resetting every form first keeps a position left by an earlier case from reading as drawn in
    // this one.
    for (auto& form : forms_) form->SetX(kNotDrawn);
    *result = CallScript(game::kPresentStartup, {}, cell);
    const game::ScreenForms& f = record().forms;
    std::string drawn;
    // The names come out in this table's order, not the order of drawing: a confirmation drawn
    // over options reads "icons confirmation options ".
    const std::pair<const char*, gui::TeskForm*> named[] = {
        {"icons ", f.mainIcons},       {"load ", f.load},   {"confirmation ", f.confirmation},
        {"options ", f.gameOptions},   {"start ", f.startGame}, {"character ", f.characterScreen}};
    for (const auto& [name, form] : named)
      if (form->GetX() != kNotDrawn) drawn += name;
    return drawn;
  }

  std::vector<std::unique_ptr<gui::TeskForm>> forms_;
  std::vector<std::unique_ptr<gui::TeskPanel>> panels_;
};

// One row of EachModeDrawsItsScreens: the screen mode and previous mode set before the frame, the
// names Present should return, and the screen mode the record should hold afterwards.
struct FrontEndCase {
  uint8_t mode;
  uint8_t previous;
  std::string drawn;
  uint8_t modeAfter;
};

TEST_F(FrontEndFrame, EachModeDrawsItsScreens) {
  // ScreenWorld is the one row whose mode changes, to ScreenMainMenu with the icons drawn. The
  // previous mode picks what is drawn underneath: options over the main menu also draw the icons,
  // options over the game menu draw only the options form.
  const FrontEndCase cases[] = {
      {game::ScreenWorld, 0, "icons ", game::ScreenMainMenu},
      {game::ScreenMainMenu, 0, "icons ", game::ScreenMainMenu},
      {game::ScreenLoad, game::ScreenMainMenu, "icons load ", game::ScreenLoad},
      {game::ScreenOptions, game::ScreenMainMenu, "icons options ", game::ScreenOptions},
      {game::ScreenOptions, game::ScreenGameMenu, "options ", game::ScreenOptions},
      {game::ScreenConfirmation, game::ScreenOptions, "icons confirmation options ", game::ScreenConfirmation},
      {game::ScreenConfirmation, game::ScreenCharCreate, "confirmation character ", game::ScreenConfirmation},
      {game::ScreenStartGame, game::ScreenCharCreate, "start ", game::ScreenStartGame},
      {game::ScreenCharCreate, game::ScreenMainMenu, "character ", game::ScreenCharCreate},
  };
  for (const FrontEndCase& c : cases) {
    // frontEndActive is put back to -1 for every case, and each case expects a successful call
    // with -1 written to the result cell.
    record().frontEndActive = -1;
    record().ScreenMode = c.mode;
    record().previousScreenMode = c.previous;
    RTSuccess result = kRTFailure;
    Cell cell{};
    EXPECT_EQ(Present(&result, &cell), c.drawn) << int(c.mode) << " over " << int(c.previous);
    EXPECT_EQ(result, kRTSuccess);
    EXPECT_EQ(cell.value.number, -1);
    EXPECT_EQ(record().ScreenMode, c.modeAfter) << int(c.mode);
  }
  EXPECT_EQ(record().forms.mainIcons->GetX(), kNotDrawn) << "the last case drew no start menu";
}

TEST_F(FrontEndFrame, AMovieIsNotDrawnOverAndAFailedFrameKeepsTheClock) {
  record().frontEndActive = -1;
  record().ScreenMode = game::ScreenMainMenu;
  record().moviePlaying = 1;
  record().paused = 0;
  record().timeDilation = 1.0;
  const double before = record().gameClock;
  // Moves the manual clock on by half a second: 500 ms turned into ticks.
  platform::AdvanceClock(500 * platform::kTicksPerSecond / 1000);
  StartRecording();
  RTSuccess result = kRTFailure;
  Cell cell{};
  EXPECT_EQ(Present(&result, &cell), "");
  EXPECT_EQ(Recorded(), Lines{});
  EXPECT_EQ(result, kRTSuccess);
  EXPECT_EQ(cell.value.number, -1);
  EXPECT_GT(record().gameClock, before) << "the clock goes on under the movie";

  record().moviePlaying = 0;
  int notAWindow = 0;
  // The real handle is kept and put back after this step; pointing windowHandle at an int is what
  // makes this frame fail.
  void* window = record().windowHandle;
  record().windowHandle = &notAWindow;
  const double clock = record().gameClock;
  platform::AdvanceClock(500 * platform::kTicksPerSecond / 1000);
  cell = Cell{};
  // 77 marks the cell so an untouched cell can be told from one the frame wrote.
  cell.value.number = 77;
  EXPECT_EQ(Present(&result, &cell), "");
  EXPECT_EQ(result, kRTFailure);
  EXPECT_EQ(record().gameClock, clock);
  EXPECT_EQ(cell.value.number, 77) << "the result cell is not written";
  record().windowHandle = window;

  // With frontEndActive at 0 nothing is drawn, the cell gets 0 and the record goes back to
  // ScreenWorld even from ScreenLoad.
  record().frontEndActive = 0;
  record().ScreenMode = game::ScreenLoad;
  EXPECT_EQ(Present(&result, &cell), "");
  EXPECT_EQ(cell.value.number, 0);
  EXPECT_EQ(record().ScreenMode, game::ScreenWorld);
}

// The angle of the rings' turn in the world matrix that the line pushes.
double TurnOf(const std::string& line) {
  // m[0] holds the cosine and m[2] the negated sine of the turn, so a turn of 0.3 gives atan2(sin
  // 0.3, cos 0.3) = 0.3; a line not in this form gives NaN.
  float m[4] = {};
  if (std::sscanf(line.c_str(), "PushWorldMatrix([%f, %f, %f, %f", &m[0], &m[1], &m[2], &m[3]) != 4) return NAN;
  return std::atan2(-m[2], m[0]);
}

TEST_F(FrontEndFrame, TheRingsTurnWithTheGameClockAndDrawTheSpritesOfTheirSlots) {
  MakeWorld();
  RTTeskActorWrapper* player = AddActorAt(1.0f, 0.0f, 2.0f);
  player->BodyNode = player->RootNode;
  record().equippedPowers[0].index = 3;
  record().equippedPowers[1].index = -1;
  record().equippedPowers[2].index = 16;  // past the powers image: not drawn
  record().tuning.aoiRadius = 1.5f;
  // Each call sets the clock, records only RenderAOI's rasterizer calls and returns them; the call
  // itself must succeed.
  auto rings = [&](double clock) {
    SetClock(clock);
    StartRecording();
    EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRenderAOI, record().rasterizer), kRTSuccess);
    return Recorded();
  };
  // The turn is read from the first pushed world matrix; NaN when the frame pushed none.
  auto turn = [](const Lines& lines) {
    for (const std::string& line : lines)
      if (line.rfind("PushWorldMatrix(", 0) == 0) return TurnOf(line);
    return double(NAN);
  };
  // Clocks 2.5 seconds apart at 0.2 rad a second give 0.5 rad between first and later; paused
  // repeats later's clock, so its turn must match later's.
  const Lines first = rings(10.0);
  const Lines later = rings(12.5);
  const Lines paused = rings(12.5);
  // std::remainder brings the difference into [-π, π], so a turn that wrapped past a full circle
  // still compares as 0.5.
  EXPECT_NEAR(std::remainder(turn(later) - turn(first), 2 * M_PI), 0.5, 1e-4) << "0.2 rad a second";
  EXPECT_NEAR(turn(paused), turn(later), 1e-6);
  EXPECT_EQ(CountStarting(later, "DrawIndexedTriangles(2, "), 3u) << "the two rings and one sprite: slot 0's";
  // The pictures are read through the coordinates given with the corners, from before the first
  // draw to after the last.
  const auto at = [&](const std::string& start) {
    // Index of the first line starting with the prefix, or later.size() when none does.
    for (size_t i = 0; i < later.size(); ++i)
      if (later[i].rfind(start, 0) == 0) return i;
    return later.size();
  };
  const auto last = [&](const std::string& start) {
    // Index of the last line starting with the prefix, or later.size() when none does.
    size_t found = later.size();
    for (size_t i = 0; i < later.size(); ++i)
      if (later[i].rfind(start, 0) == 0) found = i;
    return found;
  };
  EXPECT_LT(at("EnableTexCoordArray(1)"), at("DrawIndexedTriangles("));
  EXPECT_LT(last("DrawIndexedTriangles("), at("EnableTexCoordArray(0)"));
  EXPECT_LT(at("EnableTexCoordArray(0)"), later.size());

  // With the security view active RenderAOI records no rasterizer call at all.
  record().securityViewActive = 1;
  EXPECT_EQ(rings(13.0), Lines{});
  record().securityViewActive = 0;
  // Destroying and recreating the actor list leaves no actor for the player, and RenderAOI then
  // reports failure.
  kivo::ListDestroy(record().lists.actorList);
  kivo::ListCreate(&record().lists.actorList);
  StartRecording();
  EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRenderAOI, record().rasterizer), kRTFailure);
}

}  // namespace
