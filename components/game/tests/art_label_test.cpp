// The words the generated art writes, at the sizes they are drawn at: each label's ink keeps its
// margin inside its frame on its image; wherever a form's icon or the minimap shows a label, at the
// size it is drawn at on either width (an "_800" form's own sizes, or the 1024-wide form scaled as
// the resource description scales it), the ink keeps kLabelMargin screen pixels from the frame and
// each dot of the font is at least a screen pixel; and the icons that show a word are the few whose word
// is the control's own (the floor buttons, the in-game menu's word plates, the skill levels'
// numbers): the talk menu's gambits, the topics, the specialties, the perks and powers and the HUD's
// buttons show pictures, and the skill grid's cells each their specialty's badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "game_images.h"
#include "hud_icon_table.h"
#include "minimap_tables.h"

namespace {

namespace art = tesk::art;
using nlohmann::json;

// The GUI skin's images that form icons cut, by their skin index.
const std::map<uint32_t, std::string> kSkinImages = {
    {1, "CHARACTER_A"}, {5, "ICONS_B"}, {6, "ICONS_C"}, {7, "ICONS_G"}, {15, "PERKS"}};

const std::vector<art::NamedImage>& Images() {
  static const std::vector<art::NamedImage> images = art::GameImages();
  return images;
}

// Names are compared ignoring case: the HUD's sheet table names "1024_ELEMENTS" in lower case.
const art::Canvas& ImageNamed(const std::string& name) {
  auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  for (const art::NamedImage& image : Images())
    if (image.name == upper(name)) return image.image;
  static const art::Canvas none(1, 1);
  ADD_FAILURE() << "no image " << name;
  return none;
}

std::string Describe(const art::InkedLabel& label) {
  std::ostringstream out;
  out << "\"" << label.text << "\" (ink " << label.ink.x0 << ", " << label.ink.y0 << " to " << label.ink.x1 << ", "
      << label.ink.y1 << " in its frame " << label.frame.x0 << ", " << label.frame.y0 << " to " << label.frame.x1
      << ", " << label.frame.y1 << ")";
  return out.str();
}

std::string Texels(const art::Box& box) {
  std::ostringstream out;
  out << box.x0 << ", " << box.y0 << " to " << box.x1 << ", " << box.y1;
  return out.str();
}

// The least room between the ink and the frame's sides, in pixels of the image; negative when the
// ink crosses a side.
int Room(const art::InkedLabel& label) {
  return std::min({label.ink.x0 - label.frame.x0, label.frame.x1 - label.ink.x1, label.ink.y0 - label.frame.y0,
                   label.frame.y1 - label.ink.y1});
}

TEST(ArtLabels, EveryLabelKeepsItsMarginOnItsImage) {
  std::vector<std::pair<std::string, const art::Canvas*>> canvases;
  for (const art::NamedImage& image : Images()) canvases.push_back({image.name, &image.image});
  // The start-up tiles are cut from one picture, whose labels cross the tiles' edges.
  const art::Canvas wide = art::StartupPicture(false), narrow = art::StartupPicture(true);
  canvases.push_back({"the start-up picture", &wide});
  canvases.push_back({"the narrow start-up picture", &narrow});
  size_t labels = 0;
  for (const auto& [name, canvas] : canvases)
    for (const art::InkedLabel& label : canvas->labels()) {
      ++labels;
      EXPECT_GE(Room(label), art::kLabelMargin) << name << ": " << Describe(label);
    }
  EXPECT_GT(labels, 20u);
}

// An icon of a form as one width draws it: the texels it cuts and the pixels it covers.
struct DrawnIcon {
  std::string where;  // "STREAM: NAME"
  std::string name;
  std::string image;
  art::Box cut;
  float width, height;
};

void CollectIcons(const json& widget, const std::string& stream, double scale, std::vector<DrawnIcon>& icons) {
  if (widget.value("type", "") == "icon" && widget.contains("uv") && kSkinImages.count(widget.value("image", 0u))) {
    const std::string image = kSkinImages.at(widget["image"].get<uint32_t>());
    const art::Canvas& canvas = ImageNamed(image);
    const json& uv = widget["uv"];
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    auto texel = [](float f, float side) { return static_cast<int>(std::lround(f * side)); };
    const art::Box cut = {texel(std::min(uv[0].get<float>(), uv[2].get<float>()), w),
                          texel(1.0f - std::max(uv[1].get<float>(), uv[3].get<float>()), h),
                          texel(std::max(uv[0].get<float>(), uv[2].get<float>()), w),
                          texel(1.0f - std::min(uv[1].get<float>(), uv[3].get<float>()), h)};
    // Sizes are scaled and truncated as the form compiler does.
    const auto size = [scale](const json& value) {
      return static_cast<float>(std::trunc(value.get<double>() * scale));
    };
    const std::string name = widget.value("name", "");
    // A portrait's stand-in cuts (nearly) the whole image: the game gives it a texture of its own.
    const bool standIn = cut.Width() * 10 >= canvas.width() * 9 && cut.Height() * 10 >= canvas.height() * 9;
    if (cut.Width() > 0 && cut.Height() > 0 && !standIn)
      icons.push_back({stream + ": " + name, name, image, cut, size(widget["width"]), size(widget["height"])});
  }
  for (const json& child : widget.value("children", json::array())) CollectIcons(child, stream, scale, icons);
  for (const json& page : widget.value("pages", json::array()))
    if (page.contains("panel")) CollectIcons(page["panel"], stream, scale, icons);
}

// Every icon of every form stream the game's resource packs, at its width's size.
std::vector<DrawnIcon> FormIcons() {
  std::ifstream in(tesk::BuildPath(GAME_RESOURCE_DESCRIPTION));
  const json description = json::parse(in);
  std::vector<DrawnIcon> icons;
  for (const json& stream : description.at("streams")) {
    if (!stream.contains("form")) continue;
    const std::string file = stream["form"].get<std::string>();
    std::ifstream form(tesk::BuildPath(GAME_FORMS_DIR) / file.substr(file.find('/') + 1));
    EXPECT_TRUE(form) << file;
    if (!form) continue;
    CollectIcons(json::parse(form), stream["name"].get<std::string>(), stream.value("scale", 1.0), icons);
  }
  return icons;
}

const json* FindWidget(const json& widget, const std::string& name) {
  if (widget.value("name", "") == name) return &widget;
  if (widget.contains("children"))
    for (const json& child : widget.at("children"))
      if (const json* found = FindWidget(child, name)) return found;
  return nullptr;
}

// The minimap's overlay, each level's part of it drawn over the bed map's rooms ("BEDMAP_ROOMS" of
// the HUD panel) on either width.
std::vector<DrawnIcon> MiniMapLevels() {
  const art::Canvas& overlay = ImageNamed("MINIMAP_OVERLAY_1024");
  const float w = static_cast<float>(overlay.width()), h = static_cast<float>(overlay.height());
  std::vector<DrawnIcon> levels;
  for (const char* form : {"hud_panel_1024.json", "hud_panel_800.json"}) {
    std::ifstream in(tesk::BuildPath(GAME_FORMS_DIR) / form);
    const json panel = json::parse(in);
    const json* rooms = FindWidget(panel, "BEDMAP_ROOMS");
    EXPECT_NE(rooms, nullptr) << form;
    if (!rooms) continue;
    for (uint32_t level = 0; level < tesk::game::kMiniMapLevelCount; ++level) {
      const RTFVector2D& first = tesk::game::kMiniMapLevels[level].texCoords[0];
      const RTFVector2D& last = tesk::game::kMiniMapLevels[level].texCoords[3];
      // The image is stored upright: v counts from its bottom row.
      const art::Box cut = {static_cast<int>(std::lround(first.x * w)), static_cast<int>(std::lround((1 - last.y) * h)),
                            static_cast<int>(std::lround(last.x * w)),
                            static_cast<int>(std::lround((1 - first.y) * h))};
      levels.push_back({std::string(form) + ": BEDMAP_ROOMS, the minimap's level " + std::to_string(level),
                        "BEDMAP_ROOMS", "MINIMAP_OVERLAY_1024", cut, (*rooms)["width"].get<float>(),
                        (*rooms)["height"].get<float>()});
    }
  }
  return levels;
}

bool Inside(const art::Box& inner, const art::Box& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// The label's ink, font dot and room at the icon's drawn size, in screen pixels.
struct Drawn {
  float room;
  float dot;
};

Drawn DrawnLabel(const art::InkedLabel& label, const DrawnIcon& icon) {
  const float sx = icon.width / static_cast<float>(icon.cut.Width());
  const float sy = icon.height / static_cast<float>(icon.cut.Height());
  const float room = std::min({(label.ink.x0 - label.frame.x0) * sx, (label.frame.x1 - label.ink.x1) * sx,
                               (label.ink.y0 - label.frame.y0) * sy, (label.frame.y1 - label.ink.y1) * sy});
  // A letter is 7 dots high: the ink's height over its dots' count at the label's scale.
  const float dots = static_cast<float>(label.ink.Height()) / 7.0f;
  return {room, dots * std::min(sx, sy)};
}

TEST(ArtLabels, EveryLabelAFormShowsKeepsItsMarginAtItsDrawnSize) {
  std::vector<DrawnIcon> icons = FormIcons();
  ASSERT_GT(icons.size(), 300u);
  const std::vector<DrawnIcon> levels = MiniMapLevels();
  icons.insert(icons.end(), levels.begin(), levels.end());
  size_t shown = 0;
  for (const DrawnIcon& icon : icons)
    for (const art::InkedLabel& label : ImageNamed(icon.image).labels()) {
      if (!Inside(label.frame, icon.cut)) continue;
      ++shown;
      const Drawn drawn = DrawnLabel(label, icon);
      EXPECT_GE(drawn.room, static_cast<float>(art::kLabelMargin))
          << icon.where << " drawn " << icon.width << " x " << icon.height << ": " << Describe(label);
      EXPECT_GE(drawn.dot, 1.0f) << icon.where << " drawn " << icon.width << " x " << icon.height
                                 << ": the font's dots are " << drawn.dot << " pixels; " << Describe(label);
    }
  EXPECT_GT(shown, 10u);
}

// The icons whose word is the control's own: the floors' names, the in-game menu's word plates and
// the numbers (the skill levels' badges).
bool ShowsItsOwnWord(const std::string& name, const std::string& word) {
  const bool number = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(c); });
  return number || name == "A_ICON" || name.ends_with("_LBL_ICN");
}

TEST(ArtLabels, OnlyTheControlsThatAreWordsShowWords) {
  for (const DrawnIcon& icon : FormIcons())
    for (const art::InkedLabel& label : ImageNamed(icon.image).labels())
      if (!ShowsItsOwnWord(icon.name, label.text) && Inside(label.frame, icon.cut))
        ADD_FAILURE() << icon.where << " shows the word \"" << label.text << "\" where a picture belongs";
  // The HUD's sprites, the portal's problems among them, are pictures too.
  for (const tesk::game::HudSheet& sheet : tesk::game::kHudSheets)
    for (const art::InkedLabel& label : ImageNamed(sheet.image).labels())
      for (int32_t index = 0; index < tesk::game::kHudIconCount; ++index) {
        const tesk::game::HudIconRecord& icon = tesk::game::kHudIconTable[index];
        if (icon.sheet == sheet.code && Inside(label.frame, {icon.x0, icon.y0, icon.x1, icon.y1}))
          ADD_FAILURE() << "HUD sprite " << index << " on " << sheet.image << " shows the word \"" << label.text
                        << "\" where a picture belongs";
      }
}

// The skill grid's six cells on the HUD panel, each beside its specialty's number, show that
// specialty's badge, the picture its skill icon template of the master icons shows.
TEST(ArtLabels, TheSkillGridShowsEachSpecialtysBadge) {
  const std::map<std::string, std::string> kBadges = {
      {"CAR_SKILL", "SKILL_PANEL_CARD_ICON"}, {"TOX_SKILL", "SKILL_PANEL_TOXI_ICON"},
      {"NEU_SKILL", "SKILL_PANEL_NEUR_ICON"}, {"GEN_SKILL", "SKILL_PANEL_GSUR_ICON"},
      {"PED_SKILL", "SKILL_PANEL_PEDI_ICON"}, {"ORT_SKILL", "SKILL_PANEL_ORTH_ICON"}};
  const std::vector<DrawnIcon> icons = FormIcons();
  auto find = [&icons](const std::string& where) -> const DrawnIcon* {
    const auto found =
        std::find_if(icons.begin(), icons.end(), [&where](const DrawnIcon& icon) { return icon.where == where; });
    return found == icons.end() ? nullptr : &*found;
  };
  for (const auto& [cell, badge] : kBadges) {
    const DrawnIcon* shown = find("MENU_ICONS_1: " + badge);
    ASSERT_NE(shown, nullptr) << badge;
    for (const char* panel : {"HUD_PANEL_1024", "HUD_PANEL_800"}) {
      const DrawnIcon* icon = find(std::string(panel) + ": " + cell);
      ASSERT_NE(icon, nullptr) << panel << ": " << cell;
      EXPECT_EQ(icon->image, shown->image) << icon->where;
      EXPECT_TRUE(icon->cut == shown->cut) << icon->where << " cuts texels " << Texels(icon->cut) << ", not "
                                           << badge << "'s " << Texels(shown->cut);
    }
  }
}

}  // namespace
