// PNG files of every colour type decode to the pixels stb_image gives them, and a mipmap level is
// the rounded mean of the texels it covers.
#include <gtest/gtest.h>
#include <png.h>
#include <stb_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "mipmap_levels.h"
#include "png_decode.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace r = rasterizer;

// The size each test PNG is written with, and the size DecodePng is told to expect.
constexpr uint32_t kWidth = 5;
constexpr uint32_t kHeight = 3;

// The libpng write callback: appends each block written to the Bytes vector that WritePng
// registers as the io pointer.
void Collect(png_structp png, png_bytep data, size_t size) {
  auto* file = static_cast<Bytes*>(png_get_io_ptr(png));
  file->insert(file->end(), data, data + size);
}

// A 5 x 3 PNG of the colour type and bit depth asked; every sample differs from its neighbours.
Bytes WritePng(int colourType, int bitDepth, bool interlaced) {
  Bytes file;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // No flush function is given, since all output goes to memory.
  png_set_write_fn(png, &file, Collect, nullptr);
  png_set_IHDR(png, info, kWidth, kHeight, bitDepth, colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  int channels = 1;
  if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA) channels = 2;
  if (colourType == PNG_COLOR_TYPE_RGB) channels = 3;
  if (colourType == PNG_COLOR_TYPE_RGB_ALPHA) channels = 4;
  // Four palette entries, with tRNS alphas for the first two (0 and 128). Under the PNG standard,
  // entries past the tRNS list are opaque.
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[4] = {{10, 20, 30}, {200, 100, 50}, {0, 255, 128}, {77, 88, 99}};
    png_set_PLTE(png, info, palette, 4);
    png_byte alpha[2] = {0, 128};
    png_set_tRNS(png, info, alpha, 2, nullptr);
  }
  png_write_info(png, info);
  // 16-bit samples take two bytes each. The row is filled byte by byte, so a sample's high and low
  // bytes differ.
  const int bytesPerSample = bitDepth == 16 ? 2 : 1;
  std::vector<Bytes> rows(kHeight, Bytes(kWidth * channels * bytesPerSample));
  for (uint32_t y = 0; y < kHeight; ++y)
    for (size_t i = 0; i < rows[y].size(); ++i)
      rows[y][i] = colourType == PNG_COLOR_TYPE_PALETTE ? (y * kWidth + i) % 4 : static_cast<uint8_t>(y * 71 + i * 37);
  std::vector<png_bytep> pointers;
  for (Bytes& row : rows) pointers.push_back(row.data());
  // libpng returns the number of passes: seven for Adam7, one for a plain image. The full rows are
  // written on each pass.
  const int passes = png_set_interlace_handling(png);
  for (int pass = 0; pass < passes; ++pass) png_write_rows(png, pointers.data(), kHeight);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return file;
}

TEST(PngDecoding, EveryColourTypeGivesThePixelsStbImageGives) {
  const struct {
    const char* what;
    int colourType;
    int bitDepth;
    bool interlaced;
  } cases[] = {
      {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
      {"grey, 2 bits", PNG_COLOR_TYPE_GRAY, 2, false},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
      {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, false},
      {"RGB", PNG_COLOR_TYPE_RGB, 8, false},
      {"RGB, 16 bits", PNG_COLOR_TYPE_RGB, 16, false},
      {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
      {"RGBA, 16 bits, interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes file = WritePng(c.colourType, c.bitDepth, c.interlaced);
    ASSERT_TRUE(r::IsPngFile(file));
    r::Image image;
    std::string why;
    ASSERT_TRUE(r::DecodePng(file, kWidth, kHeight, &image, &why)) << why;
    int width = 0, height = 0, channels = 0;
    stbi_uc* expected =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
    ASSERT_NE(expected, nullptr);
    // 5 texels of 4 bytes make a 20-byte row.
    const size_t stride = kWidth * 4;
    for (uint32_t row = 0; row < kHeight; ++row)
      EXPECT_EQ(std::memcmp(image.rgba.data() + stride * (kHeight - 1 - row), expected + stride * row, stride), 0)
          << "row " << row << " from the top";
    stbi_image_free(expected);
  }
}

TEST(PngDecoding, ACutOrDamagedFileIsRefusedWithItsReason) {
  // The signature and the IHDR chunk take the first 33 bytes, so a cut at 60 falls after them.
  const Bytes file = WritePng(PNG_COLOR_TYPE_RGB, 8, false);
  Bytes damaged = file;
  damaged[28] ^= 0xFF;  // the header's interlace method
  const struct {
    const char* what;
    Bytes file;
    const char* reason;
  } cases[] = {
      {"cut inside its data", Bytes(file.begin(), file.begin() + 60), "is cut off before its last pixels"},
      {"a damaged header", damaged, "cannot be decoded ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r::Image image;
    std::string why;
    EXPECT_FALSE(r::DecodePng(c.file, kWidth, kHeight, &image, &why));
    // rfind from position 0 can only match at the start, so this checks that `why` begins with the
    // reason.
    EXPECT_EQ(why.rfind(c.reason, 0), 0u) << why;
  }
}

TEST(MipmapLevels, EachTexelIsTheRoundedMeanOfThoseItCovers) {
  const struct {
    const char* what;
    r::Image level;
    uint32_t width;
    uint32_t height;
    Bytes texels;
  } cases[] = {
      {"2 x 2", {2, 2, {0, 0, 0, 0, 1, 2, 3, 4, 2, 4, 6, 8, 255, 255, 255, 255}}, 1, 1, {65, 65, 66, 67}},
      {"a row of 3 loses its last texel", {3, 1, {10, 0, 0, 0, 20, 0, 0, 0, 99, 99, 99, 99}}, 1, 1, {15, 0, 0, 0}},
      {"a column of 2", {1, 2, {0, 0, 0, 9, 1, 1, 1, 0}}, 1, 1, {1, 1, 1, 5}},
      {"4 x 2",
       {4, 2, {0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12}},
       2, 1, {2, 2, 2, 2, 10, 10, 10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const r::Image half = r::HalvedImage(c.level);
    EXPECT_EQ(half.width, c.width);
    EXPECT_EQ(half.height, c.height);
    EXPECT_EQ(half.rgba, c.texels);
  }
}

}  // namespace
