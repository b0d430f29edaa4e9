/*
 * Makes a player and a trading partner of the perk holder class, each with its own perks, and puts
 * the script VM into the player's Switchboard state. It then opens the perk swap form once in swap
 * mode and once in receive mode. Each time it draws the form centred on PS_MAIN_PANEL and prints
 * the rows of both list boxes.
 */
#include "perk_swap_view.h"

#include <cstdio>
#include <filesystem>

#include "form_drawing.h"
#include "list_box.h"
#include "platform/utf.h"
#include "perk_holders.h"
#include "script_stage.h"
#include "tesk/game_slots.h"
#include "widget_kind.h"

namespace hudview {

namespace {

namespace game = tesk::game;
namespace scripting = varno::scripting;

// The events the swap screen raises on the player and the partner.
constexpr char kTraderEvents[] = R"(event OnPerkSwapRefresh()
{
}
)";

// The list's name is printed even when the form or the list box is missing; no rows follow it
// then.
void PrintRows(const char* picture, const game::gui::TeskForm* form, const char16_t* list) {
  const auto* box = game::gui::OfKind<game::gui::TeskListBox>(form ? form->FindWidgetByName(list) : nullptr);
  std::printf("%s %s", picture, platform::ToUtf8(list).c_str());
  for (uint32_t row = 0; box && row < box->ItemCount(); ++row)
    std::printf(" [%s]", platform::ToUtf8(box->ItemAt(row)->GetText()).c_str());
  std::printf("\n");
}

}  // namespace

bool DrawPerkSwapScreens(HudGame& hud, const std::string& folder, std::string* error) {
  game::GamePrivateData& record = hud.record();
  ScriptStage stage(hud);
  if (!stage.Start(PerkHolderSource(kTraderEvents).c_str(), error)) return false;
  const scripting::Symbol player = Named(stage, u"doctor");
  const scripting::Symbol partner = Named(stage, u"Nina");
  Hold(stage, player, {u"Grandma's Cookies", u"Gypsy Rose", u"Lucky Penny"});
  Hold(stage, partner, {u"Intern's Luck", u"Heroic Measures"});
  record.playerObject = player;
  // The player becomes the record's player object, and the VM context moves to its Switchboard
  // state, before either opener runs.
  scripting::VarnoVMSetNewContext(record.varno, record.vm, player, u"Switchboard", 0);
  if (!MakePictureFolder(folder, error)) return false;
  const struct {
    const char* file;
    varno::NativeMethodSlot opener;
  } shots[] = {{"perk-swap.png", game::kStartPerkSwap}, {"perk-receive.png", game::kStartRecievePerk}};
  for (const auto& shot : shots) {
    // Each opener starts from world mode, so the receive shot does not inherit whatever mode the
    // swap shot left.
    record.ScreenMode = game::ScreenWorld;
    stage.Call(shot.opener, {ScriptStage::ObjectCell(partner)});
    const std::string png = (std::filesystem::path(folder) / shot.file).string();
    if (!hud.Picture(png, [&] { game::DrawCentredForm(record, record.forms.perkSwap, u"PS_MAIN_PANEL", 0); }, error))
      return false;
    PrintRows(shot.file, record.forms.perkSwap, u"PS_PLR_LIST");
    PrintRows(shot.file, record.forms.perkSwap, u"PS_PTR_LIST");
  }
  record.ScreenMode = game::ScreenWorld;
  return true;
}

}  // namespace hudview
