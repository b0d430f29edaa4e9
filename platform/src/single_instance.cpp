/*
 * Keeps a second copy of a program from running by taking an exclusive flock on a lock file named
 * after it. The runtime folder is tried first, then the temporary folder. CheckSecondInstance
 * returns true only when another process holds the lock. When no lock can be taken, it says why
 * through unguarded and lets the program run.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/utf.h"

namespace platform {

std::vector<std::filesystem::path> InstanceLockFiles(std::u16string_view name) {
  std::string file;
  for (const char c : ToUtf8(name)) {
    // Every other byte, each byte of a multibyte UTF-8 character included, becomes '_', so the
    // name makes a single plain file name.
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    file += plain ? c : '_';
  }
  file += ".lock";
  std::vector<std::filesystem::path> files;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    files.push_back(std::filesystem::path(runtime) / file);
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (!error) files.push_back(temporary / file);
  return files;
}

bool CheckSecondInstance(std::u16string_view name, std::string* unguarded) {
  unguarded->clear();
  std::string tried;
  for (const std::filesystem::path& lockFile : InstanceLockFiles(name)) {
    // The file is made if it is missing. Its contents never matter, only the lock on it.
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      tried += (tried.empty() ? "" : ", ") + lockFile.string();
      continue;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // EWOULDBLOCK means another process holds the lock. Any other flock failure moves on to the
      // next folder.
      const bool held = errno == EWOULDBLOCK;
      close(fd);
      if (held) return true;
      tried += (tried.empty() ? "" : ", ") + lockFile.string();
      continue;
    }
    // The descriptor stays open, and the lock held, for the life of the process.
    return false;
  }
  *unguarded = "No single-instance lock file can be made (tried: " + (tried.empty() ? "no folder" : tried) +
               "): running without the single-instance guard";
  // Running without the guard is still allowed; the caller decides whether to show the message.
  return false;
}

}  // namespace platform
