// The edit box's text given by the program (a default name, a date): selected until the first key,
// which types over it or clears it, and shown selected while the box has the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "edit_box.h"
#include "gui_test_support.h"

namespace guitest {
namespace {

using tesk::game::gui::TeskEditBox;

class EditBox : public GuiTest {
 protected:
  // Whether drawing the box draws the selection's light blue band.
  bool SelectionDrawn(TeskEditBox& box) {
    StartRecording();
    box.Draw(0, 0, rasterizer());
    const std::vector<std::string> lines = Recorded();
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.rfind("SetColorRGBAArray([4: 0.6, 0.75, 1, 1])", 0) == 0;
    });
  }
};

TEST_F(EditBox, TheFirstKeyReplacesTheProgramsTextAndLaterKeysEditTheTyped) {
  struct Case {
    const char16_t* given;
    uint32_t maxLength;
    std::u16string keys;  // u'\b' is a backspace
    const char16_t* text;
  };
  const Case cases[] = {
      {u"Unnamed", 31, u"Zed Quinn", u"Zed Quinn"},
      {u"Unnamed", 31, u"\b", u""},
      {u"Unnamed", 31, u"\bAb\b", u"A"},
      {u"07-04-03 14:05", 32, u"round trip", u"round trip"},
      {u"abc", 3, u"xyzw", u"xyz"},  // a full text is still typed over; then the maximum holds again
      {u"", 31, u"\b\bok", u"ok"},
  };
  for (const Case& c : cases) {
    TeskEditBox box;
    box.SetMaxLength(c.maxLength);
    box.SetText(c.given);
    EXPECT_TRUE(box.IsSelected());
    for (char16_t key : c.keys) box.CharEvent(key == u'\b' ? 8 : key);
    EXPECT_EQ(std::u16string(box.GetText()), c.text) << "case " << &c - cases;
    if (!c.keys.empty()) EXPECT_FALSE(box.IsSelected());
  }
}

TEST_F(EditBox, AProgramsTextIsSelectedAgainAndShownSelectedOnlyWhileFocused) {
  TeskEditBox box;
  box.SetText(u"Unnamed");
  EXPECT_FALSE(SelectionDrawn(box)) << "without the focus";
  box.FocusGained();
  EXPECT_TRUE(SelectionDrawn(box));
  box.CharEvent(u'Z');
  EXPECT_FALSE(SelectionDrawn(box)) << "typed over";
  box.SetText(u"Ada");
  EXPECT_TRUE(SelectionDrawn(box)) << "a new text of the program's";
  box.CharEvent(u'B');
  EXPECT_EQ(std::u16string(box.GetText()), u"B");
}

TEST_F(EditBox, ATextReadFromTheStreamIsTheProgramsToo) {
  TeskEditBox written;
  written.SetText(u"Unnamed");
  written.CharEvent(u'Q');
  Owned read(Read(Written(&written)));
  auto* box = static_cast<TeskEditBox*>(read.get());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->IsSelected());
  box->CharEvent(u'R');
  EXPECT_EQ(std::u16string(box->GetText()), u"R");
}

}  // namespace
}  // namespace guitest
