#include "icon_family.h"

#include "form.h"
#include "game_record.h"
#include "icon_replacement.h"
#include "master_glyphs.h"
#include "perk_icon_table.h"
#include "super_power_table.h"
#include "widget_kind.h"
#include "widget_stream.h"
#include "widget_tree.h"

namespace tesk::game {

namespace {

constexpr const char16_t* kSkillLabelTemplates[kSkillCount] = {u"CAR_LBL_ICON", u"TOX_LBL_ICON", u"NEU_LBL_ICON",
                                                               u"GEN_LBL_ICON", u"PED_LBL_ICON", u"ORT_LBL_ICON"};

gui::TeskIcon* MasterIcon(RTInstance game, const char16_t* name) {
  const GamePrivateData* record = RecordOf(game);
  return record ? MasterGlyph(*record, name) : nullptr;
}

}  // namespace

RTSuccess SetListItemIcon(gui::TeskListBoxItem* item, const gui::TeskIcon* templateIcon) {
  if (!item || !templateIcon) return kRTSuccess;
  gui::TeskIWidget* copy = nullptr;
  if (!gui::CloneWidget(templateIcon, &copy) || !copy || copy->GetType() != gui::kWidgetIcon) {
    gui::DestroyWidgetTree(copy);
    return kRTSuccess;
  }
  auto* icon = static_cast<gui::TeskIcon*>(copy);
  icon->SetX(0);
  icon->SetY(0);
  icon->SetTextureId(templateIcon->GetTextureId());
  item->SetIcon(icon);
  return kRTSuccess;
}

RTSuccess SetSkillLabelIcon(RTInstance game, gui::TeskIcon* icon, int32_t specialty, const char16_t* name,
                            gui::TeskIcon** replaced) {
  if (specialty < 0 || specialty >= static_cast<int32_t>(kSkillCount)) return kRTFailure;
  return ReplaceIconFromTemplate(game, icon, MasterIcon(game, kSkillLabelTemplates[specialty]), name, replaced);
}

RTSuccess SetSuperPowerIcon(RTInstance game, gui::TeskIcon* icon, int32_t power, const char16_t* name,
                            gui::TeskIcon** replaced) {
  gui::TeskIcon* templateIcon = MasterIcon(game, kQuestionMarkIcon);
  SuperPowerIconTemplate(game, power, &templateIcon);
  return ReplaceIconFromTemplate(game, icon, templateIcon, name, replaced);
}

}  // namespace tesk::game
