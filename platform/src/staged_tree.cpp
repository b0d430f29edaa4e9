/*
 * Points TESK_REGISTRY at registry.ini and TESK_DRIVE_C at a folder named c, both in the parent of
 * the executable's folder. Each is set only when that file or folder exists and the user has not
 * already set the variable.
 */
#include "platform/staged_tree.h"

#include <cstdlib>
#include <filesystem>

#include "platform/executable_path.h"

namespace platform {

namespace {

// A variable set to a non-empty value keeps it; an unset or empty one is overwritten when present
// is true.
void SetUnlessNamed(const char* variable, const std::filesystem::path& value, bool present) {
  if (const char* named = std::getenv(variable); named && *named) return;
  if (present) setenv(variable, value.c_str(), 1);
}

}  // namespace

void UseStagedTree() {
  const std::filesystem::path folder = ExecutableDirectory();
  if (folder.empty()) return;
  const std::filesystem::path tree = folder.parent_path();
  std::error_code error;
  const std::filesystem::path registry = tree / "registry.ini";
  SetUnlessNamed("TESK_REGISTRY", registry, std::filesystem::is_regular_file(registry, error));
  SetUnlessNamed("TESK_DRIVE_C", tree / "c", std::filesystem::is_directory(tree / "c", error));
}

}  // namespace platform
