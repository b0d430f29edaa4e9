// The staged sample's game changed for a run that presses on one of its characters: 30 passes after
// the game's notice is answered, the character is brought 1.5 beside the doctor, who drives the
// gurney, and the camera looks straight down on it from zoom 8 (the window's centre then lies over
// it, and a menu opens within 4 of the player); "aim NAME" is printed. The clock runs at a tenth
// of its pace from the notice on, so that little moves under the aim however long a frame takes.
#pragma once

#include <string>

#include "host/staged_game.h"

namespace tesk::testing {

// The declarations of the game's methods that a class of the staged game calls to aim the camera
// and slow the clock.
extern const char kCameraAimMethods[];

// Adds the class `className` (its source `source`) to the staged game's classes and makes it the
// game's attribute of that name with its first letter small, begun with `beginArguments` and
// started once the player answers the shift's notice: how a run drives the game with a walk of
// its own.
void StartsWhenTheNoticeIsAnswered(const StagedGame& staged, const std::string& className, const std::string& source,
                                   const std::string& beginArguments);

// `character` names the game's attribute ("visitor", "pat"), `name` the printed one.
void AimBesideDoctor(const StagedGame& staged, const std::string& character, const std::string& name);

}  // namespace tesk::testing
