// form-view's layout check: every form of the game's start-up passes at both widths, and a form
// with a label too long, a child outside its panel and two overlapping buttons gets exactly those
// three faults, while the overlap and the clipped text its description marks pass; a tab strip's
// names must fit above the page at the smaller screen too.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"

namespace {

using tesk::testing::Quoted;

class FormLayout : public ::testing::Test {
 protected:
  tesk::testing::CommandOutcome Run(const std::string& arguments, const char* tool = "form-view") {
    return tesk::testing::RunCommand(
        Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools" / tool).string()) + " " + arguments, files_.path());
  }
  std::string File(const char* name) const { return (files_.path() / name).string(); }

  tesk::testing::TempDir files_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(FormLayout, EveryFormOfTheGameFitsAtBothWidths) {
  for (const char* width : {"1024", "800"}) {
    const auto run = Run(std::string("--all --layout --width ") + width);
    EXPECT_EQ(run.status, 0) << width << "\n" << run.out << run.err;
    EXPECT_EQ(run.out, "") << width;
  }
}

TEST_F(FormLayout, ATestFormGetsExactlyItsThreeFaults) {
  tesk::testing::WriteFile(File("faults.json"), R"({"type": "form", "name": "FAULTS", "width": 1024, "height": 768,
    "children": [{"type": "panel", "name": "BOX", "x": 100, "y": 100, "width": 300, "height": 200, "caption": "",
      "children": [
      {"type": "label", "name": "LONG", "x": 10, "y": 10, "width": 60, "height": 30,
       "text": "A label far too long for its box"},
      {"type": "label", "name": "CUT", "x": 10, "y": 50, "width": 60, "height": 30,
       "text": "Clipped by design, and so marked", "layout": {"clips": true}},
      {"type": "button", "name": "OUT", "x": 260, "y": 10, "width": 60, "height": 30, "caption": "Out"},
      {"type": "button", "name": "LEFT", "x": 100, "y": 100, "width": 80, "height": 30, "caption": "L"},
      {"type": "button", "name": "RIGHT", "x": 150, "y": 110, "width": 80, "height": 30, "caption": "R"},
      {"type": "button", "name": "UNDER", "x": 100, "y": 150, "width": 80, "height": 30, "caption": "U",
       "layout": {"overlaps": ["OVER"]}},
      {"type": "button", "name": "OVER", "x": 150, "y": 155, "width": 80, "height": 30, "caption": "O"}]}]})");
  tesk::testing::WriteFile(File("forms.json"), R"({"streams": [{"name": "FAULTS", "form": "faults.json"}]})");
  const auto packed = Run("resource " + Quoted(File("forms.json")) + " " + Quoted(File("Forms.resource")), "kivopack");
  ASSERT_EQ(packed.status, 0) << packed.err;

  const auto run = Run("FAULTS --layout --resource " + Quoted(File("Forms.resource")));
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> faults = Lines(run.out);
  ASSERT_EQ(faults.size(), 3u) << run.out << run.err;
  EXPECT_EQ(faults[0].rfind("FAULTS: LONG: text \"A label far too long for its box\" needs ", 0), 0u) << faults[0];
  EXPECT_NE(faults[0].find(", has 55 x 25"), std::string::npos) << faults[0];
  EXPECT_EQ(faults[1], "FAULTS: OUT: (260, 10) 60 x 30 lies outside BOX (0, 0) 300 x 200");
  EXPECT_EQ(faults[2], "FAULTS: LEFT: overlaps RIGHT: (100, 100) 80 x 30 and (150, 110) 80 x 30");
}

// A tab's name keeps to its tab above the page: the form's own font fits the tab strips of both
// screens (the smaller one's label standing higher), a font taller than a strip is cut in both. A
// pair of names marks two widgets the form itself lets overlap, with a reason.
TEST_F(FormLayout, ATabStripFitsItsNamesAtBothWidthsUnlessTheFontIsTooTall) {
  tesk::testing::WriteFile(File("tabs.json"), R"({"type": "form", "name": "TABS", "width": 1024, "height": 768,
    "layout": {"overlaps": [["LEFT", "RIGHT"]], "reason": "the two stand on one spot by design"},
    "children": [
      {"type": "tabpanel", "name": "KEPT", "x": 0, "y": 30, "width": 400, "height": 100,
       "pages": [{"name": "Objectives"}]},
      {"type": "tabpanel", "name": "TALL", "font": 6, "x": 0, "y": 200, "width": 400, "height": 100,
       "pages": [{"name": "Objectives"}]},
      {"type": "button", "name": "LEFT", "x": 500, "y": 30, "width": 80, "height": 30, "caption": "L"},
      {"type": "button", "name": "RIGHT", "x": 540, "y": 40, "width": 80, "height": 30, "caption": "R"}]})");
  tesk::testing::WriteFile(File("forms.json"), R"({"streams": [{"name": "TABS", "form": "tabs.json"},
    {"name": "TABS_800", "form": "tabs.json", "scale": 0.78125}]})");
  const auto packed = Run("resource " + Quoted(File("forms.json")) + " " + Quoted(File("Forms.resource")), "kivopack");
  ASSERT_EQ(packed.status, 0) << packed.err;

  const struct {
    const char* width;
    const char* form;
    const char* room;  // the tall name's room above the page
  } screens[] = {{"1024", "TABS", " x 20"}, {"800", "TABS_800", " x 19"}};
  for (const auto& screen : screens) {
    const auto run = Run(std::string("TABS --layout --width ") + screen.width + " --resource " +
                         Quoted(File("Forms.resource")));
    EXPECT_EQ(run.status, 1) << screen.width;
    const std::vector<std::string> faults = Lines(run.out);
    ASSERT_EQ(faults.size(), 1u) << run.out << run.err;
    EXPECT_EQ(faults[0].rfind(std::string(screen.form) + ": TALL: text \"Objectives\" needs ", 0), 0u) << faults[0];
    EXPECT_TRUE(faults[0].ends_with(screen.room)) << faults[0];
  }
}

TEST_F(FormLayout, MarksMustNameWidgets) {
  tesk::testing::WriteFile(File("bad.json"), R"({"type": "form", "name": "BAD", "children": [
      {"type": "label", "name": "L", "layout": {"overlaps": [3]}}]})");
  tesk::testing::WriteFile(File("forms.json"), R"({"streams": [{"name": "BAD", "form": "bad.json"}]})");
  const auto packed = Run("resource " + Quoted(File("forms.json")) + " " + Quoted(File("Forms.resource")), "kivopack");
  EXPECT_NE(packed.status, 0);
  EXPECT_NE(packed.err.find("BAD/L: \"overlaps\" must list widget names or pairs of names"), std::string::npos)
      << packed.err;
  for (const char* layout : {R"({"overlaps": [["A"]]})", R"({"overlaps": [["A", "B", "C"]]})", R"({"reason": 3})",
                             R"({"reason": ""})"}) {
    tesk::testing::WriteFile(File("bad.json"), std::string(R"({"type": "form", "name": "BAD", "layout": )") + layout +
                                                   "}");
    EXPECT_NE(Run("resource " + Quoted(File("forms.json")) + " " + Quoted(File("Forms.resource")), "kivopack").status, 0)
        << layout;
  }
}

}  // namespace
