/*
 * Starts one script stage with the perk holder class plus an UpdatePowers event, then draws three
 * HUD pieces on it in turn. These are the specials bar, after a new player object is given three
 * perks; the active perks column as perks are added; and the edict rows as the game clock
 * advances. Each piece writes PNGs through the HudGame's Picture and prints what the drawn widgets
 * and lists hold. The pieces share the stage and the game record, so their order matters. The run
 * stops at the first failure, and the screen mode is put back either way.
 */
#include "perk_bar_view.h"

#include <cstdio>
#include <filesystem>

#include "active_perks.h"
#include "edict_rows.h"
#include "form_drawing.h"
#include "label.h"
#include "platform/utf.h"
#include "screen_forms.h"
#include "perk_holders.h"
#include "script_stage.h"
#include "tesk/game_slots.h"
#include "widget_kind.h"

namespace hudview {

namespace {

namespace game = tesk::game;
namespace scripting = varno::scripting;

// The player's class: its perks and the powers' event.
constexpr char kPlayerEvents[] = R"(event UpdatePowers(first is number, second is number, third is number, mode is number)
{
}
)";

// Builders for script call arguments: a number, a real, and a string cell that points at the
// caller's text.
ScriptStage::Cell Number(int32_t n) {
  ScriptStage::Cell cell{};
  cell.type = varno::kTypeNumber;
  cell.value.number = n;
  return cell;
}
ScriptStage::Cell Real(float r) {
  ScriptStage::Cell cell{};
  cell.type = varno::kTypeReal;
  cell.value.real = r;
  return cell;
}
ScriptStage::Cell Text(const char16_t* text) {
  ScriptStage::Cell cell{};
  cell.type = varno::kTypeString;
  cell.value.text = const_cast<char16_t*>(text);
  return cell;
}

// Prints as "(none)" when the form is null, has no widget of that name, or that widget is not a
// label.
std::string Label(const game::gui::TeskForm* form, const char16_t* name) {
  const auto* label = game::gui::OfKind<game::gui::TeskLabel>(form ? form->FindWidgetByName(name) : nullptr);
  return label ? platform::ToUtf8(label->GetText()) : "(none)";
}

// The HUD panel along the bottom, as the frame places it, and the forms of screen mode 16.
void DrawSpecials(game::GamePrivateData& record) {
  // The HUD form, when the game has one, is placed by PlaceBottomForm before it is drawn at offset
  // 0, 0.
  if (game::gui::TeskForm* hud = record.forms.hud) {
    game::PlaceBottomForm(record, hud);
    hud->Draw(0, 0, record.rasterizer);
  }
  const game::ScreenFormRow* rows[game::kMaxChosenForms] = {};
  // rows has room for kMaxChosenForms entries; only the number returned are drawn.
  const size_t count = game::SelectScreenForms(game::FormStage::kHud, 16, 0, 0, rows);
  for (size_t i = 0; i < count; ++i) game::DrawChosenForm(record, *rows[i]);
}

bool Specials(HudGame& hud, ScriptStage& stage, const std::string& folder, std::string* error) {
  game::GamePrivateData& record = hud.record();
  const scripting::Symbol player = stage.New();
  Hold(stage, player, {u"Gypsy Rose", u"Intern's Luck", u"Lucky Penny"});
  // The perks are held and the player object is set before UpdatePerks and UpdatePowersC run.
  record.playerObject = player;
  stage.Call(game::kUpdatePerks, {});
  stage.Call(game::kUpdatePowersC, {Number(1), Number(8), Number(14)});
  const std::string png = (std::filesystem::path(folder) / "specials.png").string();
  if (!hud.Picture(png, [&] { DrawSpecials(record); }, error)) return false;
  std::printf("specials.png");
  // All four labels are printed whatever the perk count; a missing one shows as "(none)".
  for (const char16_t* label : {u"PERK_LBL_1", u"PERK_LBL_2", u"PERK_LBL_3", u"PERK_LBL_4"})
    std::printf(" [%s]", Label(record.forms.specials, label).c_str());
  std::printf("\n");
  return true;
}

bool ActivePerks(HudGame& hud, ScriptStage& stage, const std::string& folder, std::string* error) {
  const char16_t* perks[] = {u"Gypsy Rose", u"Intern's Luck", u"Magician's Hat", u"Lucky Penny"};
  uint32_t added = 0;
  // added persists across rounds, so each round adds only the perks beyond the last: none for 0,
  // the first two for 2, the last two for 4. The first perk's update to 30 in round 2 is still in
  // effect in round 4.
  for (uint32_t shown : {0u, 2u, 4u}) {
    for (; added < shown; ++added) stage.Call(game::kAddActivePerk, {Text(perks[added]), Number(0)});
    if (shown == 2) stage.Call(game::kUpdateActivePerk, {Text(perks[0]), Number(30)});
    const std::string name = "active-perks-" + std::to_string(shown) + ".png";
    if (!hud.Picture((std::filesystem::path(folder) / name).string(), [&] { game::DrawActivePerks(hud.instance()); },
                     error))
      return false;
    std::printf("%s perks %u\n", name.c_str(), shown);
  }
  return true;
}

// Three edicts; the second ends at 25 s of clock: it shows until 35 s, then retires.
bool Edicts(HudGame& hud, ScriptStage& stage, const std::string& folder, std::string* error) {
  game::GamePrivateData& record = hud.record();
  record.gameClock = 0.0;
  stage.Call(game::kAddEdict, {Text(u"No Firing"), Text(u"Keep your staff."), Real(600.0f), Number(1), Number(0)});
  stage.Call(game::kAddEdict, {Text(u"Clean Hands"), Text(u"Wash often."), Real(125.0f), Number(0), Number(0)});
  stage.Call(game::kAddEdict, {Text(u"Quiet Ward"), Text(u"No shouting."), Real(59.5f), Number(0), Number(0)});
  for (const int32_t clock : {0, 30, 60}) {
    // At 30 the removal is made with the clock at 25, so the second edict ends there. The clock is
    // then set to 30 before the countdowns update.
    if (clock == 30) {
      record.gameClock = 25.0;
      stage.Call(game::kRemoveEdict, {Text(u"Wash often."), Number(1)});
    }
    record.gameClock = clock;
    game::UpdateEdictCountdowns(hud.instance());
    if (clock == 60) game::DrawEdictNoFirePanel(hud.instance());  // the frame that retires the ended row
    char name[32];
    // %02d gives edicts-00.png, edicts-30.png and edicts-60.png, well within the 32-char buffer.
    std::snprintf(name, sizeof name, "edicts-%02d.png", clock);
    if (!hud.Picture((std::filesystem::path(folder) / name).string(),
                     [&] { game::DrawEdictNoFirePanel(hud.instance()); }, error))
      return false;
    std::printf("%s", name);
    // Each row prints its title, "retired" once finished, and the text of its EDICT_NOFIRE_EXP
    // label, or nothing when the row has no panel or no such label.
    for (const game::EdictEntry* edict : kivo::ListItems<game::EdictEntry>(record.lists.edictList)) {
      const auto* label = game::gui::OfKind<game::gui::TeskLabel>(
          edict->panel ? edict->panel->FindWidgetByName(u"EDICT_NOFIRE_EXP") : nullptr);
      std::printf(" [%s%s %s]", platform::ToUtf8(edict->title).c_str(), edict->finished ? " retired" : "",
                  label ? platform::ToUtf8(label->GetText()).c_str() : "");
    }
    std::printf("\n");
  }
  return true;
}

}  // namespace

bool DrawPerkBarPictures(HudGame& hud, const std::string& folder, std::string* error) {
  ScriptStage stage(hud);
  if (!stage.Start(PerkHolderSource(kPlayerEvents).c_str(), error)) return false;
  if (!MakePictureFolder(folder, error)) return false;
  game::GamePrivateData& record = hud.record();
  // ScreenMode is saved here and restored after the whole chain, so it is put back even when a
  // piece fails.
  const uint8_t mode = record.ScreenMode;
  const bool drawn = Specials(hud, stage, folder, error) && ActivePerks(hud, stage, folder, error) &&
                     Edicts(hud, stage, folder, error);
  record.ScreenMode = mode;
  return drawn;
}

}  // namespace hudview
