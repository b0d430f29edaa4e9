// The HUD's numbers as the script sets them: the six skill numbers and their digit styles, the
// health stats, the target object, the newbie count, and the specialties' skill icons.
#include <iterator>

#include "form_drawing.h"
#include "game_context.h"
#include "game_methods.h"
#include "hud_state.h"
#include "icon_replacement.h"

namespace tesk::game {

namespace {

// The argument (from 0) stored into each skill slot.
constexpr uint32_t kSkillArgument[kSkillCount] = {5, 1, 2, 3, 4, 0};
// Slot s reads its trend from argument 6 + s, after the six numbers; kSkillArgument maps slot 0 to
// argument 5 and slot 5 to argument 0.
constexpr uint32_t kTrendArguments = 6;
// In hud_numbers' styles, 15 is the big red strip, 16 the big green and 10 the plain big digits.
constexpr int32_t kStyleLowered = 15;
constexpr int32_t kStyleRaised = 16;
constexpr int32_t kStyleUnchanged = 10;
constexpr const char16_t* kSkillIcons[kSkillCount] = {u"SKILL_PANEL_CARD_ICON", u"SKILL_PANEL_TOXI_ICON",
                                                      u"SKILL_PANEL_NEUR_ICON", u"SKILL_PANEL_GSUR_ICON",
                                                      u"SKILL_PANEL_PEDI_ICON", u"SKILL_PANEL_ORTH_ICON"};

// Only the sign counts: -3 gives 15, 0 gives 10 and 7 gives 16.
int32_t StyleOf(int32_t trend) {
  if (trend < 0) return kStyleLowered;
  return trend > 0 ? kStyleRaised : kStyleUnchanged;
}

}  // namespace

void ResetPlayerFigures(GamePrivateData& game) {
  game.skills = SkillNumbers{};
  HealthStats& stats = game.stats;
  for (StatMarker& marker : stats.markers) marker = StatMarker{1.0f, 0, 0, 0.0f, 0.0f, StatArrow::kNone};
  stats.hands = stats.body = stats.rest = stats.food = 100;
  // Unlike ResetStats, which leaves settle at 0, this sets it to 1.
  stats.settle = 1;
}

void SetSkillIconTemplate(RTInstance self, int32_t specialty, gui::TeskIcon* icon, const char16_t* name) {
  const GamePrivateData* game = RecordOf(self);
  // A null record or icon, or a specialty outside 0-5, leaves the icon as it is.
  if (!game || !icon || specialty < 0 || static_cast<uint32_t>(specialty) >= kSkillCount) return;
  ReplaceIconFromTemplate(self, icon, FormIcon(game->forms.icons, kSkillIcons[specialty]), name);
}

namespace method {

TESK_GAME_SCRIPT_METHOD(SetSkillNumbers) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  std::optional<int32_t> numbers[kSkillCount];
  std::optional<int32_t> trends[kSkillCount];
  for (uint32_t slot = 0; slot < kSkillCount; ++slot) {
    numbers[slot] = read.Integer(kSkillArgument[slot]);
    trends[slot] = read.Integer(kTrendArguments + slot);
  }
  // All twelve arguments are read before checking, so a refused read changes nothing; an argument
  // read as empty stores number 0 with style 10.
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  for (uint32_t slot = 0; slot < kSkillCount; ++slot) {
    game->skills.numbers[slot] = numbers[slot].value_or(0);
    game->skills.styles[slot] = StyleOf(trends[slot].value_or(0));
  }
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(SetStats) {
  GamePrivateData* game = RecordOf(self);
  ScriptArguments read = Arguments(__func__, count, arguments);
  std::optional<float> levels[kStatCount];
  for (uint32_t stat = 0; stat < kStatCount; ++stat) levels[stat] = read.Real(stat * 3);
  const std::optional<int32_t> hands = read.Integer(1), body = read.Integer(2), rest = read.Integer(4),
                               food = read.Integer(5);
  if (read.refused()) return kRTFailure;
  if (!game) return kRTSuccess;
  HealthStats& stats = game->stats;
  // The levels come from arguments 0, 3, 6 and so on and are scaled to fractions: 75 becomes 0.75.
  for (uint32_t stat = 0; stat < kStatCount; ++stat) stats.markers[stat].level = levels[stat].value_or(0.0f) * 0.01f;
  stats.hands = static_cast<uint32_t>(hands.value_or(0));
  stats.body = static_cast<uint32_t>(body.value_or(0));
  stats.rest = static_cast<uint32_t>(rest.value_or(0));
  stats.food = static_cast<uint32_t>(food.value_or(0));
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ResetStats) {
  GamePrivateData* game = RecordOf(self);
  if (!game) return kRTSuccess;
  const gui::TeskIWidget* marker = FormWidget(game->forms.hud, u"STAT_MARKER");
  // Full width is the HUD form's STAT_MARKER width, or 0 when the widget is absent.
  const int32_t full = marker ? marker->GetWidth() : 0;
  HealthStats& stats = game->stats;
  for (StatMarker& bar : stats.markers) {
    bar.level = 1.0f;
    bar.stepTime = 0.0f;
    // Setting shown and target together keeps the bars from sliding toward full.
    bar.shown = bar.target = full;
  }
  stats.hands = stats.body = stats.rest = stats.food = 100;
  // The bars stand full now: a later level slides them.
  stats.settle = 0;
  return kRTSuccess;
}

RTSuccess SetPatientObject(RTInstance self, ScriptObject patient) {
  GamePrivateData* game = RecordOf(self);
  // A null patient simply clears the selection.
  if (game) game->selectedActor = patient;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(GetTargetObject) {
  GamePrivateData* game = RecordOf(self);
  // Without a record the result is left as the caller passed it.
  if (game) result->value.pointer = game->selectedActor;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(ClearTargetObject) {
  if (GamePrivateData* game = RecordOf(self)) game->selectedActor = nullptr;
  return kRTSuccess;
}

TESK_GAME_SCRIPT_METHOD(GetNumNewbiePatients) {
  GamePrivateData* game = RecordOf(self);
  if (game) result->value.number = game->newbiePatientCount;
  return kRTSuccess;
}

}  // namespace method

}  // namespace tesk::game
