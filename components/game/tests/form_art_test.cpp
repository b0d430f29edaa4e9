// What the forms' icons cut from the generated art: every icon of every form the game loads takes
// its picture from an image the generator draws pictures on, its rectangle holds drawn texels, and
// two icons of one image cut the same picture or apart ones, never part of another's (the
// portrait's stand-in over the whole image and empty place markers aside).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "build_paths.h"
#include "game_fixture.h"
#include "icon.h"
#include "platform/utf.h"
#include "software_rasterizer.h"
#include "tab_panel.h"
#include "widget_kind.h"
#include "widget_tree.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;
namespace gui = tesk::game::gui;
using tesk::testing::Picture;

// The GUI skin's images that hold pictures, by their skin index.
const std::map<uint32_t, const char*> kPictureImages = {
    {1, "CHARACTER_A"}, {5, "ICONS_B"}, {6, "ICONS_C"}, {7, "ICONS_G"}, {15, "PERKS"}};

struct Cut {
  std::string icon;  // "form.json: NAME"
  uint32_t image;
  int x0, y0, x1, y1;  // texels from the image's top-left corner
  bool operator==(const Cut& other) const {
    return image == other.image && x0 == other.x0 && y0 == other.y0 && x1 == other.x1 && y1 == other.y1;
  }
};

const Picture& Art(uint32_t image) {
  static std::map<uint32_t, Picture> loaded;
  auto found = loaded.find(image);
  if (found == loaded.end())
    found = loaded
                .emplace(image, Picture::Load(tesk::BuildPath(GAME_ART_DIR) /
                                              (std::string(kPictureImages.at(image)) + ".png")))
                .first;
  return found->second;
}

void CollectCuts(gui::TeskIWidget& widget, const std::string& form, std::vector<Cut>& cuts) {
  if (const auto* icon = gui::OfKind<gui::TeskIcon>(&widget)) {
    const gui::UvRect& uv = icon->GetUVRect();
    Cut cut{form + ": " + platform::ToUtf8(icon->GetName()), icon->GetImage(), 0, 0, 0, 0};
    if (kPictureImages.count(cut.image)) {
      const float w = static_cast<float>(Art(cut.image).width()), h = static_cast<float>(Art(cut.image).height());
      cut.x0 = static_cast<int>(std::lround(std::min(uv.left, uv.right) * w));
      cut.x1 = static_cast<int>(std::lround(std::max(uv.left, uv.right) * w));
      cut.y0 = static_cast<int>(std::lround((1.0f - std::max(uv.top, uv.bottom)) * h));
      cut.y1 = static_cast<int>(std::lround((1.0f - std::min(uv.top, uv.bottom)) * h));
    }
    cuts.push_back(cut);
  }
  if (gui::WidgetChildren* children = gui::ChildrenOf(widget))
    for (uint32_t i = 0; i < children->Count(); ++i) CollectCuts(*children->At(i), form, cuts);
  if (const auto* tabs = gui::OfKind<gui::TeskTabPanel>(&widget))
    for (uint32_t i = 0; i < tabs->PageCount(); ++i) CollectCuts(*tabs->PageAt(i), form, cuts);
}

bool Drawn(const Cut& cut) {
  const Picture& art = Art(cut.image);
  for (int y = cut.y0; y < cut.y1; ++y)
    for (int x = cut.x0; x < cut.x1; ++x)
      if (art.At(x, y) != 0) return true;  // a clear texel reads black
  return false;
}

// The portrait's stand-in spans (nearly) the whole image; a place marker's rectangle is empty.
bool NoPicture(const Cut& cut) {
  const bool empty = cut.x1 <= cut.x0 || cut.y1 <= cut.y0;
  const bool whole =
      (cut.x1 - cut.x0) * 10 >= Art(cut.image).width() * 9 && (cut.y1 - cut.y0) * 10 >= Art(cut.image).height() * 9;
  return empty || whole;
}

bool PartlyOver(const Cut& a, const Cut& b) {
  return a.image == b.image && !(a == b) && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class FormArt : public GameTest {};

TEST_F(FormArt, EveryIconOfEveryFormCutsAPictureOfItsOwn) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(tesk::BuildPath(GAME_FORMS_DIR)))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  const std::vector<gui::TeskForm*> forms = FormsFromFiles(files);
  ASSERT_EQ(forms.size(), files.size());
  std::vector<Cut> cuts;
  for (size_t i = 0; i < forms.size(); ++i) {
    ASSERT_NE(forms[i], nullptr) << files[i];
    CollectCuts(*forms[i], files[i].filename().string(), cuts);
    gui::DestroyWidgetTree(forms[i]);
  }
  ASSERT_GT(cuts.size(), 150u);
  for (const Cut& cut : cuts) {
    if (!kPictureImages.count(cut.image)) {
      ADD_FAILURE() << cut.icon << " is cut from image " << cut.image << ", which holds no pictures";
      continue;
    }
    if (NoPicture(cut)) continue;
    EXPECT_TRUE(Drawn(cut)) << cut.icon << " cuts clear texels (" << cut.x0 << ", " << cut.y0 << ") to (" << cut.x1
                            << ", " << cut.y1 << ") of " << kPictureImages.at(cut.image);
    for (const Cut& other : cuts)
      if (kPictureImages.count(other.image) && !NoPicture(other) && PartlyOver(cut, other))
        ADD_FAILURE() << cut.icon << " (" << cut.x0 << ", " << cut.y0 << ") to (" << cut.x1 << ", " << cut.y1
                      << ") cuts part of " << other.icon << " (" << other.x0 << ", " << other.y0 << ") to (" << other.x1
                      << ", " << other.y1 << ") of " << kPictureImages.at(cut.image);
  }
}

}  // namespace
}  // namespace gametest
