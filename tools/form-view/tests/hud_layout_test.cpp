// The HUD's layout check over a recorded frame: the pieces its notes name and the rectangles they
// draw, and exactly the pairs of pieces that cover each other without leave.
#include "hud_layout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/recorded_calls.h"

namespace {

using formview::LayoutMarks;
using formview::PieceRect;
using formview::testing::Frame;
using formview::testing::kClose;
using formview::testing::Open;
using formview::testing::Quad;

std::vector<std::string> Faults(const std::string& calls, const std::string& marks = "") {
  LayoutMarks read;
  EXPECT_TRUE(read.Parse(marks));
  return formview::CheckHudLayout(formview::PieceRects(formview::ReadFrame(Frame(calls)).value(), 1024, 768), read);
}

TEST(HudLayout, TheLastWholeFrameIsChecked) {
  std::istringstream recording("BeginFrame(context) -> 1\n" + Open("first") + kClose +
                               "PresentFrame() -> 1\nBeginFrame(context) -> 1\n" + Open("second") + kClose +
                               "PresentFrame() -> 1\nBeginFrame(context) -> 1\n" + Open("cut short"));
  const std::vector<std::string> frame = formview::LastFrame(recording);
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(frame[1], "Note(\"+second\") -> 1");
}

TEST(HudLayout, EachBatchIsARectangleOfItsPieceCutToTheScreen) {
  const std::vector<PieceRect> rects = formview::PieceRects(
      formview::ReadFrame(Frame(Quad(0, 0, 1024, 768) + Open("HUD") + Quad(10, 700, 100, 100) + Open("BUTTON") +
                                Quad(20, 710, 10, 10) + kClose + Quad(2000, 10, 5, 5) + kClose))
          .value(),
      1024, 768);
  ASSERT_EQ(rects.size(), 2u);  // the world's quad and the one off the screen are not the HUD's
  EXPECT_EQ(rects[0].piece, "HUD");
  EXPECT_EQ(std::vector<int32_t>({rects[0].rect.x, rects[0].rect.y, rects[0].rect.width, rects[0].rect.height}),
            std::vector<int32_t>({10, 700, 100, 68}));
  EXPECT_EQ(rects[1].piece, "HUD/BUTTON");
}

// The HUD's panel holds a skill grid and a portal beside each other, a speech bubble covers the
// patient bar, the clock sits on the panel by leave of its marks and a quad touches the next edge
// to edge: only the bubble and the bar are reported.
TEST(HudLayout, OnlyTheCoveringPairIsReported) {
  const std::string calls = Open("HUD_PANEL") + Quad(0, 668, 1024, 100) + Open("SKILL_GRID") + Quad(600, 680, 200, 80) +
                            kClose + kClose + Open("portal") + Quad(400, 660, 120, 108) + kClose + Open("patient-bar") +
                            Quad(400, 15, 50, 50) + Quad(450, 15, 50, 50) + kClose + Open("speech-bubble") +
                            Quad(420, 40, 230, 40) + kClose + Open("clock") + Quad(900, 690, 40, 40) + kClose +
                            Open("hint-icon") + Quad(940, 690, 40, 40) + kClose;
  const std::string marks = "overlaps HUD_PANEL portal\noverlaps HUD_PANEL clock\noverlaps HUD_PANEL hint-icon\n";
  EXPECT_EQ(Faults(calls, marks), std::vector<std::string>({"speech-bubble over patient-bar: (420, 40) 230 x 40 and "
                                                            "(400, 15) 50 x 50"}));
  // Without the marks the panel's neighbours are reported too, each pair once.
  EXPECT_EQ(Faults(calls).size(), 4u);
}

}  // namespace
