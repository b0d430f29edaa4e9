// resource_art OUT_DIR
// Draws every image of the game's texture table (game_images.h) as a PNG file "<RESOURCE>.png" in
// OUT_DIR, and writes the sample court's shots as "BBALL_SHOTS.dat", for RTTeskGame.resource.json
// to pack.
#include <cstdio>
#include <filesystem>

#include "game_images.h"
#include "shot_table_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: resource_art OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const tesk::art::NamedImage& made : tesk::art::GameImages()) {
    const std::filesystem::path file = folder / (made.name + ".png");
    if (!made.image.Write(file)) {
      std::fprintf(stderr, "resource_art: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  const std::filesystem::path shots = folder / "BBALL_SHOTS.dat";
  if (!WriteBasketballShots(shots)) {
    std::fprintf(stderr, "resource_art: cannot write %s\n", shots.c_str());
    return 1;
  }
  return 0;
}
