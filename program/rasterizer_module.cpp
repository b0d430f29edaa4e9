#include "rasterizer_module.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kivo/support/format.h"
#include "platform/paths.h"

namespace tesk {

namespace {

bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::file_size(a, error) != std::filesystem::file_size(b, error) || error) return false;
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  return first && second &&
         std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                    std::istreambuf_iterator<char>(second));
}

}  // namespace

bool CopyRasterizerModule(std::u16string_view frameworkRoot, int32_t driver) {
  const std::u16string root(frameworkRoot);
  const std::filesystem::path source = platform::NativePath(
      kivo::Format(driver == 0 ? u"%scomponents/bin/rtrasterizer.pix" : u"%scomponents/bin/rtrasterizer.ogl", root));
  const std::filesystem::path target = platform::NativePath(kivo::Format(u"%scomponents/bin/rtrasterizer.so", root));
  // An unchanged library is left alone: programs starting side by side share the folder.
  if (SameContent(source, target)) return true;
  std::filesystem::path temporary = target;
  temporary += ".copy-" + std::to_string(getpid());
  std::error_code error;
  if (!std::filesystem::copy_file(source, temporary, std::filesystem::copy_options::overwrite_existing, error)) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  // The core's registry file may have been written without this library (a tool's core started
  // before the first game did) or with the other one: it goes, so the core scans the folders afresh.
  std::filesystem::remove(platform::NativePath(kivo::Format(u"%skivoreg.db", root)), error);
  return true;
}

}  // namespace tesk
