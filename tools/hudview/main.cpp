// hudview: draws pieces of the game's HUD offscreen into PNG files. The core runs on a Kivo root
// of its own with the staged components, the real game component and the software rasterizer;
// the game is started at the screen width and the pieces are drawn through its record with the
// HUD's code and through the game's method-table entries.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bed_map_view.h"
#include "clock_view.h"
#include "core_session.h"
#include "hud_game.h"
#include "hud_pictures.h"
#include "minimap_view.h"
#include "patient_bar_view.h"
#include "perk_bar_view.h"
#include "perk_swap_view.h"
#include "portal_view.h"
#include "raised_messages.h"
#include "skill_grid_view.h"
#include "tool_frame.h"

namespace {

// A single-file flag: its spelling, its drawing function, and the PNG path from the command line,
// empty when the flag was not given.
struct Picture {
  const char* flag;
  void (*draw)(hudview::HudGame&);
  std::string png;
};

// The usage and help text that StartTool prints and that RefuseCommandLine prints on a bad command
// line.
constexpr tesk::ToolText kText = {
    "usage: hudview [--verbose] [--width 1024|800] [--icons FILE] [--tiles FILE] [--shapes FILE]\n"
    "               [--overlays FILE] [--patient-bar DIR] [--perks DIR] [--clock DIR] [--minimap DIR]\n"
    "               [--portal DIR [--disposition D]] [--exp-bars]\n"
    "               [--ball-portal FILE [--arc D] [--position P]]\n",
    "Starts the game at the screen width (1024 x 768, or 800 x 600) and draws pieces of its HUD\n"
    "offscreen, each into its PNG file:\n"
    "  --icons FILE   every entry of the HUD icon table upright, then the digits -3 to 10 in the six\n"
    "                 digit styles; prints \"icon <n> sheet <code> <w>x<h>\" an entry\n"
    "  --tiles FILE   the four start-up tiles at (0, 0), (512, 0), (0, 512) and (512, 512)\n"
    "  --shapes FILE  arcs, thick lines of 0 to 4 pixels and bordered discs; prints the vertices\n"
    "                 each gave the rasterizer\n"
    "  --overlays FILE  the twenty gambit icons, head shots with and without caption and highlight,\n"
    "                 and the gossip panel; prints the vertices each gave the rasterizer\n"
    "  --patient-bar DIR  the patient bar with the sample's kinds of patient at arrival frames 10,\n"
    "                 27 and 40, leaving frame 20, the shake and slot 1 hovered, a PNG each in DIR;\n"
    "                 prints the slot's X, look and colour (an animation's square by its corner)\n"
    "                 a square\n"
    "  --perks DIR    the specials bar of screen mode 16 (specials.png), the active perks' column with\n"
    "                 0, 2 and 4 perks (active-perks-N.png), the edict rows at 0, 30 and 60 seconds\n"
    "                 of clock (edicts-NN.png), the perk swap screen after StartPerkSwap and after\n"
    "                 StartRecievePerk (perk-swap.png, perk-receive.png) in DIR; prints what each\n"
    "                 shows\n"
    "  --clock DIR    the clock at game minutes 0, 359, 360, 1079 and 1080 in both forms, the timer\n"
    "                 dial at minutes 0, 48, 1440, 2880 and 2928 without a mark and with a fireable and\n"
    "                 a plain one, the stat bars in each band and the experience star shaking, at\n"
    "                 level-up steps 3, 7 and 10 and at levels 0, 5, 10 and 19, a PNG each in DIR;\n"
    "                 prints a line a picture\n"
    "  --minimap DIR  the minimap over the sample's hospital with characters of each kind: its three\n"
    "                 levels, a room hovered with its tool tip and flashing in both phases, a PNG each\n"
    "                 in DIR; prints a line a picture, then the point and rooms under some pointer\n"
    "                 positions; and the HUD panel's bed map with a bed in each of its cases, steady\n"
    "                 (bed-map.png) and flashing (bed-map-flash.png), printing the map's origin and\n"
    "                 each bed's case\n"
    "  --portal DIR   the character portal over the HUD panel with 1, 2 and 3 problems\n"
    "                 (portal-N.png in DIR); prints each picture's ring positions and numbers; the\n"
    "                 skill grid with its numbers (grid-numbers.png) and its experience bars\n"
    "                 (grid-bars.png), printing each picture's mode; and the conversation's\n"
    "                 disposition meter at the disposition D (-399 to 399, 190 unless given;\n"
    "                 meter-D.png), printing the sector's size and the level\n"
    "  --exp-bars     prints \"H r F E\" for the skill grid's bar heights H 25 and 30 and the\n"
    "                 experience r 0 to 499 within a level: the rows filled and the rows above\n"
    "  --ball-portal FILE  the ball portal of basketball mode over the HUD panel, its green arc D\n"
    "                 degrees wide (--arc, 90 when left out) and its ball at ring position P\n"
    "                 (--position, 0 to 300, 300 when left out); prints \"ball portal arc D position P\"\n"};

// The options that name a folder of pictures.
struct Folders {
  // Each folder is empty when its flag is absent; ParseCommandLine refuses a flag given twice.
  std::string patientBar;
  std::string perks;
  std::string clock;
  std::string minimap;
  std::string portal;
};

// The options that set what a picture shows or print a table.
struct Settings {
  // Only 1024 and 800 pass ParseCommandLine.
  int32_t width = 1024;
  int32_t disposition = 190;
  // Blocks a second --disposition and lets ParseCommandLine refuse --disposition without --portal.
  bool dispositionGiven = false;
  bool expBars = false;
  std::string ballPortal;  // the ball portal's picture, with its arc in degrees and its ball's ring position
  // The ball portal's arc and ball position, used when --arc or --position is absent.
  int32_t arc = 90;
  uint32_t position = 300;
};

// A whole number from low to high, the whole text; false otherwise.
bool WholeNumber(const char* text, int32_t low, int32_t high, int32_t* number) {
  // Base 10, and the whole text must be used: "12x" fails because end stops at 'x', "" fails
  // because end stays at text, and 400 fails the range -399 to 399.
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return false;
  *number = static_cast<int32_t>(value);
  return true;
}

// True when any folder, the ball portal or a single-file picture is asked for; --exp-bars alone
// does not count.
bool AnyPicture(const std::vector<Picture>& pictures, const Folders& folders, const Settings& settings) {
  if (!folders.patientBar.empty() || !folders.perks.empty() || !folders.clock.empty() || !folders.minimap.empty() ||
      !folders.portal.empty() || !settings.ballPortal.empty())
    return true;
  for (const Picture& p : pictures)
    if (!p.png.empty()) return true;
  return false;
}

bool ParseCommandLine(int argc, char** argv, Settings* settings, std::vector<Picture>& pictures, Folders* folders) {
  // i moves inside the loop: every flag but --exp-bars takes the next word as its value.
  for (int i = 1; i < argc;) {
    const std::string word = argv[i++];
    if (word == "--exp-bars") {
      if (settings->expBars) return false;
      settings->expBars = true;
      continue;
    }
    // A value-taking flag given as the last word refuses the line.
    if (i >= argc) return false;
    const char* value = argv[i++];
    if (word == "--width") {
      settings->width = std::atoi(value);
      // A non-number reads as 0 through atoi and is refused like any width other than 1024 or 800.
      if (settings->width != 1024 && settings->width != 800) return false;
      continue;
    }
    if (word == "--disposition") {
      if (settings->dispositionGiven || !WholeNumber(value, -399, 399, &settings->disposition)) return false;
      settings->dispositionGiven = true;
      continue;
    }
    if (word == "--arc") {
      // Read with atoi and may be repeated; the last value counts.
      settings->arc = std::atoi(value);
      continue;
    }
    if (word == "--position") {
      int32_t position = 0;
      if (!WholeNumber(value, 0, 300, &position)) return false;
      settings->position = static_cast<uint32_t>(position);
      continue;
    }
    if (word == "--ball-portal") {
      if (!settings->ballPortal.empty()) return false;
      settings->ballPortal = value;
      continue;
    }
    // Maps a folder flag to its field, or null when the word names no folder.
    std::string* folder = word == "--patient-bar" ? &folders->patientBar
                          : word == "--perks"     ? &folders->perks
                          : word == "--clock"     ? &folders->clock
                          : word == "--minimap"   ? &folders->minimap
                          : word == "--portal"    ? &folders->portal
                                                  : nullptr;
    if (folder) {
      // A folder flag given twice is refused.
      if (!folder->empty()) return false;
      *folder = value;
      continue;
    }
    Picture* picture = nullptr;
    for (Picture& p : pictures)
      if (word == p.flag) picture = &p;
    // An unknown word or a repeated picture flag refuses the line.
    if (!picture || !picture->png.empty()) return false;
    picture->png = value;
  }
  // --disposition only makes sense with --portal's meter, so alone it is refused.
  if (settings->dispositionGiven && folders->portal.empty()) return false;
  // A line must ask for something: a bare "hudview", or only --width, is refused.
  return settings->expBars || AnyPicture(pictures, *folders, *settings);
}

}  // namespace

int main(int argc, char** argv) {
  // When StartTool returns a value the run ends with it as the exit code, before the command line
  // is parsed.
  if (const auto done = tesk::StartTool(argc, argv, kText)) return *done;
  Settings settings;
  std::vector<Picture> pictures = {
      {"--icons", hudview::DrawIcons, {}}, {"--tiles", hudview::DrawTiles, {}}, {"--shapes", hudview::DrawShapes, {}},
      {"--overlays", hudview::DrawOverlays, {}}};
  Folders folders;
  if (!ParseCommandLine(argc, argv, &settings, pictures, &folders)) return tesk::RefuseCommandLine(kText);
  // Printed before any core starts; with nothing else asked, main returns 0 without starting the
  // game.
  if (settings.expBars) hudview::PrintExpBars();
  if (!AnyPicture(pictures, folders, settings)) return 0;
  // The last argument 0 keeps a value already in the environment; otherwise audio gets the null
  // driver.
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::string error;
  auto session = tesk::CoreSession::Start(&error, tesk::StoredInstances::kRootsOwnRoot);
  if (!session) {
    tesk::PrintError("hudview: %s\n", error.c_str());
    return 1;
  }
  // The errors raised while drawing; the game's start reports its progress.
  tesk::RaisedMessages raised(session->core());
  // Every picture below shares this one started game and its record, so state set by one group is
  // what the next group finds.
  hudview::HudGame game;
  if (!game.Start(session->core(), settings.width, &error)) {
    tesk::PrintError("hudview: %s\n", error.c_str());
    return 1;
  }
  raised.Print(true);
  // Single-file pictures run in table order, each in its own frame; the first failure ends the run
  // with 1.
  for (const Picture& picture : pictures) {
    if (picture.png.empty()) continue;
    if (!game.Picture(picture.png, [&] { picture.draw(game); }, &error)) {
      tesk::PrintError("hudview: %s\n", error.c_str());
      return 1;
    }
  }
  // Folder groups follow in fixed order: patient bar, perks, clock, minimap, ball portal, then
  // portal.
  if (!folders.patientBar.empty() && !hudview::DrawPatientBar(game, folders.patientBar, &error)) {
    tesk::PrintError("hudview: %s\n", error.c_str());
    return 1;
  }
  // Both perk pictures go into the perks folder; the swap screens run only when the bar pictures
  // succeed.
  if (!folders.perks.empty() && (!hudview::DrawPerkBarPictures(game, folders.perks, &error) ||
                                  !hudview::DrawPerkSwapScreens(game, folders.perks, &error))) {
    tesk::PrintError("hudview: %s\n", error.c_str());
    return 1;
  }
  if (!folders.clock.empty() && !hudview::DrawClockPictures(game, folders.clock, &error)) {
    tesk::PrintError("hudview: %s\n", error.c_str());
    return 1;
  }
  // The bed map shares the minimap folder and runs only after the minimap pictures succeed.
  if (!folders.minimap.empty() && (!hudview::DrawMiniMapPictures(game, folders.minimap, &error) ||
                                    !hudview::DrawBedMapPictures(game, folders.minimap, &error))) {
    tesk::PrintError("hudview: %s\n", error.c_str());
    return 1;
  }
  if (!settings.ballPortal.empty() &&
      !hudview::DrawBallPortalPicture(game, settings.ballPortal, settings.arc, settings.position, &error)) {
    tesk::PrintError("hudview: %s\n", error.c_str());
    return 1;
  }
  // The portal folder gets three groups in turn, the meter drawn at the disposition from the
  // command line.
  if (!folders.portal.empty() && (!hudview::DrawPortalPictures(game, folders.portal, &error) ||
                                   !hudview::DrawSkillGridPictures(game, folders.portal, &error) ||
                                   !hudview::DrawMeterPicture(game, folders.portal, settings.disposition, &error))) {
    tesk::PrintError("hudview: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
