// Writes the list of components that the tools' own Kivo roots of the staged root start from
// (core_session.h): the core of such a root, given no list, scans the staged component folders as
// every tool's root lays them out, and the kivoreg.db it writes is kept at TESK_TOOL_COMPONENT_LIST.
// The build runs it once the components are built, so that no tool's core loads every library to
// find them again.
#include <cstdio>
#include <filesystem>
#include <string>

#include "build_paths.h"
#include "core_session.h"

namespace fs = std::filesystem;

int main() {
  const fs::path list = tesk::BuildPath(TESK_TOOL_COMPONENT_LIST);
  std::error_code error;
  fs::remove(list, error);  // the session's core scans, rather than read the old list
  std::string why;
  const auto session = tesk::CoreSession::Start(&why, tesk::StoredInstances::kNone);
  if (!session) {
    std::fprintf(stderr, "tool_component_list: %s\n", why.c_str());
    return 1;
  }
  fs::path written = list;
  written += ".new";
  fs::create_directories(list.parent_path(), error);
  if (!fs::copy_file(session->ownRoot() / "kivoreg.db", written, fs::copy_options::overwrite_existing, error)) {
    std::fprintf(stderr, "tool_component_list: the core wrote no component list: %s\n", error.message().c_str());
    return 1;
  }
  fs::rename(written, list, error);
  if (error) {
    std::fprintf(stderr, "tool_component_list: cannot write %s: %s\n", list.c_str(), error.message().c_str());
    return 1;
  }
  return 0;
}
