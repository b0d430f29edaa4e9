#include "character_art.h"

#include <algorithm>

#include "element_art.h"
#include "pictograms.h"

namespace tesk::art {

namespace {

namespace gui = tesk::game::gui;

constexpr int kSheetSide = 512;
constexpr int kColumns = kSheetSide / kPictureSide;

struct Cell {
  int index;  // row x 16 + column
  Picture picture;
  const char* argument;
};

// The cells the forms' icons use, by what they mean.
constexpr Cell kCells[] = {
    {1, Picture::kConfide, ""},     {2, Picture::kWhine, ""},       {3, Picture::kGossip, ""},
    {4, Picture::kRebuke, ""},      {5, Picture::kPraise, ""},      {6, Picture::kJoke, ""},
    {7, Picture::kSun, ""},         {8, Picture::kQuestion, ""},    {9, Picture::kPlate, ""},
    {10, Picture::kSpecialty, "2"}, {11, Picture::kSpecialty, "3"}, {12, Picture::kSpecialty, "4"},
    {13, Picture::kSpecialty, "5"}, {14, Picture::kDoor, ""},       {15, Picture::kFlirt, ""},
    {16, Picture::kTopics, ""},     {17, Picture::kKiss, ""},       {18, Picture::kSympathy, ""},
    {19, Picture::kSocial, ""},     {20, Picture::kMale, ""},       {23, Picture::kFemale, ""},
    {24, Picture::kHeart, ""},      {25, Picture::kAngry, ""},      {26, Picture::kCry, ""},
    {27, Picture::kGift, ""},       {28, Picture::kTalk, ""},       {29, Picture::kDislike, ""},
    {30, Picture::kArrowDown, ""},  {31, Picture::kSport, ""},      {32, Picture::kSkin, "0"},
    {33, Picture::kSkin, "1"},      {34, Picture::kSkin, "2"},      {35, Picture::kCloseUp, ""},
    {36, Picture::kFullBody, ""},   {39, Picture::kArrowLeft, ""},  {40, Picture::kCulture, ""},
    {41, Picture::kTravel, ""},     {42, Picture::kPolitics, ""},   {43, Picture::kArrowRight, ""},
    {44, Picture::kRotate, ""},     {45, Picture::kFitness, ""},    {46, Picture::kUnfit, ""},
    {47, Picture::kGamers, ""},     {48, Picture::kLaugh, ""},      {49, Picture::kTelevision, ""},
    {50, Picture::kPerson, ""},     {51, Picture::kFrame, ""},      {52, Picture::kSpecialty, "0"},
    {53, Picture::kSpecialty, "1"}, {54, Picture::kAffinity, "0"},  {55, Picture::kAffinity, "1"},
    {56, Picture::kAlert, ""},      {57, Picture::kNoEntry, ""},    {58, Picture::kCurbside, ""},
    {59, Picture::kHint, ""},       {60, Picture::kFeather, "0"},   {61, Picture::kSpecials, ""},
    {62, Picture::kDisc, ""},       {63, Picture::kFloorPlan, ""},  {64, Picture::kAffinity, "2"},
    {65, Picture::kCross, ""},      {66, Picture::kRelation, "3"},  {67, Picture::kGift, ""},
    {68, Picture::kGear, ""},       {69, Picture::kSave, ""},       {70, Picture::kLoad, ""},
    {71, Picture::kPlay, ""},       {72, Picture::kWord, "1"},      {73, Picture::kWord, "2"},
    {74, Picture::kWord, "A"},      {75, Picture::kAffinity, "3"},  {76, Picture::kAffinity, "4"},
    {77, Picture::kTick, ""},       {78, Picture::kPlus, ""},       {79, Picture::kList, ""},
    {80, Picture::kFlag, ""},       {81, Picture::kStopwatch, ""},  {82, Picture::kPower, ""},
    {83, Picture::kBook, ""},       {84, Picture::kTarget, ""},     {88, Picture::kRelation, "0"},
    {89, Picture::kRelation, "1"},  {90, Picture::kRelation, "2"},  {91, Picture::kInfo, ""},
    {92, Picture::kRelation, "4"},  {93, Picture::kMedical, ""},    {94, Picture::kMinus, ""},
    {95, Picture::kMapPlate, ""},   {128, Picture::kWing, "0"},     {130, Picture::kWing, "1"},
    {131, Picture::kFeather, "1"},  {132, Picture::kWing, "2"},     {133, Picture::kFeather, "2"},
    {134, Picture::kWing, "3"},     {135, Picture::kFeather, "3"},  {136, Picture::kWing, "4"},
    {137, Picture::kFeather, "4"},
};

// A star filling the pixels of a piece, in a white rim, on clear texels (the progress bar adds its
// spent stars, so clear must be black).
void PipStar(Canvas& sheet, const gui::PixelRect& piece, Rgba fill) {
  const float cx = (piece.x0 + piece.x1) / 2.0f, cy = (piece.y0 + piece.y1) / 2.0f + 1.0f;
  const float radius = std::min(piece.x1 - piece.x0, piece.y1 - piece.y0) / 2.0f - 1.0f;
  sheet.Star(cx, cy, radius, kWhite);
  sheet.Star(cx, cy, radius - 3.0f, fill);
}

// The in-game menu's word plates, 120 x 32 each, beside the entries' pictures.
struct Plate {
  int x, y;
  const char* word;
};
constexpr int kPlateWidth = 120;
constexpr Plate kPlates[] = {{96, 192, "OPTIONS"}, {224, 192, "SAVE GAME"}, {96, 224, "LOAD GAME"}, {224, 224, "QUIT"}};

void WordPlate(Canvas& sheet, const Plate& plate) {
  sheet.VerticalGradient(plate.x + 1, plate.y + 1, kPlateWidth - 2, kPictureSide - 2, kTeal, kNavy);
  sheet.Frame(plate.x + 1, plate.y + 1, kPlateWidth - 2, kPictureSide - 2, 1, kGold);
  sheet.Label({plate.x + 2, plate.y + 2, plate.x + kPlateWidth - 2, plate.y + kPictureSide - 2}, plate.word, kWhite, 2);
}

}  // namespace

Canvas CharacterSheet() {
  Canvas sheet(kSheetSide, kSheetSide);
  for (const Cell& cell : kCells)
    sheet.Paste(Pictogram(cell.picture, cell.argument), cell.index % kColumns * kPictureSide,
                cell.index / kColumns * kPictureSide);
  for (const Plate& plate : kPlates) WordPlate(sheet, plate);
  // The colour box's frame: a ring around the swatch, clear inside.
  const gui::PixelRect& box = gui::kColorBoxPiecePixels;
  sheet.Frame(static_cast<int>(box.x0) + 3, static_cast<int>(box.y0) + 3, 23, 23, 3, kSilver);
  // The gambit highlight of the master icons ("GAMBIT_HIGHLIGHT", cell 98): a gold ring, clear
  // inside, so that the icon it marks shows through.
  constexpr int kHighlightX = 64, kHighlightY = 192;
  sheet.Frame(kHighlightX + 1, kHighlightY + 1, kPictureSide - 2, kPictureSide - 2, 3, kGold);
  DrawSprite(sheet, gui::kSliderKnobPixels, kGold);
  // The personality stars: a gold star for one spent, a dark one for one still to spend.
  PipStar(sheet, gui::kProgressBarPieceAPixels, kGold);
  PipStar(sheet, gui::kProgressBarPieceBPixels, {30, 45, 80, 255});
  return sheet;
}

}  // namespace tesk::art
