/*
 * Turns a BMP from the game's data root into a 1024 x 1024 texture and a quad that stretches the
 * picture's part of it over the whole screen, then draws that quad. LoadBMPTexture opens a file
 * stream, decodes it with a BMP image instance, closes the stream once the image is loaded, checks
 * the size and hands the pixel rows to MakeTexture, which copies them into a scratch buffer,
 * creates the texture and frees the buffer. The texture id goes back in the quad; nothing here
 * releases it, so that is left to the caller.
 */
#include "picture_quad.h"

#include <cstring>
#include <string>

#include "game_context.h"
#include "kivo/image/image_calls.h"
#include "kivo/rasterizer/rasterizer_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/raise.h"
#include "kivo/support/stream_calls.h"

namespace tesk::game::slideshow {

namespace {

namespace r = kivo::rasterizer;

constexpr char16_t kFileStreamClass[] = u"RTBrellinFileStream";
constexpr uint32_t kBytesPerPixel = 3;
constexpr uint32_t kRepeat = 0x2901;

bool Refuse(const char16_t* message) {
  kivo::RaiseFormatted(kivo::kLevelError, message);
  return false;
}

// The picture's rows in a zeroed texture-sized buffer, the top row last: the texture's rows count
// from the bottom, so texture coordinate t runs down the picture from 0 at its top.
bool MakeTexture(RTInstance rasterizer, const uint8_t* rows, uint32_t width, uint32_t height, uint32_t* texture) {
  // Each buffer row is 1024 texels wide, whatever the picture's width, so the buffer is 1024 x
  // 1024 x 3 = 3,145,728 bytes.
  const uint32_t rowBytes = kPictureSide * kBytesPerPixel;
  void* block = nullptr;
  if (!Core().MemAlloc(nullptr, rowBytes * kPictureSide, &block, 1)) return false;
  auto* buffer = static_cast<uint8_t*>(block);
  // Picture row r lands at buffer row 1023 - r, so a 600-row picture fills rows 1023 down to 424;
  // the offsets are computed in size_t.
  for (uint32_t row = 0; row < height; ++row)
    std::memcpy(buffer + size_t{kPictureSide - 1 - row} * rowBytes, rows + size_t{row} * width * kBytesPerPixel,
                size_t{width} * kBytesPerPixel);
  const bool made = r::CreateTextureFromPixels(rasterizer, buffer, r::kPixelsRgb, kPictureSide, kPictureSide, texture,
                                               kRepeat, kRepeat, r::kLinear, r::kLinear, 0);
  Core().MemFree(nullptr, block);
  return made;
}

}  // namespace

bool LoadBMPTexture(GamePrivateData& game, RTInstance rasterizer, const char16_t* name, ScreenQuad* quad) {
  kivo::InstanceRef stream;
  // A null data root or a null name is left out of the path.
  const std::u16string path = kivo::Format(u"%s%s", game.dataRoot ? game.dataRoot : u"", name ? name : u"");
  if (!Core().CreateInstanceByString(nullptr, kFileStreamClass, stream.out(), 0, 1) ||
      !kivo::file_stream::Open(stream.get(), path.c_str(), kivo::file_stream::kReadExisting))
    return Refuse(u"Couldn't load BMP to display");
  kivo::InstanceRef image;
  if (!Core().CreateInstanceByString(nullptr, kivo::bmp_image::kClassName, image.out(), 0, 1) ||
      !kivo::bmp_image::Load(image.get(), stream.get()))
    return Refuse(u"Invalid BMP file?");
  // The stream is closed as soon as the image has loaded; the pixels are read from the image
  // alone.
  kivo::CallMethod(stream.get(), kivo::file_stream::kLevel, kivo::file_stream::kClose);
  stream.Reset();
  const uint8_t* rows = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  if (!kivo::bmp_image::GetPixels(image.get(), &rows, &width, &height)) return Refuse(u"Invalid BMP file?");
  if (width > kPictureSide || height > kPictureSide) return Refuse(u"Image dimensions should be <= 1024x1024!");
  uint32_t texture = 0;
  // A failure here returns false without a message of its own.
  if (!MakeTexture(rasterizer, rows, width, height, &texture)) return false;
  // The texture coordinates stop at the picture's edge: an 800 x 600 picture gives s = 0.78125 and
  // t = 0.5859375, so only that part is stretched over the screen.
  const float s = static_cast<float>(width) / kPictureSide;
  const float t = static_cast<float>(height) / kPictureSide;
  const auto screenWidth = static_cast<float>(game.screenWidth);
  const auto screenHeight = static_cast<float>(game.screenHeight);
  *quad = ScreenQuad{texture,
                     {{0.0f, 0.0f, 0.0f, 0.0f},
                      {0.0f, t, 0.0f, screenHeight},
                      {s, t, screenWidth, screenHeight},
                      {s, 0.0f, screenWidth, 0.0f}}};
  return true;
}

void DrawScreenQuad(const ScreenQuad& quad, RTInstance rasterizer) {
  r::BindTexture(rasterizer, quad.texture);
  r::BeginPrimitive(rasterizer, r::kBatchQuads);
  // Each corner's texture coordinate is set before its vertex, in array order, so the four corners
  // make one quad.
  for (const ScreenQuad::Corner& corner : quad.corners) {
    r::TexCoord(rasterizer, 0, corner.s, corner.t);
    r::Vertex3(rasterizer, corner.x, corner.y, 0.0f);
  }
  r::EndPrimitive(rasterizer);
}

}  // namespace tesk::game::slideshow
