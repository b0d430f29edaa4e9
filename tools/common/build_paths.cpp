/*
 * Finds the build folder once per process by walking up from the executable's folder to the first
 * folder holding CMakeCache.txt, caching it in a static on the first BuildPath call. Failure ends
 * the process with status 2.
 */
#include "build_paths.h"

#include <cstdio>
#include <cstdlib>

#include "platform/executable_path.h"

namespace tesk {

namespace fs = std::filesystem;

namespace {

fs::path FindBuildFolder() {
  const fs::path executable = platform::ExecutableDirectory();
  std::error_code ignored;
  for (fs::path folder = executable; !folder.empty(); folder = folder.parent_path()) {
    if (fs::exists(folder / "CMakeCache.txt", ignored)) return folder;
    // At the filesystem root parent_path returns the same path, so this ends the walk.
    if (folder == folder.parent_path()) break;
  }
  std::fprintf(stderr, "%s lies in no build folder (none above it holds a CMakeCache.txt)\n",
               executable.empty() ? "this program" : executable.c_str());
  std::exit(2);
}

}  // namespace

fs::path BuildPath(std::string_view relative) {
  static const fs::path build = FindBuildFolder();
  return (build / relative).lexically_normal();
}

}  // namespace tesk
