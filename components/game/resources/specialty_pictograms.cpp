// The six specialties' badges, in the skills' order: a heart with its trace (cardiology), a poison
// bottle (toxicology), a brain (neurology), a scalpel (general surgery), a baby's bottle
// (pediatrics) and a bone (orthopedics), each on a disc of its colour; and the question mark.
#include <algorithm>
#include <iterator>
#include <tuple>

#include "pictogram_drawing.h"

namespace tesk::art {

namespace {

// The bone's fill, drawn in Orthopedics over a wider outline pass.
constexpr Rgba kIvory = {248, 242, 222, 255};

// The trace is drawn after the heart, so it lies on top. It runs flat at height 17, spikes up to
// 12.5 and down to 22, and comes back to 17 before leaving the heart at the far side.
void Cardiology(Pen& pen) {
  Heart(pen, kMid, 16.5f, 9.5f, {205, 35, 45, 255});
  pen.Stroke({{6, 17}, {11, 17}, {13, 12.5f}, {16, 22}, {18.5f, 14}, {20, 17}, {26, 17}}, 1.8f, kWhite);
}

// Later calls paint over earlier ones. The neck and cork come first, then the body, whose bottom
// corners are rounded by the two discs and the rectangle. The white skull (a disc with a jaw
// rectangle) and the crossed bones go last so they show on the glass.
void Toxicology(Pen& pen) {
  constexpr Rgba kGlass = {40, 120, 60, 255};
  pen.Rect(13.5f, 7, 5, 5, Mix(kGlass, kWhite, 0.3f));
  pen.Rect(13, 4.5f, 6, 3, {150, 100, 55, 255});
  pen.Rect(9.5f, 11.5f, 13, 13, kGlass);
  pen.Disc(12.5f, 24.5f, 3, kGlass);
  pen.Disc(19.5f, 24.5f, 3, kGlass);
  pen.Rect(12.5f, 22, 7, 5.5f, kGlass);
  pen.Disc(kMid, 15.5f, 2.8f, kWhite);
  pen.Rect(14.6f, 17.2f, 2.8f, 2, kWhite);
  pen.Line(12.5f, 20.5f, 19.5f, 25, 1.4f, kWhite);
  pen.Line(19.5f, 20.5f, 12.5f, 25, 1.4f, kWhite);
}

// Six overlapping discs make the lobes. The folds are drawn over them in mirrored pairs about x 16
// (8 against 24, 11 against 21, 12.5 against 19.5), and the midline splits the brain into halves.
void Neurology(Pen& pen) {
  constexpr Rgba kBrain = {240, 150, 175, 255};
  constexpr Rgba kFold = {185, 85, 120, 255};
  for (const auto& [x, y, r] : {std::tuple{11.5f, 13.0f, 5.5f},
                                {16.0f, 10.5f, 5.5f},
                                {20.5f, 13.0f, 5.5f},
                                {11.0f, 18.5f, 5.0f},
                                {21.0f, 18.5f, 5.0f},
                                {16.0f, 19.0f, 5.5f}})
    pen.Disc(x, y, r, kBrain);
  pen.Rect(14.5f, 22, 3, 5, Mix(kBrain, kFold, 0.4f));
  pen.Line(kMid, 6, kMid, 23, 1.2f, kFold);
  pen.Stroke({{8, 13}, {11, 11.5f}, {12.5f, 14}}, 1.2f, kFold);
  pen.Stroke({{24, 13}, {21, 11.5f}, {19.5f, 14}}, 1.2f, kFold);
  pen.Stroke({{8.5f, 19}, {12, 17.5f}}, 1.2f, kFold);
  pen.Stroke({{23.5f, 19}, {20, 17.5f}}, 1.2f, kFold);
}

void Surgery(Pen& pen) {
  constexpr Rgba kBlade = {215, 222, 230, 255};
  // The handle's upper end at (15, 17) meets the blade's lower corner, so the two read as one
  // tool.
  pen.Line(7, 25, 15, 17, 4.0f, {40, 50, 90, 255});
  pen.Polygon({{14, 16.5f}, {16.5f, 19}, {23.5f, 13}, {27, 5.5f}, {21.5f, 9.5f}}, kBlade);
  pen.Line(16.5f, 19, 24, 12.5f, 1.0f, Mix(kBlade, kInk, 0.5f));
}

// The pale upper body shows as the empty part of the bottle. The white rectangle and disc paint
// the milk over its lower part and round its bottom, and the blue collar goes over the joint.
void Pediatrics(Pen& pen) {
  constexpr Rgba kTeat = {235, 175, 95, 255};
  pen.Disc(kMid, 6.5f, 2.4f, kTeat);
  pen.Rect(14.5f, 6.5f, 3, 3, kTeat);
  pen.Rect(11.5f, 12.5f, 9, 12.5f, {225, 235, 250, 255});
  pen.Disc(kMid, 24.5f, 4.5f, kWhite);
  pen.Rect(11.5f, 17, 9, 8, kWhite);
  pen.Rect(10.5f, 9, 11, 3.5f, {70, 140, 235, 255});
  for (float row : {15.0f, 18.0f, 21.0f}) pen.Rect(17.5f, row, 2.5f, 0.9f, {90, 110, 150, 255});
}

// Both passes draw the same shaft and knobs, first wide in the outline colour and then narrower in
// ivory. Only a rim of the first pass stays visible: (6.6 - 4.8) / 2 = 0.9 units on the shaft and
// 3.7 - 2.8 = 0.9 on each knob.
void Orthopedics(Pen& pen) {
  constexpr Rgba kOutline = {140, 120, 90, 255};
  for (const auto& [colour, width, knob] : {std::tuple{kOutline, 6.6f, 3.7f}, {kIvory, 4.8f, 2.8f}}) {
    pen.Line(10, 22, 22, 10, width, colour);
    for (const auto& [x, y] : Pen::Points{{7.5f, 20.5f}, {11.5f, 24.5f}, {20.5f, 7.5f}, {24.5f, 11.5f}})
      pen.Disc(x, y, knob, colour);
  }
}

struct Specialty {
  Rgba colour;
  void (*draw)(Pen&);
};

// The order is the specialty index: entry 0 is cardiology and entry 5 is orthopedics, matching the
// argument of Picture::kSpecialty and the problem icons' codes. Reordering the entries would
// change which badge each code shows.
constexpr Specialty kSpecialties[] = {
    {{230, 80, 80, 255}, Cardiology}, {{80, 185, 90, 255}, Toxicology},  {{175, 110, 215, 255}, Neurology},
    {{80, 140, 230, 255}, Surgery},   {{245, 190, 70, 255}, Pediatrics}, {{215, 150, 85, 255}, Orthopedics},
};

}  // namespace

void SpecialtyBadge(Pen& pen, int specialty) {
  // Out-of-range indices are clamped rather than rejected: -1 shows cardiology and 9 shows
  // orthopedics.
  const Specialty& shown = kSpecialties[std::clamp(specialty, 0, static_cast<int>(std::size(kSpecialties)) - 1)];
  // The disc uses two tints of the specialty colour, 75% and 45% toward white. The darker ring
  // from 13.8 to 15.5 overlaps the disc's edge at 15. The symbol is drawn last so it sits on both.
  pen.Disc(kMid, kMid, 15, Mix(shown.colour, kWhite, 0.75f), Mix(shown.colour, kWhite, 0.45f));
  pen.Ring(kMid, kMid, 13.8f, 15.5f, Mix(shown.colour, kInk, 0.4f));
  shown.draw(pen);
}

void QuestionMark(Pen& pen, float cx, float cy, float size, Rgba c) {
  // Every measure scales with size. For size 32, the hook's radius is 7.04, its centre is 5.44
  // above cy and the stroke is 4.48 wide.
  const float r = size * 0.22f, top = cy - size * 0.17f, width = size * 0.14f;
  // The arc sweeps one and a half half-turns, from π to 2.5π. The stem then starts at the hook's
  // radius below its centre and ends 0.08 of the size below cy, and the dot sits 0.34 of the size
  // below cy.
  pen.Arc(cx, top, r, kPi, 2.5f * kPi, width, c);
  pen.Line(cx, top + r, cx, cy + size * 0.08f, width, c);
  pen.Disc(cx, cy + size * 0.34f, size * 0.09f, c);
}

}  // namespace tesk::art
