// picture_maker OUT.bmp WIDTH HEIGHT RED GREEN BLUE
// Writes a 24-bit BMP picture (stb's writer) of one colour with a white 32-pixel square in its
// top-left corner, by which a viewer can tell it is shown upright.
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMarker = 32;

[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "picture_maker: %s\n", why);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) Fail("usage: picture_maker OUT.bmp WIDTH HEIGHT RED GREEN BLUE");
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  if (width < 1 || height < 1 || width > 4096 || height > 4096) Fail("the size must be 1 to 4096 a side");
  const unsigned char colour[3] = {static_cast<unsigned char>(std::atoi(argv[4])),
                                   static_cast<unsigned char>(std::atoi(argv[5])),
                                   static_cast<unsigned char>(std::atoi(argv[6]))};
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c)
        rgb[(static_cast<size_t>(y) * width + x) * 3 + c] = x < kMarker && y < kMarker ? 255 : colour[c];
  if (!stbi_write_bmp(argv[1], width, height, 3, rgb.data())) Fail("the file cannot be written");
  return 0;
}
