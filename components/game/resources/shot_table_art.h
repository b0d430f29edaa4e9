// The basketball shots the game reads when there is no shot file ("BBALL_SHOTS"): a shot table in
// the shot file's form.
#pragma once

#include <filesystem>

// Writes the table; false when the file cannot be written.
bool WriteBasketballShots(const std::filesystem::path& file);
