// Loading kivocore and starting it with a core table of our own, as a host does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "kivo/core_table.h"
#include "kivo/support/instance_ref.h"

namespace tesk {

// The core library's three exports.
struct CoreExports {
  RTSuccess (*startup)(CoreTable*);
  RTSuccess (*shutdown)();
  RTSuccess (*registerEvents)();
};

// Loads the library (it stays loaded for the life of the process); false with a reason.
bool LoadCore(const std::filesystem::path& library, CoreExports* exports, std::string* error);

// Which stored instances a session's core sees: those of its root's store, as every host's core
// does (kRoots on the root itself, kRootsOwnRoot on a root of the session's own); none (a tool that
// writes stores of its own starts from an empty world); or those of a pack the tool names.
enum class StoredInstances { kRoots, kRootsOwnRoot, kNone, kPack };

// Which game component a session of its own root loads: the staged one, or the build's stand-in
// (game_standin_calls.h) in its place.
enum class GameComponent { kStaged, kStandIn };

// A started core whose Kivo root comes from the registry; it is shut down with the session.
// The support library of the process allocates through it. Unless it sees the root's stored
// instances, the core runs on a root of the session's own: a temporary folder with the registry
// root's core, its components, the software rasterizer module as the rasterizer (tools draw
// offscreen), the components the build made for the tools (the game's stand-in, which the staged
// tree never holds) and its store: the registry root's for kRootsOwnRoot, the pack for kPack; a root
// of the build's staged root also gets the build's list of its components, so that its core need not
// load every library to find them. The registry root's store, registry file and error log are left
// alone. A session that sees stored
// instances holds the instance store for its life, as the program does, so its pack is read once.
class CoreSession {
 public:
  static std::unique_ptr<CoreSession> Start(std::string* error, StoredInstances stored = StoredInstances::kRoots,
                                            const std::filesystem::path& pack = {},
                                            GameComponent game = GameComponent::kStaged);
  ~CoreSession();
  CoreSession(const CoreSession&) = delete;
  CoreSession& operator=(const CoreSession&) = delete;

  CoreTable& core() { return table_; }
  // The session's own Kivo root; empty when it runs on the registry root.
  const std::filesystem::path& ownRoot() const { return ownRoot_; }

 private:
  CoreSession() = default;
  bool MakeOwnRoot(std::u16string* root, const std::filesystem::path& store, GameComponent game, std::string* error);

  CoreExports exports_{};
  CoreTable table_{};
  std::filesystem::path ownRoot_;
  std::string registryBefore_;
  bool hadRegistry_ = false;
  kivo::InstanceRef store_;
};

}  // namespace tesk
