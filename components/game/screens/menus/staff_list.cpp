// The info screen's staff page: a row per member of the staff but the player, doctors first, then
// nurses, techs and security, each group in the staff list's order.
#include <iterator>

#include "game_context.h"
#include "icon_replacement.h"
#include "info_screen.h"
#include "kivo/actor/actor_calls.h"
#include "kivo/support/format.h"
#include "master_glyphs.h"
#include "screen_controls.h"
#include "world_lists.h"

namespace tesk::game {

namespace {

struct Profession {
  int32_t staffClass;
  const char16_t* text;
};
// The order here is the order of the groups on the page, because FillStaffList walks the whole
// staff list once per entry. A member whose staffClass is none of 255, 2, 1 or 0 gets no row.
constexpr Profession kProfessions[] = {{255, u"Doctor"}, {2, u"Nurse"}, {1, u"Tech"}, {0, u"Security"}};
constexpr int32_t kDoctorClass = 255;

struct Relationship {
  int32_t from;  // the lowest disposition of the level
  const char16_t* word;
  const char16_t* icon;
};
// Levels run from the highest floor down, and RelationshipOf takes the first floor the disposition
// reaches. For example, 250 gives Friend, -199 gives Antagonist and -200 gives Enemy. The
// INT32_MIN floor matches every value.
constexpr Relationship kRelationships[] = {
    {300, u"Confidant", u"REL_BEST_FRIENDS"}, {200, u"Friend", u"REL_FRIENDS"},
    {0, u"Acquaintance", u"REL_NEUTRAL"},     {-199, u"Antagonist", u"REL_ANTAGONIST"},
    {INT32_MIN, u"Enemy", u"REL_ENEMIES"},
};

// The doctors' skill labels in the order written, with the element of "skills" each shows.
struct SkillLabel {
  const char16_t* label;
  uint32_t element;
};
// `element` is an index into the member's "skills" list, so label and specialty are paired here
// rather than by position.
constexpr SkillLabel kSkillLabels[] = {{u"STD_GENSURG", 3}, {u"STD_TOX", 1},   {u"STD_NEURO", 2},
                                       {u"STD_CARDIO", 0},  {u"STD_PEDIA", 4}, {u"STD_ORTH", 5}};

const Relationship& RelationshipOf(int32_t disposition) {
  for (const Relationship& level : kRelationships)
    if (disposition >= level.from) return level;
  // Kept as a fallback: the last level's INT32_MIN floor already matches every int32_t, so the
  // loop returns before reaching this line.
  return kRelationships[std::size(kRelationships) - 1];
}

std::u16string Location(const GamePrivateData& game, const RTTeskActorWrapper& wrapper) {
  std::u16string room;
  // The room shows as "Testing" when the lookup fails, yields an empty name, or yields "default".
  if (!ActorRoomName(game, wrapper, &room) || room.empty() || Is(room, u"default"))
    return u"Testing";
  return room;
}

void ReplaceRowIcon(RTInstance self, const GamePrivateData& game, const gui::TeskPanel* row, const char16_t* icon,
                    const char16_t* templateName, const char16_t* newName) {
  if (gui::TeskIcon* old = Control<gui::TeskIcon>(row, icon))
    ReplaceIconFromTemplate(self, old, MasterGlyph(game, templateName), newName);
}

void SetNumber(const gui::TeskPanel* row, const char16_t* label, int32_t number) {
  SetLabel(row, label, kivo::Format(u"%d", number).c_str());
}

void AddStaffRow(RTInstance self, GamePrivateData& game, gui::TeskListBox& list, const RTTeskActorWrapper& wrapper,
                 const Profession& profession) {
  const auto member = static_cast<ScriptObject>(wrapper.ScriptObject);
  // Each row is a copy of the patient data form's STD_STAFF panel. If no row comes back, the
  // member is left off the page.
  gui::TeskPanel* row = AddPanelRow(&list, Control<gui::TeskPanel>(game.forms.patientData, u"STD_STAFF"));
  if (!row) return;
  SetLabel(row, u"STD_NAME",
           kivo::Format(u"%s %s", ReadText(game, member, u"firstname").c_str(), ReadText(game, member, u"name").c_str())
               .c_str());
  SetLabel(row, u"STD_LOC", Location(game, wrapper).c_str());
  // A disposition of 0 lands on Acquaintance.
  const Relationship& relationship = RelationshipOf(NumberOrZero(game, member, u"dispToPlayer"));
  SetLabel(row, u"STD_REL", relationship.word);
  ReplaceRowIcon(self, game, row, u"STD_REL_ICON", relationship.icon, u"PD_REL_ICON");
  SetLabel(row, u"STD_PROF", profession.text);
  if (gui::TeskListBox* cliques = Control<gui::TeskListBox>(row, u"STD_CLIQUE_LIST")) {
    // The row's clique list is emptied and deselected before it is refilled, so nothing from the
    // template or an earlier fill is left in it.
    cliques->Clear();
    cliques->DeselectAll();
    const uint32_t count = ListLength(game, member, u"cliques");
    for (uint32_t n = 0; n < count; ++n) cliques->AddItem(ElementText(game, member, u"cliques", n, u"name").c_str());
  }
  // Every row gets the PROF_MED icon, whatever the profession.
  ReplaceRowIcon(self, game, row, u"STD_PROF_ICON", u"PROF_MED", u"PD_PROF_ICON");
  if (gui::TeskIcon* picture = Control<gui::TeskIcon>(row, u"STD_PIC")) picture->SetTexture(wrapper.HeadTexture);
  SetNumber(row, u"STD_HYG", NumberOrZero(game, member, u"hygiene"));
  SetNumber(row, u"STD_ENG", NumberOrZero(game, member, u"energy"));
  SetNumber(row, u"STD_COM", NumberOrZero(game, member, u"composure"));
  // Only doctors' rows get skill numbers; the rows of other professions keep whatever the template
  // shows in those labels.
  if (profession.staffClass != kDoctorClass) return;
  for (const SkillLabel& skill : kSkillLabels)
    SetNumber(row, skill.label, NumberOrZero(game, member, u"skills", skill.element));
}

}  // namespace

RTSuccess FillStaffList(RTInstance self) {
  GamePrivateData* game = RecordOf(self);
  // Without a game record or the list control, the call does nothing and still reports success.
  gui::TeskListBox* list = game ? Control<gui::TeskListBox>(game->forms.info, u"IN_TAB_STF_STF_LIST") : nullptr;
  if (!list) return kRTSuccess;
  list->Clear();
  list->DeselectAll();
  const kivo::List* staff = game->lists.staffList;
  for (const Profession& profession : kProfessions) {
    // A null staff list leaves the page empty after the clear.
    for (kivo::ListLink* link = staff ? staff->first : nullptr; link; link = link->next) {
      const auto* wrapper = static_cast<const RTTeskActorWrapper*>(link->data);
      const ScriptObject member = ObjectOf(wrapper);
      if (!member || NumberOrZero(*game, member, u"staffClass") != profession.staffClass) continue;
      // The player is compared by script object and skipped only in the doctor pass.
      if (profession.staffClass == kDoctorClass && member == game->playerObject) continue;
      AddStaffRow(self, *game, *list, *wrapper, profession);
    }
  }
  return kRTSuccess;
}

}  // namespace tesk::game
