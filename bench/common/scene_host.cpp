#include "common/scene_host.h"

#include <cstdlib>
#include <filesystem>

#include "build_paths.h"
#include "kivo/support/module_core.h"

namespace tesk::bench {

tesk::testing::CoreHost& SceneHost() {
  static tesk::testing::CoreHost* host = [] {
    auto* started = new tesk::testing::CoreHost();
    for (const char* name : {"RTEditable", "RTRenderable", "RTSceneNode", "RTTeskSceneNode", "RTBrellinRoom",
                             "RTTeskSceneTree", "RTVarno"})
      started->InstallComponent(tesk::testing::CoreHost::StagedComponent(name));
    std::filesystem::create_symlink(tesk::BuildPath(RASTERIZER_PIX), started->root() / "components/rtrasterizer.so");
    started->InstallComponent(tesk::BuildPath(GAME_STANDIN));
    if (!started->Start()) std::abort();
    kivo::SetModuleCore(&started->table());
    return started;
  }();
  return *host;
}

}  // namespace tesk::bench
