// The info screen in the sample game played headless on sample/input/info-screen.events: after the
// first path into the hospital, ENTER opens the paused screen on the experience page the script
// chose; each of the five tabs shows its own page; toxicology takes two stars, each told to the
// script, and OK hands the spending to the script's "SetExp" before the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/png_image.h"
#include "host/run_checks.h"
#include "host/run_command.h"
#include "host/staged_game.h"
#include "host/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The pixels of the screen's pages (inside the tab panel, below the tabs and away from the
// pointer, which rests on the tabs) as one block.
std::vector<uint8_t> PageArea(const tesk::testing::PngImage& shot) {
  std::vector<uint8_t> area;
  if (shot.width < 880 || shot.height < 560) return area;
  for (int y = 140; y < 560; ++y) area.insert(area.end(), shot.At(140, y), shot.At(880, y));
  return area;
}

TEST(InfoScreen, EnterOpensTheChosenPageEachTabShowsItsPageAndOkHandsTheStarsToTheScript) {
  tesk::testing::StagedGame staged(tesk::BuildPath(TESK_STAGE_DIR));
  // A cap only: the input ends the program through the front end's exit.
  const tesk::testing::CommandOutcome run =
      staged.Play(tesk::BuildPath(TESK_STAGE_DIR) / "game/input/info-screen.events", staged.dir() / "shot.png", 6000);
  const std::string debug = tesk::testing::ReadFile(staged.debugLog());
  ASSERT_EQ(run.status, 0) << run.err << debug;
  // The doctor's committed toxicology 80 takes two stars of the three: one star stays.
  EXPECT_NE(tesk::testing::InOrder(debug, {"speeches done", "the game pauses", "OnExperienceScreen", "OnStatsScreen",
                                           "OnUsedExpStar 1", "OnUsedExpStar 1", "SetExp 1", " 40 60 10 30 120 280",
                                           "the game goes on"}),
            std::string::npos)
      << debug;

  const tesk::testing::PngImage open = tesk::testing::PngImage::Load(staged.dir() / "info-open.png");
  const tesk::testing::PngImage experience = tesk::testing::PngImage::Load(staged.dir() / "info-page-1.png");
  ASSERT_EQ(open.width, 1024);
  EXPECT_TRUE(PageArea(open) == PageArea(experience)) << "the screen opened on the experience page";
  std::set<std::vector<uint8_t>> pages;
  for (int page = 0; page < 5; ++page)
    pages.insert(PageArea(tesk::testing::PngImage::Load(staged.dir() / ("info-page-" + std::to_string(page) + ".png"))));
  EXPECT_EQ(pages.size(), 5u) << "each tab shows a page of its own";
}

}  // namespace
