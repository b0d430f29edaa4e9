#include "hud_sprite_art.h"

#include <algorithm>
#include <cmath>

namespace tesk::art {

namespace {

constexpr int kFirstBar = 111, kLastBar = 116, kBestFace = 118, kWorstFace = 122;
constexpr int kPatientFace = 32, kHoverFrame = 65, kPortraitFrame = 66;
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

void DrawFace(Pen& pen, float mood) {
  constexpr float kCentre = 16.0f, kRadius = 15.0f;
  const Rgba skin = Mix({70, 220, 90, 255}, {230, 60, 50, 255}, (1.0f - mood) / 2.0f);
  pen.Disc(kCentre, kCentre, kRadius, Mix(skin, kWhite, 0.25f), skin);
  pen.Ring(kCentre, kCentre, kRadius - 3.0f, kRadius, kFaceInk);
  for (float side : {-1.0f, 1.0f})
    pen.Disc(kCentre + side * kRadius * 0.35f, kCentre - kRadius * 0.25f, kRadius * 0.1f, kFaceInk);
  // The mouth: a parabola through the corners, bent up by the mood.
  constexpr int kSteps = 12;
  constexpr float kHalf = kRadius * 0.45f;
  Pen::Points mouth;
  for (int i = -kSteps; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    mouth.push_back({kCentre + t * kHalf, kCentre + kRadius * 0.3f + 1.5f + mood * kRadius * 0.2f * (1.0f - t * t)});
  }
  pen.Stroke(mouth, 2.5f, kFaceInk);
}

namespace {

// A face as large as the sprite's rectangle allows, in its middle.
void FaceSprite(Canvas& sheet, float mood, const game::HudIconRecord& icon) {
  const int w = icon.x1 - icon.x0, h = icon.y1 - icon.y0, side = std::min(w, h);
  Pen pen(sheet, static_cast<float>(side) / 32.0f, static_cast<float>(icon.x0 + (w - side) / 2),
          static_cast<float>(icon.y0 + (h - side) / 2));
  DrawFace(pen, mood);
}

}  // namespace

bool IsPictureSprite(int index) {
  return index == kPatientFace || index == kHoverFrame || index == kPortraitFrame ||
         (index >= kFirstBar && index <= kLastBar) || (index >= kBestFace && index <= kWorstFace);
}

bool DrawPictureSprite(Canvas& sheet, int index, const game::HudIconRecord& icon) {
  const int w = icon.x1 - icon.x0, h = icon.y1 - icon.y0;
  if (index == kPatientFace) {
    FaceSprite(sheet, 0.2f, icon);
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
    FaceSprite(sheet, mood, icon);
    return true;
  }
  return false;
}

}  // namespace tesk::art
