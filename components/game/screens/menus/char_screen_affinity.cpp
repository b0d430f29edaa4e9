// The six specialties' affinities that the attribute stars give, shown as icons and words.
#include "char_screen.h"
#include "icon.h"
#include "icon_family.h"
#include "label.h"
#include "menu_screens.h"
#include "screen_controls.h"

namespace tesk::game {

namespace {

// Every specialty feeds the same four attributes, each used once, into AffinityScore. Only the
// argument order differs, so the same stars weigh differently for each specialty. The icon and
// label name the form controls that show the result.
struct Specialty {
  const char16_t* icon;
  const char16_t* label;
  std::array<CharAttribute, 4> order;  // the attributes in AffinityScore's argument order
};
constexpr Specialty kSpecialties[] = {
    {u"NEU_AFF_ICON", u"NEU_AFF", {kIntelligence, kCharisma, kDexterity, kConstitution}},
    {u"TOX_AFF_ICON", u"TOX_AFF", {kIntelligence, kConstitution, kCharisma, kDexterity}},
    {u"PED_AFF_ICON", u"PED_AFF", {kCharisma, kConstitution, kIntelligence, kDexterity}},
    {u"CAR_AFF_ICON", u"CAR_AFF", {kDexterity, kConstitution, kIntelligence, kCharisma}},
    {u"ORT_AFF_ICON", u"ORT_AFF", {kConstitution, kDexterity, kCharisma, kIntelligence}},
    {u"GEN_AFF_ICON", u"GEN_AFF", {kDexterity, kCharisma, kIntelligence, kConstitution}},
};

}  // namespace

void UpdateAffinities(RTTeskGameCharScreen& screen) {
  for (const Specialty& specialty : kSpecialties) {
    // Each bar's star count becomes a score through AttributeScore before it reaches
    // AffinityScore. For example, 3 stars give 3 * 10 + 70 = 100, and 0 stars give 70.
    const auto score = [&](size_t i) { return AttributeScore(screen.stars[specialty.order[i]]); };
    const int32_t affinity = AffinityScore(score(0), score(1), score(2), score(3));
    // This is re-run by MoveStar, CharScreenAdopt and CharScreenReset, so the six icon and label
    // pairs follow screen.stars after each of those changes.
    SetAffinityIconAndLabel(screen.game, Control<gui::TeskIcon>(screen.form, specialty.icon), affinity,
                            specialty.icon, Control<gui::TeskLabel>(screen.form, specialty.label), nullptr);
  }
}

}  // namespace tesk::game
