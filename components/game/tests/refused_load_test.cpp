// A load refused on what only a read of its rows finds (a file of the version before the checksum cut
// after its timers, or with a count larger than the bytes left) leaves the running game as a game
// that was never asked to load: what the file would hold and what it never holds. The game keeps
// the info screen's first tab its script asked for, the subtitle it shows, the open doctor menu, the
// perk swap it waits on and the curbside reply on screen; the game object hears no reset, and the
// frame drawn after the refusal is the frame drawn before it. The info screen then opens on the tab
// the script asked for.
#include "notices.h"
#include "save_file.h"
#include "save_fixture.h"
#include "tab_panel.h"
#include "form_drawing.h"
#include "tesk/game_slots.h"
#include "widget_kind.h"

namespace {

using namespace gametest;
namespace game = tesk::game;

constexpr uint32_t kUnsealed = game::kSaveChecksum - 1;
constexpr int32_t kAskedTab = 1;  // the fixture form's second page, "Log"

// What the game shows that a saved game does not hold.
struct Session {
  int32_t openingTab;
  uint32_t subtitleActive;
  uint32_t doctorMenuOpen;
  uint32_t perkSwapPending;
  uint32_t curbsideShown;
  bool operator==(const Session&) const = default;
};

class RefusedLoad : public SaveWorld {
 protected:
  Session Now() {
    const game::GamePrivateData& g = record();
    return {g.menus.info.openingTab, g.subtitleActive, g.doctorMenuOpen, g.menus.perkSwap.pending,
            g.curbsideReply.shown};
  }
  // The frame drawn into the fixture's offscreen window, as the rasterizer's calls.
  std::vector<std::string> RecordFrame() {
    record().windowHandle = record().windowContext;
    StartRecording();
    EXPECT_EQ(kivo::CallMethod(game(), game::kLevel, game::kRenderC), kRTSuccess);
    return Recorded();
  }
  uint32_t After(const std::string& report) {
    for (const Boundary& place : Boundaries(kUnsealed))
      if (place.after == report) return place.offset;
    ADD_FAILURE() << "no report " << report;
    return 0;
  }
};

TEST_F(RefusedLoad, LeavesWhatTheGameShowsAsItWasAndItsInfoScreenOpensOnTheAskedTab) {
  ASSERT_NE(game::AppendHint(record(), u"Wash hands", 4.0f), nullptr);
  const std::string file = Written(kUnsealed);
  std::string counted = file;
  const uint32_t hints = After("SaveC(): Curbisde list complete");
  ASSERT_EQ(counted.substr(hints, 4), U32Bytes(1)) << "the hints' count";
  counted.replace(hints, 4, U32Bytes(0xFFFFFFFFu));
  const struct {
    const char* what;
    std::string bytes;
  } refused[] = {{"cut after its timers", file.substr(0, After("SaveC(): Timers complete"))},
                 {"a count of hints beyond its bytes", counted}};

  ASSERT_EQ(CallScript(game::kSetOpeningInfoTab, {NumberCell(kAskedTab)}), kRTSuccess);
  ASSERT_EQ(CallScript(game::kAddSubtitleText, {NumberCell(0), TextCell(u"Welcome to the ward")}), kRTSuccess);
  game::GamePrivateData& g = record();
  g.subtitleEndTime = static_cast<float>(g.gameClock + 60.0);
  g.doctorMenuOpen = 1;
  g.menus.perkSwap.pending = 1;
  g.curbsideReply.shown = 1;
  g.curbsideReply.shownAt = static_cast<float>(g.gameClock);
  // A first frame settles what drawing settles (a new hint's mark, say); the next ones are alike.
  RecordFrame();
  const std::vector<std::string> frame = RecordFrame();
  ASSERT_TRUE(RecordFrame() == frame) << "two frames of the running game are alike";
  const Session session = Now();
  ASSERT_TRUE(session == (Session{kAskedTab, 1, 1, 1, 1}));
  const RunningGame running = Running();
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    MarkLog();
    EXPECT_EQ(LoadBytes(r.bytes), kRTFailure);
    EXPECT_EQ(LoggedSinceMark("Couldn't load save game slot (-1), stream position ("), 1u);
    EXPECT_EQ(Heard(), "") << "the game object heard the load's reset";
    EXPECT_TRUE(Now() == session) << "the session's state";
    EXPECT_TRUE(RecordFrame() == frame) << "the frame drawn";
    ExpectRunning(running);
  }
  ExpectLoadEnded();

  ASSERT_EQ(CallScript(game::kOpenInfoScreen), kRTSuccess);
  const auto* tabs = game::gui::OfKind<game::gui::TeskTabPanel>(game::FormWidget(record().forms.info, u"IN_TAB"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetCurrentPage(), tabs->PageAt(kAskedTab));
}

}  // namespace
