/*
 * Flushes a file, or a folder's entries, to storage and retries fsync when a signal interrupts it.
 * A function set with SetSyncForTest replaces fsync for every call, SyncFolder's included.
 */
#include "platform/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

namespace {

SyncFunction gTestSync;

}  // namespace

bool SyncFile(int descriptor) {
  if (gTestSync) return gTestSync(descriptor);
  int result;
  do result = fsync(descriptor);
  while (result != 0 && errno == EINTR);
  return result == 0;
}

bool SyncFolder(const std::filesystem::path& folder) {
  // An empty path stands for the current folder.
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = SyncFile(descriptor);
  // The descriptor is closed even when the sync failed. Both must succeed.
  return close(descriptor) == 0 && synced;
}

void SetSyncForTest(SyncFunction sync) { gTestSync = std::move(sync); }

}  // namespace platform
