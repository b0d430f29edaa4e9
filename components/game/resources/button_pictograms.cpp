// The HUD's and the screens' buttons that show a picture, each on its tile.
#include "pictogram_drawing.h"

namespace tesk::art {

namespace {

constexpr Rgba kPaper = {245, 245, 240, 255};

void Clipboard(Pen& pen) {
  pen.Rect(7, 5, 18, 24, {160, 110, 60, 255});
  pen.Rect(9, 9, 14, 18, kPaper);
  pen.Rect(12, 3.5f, 8, 4, {190, 200, 210, 255});
  for (float row : {13.0f, 17.0f, 21.0f}) pen.Rect(11, row, row < 20 ? 10 : 7, 1.6f, kNavy);
}

void GoldStar(Pen& pen) {
  pen.Star(kMid, 17, 12.5f, kGold);
  pen.Star(kMid, 17.5f, 7.5f, Mix(kGold, kWhite, 0.45f));
}

void Info(Pen& pen) {
  pen.Disc(kMid, kMid, 12, Mix(kBlue, kWhite, 0.3f), Mix(kBlue, kNavy, 0.2f));
  pen.Disc(kMid, 9.5f, 2.3f, kWhite);
  pen.Rect(14, 13.5f, 4, 10, kWhite);
  pen.Rect(12.5f, 22, 7, 1.8f, kWhite);
}

void Bolt(Pen& pen) { pen.Polygon({{19, 3}, {8, 18}, {15, 18}, {12, 29}, {25, 12}, {17.5f, 12}, {22, 3}}, kYellow); }

// Rooms in a frame, their doorways open.
void FloorPlan(Pen& pen) {
  pen.Rect(6.5f, 7.5f, 8.5f, 7.5f, Mix(kBlue, kNavy, 0.3f));
  pen.Rect(17, 18.5f, 8.5f, 6.5f, Mix(kGreen, kNavy, 0.3f));
  pen.Frame(5, 6, 22, 20.5f, 1.8f, kWhite);
  pen.Rect(15, 6, 1.8f, 6, kWhite);
  pen.Rect(5, 15, 6, 1.8f, kWhite);
  pen.Rect(15.2f, 17, 11.8f, 1.8f, kWhite);
  pen.Rect(15.2f, 17, 1.8f, 5, kWhite);
}

void CloseUp(Pen& pen) {
  pen.Polygon({{5, 30}, {6, 25}, {10, 21.5f}, {22, 21.5f}, {26, 25}, {27, 30}}, kBlue);
  pen.Disc(kMid, 12.5f, 7.5f, kHand);
  pen.Disc(13.3f, 11.5f, 1.1f, kInk);
  pen.Disc(18.7f, 11.5f, 1.1f, kInk);
  pen.Line(13.5f, 15.5f, 18.5f, 15.5f, 1.0f, kHandShade);
}

void FullBody(Pen& pen) {
  constexpr Rgba kTrousers = {200, 205, 215, 255};
  pen.Disc(kMid, 7, 3.5f, kHand);
  pen.Line(14, 20, 13, 28, 3.0f, kTrousers);
  pen.Line(18, 20, 19, 28, 3.0f, kTrousers);
  pen.Line(12.5f, 12.5f, 9.5f, 20, 2.5f, kBlue);
  pen.Line(19.5f, 12.5f, 22.5f, 20, 2.5f, kBlue);
  pen.Rect(12.5f, 11, 7, 10, kBlue);
}

constexpr TiledPicture kButtonPictures[] = {
    {Picture::kCurbside, Clipboard}, {Picture::kSpecials, GoldStar},   {Picture::kInfo, Info},
    {Picture::kPower, Bolt},         {Picture::kFloorPlan, FloorPlan}, {Picture::kCloseUp, CloseUp},
    {Picture::kFullBody, FullBody},
};

}  // namespace

std::span<const TiledPicture> ButtonPictures() { return kButtonPictures; }

}  // namespace tesk::art
