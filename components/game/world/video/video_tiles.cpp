/*
 * Cuts a movie frame into square textures of `tile` pixels and draws them as quads. TileGeometry
 * works out the columns and rows, with power-of-two widths for the partial last column and row.
 * CreateTextures puts the record, the texture names and the zeroed pixel buffer into one calloc
 * block, then makes each tile's texture. HandOutBuffer gives that buffer to the decoder.
 * DrawTextures uploads every tile from the buffer while `dirty` is set, draws the quads and clears
 * the flag. DestroyTextures deletes the textures and frees the block.
 */
#include "video_tiles.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace tesk::game::video {

namespace {

namespace r = kivo::rasterizer;

// Buffer rows are padded to 16 bytes; for example, 100 RGB pixels take 300 bytes, padded to 304.
constexpr uint32_t kPitchAlignment = 16;
// The pixel buffer starts at the next multiple of 8 after the names.
constexpr size_t kBlockAlignment = 8;
// The tiles' sampling: clamped at their edges, linear both ways, no mipmaps.
constexpr uint32_t kClamp = 0x2900;

// The names follow the record, the buffer the names.
constexpr size_t kNamesOffset = sizeof(VideoTextureSet);
// The names sit directly after the record, so the record's size must keep them aligned.
static_assert(kNamesOffset % alignof(r::Texture) == 0);

// The end of the names array, rounded up to the buffer alignment.
size_t PixelsOffset(const VideoTextureSet& set) {
  const size_t namesEnd = kNamesOffset + size_t{set.tileCount} * sizeof(r::Texture);
  return (namesEnd + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
}

// Calls `each` (column, row, tile width, tile height, valid width, valid height) for every tile in
// the order of the names.
template <class Each>
void ForEachTile(const VideoTextureSet& set, Each&& each) {
  // Full-width tiles come first, then the narrower last column, matching the order the names were
  // made in.
  const auto row = [&](uint32_t rowIndex, uint32_t height, uint32_t validHeight) {
    for (uint32_t column = 0; column < set.fullColumns; ++column)
      each(column, rowIndex, set.tile, height, set.tile, validHeight);
    if (set.lastColumnWidth)
      each(set.fullColumns, rowIndex, set.lastColumnWidth, height, set.widthRemainder, validHeight);
  };
  for (uint32_t rowIndex = 0; rowIndex < set.fullRows; ++rowIndex) row(rowIndex, set.tile, set.tile);
  if (set.lastRowHeight) row(set.fullRows, set.lastRowHeight, set.heightRemainder);
}

}  // namespace

// With the cap, 300 gives 512, 600 gives 1024, and 2000 also gives 1024; 3 gives 4.
uint32_t PowerOfTwoCeil(uint32_t n) {
  if (n <= 2) return n;
  uint32_t power = 4;
  while (power < n && power < kTileSize) power *= 2;
  return power;
}

// The buffer must hold one whole last-column tile. For width 100 with tile 1024 (RGB), the last
// column is 128 wide, so 384 bytes per row beat the 304-byte pitch.
uint32_t BufferPitch(const VideoTextureSet& set) {
  return std::max(set.lastColumnWidth * set.bytesPerPixel, set.pitch);
}
// In the same way, height 100 needs 128 rows for the last row's tile.
uint32_t BufferRows(const VideoTextureSet& set) { return std::max(set.lastRowHeight, set.height); }

// For 1280x720 RGB with tile 1024: 1 full column, 0 full rows, remainders 256 and 720, last column
// 256, last row 1024, 2 tiles, pitch 3840, row length 1280.
VideoTextureSet TileGeometry(uint32_t width, uint32_t height, uint32_t alpha, uint32_t tile) {
  VideoTextureSet set{};
  set.width = width;
  set.height = height;
  set.alpha = alpha ? 1 : 0;
  set.bytesPerPixel = alpha ? 4 : 3;
  set.tile = tile;
  set.fullColumns = width / tile;
  set.fullRows = height / tile;
  set.widthRemainder = width % tile;
  set.heightRemainder = height % tile;
  set.lastColumnWidth = PowerOfTwoCeil(set.widthRemainder);
  set.lastRowHeight = PowerOfTwoCeil(set.heightRemainder);
  // A partial column or row counts only when its remainder is not zero.
  set.tileCount = (set.fullColumns + (set.widthRemainder ? 1 : 0)) * (set.fullRows + (set.heightRemainder ? 1 : 0));
  set.pitch = (width * set.bytesPerPixel + kPitchAlignment - 1) / kPitchAlignment * kPitchAlignment;
  set.pixelFormat = alpha ? kFormatRgba : kFormatRgb;
  set.layout = alpha ? r::kPixelsRgba : r::kPixelsRgb;
  // The row stride in pixels that UpdateTexture is given.
  set.rowLength = set.pitch / set.bytesPerPixel;
  return set;
}

VideoTextureSet* CreateTextures(RTInstance rasterizer, uint32_t width, uint32_t height, uint32_t alpha, uint32_t tile) {
  const VideoTextureSet geometry = TileGeometry(width, height, alpha, tile);
  // A zero width or height gives no tiles, and so null.
  if (geometry.tileCount == 0) return nullptr;
  // Every tile is made from the buffer's first bytes: it holds at least a whole tile of any size
  // the set uses.
  const size_t bufferBytes = size_t{BufferPitch(geometry)} * BufferRows(geometry);
  // Zeroed memory makes the first textures zero-filled and leaves every name null, which
  // DestroyTextures relies on.
  auto* block = static_cast<uint8_t*>(std::calloc(1, PixelsOffset(geometry) + bufferBytes));
  if (!block) return nullptr;
  // The record sits at the start of the block, so freeing the record frees the names and the
  // buffer with it.
  auto* set = new (block) VideoTextureSet(geometry);
  set->names = reinterpret_cast<r::Texture*>(block + kNamesOffset);
  set->pixels = block + PixelsOffset(geometry);
  uint32_t made = 0;
  bool failed = false;
  // Tiles are created in name order; after the first failure the rest are skipped.
  ForEachTile(*set, [&](uint32_t, uint32_t, uint32_t w, uint32_t h, uint32_t, uint32_t) {
    if (failed) return;
    failed = !r::CreateTextureFromPixels(rasterizer, set->pixels, set->layout, w, h, &set->names[made], kClamp,
                                         kClamp, r::kLinear, r::kLinear, 0);
    if (!failed) ++made;
  });
  if (failed) {
    // Only the textures actually made are destroyed.
    set->tileCount = made;
    DestroyTextures(rasterizer, set);
    return nullptr;
  }
  return set;
}

void DestroyTextures(RTInstance rasterizer, VideoTextureSet* set) {
  if (!set) return;
  for (uint32_t i = 0; i < set->tileCount; ++i)
    if (set->names[i]) r::DestroyTexture(rasterizer, set->names[i]);
  std::free(set);
}

uint8_t* HandOutBuffer(VideoTextureSet& set) {
  // Each call flips the flag: the first call hands the buffer out, the next takes it back and
  // returns null.
  set.handedOut = !set.handedOut;
  return set.handedOut ? set.pixels : nullptr;
}

void DrawTextures(RTInstance rasterizer, VideoTextureSet* set, float x0, float y0, float scaleX, float scaleY,
                  float alpha, float screenScaleX, float screenScaleY) {
  if (!set) return;
  // Blending is needed for partial opacity or for an RGBA movie.
  r::EnableBlending(rasterizer, alpha < 0.9999f || set->alpha);
  r::SetBlendFunc(rasterizer, r::kSourceAlpha, r::kOneMinusSourceAlpha);
  r::SetColor(rasterizer, 1.0f, 1.0f, 1.0f);
  uint32_t name = 0;
  // `name` advances in the same tile order CreateTextures used, so each texture meets its own
  // tile.
  ForEachTile(*set, [&](uint32_t column, uint32_t row, uint32_t w, uint32_t h, uint32_t validW, uint32_t validH) {
    const r::Texture texture = set->names[name++];
    if (set->dirty) {
      const uint8_t* pixels =
          set->pixels + size_t{row} * set->tile * set->pitch + size_t{column} * set->tile * set->bytesPerPixel;
      // Only the valid rectangle is uploaded; the rest of a power-of-two tile keeps its zeroed
      // bytes.
      r::UpdateTexture(rasterizer, texture, 0, 0, validW, validH, set->rowLength, set->layout, pixels);
    }
    // The tile's rows lie from its top (texture coordinate t = 1) down; its part beyond the movie's
    // right or bottom edge falls outside the window.
    const float x = x0 + static_cast<float>(column * set->tile) * scaleX;
    const float y = y0 + static_cast<float>(row * set->tile) * scaleY;
    // The quad spans the whole texture width `w`, not the valid width, so coordinates 0 to 1 map
    // texel for texel.
    const float x2 = x + static_cast<float>(w) * scaleX;
    const float y2 = y + static_cast<float>(h) * scaleY;
    r::BindTexture(rasterizer, texture);
    // The corners run top-left, top-right, bottom-right, bottom-left, with t flipped so texture
    // row 0 lands at y.
    r::BeginPrimitive(rasterizer, r::kBatchQuads);
    r::TexCoord(rasterizer, 0, 0.0f, 1.0f);
    r::Vertex3(rasterizer, x * screenScaleX, y * screenScaleY, 0.0f);
    r::TexCoord(rasterizer, 0, 1.0f, 1.0f);
    r::Vertex3(rasterizer, x2 * screenScaleX, y * screenScaleY, 0.0f);
    r::TexCoord(rasterizer, 0, 1.0f, 0.0f);
    r::Vertex3(rasterizer, x2 * screenScaleX, y2 * screenScaleY, 0.0f);
    r::TexCoord(rasterizer, 0, 0.0f, 0.0f);
    r::Vertex3(rasterizer, x * screenScaleX, y2 * screenScaleY, 0.0f);
    r::EndPrimitive(rasterizer);
  });
  // The upload is done once per marked frame; later draws reuse the textures as they are.
  set->dirty = 0;
}

}  // namespace tesk::game::video
