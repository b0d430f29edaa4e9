/*
 * Draws the HUD panel with its problem portals once for every portal count from one to
 * kProblemPortalCount. It also draws a single ball-play portal with a given arc and ring position.
 * SetProblems fills the portal records from kProblems before each draw, and DrawBallPortalPicture
 * leaves the screen in world mode after drawing.
 */
#include "portal_view.h"

#include <cstdio>
#include <filesystem>

namespace hudview {

namespace {

// The three problem portals: the problem code, the wedge value and the number.
struct ProblemState {
  uint32_t problem;
  uint32_t value;
  int32_t number;
};
constexpr ProblemState kProblems[] = {{2, 7, 7}, {4, 3, 3}, {8, 10, 10}};

// Every portal is reset and filled whatever count is; only ProblemCount limits how many are shown.
// Problem codes are stored one higher. The wedge position, last position and target are all set to
// 300 - 30 * value: value 7 gives 90, 3 gives 210 and 10 gives 0.
void SetProblems(tesk::game::GamePrivateData& record, uint32_t count) {
  record.ProblemCount = count;
  for (uint32_t i = 0; i < tesk::game::kProblemPortalCount; ++i) {
    RTTeskActorWedgeData& portal = record.ProblemPortals[i];
    portal = RTTeskActorWedgeData{};
    portal.Problem = portal.ShownProblem = kProblems[i].problem + 1;
    portal.WedgePos = portal.WedgeLastPos = portal.WedgeTarget = 300 - 30 * kProblems[i].value;
    portal.PortalNumber = portal.ShownNumber = kProblems[i].number;
  }
}

}  // namespace

bool DrawPortalPictures(HudGame& game, const std::string& folder, std::string* error) {
  if (!MakePictureFolder(folder, error)) return false;
  tesk::game::GamePrivateData& record = game.record();
  for (uint32_t count = 1; count <= tesk::game::kProblemPortalCount; ++count) {
    SetProblems(record, count);
    const std::string name = "portal-" + std::to_string(count);
    const bool drawn = game.Picture((std::filesystem::path(folder) / (name + ".png")).string(),
                                    [&] {
                                      game.DrawHudPanel();
                                      record.hudHooks.DrawPortal(game.instance());
                                    },
                                    error);
    if (!drawn) return false;
    std::printf("%s positions", name.c_str());
    // Only the first count portals are printed, matching ProblemCount.
    for (uint32_t i = 0; i < count; ++i) std::printf(" %u", record.ProblemPortals[i].WedgePos);
    std::printf(" numbers");
    for (uint32_t i = 0; i < count; ++i) std::printf(" %d", record.ProblemPortals[i].PortalNumber);
    std::printf("\n");
  }
  return true;
}

// Only the first portal's wedge fields change; its other fields keep whatever earlier calls left.
// The mode goes back to world whether or not the picture was written, and the line is printed only
// on success.
bool DrawBallPortalPicture(HudGame& game, const std::string& png, int32_t arc, uint32_t position, std::string* error) {
  tesk::game::GamePrivateData& record = game.record();
  record.ScreenMode = tesk::game::ScreenBBallPlay;
  record.BBallArcDegrees = arc;
  RTTeskActorWedgeData& ring = record.ProblemPortals[0];
  ring.WedgePos = ring.WedgeLastPos = ring.WedgeTarget = position;
  const bool drawn = game.Picture(png,
                                  [&] {
                                    game.DrawHudPanel();
                                    record.hudHooks.DrawPortal(game.instance());
                                  },
                                  error);
  record.ScreenMode = tesk::game::ScreenWorld;
  if (drawn) std::printf("ball portal arc %d position %u\n", arc, position);
  return drawn;
}

}  // namespace hudview
