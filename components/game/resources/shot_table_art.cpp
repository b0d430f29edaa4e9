// The sample court's recorded shots, found with tools/court: at shot locations 0 and 9, one shot
// per outcome (bad, miss, made, great), released 1.5 above the location; the made and great ones
// pass down through the rim, the miss and bad ones do not. The hoop stands at (16.5, 0, -14)
// unturned. Locations 1 to 8 hold no shots.
#include "shot_table_art.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr uint32_t kVersion = 0x10000;
constexpr float kHoop[3] = {16.5f, 0.0f, -14.0f};
constexpr float kRelease = 1.5f;

struct Shot {
  float p, x, y;
};

struct Location {
  float x, z;  // in the hoop's frame
  bool recorded;
  Shot shots[4];
};

constexpr Location kLocations[] = {
    {0.9790f, 2.8358f, true, {{0.8f, 1.5f, 0.05f}, {1.2f, 0.0f, 0.10f}, {1.47f, 0.0f, 0.15f}, {1.48f, 0.0f, 0.16f}}},
    {0.5599f, 2.9473f, false, {}},
    {-1.6574f, 2.5006f, false, {}},
    {-0.4002f, 2.9732f, false, {}},
    {0.1316f, 2.9971f, false, {}},
    {1.6794f, 2.4859f, false, {}},
    {-1.8811f, 2.3370f, false, {}},
    {-1.5306f, 2.5802f, false, {}},
    {-2.4396f, 3.1699f, false, {}},
    {-0.2201f, 3.9939f, true, {{0.8f, -1.5f, 0.05f}, {1.3f, 0.0f, 0.10f}, {1.54f, 0.0f, 0.16f}, {1.55f, 0.0f, 0.17f}}},
};

// Little-endian 4-byte values, as the game's stream helpers write them (this is an x86-64 build).
void Put(std::vector<char>& bytes, uint32_t value) {
  char word[4];
  std::memcpy(word, &value, 4);
  bytes.insert(bytes.end(), word, word + 4);
}
void Put(std::vector<char>& bytes, float value) {
  uint32_t word = 0;
  std::memcpy(&word, &value, 4);
  Put(bytes, word);
}

}  // namespace

bool WriteBasketballShots(const std::filesystem::path& file) {
  std::vector<char> bytes;
  Put(bytes, kVersion);
  Put(bytes, static_cast<uint32_t>(std::size(kLocations)));
  for (const Location& location : kLocations) {
    for (float value : {location.x, 0.0f, location.z}) Put(bytes, value);
    for (const Shot& shot : location.shots) {
      Put(bytes, location.recorded ? 1u : 0u);
      if (!location.recorded) continue;
      for (float value : {kHoop[0] + location.x, kRelease, kHoop[2] + location.z, shot.p, shot.x, shot.y})
        Put(bytes, value);
    }
  }
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
