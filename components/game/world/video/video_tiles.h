// A movie's pixel buffer cut into square textures of `tile` pixels: the set's geometry, its one
// block (record, texture names, pixel buffer), its textures on the rasterizer and their drawing.
#pragma once

#include <cstdint>

#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::game::video {

inline constexpr uint32_t kTileSize = 1024;
// Pixel format indices of the surface type table.
inline constexpr uint32_t kFormatRgba = 7;
inline constexpr uint32_t kFormatRgb = 9;

// 0, 1 and 2 give themselves; then the next power of two up to 1024, which anything above 512 gives.
uint32_t PowerOfTwoCeil(uint32_t n);

struct VideoTextureSet {
  uint32_t tileCount;        // columns * rows
  uint32_t pitch;            // bytes a buffer row: width * bytes per pixel, padded to a multiple of 16
  uint32_t width;
  uint32_t height;
  uint32_t alpha;            // 0 RGB, 1 RGBA
  uint32_t bytesPerPixel;
  uint32_t fullColumns;      // width / tile
  uint32_t fullRows;         // height / tile
  uint32_t lastColumnWidth;  // PowerOfTwoCeil(width mod tile)
  uint32_t lastRowHeight;    // PowerOfTwoCeil(height mod tile)
  uint32_t widthRemainder;   // width mod tile
  uint32_t heightRemainder;  // height mod tile
  uint32_t tile;
  uint32_t pixelFormat;      // kFormatRgb or kFormatRgba
  uint32_t layout;           // the rasterizer's pixel layout of that format
  kivo::rasterizer::Texture* names;  // tileCount names, row by row, the last column and row last
  uint8_t* pixels;           // the zeroed buffer: bufferPitch * bufferRows bytes
  uint32_t dirty;            // a decoded frame waits for its upload
  uint32_t rowLength;        // pitch / bytes per pixel
  uint32_t handedOut;        // the buffer's rectangle is handed out to the current decode
};

// The buffer's bytes a row and its rows.
uint32_t BufferPitch(const VideoTextureSet& set);
uint32_t BufferRows(const VideoTextureSet& set);

// The geometry of a set (names and pixels left null), for CreateTextures and the tests.
VideoTextureSet TileGeometry(uint32_t width, uint32_t height, uint32_t alpha, uint32_t tile);

// The set with its textures made on the rasterizer from the zeroed buffer; null when the block or
// a texture cannot be made (nothing is left behind then).
VideoTextureSet* CreateTextures(RTInstance rasterizer, uint32_t width, uint32_t height, uint32_t alpha, uint32_t tile);
// Deletes the textures and frees the block; nothing for null.
void DestroyTextures(RTInstance rasterizer, VideoTextureSet* set);

// The buffer's one rectangle for a decode: the buffer and its pitch; null for a second request,
// which takes the rectangle back.
uint8_t* HandOutBuffer(VideoTextureSet& set);

// Draws the tiles as screen quads from (x0, y0), each tile pixel `scaleX` x `scaleY` before the
// screen scale; uploads the buffer first when it is dirty. Nothing for null.
void DrawTextures(RTInstance rasterizer, VideoTextureSet* set, float x0, float y0, float scaleX, float scaleY,
                  float alpha, float screenScaleX, float screenScaleY);

}  // namespace tesk::game::video
