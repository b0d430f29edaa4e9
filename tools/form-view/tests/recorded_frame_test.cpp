// Reading a recording: a line whose numbers do not read (no number, not finite, too far out for a
// screen) stops the reading at that line and says why, where a frame of good lines reads whole; a
// camera's picture stands where its pass draws; and a frame must note the forms it shows, with
// widgets drawn in them, or the screens' check would see nothing in it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "noted_pieces.h"
#include "recorded_frame.h"
#include "tests/recorded_calls.h"

namespace {

using formview::testing::Frame;
using formview::testing::Note;
using formview::testing::Quad;
using formview::testing::kClose;

// A note's line without its end.
std::string NoteLine(const std::string& text) {
  const std::string line = Note(text);
  return line.substr(0, line.size() - 1);
}

// A form with a button and its text, as the game notes them.
const std::string kForm = Note("+MENU form 100 100 300 200") + Quad(100, 100, 300, 200) +
                          Note("+OK button 120 250 80 30") + Quad(120, 250, 80, 30) +
                          Note("text 140 258 20 14 clip 80 30: OK") + Quad(140, 255, 20, 20) + kClose + kClose;

TEST(RecordedFrameNumbers, ABadNumberStopsTheReadingAtItsLine) {
  const struct {
    const char* what;
    std::string line;
    std::string why;
  } cases[] = {
      {"a vertex at NaN", "Vertex3(nan, 10, 0) -> 1", "the number nan is not finite or lies beyond 1e9"},
      {"a vertex at infinity", "Vertex3(10, -inf, 0) -> 1", "the number -inf is not finite or lies beyond 1e9"},
      {"a vertex beyond a float", "Vertex3(1e39, 10, 0) -> 1", "the number 1e39 is not finite or lies beyond 1e9"},
      {"a vertex beyond any screen", "Vertex3(3e9, 10, 0) -> 1", "the number 3e9 is not finite or lies beyond 1e9"},
      {"a vertex without its y", "Vertex3(10) -> 1", "no \", \""},
      {"a vertex of words", "Vertex3(left, 10, 0) -> 1", "no number after \"Vertex3(\""},
      {"a text box beyond 64 bits", NoteLine("text 99999999999999999999 0 10 10 clip 0 0: A"),
       "the number 99999999999999999999 is not finite or lies beyond 1e9"},
      {"a text box beyond 32 bits", NoteLine("text 10 10 4294967296 14 clip 0 0: A"),
       "the number 4294967296 is not finite or lies beyond 1e9"},
      {"a text clip cut short", NoteLine("text 10 10 40 14 clip 80: A"), "no \" \""},
      {"a widget's rectangle beyond 32 bits", NoteLine("+OK button 10 10 80 2147483648"),
       "the number 2147483648 is not finite or lies beyond 1e9"},
      {"a widget's rectangle of words", NoteLine("+OK button at 10 10 80"), "no number after \" \""},
      {"a wrap place below 0", NoteLine("text 10 10 40 28 clip 80 30 wraps -3: AB CD"), "the count -3 is below 0"},
      {"a wrap place of words", NoteLine("text 10 10 40 28 clip 80 30 wraps three: AB CD"),
       "no number after \" \""},
      {"a frame's line beyond 32 bits", NoteLine("frame 0 0 100 100 4294967296"),
       "the number 4294967296 is not finite or lies beyond 1e9"},
      {"a frame without its line", NoteLine("frame 0 0 100 100"), "no \" \""},
      {"a window's height beyond 32 bits", "GetWindowRect(context, out [5: 0, 0, 0, 4294967296, 1024]) -> 1",
       "the number 4294967296 is not finite or lies beyond 1e9"},
      {"a viewport of words", "SetViewport(left, 0, 10, 10) -> 1", "no number after \"SetViewport(\""},
      {"a scissor without its height", "SetScissor(0, 0, 10) -> 1", "no \", \""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> calls =
        Frame(Note("+MENU form 0 0 100 100") + "BeginPrimitive(0x101) -> 1\n" + c.line + "\n" + Quad(0, 0, 10, 10));
    formview::UnreadCall unread;
    EXPECT_FALSE(formview::ReadFrame(calls, &unread));
    EXPECT_EQ(calls[unread.index], c.line);
    EXPECT_EQ(unread.why, c.why);
  }
  // The same frame with good numbers reads whole, its batches where the numbers put them.
  const std::optional<formview::RecordedFrame> good =
      formview::ReadFrame(Frame(kForm + Note("+edge") + "BeginPrimitive(0x101) -> 1\nVertex3(-1e9, 0.5, 0) -> 1\n"
                                "Vertex3(1e9, 767.5, 0) -> 1\nEndPrimitive() -> 1\n" + kClose));
  ASSERT_TRUE(good);
  ASSERT_EQ(good->drawn.size(), 4u);
  EXPECT_EQ(good->drawn[2].text->text, "OK");
  EXPECT_EQ(formview::Describe(good->drawn[3].rect), "(-1000000000, 0) 2000000000 x 768");
  // A wrapped text tells where its broken-off lines begin; a frame note reads its line and foot.
  const std::optional<formview::RecordedFrame> wrapped = formview::ReadFrame(
      Frame(Note("+MENU form 0 0 100 100") + Note("frame 0 0 100 100 2 open") + Quad(0, 0, 100, 100) +
            Note("frame end") + Note("text 10 10 40 28 clip 80 30 wraps 3 6: AB CD EF") + Quad(10, 10, 40, 28) +
            kClose));
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->drawn.back().text->wraps, (std::vector<size_t>{3, 6}));
  EXPECT_EQ(wrapped->drawn.back().text->text, "AB CD EF");
  ASSERT_EQ(wrapped->frames.size(), 1u);
  EXPECT_EQ(wrapped->frames[0].line, 2);
  EXPECT_TRUE(wrapped->frames[0].openFoot);
}

// A camera's picture stands where its pass draws: its viewport, cut by the scissor while that is
// on, with rows counted from the window's foot as the frame's GetWindowRect gives its height;
// drawn twice, the two places together. What its pass draws in screen space is the picture's.
TEST(RecordedFramePictures, APictureCoversWhereItsPassDraws) {
  const std::string pass = Note("+monitor view") + Note("in SC_MVS_PNL") + "SetViewport(200, 100, 400, 300) -> 1\n" +
                           "SetScissor(0, 0, 1024, 350) -> 1\nEnableScissor(1) -> 1\n" +
                           "DrawIndexedTriangles(2, [6: 0, 3, 2, 0, 2, 1]) -> 1\n" + Quad(0, 0, 1024, 768) +
                           "EnableScissor(0) -> 1\nSetViewport(600, 0, 100, 100) -> 1\nClear(2) -> 1\n" +
                           "SetViewport(0, 0, 1024, 768) -> 1\n" + kClose + Quad(5, 5, 10, 10);
  const std::optional<formview::RecordedFrame> read =
      formview::ReadFrame(Frame(Note("+MENU form 0 0 100 100") + pass + kClose));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->drawn.size(), 2u);
  EXPECT_EQ(read->pieces[1].place, "SC_MVS_PNL");
  EXPECT_EQ(read->drawn[0].piece, 1);
  // (200, 418) 400 x 250 cut by the scissor, then (600, 668) 100 x 100.
  EXPECT_EQ(formview::Describe(read->drawn[0].rect), "(200, 418) 500 x 350");
  EXPECT_EQ(formview::Describe(read->drawn[1].rect), "(5, 5) 10 x 10") << "the form's own quad after it";

  // Before the frame tells its window's size no picture can be placed: the frame does not read.
  std::istringstream untold("BeginFrame(context) -> 1\n" + pass + "PresentFrame() -> 1\n");
  const std::vector<std::string> calls = formview::LastFrame(untold);
  formview::UnreadCall unread;
  EXPECT_FALSE(formview::ReadFrame(calls, &unread));
  EXPECT_EQ(calls[unread.index], "DrawIndexedTriangles(2, [6: 0, 3, 2, 0, 2, 1]) -> 1");
  EXPECT_EQ(unread.why, "a camera's picture is drawn before the frame tells its window's size");
}

// The frame's first line is the number the tool names a bad line by.
TEST(RecordedFrameNumbers, TheLastWholeFrameTellsItsFirstLine) {
  std::istringstream recording("BeginFrame(context) -> 1\nPresentFrame() -> 1\nNote(\"between\") -> 1\n"
                               "BeginFrame(context) -> 1\nVertex3(nan, 0, 0) -> 1\nPresentFrame() -> 1\n");
  size_t first = 0;
  const std::vector<std::string> calls = formview::LastFrame(recording, &first);
  EXPECT_EQ(first, 4u);
  formview::UnreadCall unread;
  EXPECT_FALSE(formview::ReadFrame(calls, &unread));
  EXPECT_EQ(first + unread.index, 5u);
}

TEST(NotedPieces, AFrameStrippedOfItsNotesShowsNoForm) {
  const std::vector<std::string> noted = Frame(kForm);
  std::vector<std::string> stripped;
  for (const std::string& call : noted)
    if (call.rfind("Note(", 0) != 0) stripped.push_back(call);
  const struct {
    const char* what;
    std::vector<std::string> calls;
    std::vector<std::string> forms;
    std::vector<std::string> faults;
  } cases[] = {
      {"the form noted with its widgets", noted, {}, {}},
      {"the form named", noted, {"MENU"}, {}},
      {"the recording stripped of its notes", stripped, {}, {"s: no form is noted with a widget drawn in it"}},
      {"stripped, the form named", stripped, {"MENU"}, {"s: the form MENU is not noted with a widget drawn in it"}},
      {"another form named", noted, {"MENU", "TALK"}, {"s: the form TALK is not noted with a widget drawn in it"}},
      {"a form noted with nothing drawn in its widgets",
       Frame(Note("+MENU form 0 0 10 10") + Note("+OK button 0 0 5 5") + kClose + kClose + Quad(0, 0, 5, 5)),
       {},
       {"s: no form is noted with a widget drawn in it"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formview::MissingPieces("s", formview::ReadFrame(c.calls).value(), c.forms), c.faults) << c.what;
}

}  // namespace
