// A program of a staged tree (the game in "game/", the tools in "tools/" or "game/") finds the
// tree's settings from where it stands: the registry file "registry.ini" and the drive "c"
// beside its own folder. What the environment names wins.
#pragma once

namespace platform {

// Sets $TESK_REGISTRY to the tree's registry file and $TESK_DRIVE_C to the tree's drive c, each
// when the variable is unset and the tree holds it; a program outside a staged tree changes nothing.
void UseStagedTree();

}  // namespace platform
