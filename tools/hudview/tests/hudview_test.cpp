// hudview as a user runs it from the staged tree: the icon table's lines and picture, the start-up
// tiles, the shapes' vertex counts, the actor overlays, and the command lines it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "host/run_command.h"
#include "host/temp_dir.h"
#include "software_rasterizer.h"

namespace {

namespace fs = std::filesystem;
using tesk::testing::Quoted;

class HudView : public ::testing::Test {
 protected:
  tesk::testing::CommandOutcome Run(const std::string& arguments) {
    return tesk::testing::RunCommand(
        Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools" / "hudview").string()) + " " + arguments, files_.path());
  }
  std::string File(const char* name) const { return (files_.path() / name).string(); }

  tesk::testing::TempDir files_;
};

size_t LinesStarting(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  size_t count = 0;
  for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0;
  return count;
}

// One run draws all four pictures.
TEST_F(HudView, DrawsTheIconsTilesShapesAndOverlays) {
  const auto run = Run("--icons " + Quoted(File("icons.png")) + " --tiles " + Quoted(File("tiles.png")) +
                       " --shapes " + Quoted(File("shapes.png")) + " --overlays " + Quoted(File("overlays.png")));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "the game's start reports nothing";
  EXPECT_EQ(LinesStarting(run.out, "icon "), 123u);
  for (const char* line : {"icon 87 sheet 5 26x143\n", "icon 25 sheet 1 1x1\n", "icon 0 sheet 3 127x111\n",
                           "arc 0-360: 360 vertices\n", "arc 170-190: 20 vertices\n", "arc 200-100: 0 vertices\n",
                           "line 0 px: 0 vertices\n", "line 3 px: 6 vertices\n", "line 4 px: 8 vertices\n",
                           "disc radius 20: 1620 vertices\n", "gambit 0: 8 vertices\n", "gambit 19: 4 vertices\n",
                           "head shot plain: 8 vertices\n", "head shot highlight: 12 vertices\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  EXPECT_EQ(run.out.find("below the screen"), std::string::npos) << "every sprite is on the picture";
  const tesk::testing::Picture icons = tesk::testing::Picture::Load(File("icons.png"));
  ASSERT_EQ(icons.width(), 1024);
  EXPECT_GT(icons.CountOther(0, 0, 0, 1024, 200), 2000) << "the digits";
  EXPECT_GT(icons.CountOther(0, 0, 200, 1024, 768), 350000) << "the sprites";
  const tesk::testing::Picture tiles = tesk::testing::Picture::Load(File("tiles.png"));
  EXPECT_EQ(tiles.CountOther(0, 0, 0, 1024, 768), 1024 * 768) << "the tiles cover the screen";
  EXPECT_GT(tesk::testing::Picture::Load(File("shapes.png")).CountOther(0, 0, 0, 1024, 768), 1000);
  EXPECT_EQ(LinesStarting(run.out, "gambit "), 20u);
  EXPECT_EQ(LinesStarting(run.out, "gossip: "), 1u);
  const tesk::testing::Picture overlays = tesk::testing::Picture::Load(File("overlays.png"));
  EXPECT_GT(overlays.CountOther(0, 10, 10, 600, 120), 20 * 1500) << "the gambit icons";
  EXPECT_GT(overlays.CountOther(0, 300, 260, 620, 360), 320 * 100 * 9 / 10)
      << "the gossip panel, hanging over its point (300, 360)";
}

// The patient bar at both widths: every picture, the layout of the player's three patients and the
// newbie's entry after the gap, the slot under the pointer drawn large.
TEST_F(HudView, DrawsThePatientBarsLooksAndAnimations) {
  for (const char* width : {"1024", "800"}) {
    const std::string folder = File(width);
    const auto run = Run(std::string("--width ") + width + " --patient-bar " + Quoted(folder));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    for (const char* picture : {"arrival-10.png", "arrival-27.png", "arrival-40.png", "leaving-20.png", "shake.png",
                                "hovered.png"})
      EXPECT_TRUE(fs::exists(fs::path(folder) / picture)) << picture;
    const int middle = std::atoi(width) / 2;
    const std::string first = std::to_string(middle - 25 - 3 * 50);
    for (const std::string& line :
         {"hovered.png slot X=" + first + " compact y=23 colour 1.000 0.000 0.000\n",
          "hovered.png slot X=" + std::to_string(middle - 125) + " large y=19 colour 1.000 0.714 0.000\n",
          "hovered.png slot X=" + std::to_string(middle + 25) + " compact y=78 colour 0.714 1.000 0.000\n",
          "shake.png slot X=" + std::to_string(middle - 175 + 3) + " large y=19"})
      EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
    EXPECT_EQ(LinesStarting(run.out, "arrival-40.png"), 0u) << "an arrival past its 30th frame ends undrawn";
    EXPECT_EQ(LinesStarting(run.out, "leaving-20.png square"), 5u);
    EXPECT_GT(tesk::testing::Picture::Load(fs::path(folder) / "hovered.png").CountOther(0, 0, 0, std::atoi(width), 120), 2000);
  }
}

TEST_F(HudView, DrawsThePerkSwapScreenInBothModes) {
  for (const char* width : {"1024", "800"}) {
    const std::string folder = File(width);
    const auto run = Run(std::string("--width ") + width + " --perks " + Quoted(folder));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* picture : {"perk-swap.png", "perk-receive.png"}) {
      EXPECT_NE(run.out.find(std::string(picture) +
                             " PS_PLR_LIST [Grandma's Cookies] [Gypsy Rose] [Lucky Penny] [empty]\n"),
                std::string::npos)
          << run.out;
      EXPECT_NE(run.out.find(std::string(picture) + " PS_PTR_LIST [Intern's Luck] [Heroic Measures] [empty] [empty]\n"),
                std::string::npos)
          << run.out;
      // The screen's panel, centred, covers the middle of the picture.
      const int w = std::atoi(width), h = w * 3 / 4;
      EXPECT_EQ(tesk::testing::Picture::Load(fs::path(folder) / picture).CountOther(0, w / 2 - 50, h / 2 - 50, w / 2 + 50,
                                                                                      h / 2 + 50),
                100 * 100);
    }
  }
}

// The specials bar with the player's perks, the active perks' column as it grows and the edict
// rows as the clock runs: the ended row shows, then retires and the rows close up.
TEST_F(HudView, DrawsTheSpecialsBarTheActivePerksAndTheEdictRows) {
  const std::string folder = File("perks");
  const auto run = Run("--perks " + Quoted(folder));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* line :
       {"specials.png [Gypsy Rose] [Intern's Luck] [Lucky Penny] [empty]\n",
        "edicts-00.png [Quiet Ward Remaining: 0:59] [Clean Hands Remaining: 2:05] [No Firing Remaining: 10:00]\n",
        "edicts-30.png [Quiet Ward Remaining: 0:44] [Clean Hands Remaining: 2:05] [No Firing Remaining: 9:45]\n",
        "edicts-60.png [Quiet Ward Remaining: 0:29] [No Firing Remaining: 9:30] [Clean Hands retired Remaining: 2:05]\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
  auto picture = [&](const char* name) { return tesk::testing::Picture::Load(fs::path(folder) / name); };
  // The bar stands over the HUD panel at the specials button.
  EXPECT_GT(picture("specials.png").CountOther(0, 0, 480, 1024, 680), 20000);
  // Icons 48 pixels high from the middle down, 70 apart: three slots, then four.
  for (const char* name : {"active-perks-0.png", "active-perks-2.png"}) {
    EXPECT_GT(picture(name).CountOther(0, 15, 384, 63, 572), 3000) << name;
    EXPECT_EQ(picture(name).CountOther(0, 0, 594, 1024, 768), 0) << name;
  }
  EXPECT_GT(picture("active-perks-4.png").CountOther(0, 15, 594, 63, 642), 1000);
  // Three rows of 144 pixels and their gaps of 3 from y 100; two once the ended one retires.
  EXPECT_GT(picture("edicts-30.png").CountOther(0, 5, 394, 225, 538), 10000);
  EXPECT_EQ(picture("edicts-60.png").CountOther(0, 0, 394, 1024, 768), 0);
  EXPECT_GT(picture("edicts-60.png").CountOther(0, 5, 247, 225, 391), 10000);
}

// The clock pictures at both widths: every picture, what the record shows for some, and the clock's
// glyphs on its picture.
TEST_F(HudView, DrawsTheClockDialBarsAndStar) {
  struct Width {
    const char* width;
    std::vector<std::string> lines;
  } widths[] = {{"1024",
                 {"clock-0-12 left 944 bottom 54 alert 1\n", "clock-1080-24 left 944 bottom 40 alert 0\n",
                  "dial-2928-plain radius 22\n", "bars-1 length 60\n", "star-step-7 level 2 anim 7\n"}},
                {"800",
                 {"clock-359-12 left 720 bottom 40 alert 0\n", "dial-0 radius 15\n", "bars-1 length 33\n",
                  "star-level-19 level 19 anim 0\n"}}};
  for (const Width& row : widths) {
    const std::string folder = File(row.width);
    const auto run = Run(std::string("--width ") + row.width + " --clock " + Quoted(folder));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(folder)) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 10u + 15u + 4u + 8u);
    for (const std::string& line : row.lines) EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
    const int width = std::atoi(row.width);
    EXPECT_GT(tesk::testing::Picture::Load(fs::path(folder) / "clock-0-12.png").CountOther(0, width - 110, 0, width, 60),
              200)
        << "the glyphs";
  }
}

// The bed map at both widths: every bed's box at its place of the width's table with the fill of
// its case, steady and in the flash phase of the flickering beds.
TEST_F(HudView, DrawsTheBedMapsCasesOnBothSkins) {
  struct Box {
    int x, y, w, h;
  };
  struct Width {
    const char* width;
    Box dying, severity7, severity10, hovered, abandoned, free;  // rows 0, 2, 3, 4, 7 and 8
  } widths[] = {{"1024", {9, 12, 10, 18}, {72, 10, 10, 18}, {83, 10, 10, 18}, {94, 10, 10, 18}, {94, 41, 10, 18},
                 {5, 48, 18, 10}},
                {"800", {7, 10, 8, 14}, {55, 5, 8, 14}, {65, 5, 8, 14}, {75, 5, 8, 14}, {74, 29, 8, 14},
                 {3, 36, 14, 8}}};
  constexpr uint32_t kGrey = 0x999999, kSeverity7 = 0xFFB600, kSeverity10 = 0xFF0000, kWhite = 0xFFFFFF;
  for (const Width& row : widths) {
    const std::string folder = File(row.width);
    const auto run = Run(std::string("--width ") + row.width + " --minimap " + Quoted(folder));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LinesStarting(run.out, "bed-map "), 14u) << run.out;
    const size_t origin = run.out.find("bed-map origin ");
    ASSERT_NE(origin, std::string::npos) << run.out;
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str() + origin, "bed-map origin %d %d", &x, &y), 2) << run.out;
    const auto steady = tesk::testing::Picture::Load(fs::path(folder) / "bed-map.png");
    const auto flash = tesk::testing::Picture::Load(fs::path(folder) / "bed-map-flash.png");
    // A point of the inner box off its diagonals, and a point of its frame.
    const auto fill = [&](const tesk::testing::Picture& picture, const Box& box) {
      return picture.At(x + box.x + 2, y + box.y + box.h / 2);
    };
    const auto frame = [&](const tesk::testing::Picture& picture, const Box& box) {
      return picture.At(x + box.x, y + box.y + box.h / 2);
    };
    EXPECT_EQ(fill(steady, row.dying), kGrey) << row.width;
    EXPECT_EQ(fill(flash, row.dying), 0u) << row.width << ": black under the cross";
    EXPECT_EQ(frame(flash, row.dying), kWhite) << row.width;
    EXPECT_EQ(fill(steady, row.severity7), kSeverity7) << row.width;
    EXPECT_EQ(frame(steady, row.severity7), 0u) << row.width << ": a bed in use has a black frame";
    EXPECT_EQ(fill(steady, row.severity10), kSeverity10) << row.width;
    EXPECT_EQ(fill(steady, row.hovered), kWhite) << row.width;
    EXPECT_EQ(fill(steady, row.abandoned), kSeverity7) << row.width;
    EXPECT_EQ(fill(flash, row.abandoned), kGrey) << row.width;
    EXPECT_EQ(fill(steady, row.free), kGrey) << row.width;
    EXPECT_EQ(frame(steady, row.free), kWhite) << row.width;
  }
}

// The minimap over the sample's hospital: its three levels with the level table's scales and
// centres, the overlay on each, and the pointer's points; a ground-floor room of the store is
// hovered with its tool tip and flashes, lighter as its falling phase starts than as its rising one.
TEST_F(HudView, DrawsTheMiniMapsLevelsAndWhatThePointerPicks) {
  const std::string folder = File("minimap");
  const auto run = Run("--minimap " + Quoted(folder));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* line : {"minimap-level-0 scale 0.38 centre 15 24 rooms ", "minimap-level-1 scale 0.5 centre -0.5 -10 rooms ",
                           "minimap-level-2 scale 0.5 centre 11 -297 rooms ", "pick 20 20 -> 0 at -100.50 0.00 -85.00 hovered\n",
                           " at -0.50 0.00 -10.00 hovered", "pick 900 700 -> 0 at 339.50 0.00 255.00 hovered\n"})
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
  for (const char* level : {"minimap-level-0.png", "minimap-level-1.png", "minimap-level-2.png"}) {
    const tesk::testing::Picture picture = tesk::testing::Picture::Load(fs::path(folder) / level);
    EXPECT_GT(picture.CountOther(0, 0, 20, 420, 320), 10000) << level << ": the overlay's plan";
    EXPECT_EQ(picture.CountOther(0, 0, 430, 1024, 768), 0) << level << ": nothing beyond the rectangle";
  }
  if (run.out.find("minimap-level-1 scale 0.5 centre -0.5 -10 rooms 0\n") != std::string::npos) return;
  EXPECT_NE(run.out.find("minimap-hovered scale 0.5 centre -0.5 -10 rooms "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" tip \""), std::string::npos) << run.out;
  // The summed green of the minimap's rectangle.
  const auto lit = [&](const char* name) {
    const tesk::testing::Picture picture = tesk::testing::Picture::Load(fs::path(folder) / name);
    uint64_t sum = 0;
    for (int y = 20; y < 320; ++y)
      for (int x = 20; x < 420; ++x) sum += picture.At(x, y) >> 8 & 0xFF;
    return sum;
  };
  EXPECT_GT(lit("minimap-flash-0.png"), lit("minimap-flash-1.png"));
}

// The pixels of the bottom centre (where the portal lies) that differ between two pictures.
int PortalDifference(const tesk::testing::Picture& a, const tesk::testing::Picture& b) {
  int differing = 0;
  for (int y = a.height() - 260; y < a.height(); ++y)
    for (int x = a.width() / 2 - 150; x < a.width() / 2 + 150; ++x) differing += a.At(x, y) != b.At(x, y);
  return differing;
}

// The portal at both widths: one picture per number of problems, each different where the portal
// lies.
TEST_F(HudView, DrawsThePortalWithOneTwoAndThreeProblems) {
  for (const char* width : {"1024", "800"}) {
    const std::string folder = File(width);
    const auto run = Run(std::string("--width ") + width + " --portal " + Quoted(folder));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("portal-3 positions 90 210 0 numbers 7 3 10\n"), std::string::npos) << run.out;
    std::vector<tesk::testing::Picture> pictures;
    for (const char* name : {"portal-1.png", "portal-2.png", "portal-3.png"})
      pictures.push_back(tesk::testing::Picture::Load(fs::path(folder) / name));
    for (size_t a = 0; a < pictures.size(); ++a)
      for (size_t b = a + 1; b < pictures.size(); ++b)
        EXPECT_GT(PortalDifference(pictures[a], pictures[b]), 1000) << width << ": " << a + 1 << " and " << b + 1;
  }
}

// A digit drawn with the digit strips: its quad on the screen, textured with one whole cell of a
// strip (16 cells side by side, each the strip's whole height).
struct Digit {
  double left, top, right, bottom;
};

// The digits each frame of the recording draws, a list per frame.
std::vector<std::vector<Digit>> DigitsOfFrames(const fs::path& recording) {
  std::vector<std::vector<Digit>> frames;
  std::vector<std::pair<double, double>> corners, cells;
  std::ifstream lines(recording);
  for (std::string line; std::getline(lines, line);) {
    const tesk::testing::Call call = tesk::testing::ParseCall(line);
    if (call.name == "BeginFrame") frames.emplace_back();
    if (call.name == "BeginPrimitive") corners.clear(), cells.clear();
    if (call.name == "TexCoord" && call.args.size() == 3) cells.emplace_back(call.args[1], call.args[2]);
    if (call.name == "Vertex3" && call.args.size() == 3) corners.emplace_back(call.args[0], call.args[1]);
    if (call.name != "EndPrimitive" || corners.size() != 4 || cells.size() != 4 || frames.empty()) continue;
    const auto [s0, s1] = std::minmax({cells[0].first, cells[1].first, cells[2].first, cells[3].first});
    const auto [t0, t1] = std::minmax({cells[0].second, cells[1].second, cells[2].second, cells[3].second});
    const bool wholeCell = std::abs(s1 - s0 - 1.0 / 16) < 1e-6 && std::abs(std::round(s0 * 16) - s0 * 16) < 1e-6 &&
                           t0 == 0.0 && t1 == 1.0;
    if (!wholeCell) continue;
    const auto [left, right] = std::minmax({corners[0].first, corners[2].first});
    const auto [top, bottom] = std::minmax({corners[0].second, corners[2].second});
    frames.back().push_back({left, top, right, bottom});
  }
  return frames;
}

// How much of the smaller of two digits' cells the other covers, from 0 to 1.
double Covered(const Digit& a, const Digit& b) {
  const double w = std::max(0.0, std::min(a.right, b.right) - std::max(a.left, b.left));
  const double h = std::max(0.0, std::min(a.bottom, b.bottom) - std::max(a.top, b.top));
  const double smaller = std::min((a.right - a.left) * (a.bottom - a.top), (b.right - b.left) * (b.bottom - b.top));
  return smaller > 0 ? w * h / smaller : 0.0;
}

// The portals' numbers, a 10 among them, as hudview draws them and the rasterizer records them, at
// both widths: the first three frames (one, two and three portals) draw their digits side by side,
// each once; a digit's cell may reach into its neighbour's margin, never over its glyph.
using PortalNumber = HudView;

TEST_F(PortalNumber, IsOneRunOfDigits) {
  for (const char* width : {"1024", "800"}) {
    SCOPED_TRACE(width);
    const fs::path recording = File((std::string("portal-") + width + ".calls").c_str());
    const auto run = tesk::testing::RunCommand(
        "TESK_RASTERIZER_RECORD=" + Quoted(recording.string()) + " " +
            Quoted((tesk::BuildPath(TESK_STAGE_DIR) / "tools" / "hudview").string()) + " --width " + width +
            " --portal " + Quoted(File(width)),
        files_.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::vector<Digit>> frames = DigitsOfFrames(recording);
    ASSERT_GE(frames.size(), 3u);
    const size_t digits[] = {1, 2, 4};  // 7; 7 and 3; 7, 3 and 10
    for (size_t picture = 0; picture < 3; ++picture) {
      const std::vector<Digit>& drawn = frames[picture];
      EXPECT_EQ(drawn.size(), digits[picture]) << "portal-" << picture + 1;
      for (size_t a = 0; a < drawn.size(); ++a)
        for (size_t b = a + 1; b < drawn.size(); ++b)
          EXPECT_LT(Covered(drawn[a], drawn[b]), 0.25) << "portal-" << picture + 1 << ": digits " << a << ", " << b;
    }
  }
}

// The bar table, then the skill grid in both modes and the meter at two dispositions: the grid's
// pictures differ where the grid lies, the meter's where the portal lies.
TEST_F(HudView, PrintsTheBarTableAndDrawsTheSkillGridAndTheMeter) {
  const auto bars = Run("--exp-bars");
  ASSERT_EQ(bars.status, 0) << bars.err;
  EXPECT_EQ(LinesStarting(bars.out, "25 "), 500u);
  EXPECT_EQ(LinesStarting(bars.out, "30 "), 500u);
  for (const char* line : {"25 100 4 19\n", "25 499 24 0\n", "30 300 17 11\n", "30 250 14 14\n"})
    EXPECT_NE(bars.out.find(line), std::string::npos) << line;
  std::vector<tesk::testing::Picture> meters;
  for (const char* disposition : {"190", "210"}) {
    const std::string folder = File(disposition);
    const auto run = Run("--portal " + Quoted(folder) + " --disposition " + disposition);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("grid-numbers mode 0\ngrid-bars mode 1\n"), std::string::npos) << run.out;
    meters.push_back(tesk::testing::Picture::Load(fs::path(folder) / ("meter-" + std::string(disposition) + ".png")));
    if (meters.size() > 1) continue;
    EXPECT_NE(run.out.find("meter-190 shown 95 level 1\n"), std::string::npos) << run.out;
    const auto numbers = tesk::testing::Picture::Load(fs::path(folder) / "grid-numbers.png");
    const auto bars = tesk::testing::Picture::Load(fs::path(folder) / "grid-bars.png");
    int differing = 0;
    for (int y = 680; y < 760; ++y)
      for (int x = 660; x < 900; ++x) differing += numbers.At(x, y) != bars.At(x, y);
    EXPECT_GT(differing, 500);
  }
  EXPECT_GT(PortalDifference(meters[0], meters[1]), 500);
  for (const char* arguments : {"--portal x --disposition 400", "--disposition 10", "--exp-bars --exp-bars"})
    EXPECT_EQ(Run(arguments).status, 2) << arguments;
}

// The ball portal: its arc's green at the ring's top, (512, 622), with the ball to the right, and
// not with no arc; a position past the ring is refused.
TEST_F(HudView, DrawsTheBallPortal) {
  const auto greenAtTheTop = [](const tesk::testing::Picture& picture) {
    bool green = false;
    for (int y = 620; y <= 624; ++y) green = green || picture.At(512, y) == 0x00FF00u;
    return green;
  };
  const auto arc = Run("--ball-portal " + Quoted(File("arc.png")) + " --arc 90 --position 300");
  ASSERT_EQ(arc.status, 0) << arc.err;
  EXPECT_EQ(arc.out, "ball portal arc 90 position 300\n");
  EXPECT_TRUE(greenAtTheTop(tesk::testing::Picture::Load(File("arc.png"))));
  const auto none = Run("--ball-portal " + Quoted(File("none.png")) + " --arc 0 --position 150");
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_FALSE(greenAtTheTop(tesk::testing::Picture::Load(File("none.png"))));
  EXPECT_EQ(Run("--ball-portal " + Quoted(File("past.png")) + " --position 301").status, 2);
}

// A picture folder that cannot be made (under a plain file) is an error, not an abort.
TEST_F(HudView, ReportsAPictureFolderItCannotMake) {
  std::ofstream(File("plain")) << "x";
  for (const char* option : {"--patient-bar", "--perks", "--clock", "--minimap", "--portal"}) {
    const auto run = Run(std::string(option) + " " + Quoted(File("plain") + "/pictures"));
    EXPECT_EQ(run.status, 1) << option;
    EXPECT_EQ(run.err.rfind("hudview: cannot make the folder ", 0), 0u) << option << run.err;
  }
}

TEST_F(HudView, RefusesCommandLinesItCannotUse) {
  for (const char* arguments : {"", "--width 640 --icons a.png", "--icons", "--icons a.png --icons b.png", "--nothing x"}) {
    const auto run = Run(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err.rfind("usage: hudview", 0), 0u) << arguments;
  }
}

}  // namespace
