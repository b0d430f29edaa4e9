// Handing written bytes to the disk (fsync): a file's contents, and a folder's entries after a file
// was renamed into it, so that a replaced file survives a crash either whole or not at all.
#pragma once

#include <filesystem>
#include <functional>

namespace platform {

// False when the system reports that the bytes may not have reached the disk.
bool SyncFile(int descriptor);
bool SyncFolder(const std::filesystem::path& folder);

// While set, replaces fsync for both calls (the folder's descriptor is open while it runs); an
// empty function returns to fsync. Lets tests fail a sync.
using SyncFunction = std::function<bool(int descriptor)>;
void SetSyncForTest(SyncFunction sync);

}  // namespace platform
