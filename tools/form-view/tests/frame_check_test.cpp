// The screens' check over hand-built recorded frames: a fixture frame with a label cut at its foot,
// a piece hanging out of its panel and a face over a button gets exactly those three faults; then
// what each rule lets pass and what it reports.
#include "frame_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/recorded_calls.h"

namespace {

using formview::LayoutMarks;
using formview::testing::Frame;
using formview::testing::Note;
using formview::testing::Quad;
using formview::testing::kClose;

// A widget's piece: its class and rectangle in the note, a quad over all of it.
std::string Widget(const std::string& name, const std::string& kind, int x, int y, int w, int h,
                   const std::string& inside = "") {
  const std::string at =
      std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
  return Note("+" + name + " " + kind + " " + at) + Quad(x, y, w, h) + inside + kClose;
}
// A text as the font notes it, its lines `lines` x 14 high from (x, y), with its glyphs' batch.
std::string Text(const std::string& text, int x, int y, int width, int lines, int clipWidth, int clipHeight) {
  return Note("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
              std::to_string(lines * 14) + " clip " + std::to_string(clipWidth) + " " + std::to_string(clipHeight) +
              ": " + text) +
         Quad(x, y - 3, width, 20);
}

std::vector<std::string> Faults(const std::string& calls, const std::string& marks = "") {
  LayoutMarks read;
  EXPECT_TRUE(read.Parse(marks));
  return formview::CheckFrame("fixture", formview::ReadFrame(Frame(calls)).value(), 1024, 768, read);
}

TEST(FrameCheck, TheFixtureFrameGetsExactlyItsThreeFaults) {
  const std::string calls = Note("+FIXTURE form 0 0 1024 768") +
                            Widget("PANEL", "panel", 100, 100, 300, 200,
                                   Widget("NAME", "label", 110, 110, 100, 20, Text("Name", 115, 115, 40, 1, 95, 10)) +
                                       Widget("OK", "button", 300, 250, 80, 30, Text("OK", 330, 258, 16, 1, 80, 30)) +
                                       Widget("BADGE", "icon", 380, 120, 40, 40)) +
                            kClose + Note("+disposition-meter") + Quad(320, 230, 60, 60) + kClose;
  EXPECT_EQ(Faults(calls),
            (std::vector<std::string>{
                "fixture at 1024: FIXTURE/PANEL/NAME: text \"Name\" at (115, 115) 40 x 14 is cut by its clip (115, "
                "115) 95 x 10",
                "fixture at 1024: FIXTURE/PANEL/BADGE at (380, 120) 40 x 40 lies outside FIXTURE/PANEL (100, 100) "
                "300 x 200",
                "fixture at 1024: disposition-meter at (320, 230) 60 x 60 is drawn over the button FIXTURE/PANEL/OK "
                "at (300, 250) 80 x 30"}));
}

// Each case a frame and the faults it gets, none where the rule lets it pass.
TEST(FrameCheck, EachRuleReportsItsFaultAndLetsPassWhatItMeans) {
  const struct {
    const char* what;
    std::string calls;
    std::string marks;
    std::vector<std::string> faults;
  } cases[] = {
      {"a text whose lines fit its clip",
       Widget("L", "label", 0, 0, 100, 40, Text("Two lines", 5, 5, 60, 2, 95, 35)),
       "",
       {}},
      {"a dropped line, marked as clipped by design",
       Widget("L", "label", 0, 0, 100, 20, Text("Two lines", 5, 5, 60, 2, 95, 15)),
       "clips L\n",
       {}},
      {"a piece off the screen's edge",
       Note("+speech-bubble overlay") + Quad(1000, 10, 50, 20) + kClose,
       "",
       {"fixture at 1024: speech-bubble at (1000, 10) 50 x 20 lies outside the screen (0, 0) 1024 x 768"}},
      {"a widget out of its panel by design",
       Widget("P", "panel", 0, 0, 100, 100, Widget("WING", "icon", 80, 80, 40, 40)),
       "outside WING\n",
       {}},
      {"a piece drawn in a widget's place keeps to it",
       Widget("ROOMS", "panel", 10, 10, 100, 80) + Note("+bed-map") + Note("in ROOMS") + Quad(20, 20, 10, 80) + kClose,
       "",
       {"fixture at 1024: bed-map at (20, 20) 10 x 80 lies outside ROOMS (10, 10) 100 x 80"}},
      {"a label over a panel's background",
       Widget("P", "panel", 0, 0, 200, 100, Widget("L", "label", 10, 10, 100, 20, Text("Hi", 15, 15, 12, 1, 95, 15))),
       "",
       {}},
      {"a child over its panel's caption",
       Note("+P panel 0 0 200 100") + Quad(0, 0, 200, 100) + Text("Caption", 4, 4, 50, 1, 200, 0) +
           Widget("B", "icon", 10, 2, 30, 30, "") + kClose,
       "",
       {"fixture at 1024: P/B at (10, 2) 30 x 30 is drawn over the text \"Caption\" of P at (4, 4) 50 x 14"}},
      {"a text drawn over another piece",
       Note("+bar") + Quad(100, 100, 50, 50) + kClose +
           Widget("L", "label", 90, 120, 100, 20, Text("Stars", 95, 125, 40, 1, 95, 15)),
       "",
       {"fixture at 1024: the text \"Stars\" of L at (95, 125) 40 x 14 is drawn over bar at (100, 100) 50 x 50"}},
      {"a piece over an icon that takes clicks",
       Widget("SPEC", "icon", 0, 0, 40, 40) + Note("+portal") + Quad(20, 20, 40, 40) + kClose,
       "",
       {"fixture at 1024: portal at (20, 20) 40 x 40 is drawn over the button SPEC at (0, 0) 40 x 40"}},
      {"a piece over an icon that takes none",
       Note("+WING icon 0 0 40 40 inactive") + Quad(0, 0, 40, 40) + kClose + Note("+portal") + Quad(20, 20, 40, 40) +
           kClose,
       "",
       {}},
      {"an overlap the marks mean, marked on the piece's holder",
       Widget("B", "button", 0, 0, 40, 40) + Note("+MENU form 0 0 1024 768") + Widget("PNL", "panel", 20, 20, 40, 40) +
           kClose,
       "overlaps MENU B\n",
       {}},
      {"a form drawn again over itself",
       Widget("F", "form", 0, 0, 100, 100, Widget("OK", "button", 10, 10, 40, 20)) +
           Widget("F", "form", 0, 0, 100, 100, Widget("OK", "button", 10, 10, 40, 20)),
       "",
       {}},
      {"a modal screen over what lies below it, the world's overlay under it reported",
       Widget("B", "button", 0, 0, 40, 40) + Note("+gossip overlay") + Text("Hear?", 300, 300, 40, 1, 100, 20) + kClose +
           Note("+screen modal") + Widget("PNL", "panel", 0, 0, 500, 500) + kClose,
       "",
       {"fixture at 1024: the world's gossip at (300, 300) 40 x 14 is drawn where the modal PNL stands at (0, 0) "
        "500 x 500"}},
      {"what is drawn over a modal screen",
       Note("+screen modal") + Widget("PNL", "panel", 0, 0, 500, 500, Text("Topics", 4, 4, 40, 1, 500, 0)) + kClose +
           Note("+edicts") + Quad(0, 0, 20, 100) + kClose,
       "",
       {"fixture at 1024: edicts at (0, 0) 20 x 100 is drawn over the text \"Topics\" of screen/PNL at (4, 4) 40 x "
        "14"}},
      {"a camera's picture over a button",
       Widget("SPEC", "icon", 0, 0, 40, 40) + Note("+talking-head view 30 0 100 100") + "SetProjectionMode(0) -> 1\n" +
           Quad(-500, -500, 2000, 2000) + "RestoreProjectionMode() -> 1\n" + kClose,
       "",
       {"fixture at 1024: talking-head at (30, 0) 100 x 100 is drawn over the button SPEC at (0, 0) 40 x 40"}},
      {"a camera's view inside a piece",
       Note("+MONITOR panel 0 0 100 100") + "SetProjectionMode(0) -> 1\n" + Quad(-500, -500, 2000, 2000) +
           "RestoreProjectionMode() -> 1\n" + kClose,
       "",
       {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Faults(c.calls, c.marks), c.faults) << c.what;
}

}  // namespace
