// The perks' pictures, by their template icons' names: each the thing the perk is named after.
#include <cmath>
#include <string_view>

#include "pictogram_drawing.h"
#include "template_pictures.h"

namespace tesk::art {

namespace {

// Colours of the perk pictures alone; kRed, kBlue, kPink, kYellow, kHand and kMid come from
// pictogram_drawing.h.
constexpr Rgba kBlack = {30, 30, 35, 255};
constexpr Rgba kSilver = {200, 205, 215, 255};
constexpr Rgba kBrown = {120, 70, 35, 255};
constexpr Rgba kLeaf = {60, 160, 70, 255};
constexpr Rgba kPaper = {245, 245, 240, 255};

// The liquid starts at y 13, where the glass's slanted sides (x 10 at y 8 to 12 at y 27, and 22 to
// 20) lie near 10.5 and 21.5, so it fills the glass below that line; the straw and lime slice are
// drawn over it.
void Drink(Pen& pen) {
  pen.Polygon({{10, 8}, {22, 8}, {20, 27}, {12, 27}}, {220, 235, 245, 255});
  pen.Polygon({{10.6f, 13}, {21.4f, 13}, {20, 27}, {12, 27}}, {80, 200, 90, 255});
  pen.Line(17, 4, 19.5f, 22, 1.6f, kRed);
  pen.Disc(21.5f, 8.5f, 3, {170, 230, 80, 255});
}

// Petal discs at 60-degree steps on a circle of radius r are r apart, so with radius 0.7 r each
// overlaps its neighbours; the yellow centre of radius 0.6 r covers their inner ends.
void Flower(Pen& pen, float cx, float cy, float r, Rgba petals) {
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * kPi / 3;
    pen.Disc(cx + r * std::cos(a), cy + r * std::sin(a), r * 0.7f, petals);
  }
  pen.Disc(cx, cy, r * 0.6f, kYellow);
}

void Boutonniere(Pen& pen) {
  pen.Line(14, 18, 14, 28, 2, kLeaf);
  pen.Ellipse(17.5f, 23, 3, 1.5f, kLeaf);
  Flower(pen, 14, 13, 5, kWhite);
  for (const auto& [x, y] : Pen::Points{{22, 9}, {25, 12}, {24.5f, 6.5f}}) pen.Disc(x, y, 1.3f, kBlue);
}

void Cookie(Pen& pen) {
  pen.Disc(kMid, kMid, 11, {225, 175, 110, 255}, {190, 130, 70, 255});
  for (const auto& [x, y] : Pen::Points{{11, 12}, {19, 10}, {21.5f, 18}, {13, 20.5f}, {16, 15.5f}, {23, 13}})
    pen.Disc(x, y, 1.6f, {80, 45, 25, 255});
}

// The tails start at y 17, under the knot drawn last (y 10 to 19), which hides where they meet the
// band.
void Belt(Pen& pen) {
  pen.Rect(4, 12, 24, 5, kBlack);
  pen.Polygon({{14, 17}, {17, 17}, {13, 28}, {10, 27}}, kBlack);
  pen.Polygon({{15, 17}, {18, 17}, {22, 27}, {19, 28}}, kBlack);
  pen.Rect(12.5f, 10, 7, 9, {60, 60, 70, 255});
}

// The two ribbon strips meet at y 14, inside the disc (top at 12.5) that covers their lower ends.
void Medal(Pen& pen) {
  pen.Polygon({{9, 3}, {14, 3}, {18, 14}, {13, 14}}, kBlue);
  pen.Polygon({{18, 3}, {23, 3}, {19, 14}, {14, 14}}, kRed);
  pen.Disc(kMid, 20, 7.5f, Mix(kGold, kWhite, 0.4f), kGold);
  pen.Star(kMid, 20.5f, 4.5f, Mix(kGold, kWhite, 0.6f));
}

void BoxingGlove(Pen& pen) {
  pen.Disc(17, 13, 8.5f, kRed);
  pen.Disc(9.5f, 16, 4, Mix(kRed, kBlack, 0.15f));
  pen.Rect(10, 20, 13, 7, kWhite);
  pen.Rect(10, 22.5f, 13, 1.5f, kRed);
}

// The grooves come before the wrapper, which covers the bar from y 18 down; the vertical groove
// already stops there.
void Chocolate(Pen& pen) {
  pen.Rect(8, 5, 16, 22, {110, 60, 30, 255});
  pen.Line(kMid, 5, kMid, 18, 1, {80, 40, 20, 255});
  for (float row : {10.5f, 15.5f}) pen.Line(8, row, 24, row, 1, {80, 40, 20, 255});
  pen.Rect(7, 18, 18, 10, {200, 40, 50, 255});
  pen.Rect(7, 18, 18, 1.5f, kGold);
}

// The lambda mirrors each outline x about kMid, so side -1 draws the left wing from the same eight
// corners as the right; the disc then covers both roots.
void Beacon(Pen& pen) {
  for (float side : {-1.0f, 1.0f}) {
    auto x = [side](float v) { return kMid + side * v; };
    pen.Polygon({{x(1), 15}, {x(12), 8}, {x(13), 13}, {x(10), 14}, {x(13), 18}, {x(8), 18}, {x(10), 22}, {x(1), 19}},
                kWhite);
  }
  pen.Disc(kMid, 16, 4.5f, kWhite, kGold);
}

void CrystalBall(Pen& pen) {
  pen.Polygon({{9, 24}, {23, 24}, {21, 28}, {11, 28}}, kBrown);
  pen.Disc(kMid, 14, 9.5f, {200, 230, 255, 255}, {90, 140, 230, 255});
  pen.Disc(12.5f, 10.5f, 2.5f, kWhite);
}

void Whistle(Pen& pen) {
  pen.Rect(5, 12, 13, 5.5f, kSilver);
  pen.Disc(19, 18, 7, kSilver, Mix(kSilver, kBlack, 0.2f));
  pen.Rect(12, 12, 3, 2, kBlack);
  pen.Ring(24.5f, 10, 1.5f, 2.8f, kSilver);
}

void PointingHand(Pen& pen) {
  pen.Rect(3, 12, 4, 13, kWhite);
  pen.Rect(7, 13, 10, 11, kHand);
  pen.Disc(16, 21, 3, kHand);
  pen.Rect(15, 13, 11, 4, kHand);
  pen.Disc(26, 15, 2, kHand);
  for (float row : {17.5f, 20.5f}) pen.Line(10, row, 17, row, 1.0f, kHandShade);
}

// The three stems converge at (16, 24) and are drawn first, so the flowers cover their tops and
// the wrapping polygon their lower ends.
void Bouquet(Pen& pen) {
  for (const auto& [x, y] : Pen::Points{{11, 11}, {21, 11}, {16, 8}}) pen.Line(x, y, 16, 24, 1.5f, kLeaf);
  Flower(pen, 11, 11, 3.2f, kPink);
  Flower(pen, 21, 11, 3.2f, kWhite);
  Flower(pen, 16, 7.5f, 3.2f, kRed);
  pen.Polygon({{9, 17}, {23, 17}, {18, 29}, {14, 29}}, {240, 240, 250, 255});
}

// The two darker arcs, the outer from 0 to 1.5 pi and the inner from pi to 2.5 pi, read as the
// petals' spiral.
void Rose(Pen& pen) {
  pen.Line(kMid, 15, kMid, 29, 2, kLeaf);
  pen.Ellipse(19.5f, 22, 3.5f, 1.8f, kLeaf);
  pen.Disc(kMid, 11, 7, kRed);
  pen.Arc(kMid, 11, 4, 0, 1.5f * kPi, 1.2f, Mix(kRed, kBlack, 0.4f));
  pen.Arc(kMid, 11, 1.8f, kPi, 2.5f * kPi, 1.2f, Mix(kRed, kBlack, 0.4f));
}

void BowTie(Pen& pen) {
  pen.Polygon({{5, 9}, {15, 14}, {15, 18}, {5, 23}}, kBlack);
  pen.Polygon({{27, 9}, {17, 14}, {17, 18}, {27, 23}}, kBlack);
  pen.Rect(13.5f, 12.5f, 5, 7, {70, 70, 80, 255});
}

void Shield(Pen& pen) {
  pen.Polygon({{16, 4}, {26, 8}, {25, 19}, {16, 28}, {7, 19}, {6, 8}}, kRed);
  pen.Rect(14, 9, 4, 13, kWhite);
  pen.Rect(10, 13.5f, 12, 4, kWhite);
}

void Die(Pen& pen) {
  pen.Rect(7, 7, 18, 18, kWhite);
  pen.Frame(7, 7, 18, 18, 1, kBlack);
  for (const auto& [x, y] : Pen::Points{{11.5f, 11.5f}, {20.5f, 11.5f}, {16, 16}, {11.5f, 20.5f}, {20.5f, 20.5f}})
    pen.Disc(x, y, 1.9f, kBlack);
}

void Whip(Pen& pen) {
  // The lash is stroked first, and the thicker, darker handle is drawn over its start at (11, 19).
  pen.Stroke({{11, 19}, {15, 12}, {21, 7}, {27, 8}, {28, 14}, {24, 18}, {20, 16}}, 1.6f, kBrown);
  pen.Line(5, 27, 11, 19, 3.5f, Mix(kBrown, kBlack, 0.4f));
}

void TopHat(Pen& pen) {
  pen.Ellipse(kMid, 24, 12, 2.8f, kBlack);
  pen.Rect(9, 8, 14, 16, kBlack);
  pen.Rect(9, 19, 14, 3, kRed);
  pen.Star(25, 8, 4, kWhite);
}

void MoneyClip(Pen& pen) {
  constexpr Rgba kBill = {110, 190, 110, 255};
  pen.Rect(6, 8, 20, 12, Mix(kBill, kBlack, 0.25f));
  pen.Rect(4, 11, 20, 12, kBill);
  pen.Frame(5.5f, 12.5f, 17, 9, 1, Mix(kBill, kBlack, 0.4f));
  pen.Disc(12, 17, 3, Mix(kBill, kWhite, 0.5f));
  pen.Rect(18, 7, 4, 18, kSilver);
}

void ThankYou(Pen& pen) {
  pen.Rect(5, 9, 22, 15, kPaper);
  pen.Stroke({{5, 9}, {16, 18}, {27, 9}}, 1.2f, {150, 150, 160, 255});
  Heart(pen, kMid, 18.5f, 4.5f, kRed);
}

// The halves meet at (16, 16), and the seam, from (13.2, 12.8) to (19.2, 18.8), runs square to the
// capsule's axis across that joint.
void Capsule(Pen& pen) {
  pen.Line(9, 23, 16, 16, 8, kRed);
  pen.Line(16, 16, 23, 9, 8, kWhite);
  pen.Line(13.2f, 12.8f, 19.2f, 18.8f, 1, Mix(kRed, kBlack, 0.3f));
}

void Katana(Pen& pen) {
  // A thin blade rises from lower left to the tip at upper right, with a gold guard square across
  // it and a dark grip beyond.
  pen.Polygon({{9.5f, 22.5f}, {11, 24}, {27.5f, 6.5f}, {27, 4}}, {220, 225, 235, 255});
  pen.Line(7, 20.5f, 12, 25.5f, 2.5f, kGold);
  pen.Line(4, 28, 9, 23, 3.5f, {90, 30, 30, 255});
}

// The upper sand narrows to the neck at y 15, and the lower lies as a heap from y 20 to the base;
// the gold posts and caps frame the glass.
void Hourglass(Pen& pen) {
  constexpr Rgba kSand = {230, 190, 90, 255};
  pen.Polygon({{10, 6.5f}, {22, 6.5f}, {17, 16}, {22, 25.5f}, {10, 25.5f}, {15, 16}}, {220, 235, 250, 255});
  pen.Polygon({{12, 9}, {20, 9}, {16.5f, 15}, {15.5f, 15}}, kSand);
  pen.Polygon({{11.5f, 25.5f}, {20.5f, 25.5f}, {16, 20}}, kSand);
  pen.Line(9, 6.5f, 9, 25.5f, 1.2f, kGold);
  pen.Line(23, 6.5f, 23, 25.5f, 1.2f, kGold);
  pen.Rect(8, 4, 16, 2.5f, kGold);
  pen.Rect(8, 25.5f, 16, 2.5f, kGold);
}

void SilverTongue(Pen& pen) {
  Bubble(pen, 4, 6, 24, 16, kSilver);
  pen.Star(21, 12, 4.5f, kWhite);
  pen.Ellipse(12, 15, 4, 2, {230, 120, 140, 255});
}

void PaperRoll(Pen& pen) {
  pen.Rect(9, 19, 9, 10, kPaper);
  pen.Rect(8, 8, 14, 16, kPaper);
  // The left end is shaded, and the right one is white with the grey core.
  pen.Ellipse(8, 16, 3, 8, {225, 225, 230, 255});
  pen.Ellipse(22, 16, 3, 8, kWhite);
  pen.Ellipse(22, 16, 1.2f, 3, {150, 150, 160, 255});
}

void Towelette(Pen& pen) {
  constexpr Rgba kWrap = {235, 240, 250, 255};
  pen.Rect(6, 8, 20, 16, kWrap);
  // Ten triangles 2 units wide, from x 6 to 26, give the packet's top and bottom their serrated
  // edges.
  for (int k = 0; k < 10; ++k) {
    const float x = 6 + 2 * static_cast<float>(k);
    pen.Polygon({{x, 8}, {x + 1, 6.5f}, {x + 2, 8}}, kWrap);
    pen.Polygon({{x, 24}, {x + 1, 25.5f}, {x + 2, 24}}, kWrap);
  }
  pen.Rect(14, 11, 4, 10, kBlue);
  pen.Rect(11, 14, 10, 4, kBlue);
}

// A template icon name and the drawing that stands for it.
struct PerkPicture {
  std::string_view icon;
  void (*draw)(Pen&);
};

// Each of the 26 names appears once, so the first match found is the only one.
constexpr PerkPicture kPerkPictures[] = {
    {"PERK_DRINK", Drink},     {"PERK_CLOWN", Boutonniere}, {"PERK_COOKIE", Cookie},      {"PERK_KARATE", Belt},
    {"PERK_MEDAL", Medal},     {"PERK_BCB", BoxingGlove},   {"PERK_CHOC", Chocolate},     {"PERK_WINGS", Beacon},
    {"PERK_ORB", CrystalBall}, {"PERK_DOG", Whistle},       {"PERK_POINT", PointingHand}, {"PERK_GSF", Bouquet},
    {"PERK_ROSE", Rose},       {"PERK_BUTLER", BowTie},     {"PERK_HEROIC", Shield},      {"PERK_DICE", Die},
    {"PERK_LTW", Whip},        {"PERK_HAT", TopHat},        {"PERK_MONEY", MoneyClip},    {"PERK_GIFT", ThankYou},
    {"PERK_PILL", Capsule},    {"PERK_SCALPEL", Katana},    {"PERK_TIME", Hourglass},     {"PERK_CST", SilverTongue},
    {"PERK_TP", PaperRoll},    {"PERK_NT", Towelette},
};

}  // namespace

bool DrawPerkPicture(Pen& pen, const std::string& icon) {
  // Compares each std::string_view name exactly with the std::string argument; the pen's scale and
  // origin place the 32-unit picture. An unknown name draws nothing and returns false.
  for (const PerkPicture& perk : kPerkPictures)
    if (perk.icon == icon) {
      perk.draw(pen);
      return true;
    }
  return false;
}

}  // namespace tesk::art
