/*
 * Draws one HUD sprite as a textured quad. DrawHudIcon gets the record, opens a textured HUD piece
 * and asks FindSprite for the sprite. Indices 0-122 go through TableSprite, which reads the
 * record's icon table, takes scale, reference and blend from kHudSheets and the texture from
 * FindHudSheetTexture. Indices 1000-1003 take a start-up tile with source-alpha blending. A found
 * sprite sets blending and the texture, then DrawSprite orders the corner texture coordinates by
 * orientation.
 */
#include "hud_icons.h"

#include <algorithm>

#include "game_record.h"
#include "hud_icon_table.h"
#include "hud_quads.h"
#include "kivo/rasterizer/rasterizer_calls.h"

namespace tesk::game {

namespace {

namespace r = kivo::rasterizer;

// The texture start-up made for each sheet code.
struct SheetTexture {
  int32_t code;
  // Member pointer into StartupTextures, applied to a record's textures to read the texture made
  // for this code.
  uint32_t StartupTextures::*texture;
};

// Holds the same thirteen codes as kHudSheets; a table entry whose sheet code is missing from
// either list makes TableSprite fail, and the icon draws nothing.
constexpr SheetTexture kSheetTextures[] = {
    {1, &StartupTextures::plateA},        {2, &StartupTextures::plateB},
    {3, &StartupTextures::mainA},         {4, &StartupTextures::mainB},
    {5, &StartupTextures::mainC},         {6, &StartupTextures::mainD},
    {11, &StartupTextures::perkIcons},    {12, &StartupTextures::leftButtons},
    {13, &StartupTextures::rightButtons}, {17, &StartupTextures::generalIcons},
    {18, &StartupTextures::elements},     {19, &StartupTextures::portalBallsA},
    {20, &StartupTextures::portalBallsB},
};

// Indexed by index - kFirstStartupTile, in the order of kStartupTiles: 1000 top left, 1001 top
// right, 1002 bottom left, 1003 bottom right.
constexpr uint32_t StartupTextures::*kTileTextures[kStartupTileCount] = {
    &StartupTextures::startupTopLeft, &StartupTextures::startupTopRight, &StartupTextures::startupBottomLeft,
    &StartupTextures::startupBottomRight};

// What one index draws: its texture with its blend, its size and its texture rectangle.
struct Sprite {
  uint32_t texture;
  uint32_t blendSource;
  uint32_t blendDestination;
  int32_t w;
  int32_t h;
  float s0;
  float t0;
  float ds;
  float dt;
};

// Expects an index in 0-122. Entry 0 {0, 145, 127, 256} on sheet 3 (D = 256, B = 256) gives w 127,
// h 111, s0 0, t0 (256 - 256) / 256 = 0, ds 127 / 256 and dt 111 / 256. The empty entries 25 and
// 48 still succeed, with a 0 x 0 size.
bool TableSprite(const GamePrivateData& game, int32_t index, Sprite* sprite) {
  const HudIconRecord& icon = game.hudIcons[index];
  const HudSheet* sheet = FindHudSheet(icon.sheet);
  uint32_t texture = 0;
  if (!sheet || !FindHudSheetTexture(game, icon.sheet, &texture)) return false;
  const auto texels = static_cast<float>(sheet->texels);
  const int32_t w = icon.x1 - icon.x0, h = icon.y1 - icon.y0;
  *sprite = {texture,
             sheet->blendSource,
             sheet->blendDestination,
             w,
             h,
             static_cast<float>(icon.x0) / texels,
             static_cast<float>(sheet->reference - icon.y1) / texels,
             static_cast<float>(w) / texels,
             static_cast<float>(h) / texels};
  return true;
}

bool FindSprite(const GamePrivateData& game, int32_t index, Sprite* sprite) {
  if (index >= 0 && index < kHudIconCount) return TableSprite(game, index, sprite);
  // Every index outside the table must fall in 1000-1003, so negatives, 123-999 and 1004 up fail;
  // tile 1002, for example, is 512 x 256 from t 0.5 with height 0.5.
  const int32_t tile = index - kFirstStartupTile;
  if (tile < 0 || tile >= kStartupTileCount) return false;
  const StartupTile& t = kStartupTiles[tile];
  *sprite = {game.textures.*kTileTextures[tile], r::kSourceAlpha, r::kOneMinusSourceAlpha, t.width, t.height,
             t.s0, t.t0, t.ds, t.dt};
  return true;
}

void DrawSprite(RTInstance rasterizer, const Sprite& sprite, int32_t x, int32_t y, int32_t grow,
                int32_t orientation) {
  const float s0 = sprite.s0, s1 = sprite.s0 + sprite.ds;
  const float t0 = sprite.t0, t1 = sprite.t0 + sprite.dt;
  // Sizes are widened to 64 bits so that a large grow cannot overflow; only the upright case
  // clamps them to at least 1.
  int64_t w = int64_t{sprite.w} + grow, h = int64_t{sprite.h} + grow;
  // Corners (x, y), (x, y + H), (x + W, y + H), (x + W, y).
  switch (orientation) {
    case kHudIconUpright:
      w = std::max<int64_t>(w, 1);
      h = std::max<int64_t>(h, 1);
      // The top screen corner (x, y) takes t1 because t counts upward on the sheet; the other
      // cases swap s (mirrored), t (upside down) or both (rotated).
      DrawTexturedHudQuad(rasterizer, x, y, w, h, {{s0, t1}, {s0, t0}, {s1, t0}, {s1, t1}});
      return;
    case kHudIconMirrored:
      DrawTexturedHudQuad(rasterizer, x, y, w, h, {{s1, t1}, {s1, t0}, {s0, t0}, {s0, t1}});
      return;
    case kHudIconRotated:
      DrawTexturedHudQuad(rasterizer, x, y, w, h, {{s1, t0}, {s1, t1}, {s0, t1}, {s0, t0}});
      return;
    case kHudIconUpsideDown:
      DrawTexturedHudQuad(rasterizer, x, y, w, h, {{s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}});
      return;
    default:
      // An unknown orientation draws nothing, although DrawHudIcon has already enabled blending
      // and bound the texture.
      return;
  }
}

}  // namespace

bool FindHudSheetTexture(const GamePrivateData& game, int32_t code, uint32_t* texture) {
  const auto found = std::find_if(std::begin(kSheetTextures), std::end(kSheetTextures),
                                  [code](const SheetTexture& row) { return row.code == code; });
  if (found == std::end(kSheetTextures)) return false;
  *texture = game.textures.*found->texture;
  return true;
}

RTSuccess DrawHudIcon(RTInstance game, int32_t index, int32_t x, int32_t y, int32_t grow, int32_t orientation) {
  const GamePrivateData* record = RecordOf(game);
  // Without a record nothing is begun or ended on the rasterizer; every path returns success.
  if (!record) return kRTSuccess;
  const RTInstance rasterizer = record->rasterizer;
  BeginTexturedHudPiece(rasterizer);
  Sprite sprite{};
  if (FindSprite(*record, index, &sprite)) {
    r::EnableBlending(rasterizer, 1);
    r::SetBlendFunc(rasterizer, sprite.blendSource, sprite.blendDestination);
    r::BindTexture(rasterizer, sprite.texture);
    DrawSprite(rasterizer, sprite, x, y, grow, orientation);
  }
  // Runs whether or not a sprite was found, so each begun piece is ended.
  EndHudPiece(rasterizer);
  return kRTSuccess;
}

}  // namespace tesk::game
