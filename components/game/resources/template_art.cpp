#include "template_art.h"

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

std::string Without(std::string name, const std::string& part) {
  if (const size_t at = name.find(part); at != std::string::npos) name.erase(at, part.size());
  return name;
}

// Cell k: a disc of colour k with one or two lines of its label over it.
Canvas Sheet(const std::vector<std::vector<std::string>>& labels, int firstColour) {
  Canvas sheet(kSide, kSide);
  for (size_t k = 0; k < labels.size(); ++k) {
    const int x = static_cast<int>(k) % (kSide / kCell) * kCell, y = static_cast<int>(k) / (kSide / kCell) * kCell;
    const Rgba colour = IndexColour(static_cast<int>(k) + firstColour);
    Canvas disc(kCell, kCell);
    disc.Disc(kCell / 2.0f, kCell / 2.0f, kCell / 2.0f - 3, Mix(colour, kWhite, 0.4f), colour);
    for (int j = 0; j < kCell; ++j)
      for (int i = 0; i < kCell; ++i)
        if (disc.At(i, j).a) sheet.Set(x + i, y + j, disc.At(i, j));
    const std::vector<std::string>& lines = labels[k];
    int top = y + kCell / 2 - static_cast<int>(lines.size()) * 5;
    for (const std::string& line : lines) {
      sheet.CentredText(x + kCell / 2, top, 1, line, kNavy);
      top += 10;
    }
  }
  return sheet;
}

}  // namespace

Canvas PowerTemplateSheet() {
  std::vector<std::vector<std::string>> labels;
  for (const std::string name : kPowerTemplates) {
    const std::string word = Without(Without(Without(name, "SMALL_SA_"), "SA_"), "_ULTRA");
    if (word == "QUESTION")
      labels.push_back({"?"});
    else if (word != Without(name, "SMALL_SA_"))
      labels.push_back({word, "ULTRA"});
    else
      labels.push_back({word});
  }
  return Sheet(labels, 40);
}

Canvas PerkTemplateSheet() {
  std::vector<std::vector<std::string>> labels;
  for (const game::PerkIconRow& row : game::kPerkIcons) {
    std::string name;
    for (const char16_t* unit = row.icon; *unit; ++unit) name += static_cast<char>(*unit);
    labels.push_back({"PERK", Without(name, "PERK_")});
  }
  return Sheet(labels, 60);
}

}  // namespace tesk::art
