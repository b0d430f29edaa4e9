// The drawing of the pictures, in 32 units through a pen: the colours and shapes they share and the
// pictures each file draws (talk_pictograms.cpp the talk menu's, the topics and the boosts;
// button_pictograms.cpp the HUD's and the screens' buttons; specialty_pictograms.cpp the
// specialties' badges and the question mark).
#pragma once

#include <span>

#include "pen.h"
#include "pictograms.h"

namespace tesk::art {

inline constexpr float kMid = kPictureSide / 2.0f;
inline constexpr float kPi = 3.14159265f;
inline constexpr Rgba kInk = {20, 20, 30, 255};
inline constexpr Rgba kGreen = {60, 210, 90, 255};
inline constexpr Rgba kRed = {225, 55, 50, 255};
inline constexpr Rgba kBlue = {90, 160, 255, 255};
inline constexpr Rgba kPink = {255, 120, 180, 255};
inline constexpr Rgba kYellow = {255, 225, 90, 255};
inline constexpr Rgba kHand = {240, 200, 160, 255};
inline constexpr Rgba kHandShade = {200, 150, 110, 255};

// The framed teal tile that buttons stand on.
void Tile(Pen& pen);
// A heart about (cx, cy) of the given half width.
void Heart(Pen& pen, float cx, float cy, float half, Rgba c);
// An open book: two pages with lines, bound in the middle.
void OpenBook(Pen& pen);
// A speech bubble over the rectangle, its tail at the bottom left.
void Bubble(Pen& pen, float x, float y, float w, float h, Rgba c);

// A picture that stands on a tile, and its drawing over the tile.
struct TiledPicture {
  Picture picture;
  void (*draw)(Pen&);
};
// The talk menu's gambits, the topics and the boosts.
std::span<const TiledPicture> TalkPictures();
// The HUD's and the screens' buttons.
std::span<const TiledPicture> ButtonPictures();
// A specialty's badge: its picture on a disc of its colour (index 0 cardiology .. 5 orthopedics,
// the skills' order).
void SpecialtyBadge(Pen& pen, int specialty);
// A question mark in the colour given.
void QuestionMark(Pen& pen, float cx, float cy, float size, Rgba c);

}  // namespace tesk::art
