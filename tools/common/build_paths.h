// Paths of the build tree that built the running tool or test, found at run time.
//
// Compile definitions that name a file of the build or of the checkout hold it relative to the build
// folder (the CMake function tesk_path_definitions writes them so), so that every compile command is
// the same in any clone and a fresh clone's build hits the compiler cache. BuildPath turns such a
// definition back into a path.
#pragma once

#include <filesystem>
#include <string_view>

namespace tesk {

// `relative` (a path relative to the build folder; "../.." reaches the checkout from a build under
// it) from the build folder of the running executable: the nearest folder above it that holds the
// build's CMakeCache.txt. Ends the process with a message when the executable lies in no build folder.
std::filesystem::path BuildPath(std::string_view relative);

}  // namespace tesk
