#include "hud_sprite_art.h"

#include <cmath>

namespace tesk::art {

namespace {

constexpr Rgba kTrack = {28, 32, 48, 255};
constexpr Rgba kFill = {40, 210, 90, 255};
constexpr Rgba kFaceInk = {20, 20, 30, 255};

enum class BarPart { kCap, kTrack, kFill };

// A cap is the bar's rounded end (its top; drawn upside down it closes the bottom); the track has
// white sides around a dark middle; the fill is the middle alone, so the track's sides show.
void BarSprite(Canvas& sheet, BarPart part, int x, int y, int w, int h) {
  switch (part) {
    case BarPart::kCap:
      sheet.Fill(x + 2, y, w - 4, 1, kWhite);
      sheet.Fill(x + 1, y + 1, w - 2, 1, kWhite);
      sheet.Fill(x, y + 2, w, h - 2, kWhite);
      sheet.Fill(x + 1, y + 2, w - 2, h - 2, kTrack);
      return;
    case BarPart::kTrack:
      sheet.Fill(x, y, w, h, kWhite);
      sheet.Fill(x + 1, y, w - 2, h, kTrack);
      return;
    case BarPart::kFill:
      sheet.Fill(x + 1, y, w - 2, h, kFill);
      return;
  }
}

}  // namespace

void DrawFace(Canvas& sheet, float mood, int x, int y, int w, int h) {
  const float cx = static_cast<float>(x) + static_cast<float>(w) / 2.0f;
  const float cy = static_cast<float>(y) + static_cast<float>(h) / 2.0f;
  const float radius = static_cast<float>(std::min(w, h)) / 2.0f - 1.0f;
  const float warmth = (1.0f - mood) / 2.0f;
  const Rgba skin = Mix({70, 220, 90, 255}, {230, 60, 50, 255}, warmth);
  Canvas face(sheet.width(), sheet.height());
  face.Disc(cx, cy, radius, Mix(skin, kWhite, 0.25f), skin);
  face.Ring(cx, cy, radius - 3.0f, radius, kFaceInk);
  for (float side : {-1.0f, 1.0f})
    face.Disc(cx + side * radius * 0.35f, cy - radius * 0.25f, radius * 0.1f, kFaceInk, kFaceInk);
  // The mouth: a parabola through the corners, bent up by the mood.
  const int half = static_cast<int>(radius * 0.45f);
  for (int i = -half; i <= half; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(half);
    const float my = cy + radius * 0.3f + mood * radius * 0.2f * (1.0f - t * t);
    face.Fill(static_cast<int>(cx) + i, static_cast<int>(my), 1, 3, kFaceInk);
  }
  sheet.Paste(face, 0, 0);
}

bool DrawPictureSprite(Canvas& sheet, int index, const game::HudIconRecord& icon) {
  const int w = icon.x1 - icon.x0, h = icon.y1 - icon.y0;
  constexpr int kFirstBar = 111, kLastBar = 116, kBestFace = 118, kWorstFace = 122;
  constexpr int kPatientFace = 32, kHoverFrame = 65, kPortraitFrame = 66;
  if (index == kPatientFace) {
    DrawFace(sheet, 0.2f, icon.x0, icon.y0, w, h);
    return true;
  }
  if (index == kHoverFrame || index == kPortraitFrame) {
    sheet.Frame(icon.x0, icon.y0, w, h, 3, index == kHoverFrame ? kGold : kWhite);
    return true;
  }
  if (index >= kFirstBar && index <= kLastBar) {
    BarSprite(sheet, static_cast<BarPart>((index - kFirstBar) % 3), icon.x0, icon.y0, w, h);
    return true;
  }
  if (index >= kBestFace && index <= kWorstFace) {
    const float mood = 1.0f - 2.0f * static_cast<float>(index - kBestFace) / static_cast<float>(kWorstFace - kBestFace);
    DrawFace(sheet, mood, icon.x0, icon.y0, w, h);
    return true;
  }
  return false;
}

}  // namespace tesk::art
