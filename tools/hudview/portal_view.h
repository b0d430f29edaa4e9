// hudview's portal pictures: the character portal of the started game over its HUD panel, drawn
// through the HUD stage's hook, a PNG each in a folder.
#pragma once

#include <string>

#include "hud_game.h"

namespace hudview {

// Writes portal-1.png, portal-2.png and portal-3.png into the folder: the portal with 1, 2 and 3
// problems, each with its own problem, wedge value and number; prints a line a picture: "portal-<n>
// positions <WedgePos of each> numbers <PortalNumber of each>". False with the reason when a
// picture cannot be written.
bool DrawPortalPictures(HudGame& game, const std::string& folder, std::string* error);

// The ball portal of basketball mode over the HUD panel, its green arc `arc` degrees wide and its
// ball at ring position `position`, in the PNG file; prints "ball portal arc <arc> position
// <position>". False with the reason when the picture cannot be written.
bool DrawBallPortalPicture(HudGame& game, const std::string& png, int32_t arc, uint32_t position, std::string* error);

}  // namespace hudview
