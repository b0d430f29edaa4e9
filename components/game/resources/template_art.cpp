#include "template_art.h"

#include <iterator>
#include <string>
#include <vector>

#include "perk_icon_table.h"

namespace tesk::art {

namespace {

constexpr int kSide = 512;
constexpr int kCell = 64;

// The powers in index order (base level, then advanced), then the question mark.
constexpr const char* kPowerTemplates[] = {
    "SMALL_SA_MUSCLE", "SA_FORCE_ULTRA",  "SMALL_SA_BOOK",   "SA_BOOK_ULTRA",    "SMALL_SA_KARATE", "SA_LEADER_ULTRA",
    "SMALL_SA_HAND",   "SA_JUGGLE_ULTRA", "SMALL_SA_GUY",    "SA_NOLIFE_ULTRA",  "SMALL_SA_CAMERA", "SA_PHOTO_ULTRA",
    "SMALL_SA_COFFEE", "SA_CAFFINE_ULTRA", "SMALL_SA_GOLF",  "SA_GOLF_ULTRA",    "SMALL_SA_QUESTION"};
static_assert(std::size(kPowerTemplates) == kSuperPowerCount + 1);

std::string Without(std::string name, const std::string& part) {
  if (const size_t at = name.find(part); at != std::string::npos) name.erase(at, part.size());
  return name;
}

constexpr int kPowerFirstColour = 40;
constexpr int kPerkFirstColour = 60;

// A disc of `colour` filling a side x side canvas, with one or two lines of its label over it.
Canvas LabelledDisc(const std::vector<std::string>& lines, Rgba colour, int side) {
  Canvas disc(side, side);
  disc.Disc(side / 2.0f, side / 2.0f, side / 2.0f - 3, Mix(colour, kWhite, 0.4f), colour);
  int top = side / 2 - static_cast<int>(lines.size()) * 5;
  for (const std::string& line : lines) {
    disc.CentredText(side / 2, top, 1, line, kNavy);
    top += 10;
  }
  return disc;
}

// Cell k: the labelled disc of colour firstColour + k.
Canvas Sheet(const std::vector<std::vector<std::string>>& labels, int firstColour) {
  Canvas sheet(kSide, kSide);
  for (size_t k = 0; k < labels.size(); ++k) {
    const int x = static_cast<int>(k) % (kSide / kCell) * kCell, y = static_cast<int>(k) / (kSide / kCell) * kCell;
    sheet.Paste(LabelledDisc(labels[k], IndexColour(static_cast<int>(k) + firstColour), kCell), x, y);
  }
  return sheet;
}

// The label of template k: the power's name, "ULTRA" under an advanced power's, "?" for the
// question mark.
std::vector<std::string> PowerLabel(const std::string& name) {
  const std::string word = Without(Without(Without(name, "SMALL_SA_"), "SA_"), "_ULTRA");
  if (word == "QUESTION") return {"?"};
  if (word != Without(name, "SMALL_SA_")) return {word, "ULTRA"};
  return {word};
}

}  // namespace

Canvas PowerTemplateSheet() {
  std::vector<std::vector<std::string>> labels;
  for (const std::string name : kPowerTemplates) labels.push_back(PowerLabel(name));
  return Sheet(labels, kPowerFirstColour);
}

Canvas PowerPicture(int index, int side) {
  return LabelledDisc(PowerLabel(kPowerTemplates[index]), IndexColour(index + kPowerFirstColour), side);
}

Canvas PerkTemplateSheet() {
  std::vector<std::vector<std::string>> labels;
  for (const game::PerkIconRow& row : game::kPerkIcons) {
    std::string name;
    for (const char16_t* unit = row.icon; *unit; ++unit) name += static_cast<char>(*unit);
    labels.push_back({"PERK", Without(name, "PERK_")});
  }
  return Sheet(labels, kPerkFirstColour);
}

}  // namespace tesk::art
