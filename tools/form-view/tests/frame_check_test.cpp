// The screens' check over hand-built recorded frames: a fixture frame with a label cut at its foot,
// a word wrapped between its letters, a piece hanging out of its panel, a camera's picture drawn
// past the monitor it is drawn for, a list's row on its frame's line, a tab's label on the border
// of the tab drawn over it, a face over a button, a saved doctor's figure under a pane's text, a
// subtitle's panel over the portal, the portal's number drawn over itself and a name plate of the
// world on the patient bar gets exactly those eleven faults; then what each rule lets pass and
// what it reports.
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
  // The rectangle goes into the note as x y w h, the same order in which the expected faults print
  // "(x, y) w x h".
  const std::string at =
      std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
  // The widget's own quad comes before `inside`, so its background is drawn first and its
  // children's calls follow, all closed by kClose. Nesting Widget calls builds the paths, such as
  // FIXTURE/PANEL/NAME, that the faults name.
  return Note("+" + name + " " + kind + " " + at) + Quad(x, y, w, h) + inside + kClose;
}
// A text as the font notes it, its lines `lines` x 14 high from (x, y), with its glyphs' batch;
// `wraps`: where the lines that wrapping broke off start (" wraps 6"), or empty.
std::string Text(const std::string& text, int x, int y, int width, int lines, int clipWidth, int clipHeight,
                 const std::string& wraps = "") {
  // The note's box is lines x 14 high, but the glyphs' quad starts 3 above y and is always 20
  // high. For example, Text("Name", 115, 115, 40, 1, 95, 10) notes "text 115 115 40 14 clip 95 10:
  // Name" and draws (115, 112) 40 x 20. The faults give the noted box. `wraps` sits right after
  // the clip, so it must begin with a space.
  return Note("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
              std::to_string(lines * 14) + " clip " + std::to_string(clipWidth) + " " + std::to_string(clipHeight) +
              wraps + ": " + text) +
         Quad(x, y - 3, width, 20);
}
// A frame as the skin notes it, its line `line` wide, drawn in one quad.
std::string FrameOf(int x, int y, int w, int h, int line, const std::string& open = "") {
  // Same x y w h order as Widget, so a frame's rectangle in a fault reads as it was passed.
  const std::string at =
      std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
  // `open` is appended straight after the line width, so callers pass it with its leading space,
  // as " open". The one quad is bracketed by the "frame" and "frame end" notes.
  return Note("frame " + at + " " + std::to_string(line) + open) + Quad(x, y, w, h) + Note("frame end");
}
// A piece the game draws by itself, in one quad.
std::string Drawn(const std::string& name, int x, int y, int w, int h, const std::string& kind = "") {
  // Unlike Widget, the note carries no rectangle, so the piece's place comes only from its quad. A
  // kind such as "overlay" follows the name when given.
  return Note("+" + name + (kind.empty() ? "" : " " + kind)) + Quad(x, y, w, h) + kClose;
}
// A camera's picture, a 3-D pass (drawn in the place of the widget `place`, when named) whose
// viewport covers (x, y) w x h of the 768-high screen (the rasterizer counts its rows from the
// foot); `inside`: calls of the pass after its viewport.
std::string Picture(const std::string& name, const std::string& place, int x, int y, int w, int h,
                    const std::string& inside = "") {
  // Viewport rows count from the screen's foot, so the top y becomes 768 - y - h. For example,
  // Picture(..., 450, 152, 200, 150) sets SetViewport(450, 466, 200, 150).
  const std::string viewport = std::to_string(x) + ", " + std::to_string(768 - y - h) + ", " + std::to_string(w) +
                               ", " + std::to_string(h);
  // `inside` follows the viewport, so a scissor set there is on when the triangles draw. The pass
  // then resets the viewport to the full 1024 x 768 and restores the projection before the piece
  // closes. The "in PLACE" note holds the picture to that widget, as in the fault "lies outside
  // FIXTURE/MONITOR".
  return Note("+" + name + " view") + (place.empty() ? "" : Note("in " + place)) + "SetViewport(" + viewport +
         ") -> 1\n" + inside +
         "SetProjectionMode(0) -> 1\nDrawIndexedTriangles(2, [6: 0, 3, 2, 0, 2, 1]) -> 1\n"
         "SetViewport(0, 0, 1024, 768) -> 1\nRestoreProjectionMode() -> 1\n" + kClose;
}
// A digit run as the HUD's numbers note it, 24 pixels square.
std::string Number(const std::string& digits, int x, int y) {
  // The noted box and the quad are the same 24 x 24 square, with clip 0 0. In the fixture, "1"
  // drawn at (705, 625) on top of "10" at the same point gives the text-over-text fault.
  return Note("text " + std::to_string(x) + " " + std::to_string(y) + " 24 24 clip 0 0: " + digits) +
         Quad(x, y, 24, 24);
}
// A tab as the skin notes it, 26 high with a line 2 wide and no foot, its label in its bracket.
std::string Tab(int x, int y, int w, const std::string& label, int labelX) {
  return Note("frame " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " 26 2 open") +
         Quad(x, y, w, 26) + Text(label, labelX, y + 4, 6 * static_cast<int>(label.size()), 1, w, 24) +
         Note("frame end");
}

// Parses the marks, reads the hand-built frame, and checks it as the screen "fixture" at 1024 x
// 768. A frame that does not read has no value, so value() throws and the test fails there.
std::vector<std::string> Faults(const std::string& calls, const std::string& marks = "") {
  LayoutMarks read;
  // The empty default must parse too, since most cases give no marks.
  EXPECT_TRUE(read.Parse(marks));
  // "fixture" and the width 1024 are why every expected fault starts with "fixture at 1024: ".
  return formview::CheckFrame("fixture", formview::ReadFrame(Frame(calls)).value(), 1024, 768, read);
}

// The fixture's eleven faults, traced: NAME's text is 14 high in a clip 10 high. WORD wraps
// "Practice" at 6, between letters. BADGE's right edge, 420, passes PANEL's right edge at 400. The
// security picture's foot, 302, passes MONITOR's foot at 250. The ROWS quad's foot, 280, reaches
// its frame's bottom line. The Stats tab is drawn first and Experience over it, and Experience's
// right edge, 114 + 108 = 222, is where the Stats label starts.
TEST(FrameCheck, TheFixtureFrameGetsExactlyItsElevenFaults) {
  const std::string calls =
      Drawn("patient-bar", 450, 0, 200, 50) + Note("+portal") + Quad(700, 600, 60, 60) + Number("10", 705, 625) +
      Number("1", 705, 625) + kClose + Note("+FIXTURE form 0 0 1024 768") +
      Widget("PANEL", "panel", 100, 100, 300, 200,
             FrameOf(100, 100, 300, 200, 4) +
                 Widget("NAME", "label", 110, 110, 100, 20, Text("Name", 115, 115, 40, 1, 95, 10)) +
                 Widget("WORD", "label", 110, 140, 40, 40, Text("Practice", 115, 145, 35, 2, 35, 35, " wraps 6")) +
                 Widget("ROWS", "listbox", 110, 200, 150, 80, FrameOf(106, 200, 158, 80, 1) + Quad(114, 248, 142, 32)) +
                 Widget("OK", "button", 300, 250, 80, 30, Text("OK", 330, 258, 16, 1, 80, 30)) +
                 Widget("BADGE", "icon", 380, 120, 40, 40)) +
      Widget("MONITOR", "panel", 450, 100, 200, 150) +
      Widget("PANE", "panel", 700, 100, 200, 200,
             Picture("doctor-preview", "", 710, 110, 60, 180) +
                 Widget("EPISODE", "label", 720, 150, 100, 20, Text("Episode:", 725, 153, 48, 1, 100, 20))) +
      Widget("TABS", "tabpanel", 100, 356, 300, 100,
             Tab(208, 330, 108, "Stats", 222) + Tab(114, 330, 108, "Experience", 128)) +
      kClose + Picture("security-picture", "MONITOR", 450, 152, 200, 150) +
      Drawn("disposition-meter", 320, 230, 60, 60) +
      Widget("SUBTITLE", "panel", 650, 560, 200, 60) + Drawn("name-plate", 500, 40, 60, 20, "overlay");
  // The remaining faults, traced: the disposition meter, 320..380 by 230..290, covers OK at
  // 300..380 by 250..280. SUBTITLE, 650..850 by 560..620, covers the portal at 700..760 by
  // 600..660. "Episode:", 725..773 by 153..167, lies on the doctor preview at 710..770 by
  // 110..290. The name plate, 500..560 by 40..60, meets the patient bar at 450..650 by 0..50. The
  // vector compares in order, so the faults must come in exactly this sequence.
  EXPECT_EQ(Faults(calls),
            (std::vector<std::string>{
                "fixture at 1024: FIXTURE/PANEL/NAME: text \"Name\" at (115, 115) 40 x 14 is cut by its clip (115, "
                "115) 95 x 10",
                "fixture at 1024: FIXTURE/PANEL/WORD: text \"Practice\" at (115, 145) 35 x 28 breaks the word "
                "\"Practice\" as \"Practi / ce\"",
                "fixture at 1024: FIXTURE/PANEL/BADGE at (380, 120) 40 x 40 lies outside FIXTURE/PANEL (100, 100) "
                "300 x 200",
                "fixture at 1024: security-picture at (450, 152) 200 x 150 lies outside FIXTURE/MONITOR (450, 100) "
                "200 x 150",
                "fixture at 1024: FIXTURE/PANEL/ROWS at (114, 248) 142 x 32 crosses the line of the frame of "
                "FIXTURE/PANEL/ROWS at (106, 200) 158 x 80, 1 wide",
                "fixture at 1024: FIXTURE/TABS: the label \"Stats\" at (222, 334) 30 x 14 lies on the border of the "
                "tab at (114, 330) 108 x 26 drawn over it",
                "fixture at 1024: disposition-meter at (320, 230) 60 x 60 is drawn over the button FIXTURE/PANEL/OK "
                "at (300, 250) 80 x 30",
                "fixture at 1024: the panel SUBTITLE at (650, 560) 200 x 60 is drawn over portal at (700, 600) 60 x "
                "60, which the player reads",
                "fixture at 1024: the text \"Episode:\" of FIXTURE/PANE/EPISODE at (725, 153) 48 x 14 is drawn over "
                "FIXTURE/PANE/doctor-preview at (710, 110) 60 x 180",
                "fixture at 1024: the text \"1\" of portal at (705, 625) 24 x 24 is drawn over the text \"10\" of "
                "portal at (705, 625) 24 x 24",
                "fixture at 1024: the world's name-plate at (500, 40) 60 x 20 meets the HUD's patient-bar at (450, "
                "0) 200 x 50"}));
}

// Each case a frame and the faults it gets, none where the rule lets it pass.
TEST(FrameCheck, EachRuleReportsItsFaultAndLetsPassWhatItMeans) {
  // Each case has a description shown on failure, the frame's calls, its marks, and the faults it
  // must get.
  const struct {
    const char* what;
    std::string calls;
    // Each marks line, such as "clips L", "outside WING" or "overlaps MENU B", ends in a newline
    // and gives leave to what it names.
    std::string marks;
    // This is empty where the rule lets the case pass. Otherwise it holds the exact strings, in
    // the order CheckFrame returns them.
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
      {"a character's menu over the world's overlays drawn before it; an overlay drawn over it reported",
       Note("+speech-bubble overlay") + Text("Who is next?", 300, 300, 80, 1, 200, 0) + kClose +
           Note("+screen menu") + Widget("PM", "panel", 280, 280, 100, 100) + kClose + Note("+gossip overlay") +
           Quad(350, 350, 100, 40) + kClose,
       "",
       {"fixture at 1024: the world's gossip at (350, 350) 100 x 40 is drawn over the menu PM at (280, 280) 100 x "
        "100"}},
      {"what is drawn over a modal screen",
       Note("+screen modal") + Widget("PNL", "panel", 0, 0, 500, 500, Text("Topics", 4, 4, 40, 1, 500, 0)) + kClose +
           Note("+edicts") + Quad(0, 0, 20, 100) + kClose,
       "",
       {"fixture at 1024: edicts at (0, 0) 20 x 100 is drawn over the text \"Topics\" of screen/PNL at (4, 4) 40 x "
        "14"}},
      {"a camera's picture over a button, whatever its pass draws",
       Widget("SPEC", "icon", 0, 0, 40, 40) +
           Picture("talking-head", "", 30, 0, 100, 100, Quad(-500, -500, 2000, 2000)),
       "",
       {"fixture at 1024: talking-head at (30, 0) 100 x 100 is drawn over the button SPEC at (0, 0) 40 x 40"}},
      {"a picture cut to its monitor by the scissor, and a figure beside a pane's text",
       Widget("MONITOR", "panel", 100, 100, 200, 150) +
           Picture("security-picture", "MONITOR", 100, 152, 200, 150,
                   "EnableScissor(1) -> 1\nSetScissor(100, 518, 200, 150) -> 1\n") +
           Widget("PANE", "panel", 400, 100, 200, 200,
                  Picture("doctor-preview", "", 410, 110, 60, 180) +
                      Widget("EPISODE", "label", 480, 150, 100, 20, Text("Episode:", 485, 153, 48, 1, 100, 20))),
       "",
       {}},
      {"a text drawn again over itself, or a shadow's pixels from where it stood; farther off it is two runs",
       Widget("L", "label", 0, 0, 200, 100,
              Text("Hi", 5, 5, 12, 1, 0, 0) + Text("Hi", 5, 5, 12, 1, 0, 0) + Text("Hi", 7, 7, 12, 1, 0, 0) +
                  Text("Hi", 10, 5, 12, 1, 0, 0)),
       "",
       {"fixture at 1024: the text \"Hi\" of L at (10, 5) 12 x 14 is drawn over the text \"Hi\" of L at (5, 5) 12 x "
        "14"}},
      {"texts of two pieces over each other, told once; a modal screen's text over one below it",
       Note("+A label 0 0 100 20") + Text("Ward B", 5, 5, 40, 1, 0, 0) + kClose + Note("+B label 0 0 100 20") +
           Text("Episode", 5, 5, 45, 1, 0, 0) + Text("Episode", 5, 5, 45, 1, 0, 0) + kClose + Note("+screen modal") +
           Note("+C label 0 0 100 20") + Text("Menu", 5, 5, 30, 1, 0, 0) + kClose + kClose,
       "",
       {"fixture at 1024: the text \"Episode\" of B at (5, 5) 45 x 14 is drawn over the text \"Ward B\" of A at "
        "(5, 5) 40 x 14"}},
      {"tab labels with room inside their tabs, the current tab's drawn last beside its neighbour's",
       Widget("TABS", "tabpanel", 100, 356, 300, 100,
              Tab(108, 330, 108, "Stats", 128) + Tab(14, 330, 108, "Experience", 28)),
       "",
       {}},
      {"a label on its own tab's sides, and one on its top line",
       Widget("TABS", "tabpanel", 100, 356, 300, 100,
              Tab(14, 330, 60, "Experience", 20) + Tab(114, 330, 60, "Stats", 140) +
                  Note("frame 214 330 60 26 2 open") + Text("PDA", 230, 331, 18, 1, 60, 24) + Note("frame end")),
       "",
       {"fixture at 1024: TABS: the label \"Experience\" at (20, 334) 60 x 14 lies on the border of its tab at (14, "
        "330) 60 x 26, 2 wide",
        "fixture at 1024: TABS: the label \"Stats\" at (140, 334) 30 x 14 lies on the border of its tab at (114, "
        "330) 60 x 26, 2 wide",
        "fixture at 1024: TABS: the label \"PDA\" at (230, 331) 18 x 14 lies on the border of its tab at (214, "
        "330) 60 x 26, 2 wide"}},
      {"a line wrapped at a space or after a hyphen",
       Widget("L", "label", 0, 0, 100, 60, Text("Two words No-Life", 5, 5, 40, 3, 40, 50, " wraps 4 13")),
       "",
       {}},
      {"a word wrapped between letters in the second paragraph",
       Widget("L", "label", 0, 0, 100, 60, Text("Stats\\nNo-Life", 5, 5, 40, 3, 40, 50, " wraps 12")),
       "",
       {"fixture at 1024: L: text \"Stats\\nNo-Life\" at (5, 5) 40 x 42 breaks the word \"Life\" as \"Lif / "
        "e\""}},
      {"a pane out of its frame, which lies inside its widget",
       Widget("PAGE", "panel", 0, 0, 300, 200, FrameOf(0, 20, 300, 180, 3) + Widget("PANE", "panel", 150, 30, 148, 100)),
       "",
       {"fixture at 1024: PAGE/PANE at (150, 30) 148 x 100 crosses the line of the frame of PAGE at (0, 20) 300 x "
        "180, 3 wide"}},
      {"a text over its frame's line, told once",
       Widget("BOX", "panel", 0, 0, 100, 40,
              FrameOf(0, 0, 100, 40, 2) + Text("Too low", 5, 25, 40, 1, 0, 0) + Text("Too low", 5, 25, 40, 1, 0, 0)),
       "",
       {"fixture at 1024: BOX: text \"Too low\" at (5, 25) 40 x 14 crosses the line of the frame of BOX at (0, 0) "
        "100 x 40, 2 wide"}},
      {"a panel's own tab over its frame's line with the title in it, and a child that stands out "
       "by design",
       Widget("P", "panel", 0, 0, 200, 100,
              FrameOf(0, 20, 200, 80, 1) + FrameOf(50, 0, 100, 30, 2, " open") + Text("Title", 60, 12, 40, 1, 0, 0) +
                  Widget("WING", "icon", 190, 50, 20, 20)),
       "outside WING\n",
       {}},
      {"what is drawn before a frame is not held by it",
       Widget("TABS", "tabpanel", 0, 0, 200, 120, Text("Tab", 10, 12, 30, 1, 0, 0) + FrameOf(0, 20, 200, 100, 1)),
       "",
       {}},
      {"a world overlay meets a HUD piece unless the marks mean it; a modal's pieces are told apart",
       Drawn("edicts", 0, 0, 100, 100) + Drawn("speech-bubble", 50, 50, 40, 20, "overlay") +
           Drawn("status-icon", 80, 0, 40, 20, "overlay"),
       "overlaps speech-bubble edicts\n",
       {"fixture at 1024: the world's status-icon at (80, 0) 40 x 20 meets the HUD's edicts at (0, 0) 100 x 100"}},
      {"a panel over a piece drawn in its place, and a piece that is no panel over what the player reads",
       Widget("ROOMS", "panel", 10, 10, 100, 80) + Note("+bed-map") + Note("in ROOMS") + Quad(20, 20, 10, 10) +
           kClose + Widget("NOTE", "panel", 10, 10, 50, 50) +
           Drawn("portal", 200, 200, 40, 40) + Drawn("tool-tip", 210, 210, 40, 20),
       "",
       {"fixture at 1024: the panel NOTE at (10, 10) 50 x 50 is drawn over bed-map at (20, 20) 10 x 10, which "
        "the player reads"}},
      {"a camera's view inside a piece",
       Note("+MONITOR panel 0 0 100 100") + "SetProjectionMode(0) -> 1\n" + Quad(-500, -500, 2000, 2000) +
           "RestoreProjectionMode() -> 1\n" + kClose,
       "",
       {}},
  };
  // `what` is streamed into the failure message so a failing case names itself. EXPECT_EQ does not
  // stop the loop, so every case runs.
  for (const auto& c : cases) EXPECT_EQ(Faults(c.calls, c.marks), c.faults) << c.what;
}

}  // namespace
