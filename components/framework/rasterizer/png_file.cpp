#include "png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace rasterizer {

namespace {

// The fastest deflate level and one filter for every row: a frame is written in a few
// milliseconds, where trying every filter at a high level takes ten times as long for a file a
// fifth smaller.
constexpr int kCompressionLevel = 1;
constexpr int kRowFilter = PNG_FILTER_UP;

void Append(png_structp png, png_bytep data, size_t count) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + count);
}

void Flush(png_structp) {}

// libpng leaves a failed write by longjmp: the frame that calls setjmp holds nothing to destroy.
bool Encode(png_structp png, png_infop info, int width, int height, png_bytepp rows, std::vector<uint8_t>* bytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, bytes, Append, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, kRowFilter);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba) {
  const size_t stride = static_cast<size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < stride * height) return false;
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (size_t y = 0; y < rows.size(); ++y)
    rows[y] = const_cast<png_bytep>(rgba.data() + stride * (rows.size() - 1 - y));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<uint8_t> bytes;
  const bool encoded = info && Encode(png, info, width, height, rows.data(), &bytes);
  png_destroy_write_struct(&png, &info);
  if (!encoded) return false;
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace rasterizer
