#include "template_art.h"

#include <functional>
#include <iterator>
#include <string>

#include "perk_icon_table.h"
#include "pictogram_drawing.h"
#include "template_pictures.h"

namespace tesk::art {

namespace {

constexpr int kSide = 512;
constexpr int kCell = 64;

// Power pair k draws the templates 2k and 2k + 1.
static_assert(kSuperPowerCount == 2 * kPowerPictureCount);

// The powers' discs, by pair: red, purple, blue, teal, violet, yellow, orange and sky blue.
constexpr Rgba kPowerColours[kPowerPictureCount] = {{225, 70, 60, 255},  {120, 90, 210, 255}, {60, 110, 220, 255},
                                                    {40, 170, 160, 255}, {150, 80, 190, 255}, {235, 200, 60, 255},
                                                    {235, 140, 50, 255}, {90, 170, 235, 255}};
constexpr int kPerkFirstColour = 60;

// A template's picture on a disc of its own colour filling a side x side canvas, inside the disc's
// rim: a power's advanced level is rimmed in gold, with a star over the rim at the top right.
enum class Rim { kPlain, kGold };
Canvas TemplatePicture(Rgba colour, Rim rim, int side, const std::function<void(Pen&)>& draw) {
  Canvas disc(side, side);
  Pen pen(disc, static_cast<float>(side) / kPictureSide);
  pen.Disc(16, 16, 15, Mix(colour, kWhite, 0.65f), Mix(colour, kWhite, 0.3f));
  if (rim == Rim::kGold)
    pen.Ring(16, 16, 13.2f, 15.8f, kGold);
  else
    pen.Ring(16, 16, 14, 15.5f, Mix(colour, kNavy, 0.5f));
  Pen inside = pen.Within(3.5f, 3.5f, 25);
  draw(inside);
  if (rim == Rim::kGold) {
    pen.Star(26, 6, 5.5f, kWhite);
    pen.Star(26, 6.3f, 4, kGold);
  }
  return disc;
}

// Cell k of a template sheet, row by row from the top left.
void PasteCell(Canvas& sheet, size_t k, const Canvas& picture) {
  const int x = static_cast<int>(k) % (kSide / kCell) * kCell, y = static_cast<int>(k) / (kSide / kCell) * kCell;
  sheet.Paste(picture, x, y);
}

}  // namespace

Canvas PowerTemplateSheet() {
  Canvas sheet(kSide, kSide);
  for (int power = 0; power < kSuperPowerCount; ++power) PasteCell(sheet, power, PowerPicture(power, kCell));
  PasteCell(sheet, kSuperPowerCount, Pictogram(Picture::kQuestion, "", kCell));
  return sheet;
}

// Even indices are a power's base level, odd ones its advanced level.
Canvas PowerPicture(int index, int side) {
  return TemplatePicture(kPowerColours[index / 2 % kPowerPictureCount], index % 2 ? Rim::kGold : Rim::kPlain, side,
                         [index](Pen& pen) { DrawPowerPicture(pen, index / 2); });
}

Canvas PerkTemplateSheet() {
  Canvas sheet(kSide, kSide);
  for (size_t k = 0; k < std::size(game::kPerkIcons); ++k) {
    std::string name;
    for (const char16_t* unit = game::kPerkIcons[k].icon; *unit; ++unit) name += static_cast<char>(*unit);
    const Canvas picture =
        TemplatePicture(IndexColour(static_cast<int>(k) + kPerkFirstColour), Rim::kPlain, kCell, [&name](Pen& pen) {
          if (!DrawPerkPicture(pen, name)) QuestionMark(pen, 16, 16, 24, kNavy);
        });
    PasteCell(sheet, k, picture);
  }
  return sheet;
}

}  // namespace tesk::art
