/*
 * Finds, opens and starts the core library. StartKivo sets the screen cursor, pumps messages once,
 * allocates a zeroed core table with its size and version filled in, and passes it to
 * BindKivoCore. BindKivoCore builds the library path from the registry root, opens the library,
 * looks up its start and shutdown entries and calls start with the table. Once that succeeds, the
 * table becomes the module core and the core's own MemAlloc supplies the host record. The bound
 * library, the table and the started flag live in file-level globals for the rest of the process.
 */
#include "kivo_loader.h"

#include <cstdlib>
#include <string>

#include "host_record.h"
#include "kivo/support/format.h"
#include "kivo/support/module_core.h"
#include "platform/cursors.h"
#include "platform/debug_output.h"
#include "platform/heap.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/utf.h"
#include "platform/window.h"

namespace tesk {

namespace {

// Appended to the root exactly as the registry holds it.
constexpr char16_t kCoreModule[] = u"core/kivocore.so";
// Must hold the root, the 16 units of kCoreModule and the terminator.
constexpr uint32_t kModulePathUnits = 256;
constexpr int kTargetCursor = 101;

using StartupFunction = RTSuccess (*)(CoreTable*);
using ShutdownFunction = RTSuccess (*)();

struct BoundCore {
  platform::LibraryHandle module = nullptr;
  StartupFunction startup = nullptr;
  ShutdownFunction shutdown = nullptr;  // kept, never called: the program does not stop the core
};

BoundCore gCore;
CoreTable* gTable = nullptr;
bool gStarted = false;

// A reason the core cannot start, on the terminal and in the debug log.
void ReportStartFailure(const std::string& reason) {
  platform::ReportFailure(platform::FromUtf8(reason + "; the game cannot start"));
}

}  // namespace

void ReportKivoRootUnread(platform::RegistryResult read, uint32_t byteSize) {
  ReportStartFailure("the Kivo root cannot be read: " +
                     platform::RegistryReadFailure(read, platform::kKivoKeyPath, u"Root", byteSize,
                                                   "the registry file: $TESK_REGISTRY, else the registry.ini of the "
                                                   "staged tree Tesk stands in, else "
                                                   "$XDG_CONFIG_HOME/tesk/registry.ini"));
}

// `size` bounds both the root read and the buffer: a root of 240 units plus the 16-unit module
// name needs 257 units with the terminator, more than 256, so 0 comes back with no further
// message. A missing key shows its own box and then the general one, since kKeyMissing is also not
// kOk.
int32_t GetKivoRootPath(char16_t* buffer, uint32_t size) {
  std::u16string root;
  const platform::RegistryResult read =
      platform::ReadRegistryValue(std::u16string(u"HKEY_LOCAL_MACHINE\\") + kKivoKey, u"Root", size, root);
  if (read == platform::RegistryResult::kKeyMissing)
    platform::ShowMessageBox(kKivoInitializationError,
                             kivo::Format(u"Cannot open Kivo Root Registry key (expected in): %s", kKivoKey));
  if (read != platform::RegistryResult::kOk) {
    platform::ShowMessageBox(kKivoInitializationError, u"Cannot open the Root Path value from registry!");
    ReportKivoRootUnread(read, size);
    return 0;
  }
  const std::u16string path = root + kCoreModule;
  if (!buffer || path.size() + 1 > size) return 0;
  path.copy(buffer, path.size());
  // std::u16string::copy writes no terminator, so it is added here; the size check left room for
  // it.
  buffer[path.size()] = 0;
  return 1;
}

platform::LibraryHandle LoadModule(const char16_t* path) { return platform::OpenLibrary(platform::NativePath(path)); }

int32_t BindKivoCore(CoreTable* table) {
  // The module handle alone marks the core as bound, so a second call returns 1 without calling
  // start again.
  if (gCore.module) return 1;
  platform::DebugOutput(u"Start with module binding");
  char16_t path[kModulePathUnits];
  if (!GetKivoRootPath(path, kModulePathUnits)) return 0;
  gCore.module = LoadModule(path);
  if (!gCore.module) {
    ReportStartFailure("the Kivo core cannot be loaded: " + platform::LastLibraryError());
    return 0;
  }
  // Each entry is looked up first with a leading underscore, then without one.
  auto bind = [](const char* name, const char* fallback) {
    void* entry = platform::FindSymbol(gCore.module, name);
    return entry ? entry : platform::FindSymbol(gCore.module, fallback);
  };
  gCore.startup = reinterpret_cast<StartupFunction>(bind("_StartupKivo", "StartupKivo"));
  gCore.shutdown = reinterpret_cast<ShutdownFunction>(bind("_ShutdownKivo", "ShutdownKivo"));
  platform::DebugOutput(u"Done with module binding");
  const std::string library = platform::NativePath(path).string();
  if (gCore.startup && gCore.shutdown) {
    // A nonzero start result is returned as it is; only zero is reported as a failure.
    if (const auto started = static_cast<int32_t>(gCore.startup(table))) return started;
    ReportStartFailure("the Kivo core " + library + " did not start");
    return 0;
  }
  ReportStartFailure(library + " is not a Kivo core: it has no _StartupKivo or no _ShutdownKivo");
  // With an entry missing, the library is closed and the record cleared, so a later call loads it
  // afresh.
  platform::CloseLibrary(gCore.module);
  gCore = BoundCore{};
  return 0;
}

int32_t StartKivo() {
  platform::SetScreenCursor(kTargetCursor);
  platform::ProcessMessages();
  // The table comes from the C runtime, not the core, and lives as long as the process.
  gTable = static_cast<CoreTable*>(std::calloc(1, sizeof(CoreTable)));
  if (!gTable) return 0;
  gTable->size = sizeof(CoreTable);
  gTable->version = kCoreVersion;
  platform::KeepFreedHeap();
  if (!BindKivoCore(gTable)) return 0;
  // Set before the host record is allocated, so a failing MemAlloc leaves CoreStarted true while
  // StartKivo returns 0.
  gStarted = true;
  // The table must be registered before MemAlloc is called through it.
  kivo::SetModuleCore(gTable);
  void* block = nullptr;
  // A zero result from the core's MemAlloc fails the start.
  if (!gTable->MemAlloc(nullptr, sizeof(HostRecord), &block, 1)) return 0;
  auto* host = static_cast<HostRecord*>(block);
  host->allocated = 1;
  SetHost(host);
  return 1;
}

CoreTable* CoreInterface() { return gTable; }
bool CoreStarted() { return gStarted; }

}  // namespace tesk
