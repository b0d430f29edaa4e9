// The options file's values checked once at start: a value the game cannot use (not a number, or
// outside its range) is replaced by its default, in the file too, with one warning line each; a
// file that is no text (random bytes) is set aside as "tesk.ini.damaged" with one warning line, and
// the game starts on the defaults. The window's size is then kept within the display.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tesk {

// The smallest window the game's forms fit.
inline constexpr int kSmallestWidth = 640;
inline constexpr int kSmallestHeight = 480;

// Checks `file` and writes back the defaults it took; the warning lines, one a value replaced (or one
// for a file set aside).
std::vector<std::string> CheckOptionsFile(const std::filesystem::path& file);

// The window's size within the display (`displayWidth` x `displayHeight`, 0: unknown) and never below
// the smallest form; a warning line when it changed.
std::string FitWindowToDisplay(int displayWidth, int displayHeight, int* width, int* height);

}  // namespace tesk
