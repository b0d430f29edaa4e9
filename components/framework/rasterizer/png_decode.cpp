/*
 * Decodes a PNG held in memory into bottom-up 8-bit RGBA with libpng, reading from the span
 * through a callback and turning libpng's errors into a reason string. DecodePng lays out the
 * image and one row pointer per row from the caller's width and height, then ReadRows runs libpng
 * under setjmp. The Decoding record serves as both the io pointer and the error pointer, which
 * lets DecodePng tell a file cut off early from any other failure.
 */
#include "png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace rasterizer {

namespace {

// What the reader and the error handler share. libpng leaves a failed read by longjmp, so the frame
// that calls setjmp holds nothing that needs destroying.
struct Decoding {
  std::span<const uint8_t> file;
  // Offset of the next unread byte; ReadBytes never lets it pass the file's size.
  size_t at = 0;
  // Set only by ReadBytes, just before it raises the error that ends the read.
  bool pastEnd = false;
  // Fail copies at most 159 bytes, so the zeroed last byte keeps the text terminated.
  char error[160] = {};
};

void ReadBytes(png_structp png, png_bytep out, size_t count) {
  auto* decoding = static_cast<Decoding*>(png_get_io_ptr(png));
  // Subtracting from the size cannot overflow the way at + count could. png_error does not return,
  // so the copy below runs only when all the bytes are there.
  if (decoding->file.size() - decoding->at < count) {
    decoding->pastEnd = true;
    png_error(png, "past the end");
  }
  std::memcpy(out, decoding->file.data() + decoding->at, count);
  decoding->at += count;
}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
  auto* decoding = static_cast<Decoding*>(png_get_error_ptr(png));
  std::strncpy(decoding->error, message ? message : "", sizeof decoding->error - 1);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Asks for 8-bit RGBA whatever the file holds, as stb_image gives it.
void AskForRgba(png_structp png, png_infop info) {
  const int colourType = png_get_color_type(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Reads into `rows` of `stride` bytes each, sized for the image the header gave; false when libpng
// gave up.
bool ReadRows(png_structp png, png_infop info, std::vector<png_bytep>& rows, size_t stride, Decoding& decoding) {
  // A libpng error jumps back here with a nonzero value. The rows and the decoding record belong
  // to the caller, so nothing in this frame needs destroying.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &decoding, ReadBytes);
  png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  AskForRgba(png, info);
  // The header must agree with the caller's size, because the rows were laid out for it: a file 10
  // pixels wide must give 40 row bytes after AskForRgba.
  if (png_get_rowbytes(png, info) != stride || png_get_image_height(png, info) != rows.size())
    png_error(png, "unexpected size");
  png_read_image(png, rows.data());
  return true;
}

}  // namespace

bool IsPngFile(std::span<const uint8_t> file) {
  return file.size() >= 8 && png_sig_cmp(file.data(), 0, 8) == 0;
}

bool DecodePng(std::span<const uint8_t> file, uint32_t width, uint32_t height, Image* image, std::string* why) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    *why = "cannot be decoded (out of memory)";
    return false;
  }
  Decoding decoding{file};
  png_set_error_fn(png, &decoding, Fail, IgnoreWarning);
  const size_t stride = size_t{width} * 4;
  image->width = width;
  image->height = height;
  image->rgba.resize(stride * height);
  std::vector<png_bytep> rows(height);
  // PNG rows run top-down and the image runs bottom-up, so with a height of 3 the first decoded
  // row lands at offset 2 * stride.
  for (size_t row = 0; row < rows.size(); ++row) rows[row] = image->rgba.data() + stride * (rows.size() - 1 - row);
  const bool read = ReadRows(png, info, rows, stride, decoding);
  png_destroy_read_struct(&png, &info, nullptr);
  if (read) return true;
  *why = decoding.pastEnd ? "is cut off before its last pixels"
                           : "cannot be decoded (" + std::string(decoding.error) + ")";
  return false;
}

}  // namespace rasterizer
