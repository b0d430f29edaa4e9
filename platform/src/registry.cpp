/*
 * Reads registry-style values from an INI file. The key path, stripped of trailing backslashes,
 * names a section, and the value name names a key. A quoted value loses its quotes, and each
 * ';'-separated item starting with ./ or ../ is made absolute against the file's folder.
 * RegistryReadFailure turns a failed result into a message naming the file.
 */
#include "platform/registry.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/ini_file.h"
#include "platform/utf.h"

namespace platform {

namespace {

std::string_view WithoutTrailingBackslashes(std::string_view s) {
  while (!s.empty() && s.back() == '\\') s.remove_suffix(1);
  return s;
}

std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

bool RelativeToTheFile(std::string_view item) { return item.starts_with("./") || item.starts_with("../"); }

// The value with each of its ';'-separated items that is relative to the registry file's folder
// made absolute.
std::string WithItemsResolved(std::string_view value, const std::filesystem::path& folder) {
  std::string resolved;
  // Using <= also visits an empty last item, so "a;" keeps its trailing separator. For example,
  // "./bin;x" read from a file in /etc/tesk gives "/etc/tesk/bin;x".
  for (size_t start = 0; start <= value.size();) {
    const size_t end = std::min(value.find(';', start), value.size());
    const std::string_view item = value.substr(start, end - start);
    // Only items starting with ./ or ../ count as relative; other items, absolute or bare names,
    // pass through unchanged.
    resolved += RelativeToTheFile(item) ? (folder / item).lexically_normal().string() : std::string(item);
    if (end < value.size()) resolved += ';';
    start = end + 1;
  }
  return resolved;
}

}  // namespace

std::filesystem::path RegistryFilePath() {
  // TESK_REGISTRY overrides the location. Without it the file is under XDG_CONFIG_HOME, then under
  // ~/.config, and under the current folder when HOME is unset.
  if (const char* file = std::getenv("TESK_REGISTRY"); file && *file) return file;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
    return std::filesystem::path(config) / "tesk" / "registry.ini";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".config" / "tesk" / "registry.ini";
}

RegistryResult ReadRegistryValue(std::u16string_view keyPath, std::u16string_view name, size_t byteSize,
                                 std::u16string& value) {
  const std::filesystem::path path = RegistryFilePath();
  const IniFile file(path);
  const std::string key(WithoutTrailingBackslashes(ToUtf8(keyPath)));
  // A missing section and a missing value are kept apart so that the failure message can say which
  // one is missing.
  if (!file.HasSection(key)) return RegistryResult::kKeyMissing;
  const auto text = file.Value(key, ToUtf8(name));
  if (!text) return RegistryResult::kValueMissing;
  std::error_code error;
  // The file's path is made absolute so that relative items resolve the same way whatever the
  // working folder is.
  const std::filesystem::path folder = std::filesystem::absolute(path, error).parent_path();
  std::u16string found = FromUtf8(WithItemsResolved(Unquoted(*text), folder));
  // byteSize must hold the UTF-16 units plus a terminating one: 10 characters need 22 bytes.
  if ((found.size() + 1) * sizeof(char16_t) > byteSize) return RegistryResult::kTooLong;
  value = std::move(found);
  return RegistryResult::kOk;
}

std::string RegistryReadFailure(RegistryResult result, std::u16string_view keyPath, std::u16string_view name,
                                size_t byteSize, std::string_view chosen) {
  const std::filesystem::path path = RegistryFilePath();
  const std::string file = path.string() + " (" + std::string(chosen) + ")";
  const std::string key = "[" + std::string(WithoutTrailingBackslashes(ToUtf8(keyPath))) + "]";
  const std::string value = ToUtf8(name);
  std::error_code error;
  switch (result) {
    case RegistryResult::kKeyMissing:
      // A missing key may really be a missing or unreadable file, so both are checked here to word
      // the message.
      if (!std::filesystem::is_regular_file(path, error)) return "no registry file " + file;
      if (!std::ifstream(path)) return "cannot read the registry file " + file;
      return "no key " + key + " in " + file;
    case RegistryResult::kValueMissing:
      return "no " + value + " in " + key + " of " + file;
    case RegistryResult::kTooLong:
      return "the " + value + " in " + key + " of " + file + " is longer than " +
             std::to_string(byteSize / sizeof(char16_t) - 1) + " characters";
    case RegistryResult::kOk:
      break;
  }
  // kOk gives an empty message.
  return {};
}

}  // namespace platform
