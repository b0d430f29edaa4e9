#include "option_checks.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "options.h"
#include "platform/ini_file.h"

namespace tesk {

namespace {

// A key's usable values (every one from the lowest to the highest, or those two alone) and the
// default that replaces any other: the value the game reads when the key is absent.
struct CheckedOption {
  const char* section;
  const char* key;
  int32_t lowest;
  int32_t highest;
  int32_t fallback;
  bool endsOnly = false;
};

// The volumes are the options screen's slider positions (its sliders have 21 steps, 0 to 20); the
// clock is 12- or 24-hour; 16384 is beyond any display.
constexpr CheckedOption kCheckedOptions[] = {
    {kVideoResolution, "Width", kSmallestWidth, 16384, 1024},
    {kVideoResolution, "Height", kSmallestHeight, 16384, 768},
    {kVideoResolution, "Full Screen", 0, 1, 1},
    {kVideoDriver, "Driver", 0, 1, 1},
    {"Audio", "Master Volume", 0, 20, 20},
    {"Audio", "Effects Volume", 0, 20, 20},
    {"Audio", "Music Volume", 0, 20, 20},
    {"Misc", "Subtitles", 0, 1, 1},
    {"Misc", "Clock", 12, 24, 12, true},
};

bool Usable(const CheckedOption& option, int32_t value) {
  if (option.endsOnly) return value == option.lowest || value == option.highest;
  return value >= option.lowest && value <= option.highest;
}

std::string UsableValues(const CheckedOption& option) {
  return std::to_string(option.lowest) + (option.endsOnly ? " or " : " to ") + std::to_string(option.highest);
}

// An options file is text: no control bytes but tabs and line ends. Random bytes hold them.
bool IsText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  char c = 0;
  while (in.get(c)) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7f) return false;
  }
  return true;
}

// A file that is no options file goes aside, kept for its owner; the game starts without one.
std::string SetAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = file.string() + ".damaged";
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  return "tesk.ini: " + file.string() + " is not an options file (it holds control bytes); " +
         (error ? "the game starts on the defaults for this run"
                : "it is kept as " + aside.string() + " and the game starts on the defaults");
}

}  // namespace

std::vector<std::string> CheckOptionsFile(const std::filesystem::path& file) {
  if (!IsText(file)) return {SetAside(file)};
  platform::IniFile options(file);
  std::vector<std::string> warnings;
  for (const CheckedOption& option : kCheckedOptions) {
    const std::optional<std::string> text = options.Value(option.section, option.key);
    if (!text) continue;  // absent: the default, as ever
    constexpr int32_t kNotANumber = INT32_MIN;
    const int32_t value = options.ReadInteger(option.section, option.key, kNotANumber);
    if (value != kNotANumber && Usable(option, value)) continue;
    warnings.push_back("tesk.ini: [" + std::string(option.section) + "] " + option.key + "=" + *text +
                       " is not a value the game can use (" + UsableValues(option) + "); it is set to " +
                       std::to_string(option.fallback) + ", the game's default");
    options.WriteInteger(option.section, option.key, option.fallback);
  }
  if (!warnings.empty() && !options.UpdateFile())
    warnings.push_back("tesk.ini: " + file.string() + " cannot be written; its defaults hold for this run only");
  return warnings;
}

std::string FitWindowToDisplay(int displayWidth, int displayHeight, int* width, int* height) {
  const int wanted[] = {*width, *height};
  if (displayWidth > 0) *width = std::min(*width, std::max(displayWidth, kSmallestWidth));
  if (displayHeight > 0) *height = std::min(*height, std::max(displayHeight, kSmallestHeight));
  *width = std::max(*width, kSmallestWidth);
  *height = std::max(*height, kSmallestHeight);
  if (*width == wanted[0] && *height == wanted[1]) return {};
  return "tesk.ini: a window of " + std::to_string(wanted[0]) + " x " + std::to_string(wanted[1]) +
         " does not fit the display of " + std::to_string(displayWidth) + " x " + std::to_string(displayHeight) +
         "; the window is " + std::to_string(*width) + " x " + std::to_string(*height);
}

}  // namespace tesk
