// The registry: an INI-style UTF-8 file with one section per key path, such as
//   [HKEY_LOCAL_MACHINE\Software\Ostrawen\Kivo\1.0]
//   Root=/opt/kivo/
// Key paths and value names compare ignoring ASCII case; a trailing "\" of a queried key path
// does not count (sections are written without it); blank lines and lines starting with ';' or '#' are ignored; a value may be quoted.
// A path that starts with "./" or "../" (the whole value, or an item of a list separated by ';')
// is relative to the registry file's folder: a read gives it as an absolute path, so that a tree
// that holds its registry file can be copied or moved as a whole.
// The file is $TESK_REGISTRY, else $XDG_CONFIG_HOME/tesk/registry.ini (~/.config/...).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class RegistryResult { kOk, kKeyMissing, kValueMissing, kTooLong };

// The keys of the system: the framework's (its root) and the game's (its root and class folders).
inline constexpr char16_t kKivoKeyPath[] = u"HKEY_LOCAL_MACHINE\\Software\\Ostrawen\\Kivo\\1.0";
inline constexpr char16_t kGameKeyPath[] = u"HKEY_LOCAL_MACHINE\\Software\\Brellin Interactive\\Tesk";

std::filesystem::path RegistryFilePath();

// Reads a string value (its relative paths made absolute) whose UTF-16 units and terminating zero
// fit in `byteSize` bytes; a longer value is refused as the system's registry refuses it.
RegistryResult ReadRegistryValue(std::u16string_view keyPath, std::u16string_view name, size_t byteSize,
                                 std::u16string& value);

// Why a read that did not give kOk failed, naming the registry file and, in brackets, `chosen`
// (how it was chosen): "no registry file FILE", "cannot read the registry file FILE", "no key
// [KEY] in FILE", "no NAME in [KEY] of FILE" or "the NAME in [KEY] of FILE is longer than N
// characters".
std::string RegistryReadFailure(RegistryResult result, std::u16string_view keyPath, std::u16string_view name,
                                size_t byteSize, std::string_view chosen);

}  // namespace platform
