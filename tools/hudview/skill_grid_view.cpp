/*
 * Draws the skill grid and the disposition meter of the started game into PNG files, and prints
 * the experience bars' row table. For the grid, a ScriptStage compiles a small player class whose
 * Fill method sets its experience list. That object temporarily replaces the record's player
 * object, fixed numbers and styles go into the skills arrays, and one shot is taken per grid mode.
 * For the meter, the disposition goes through the game's script slot, and the wedge hook runs with
 * the clock advanced frame by frame until the sector settles, before the conversation HUD and
 * wedges are shot.
 */
#include "skill_grid_view.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>

#include "exp_bar_rows.h"
#include "form.h"
#include "form_drawing.h"
#include "script_stage.h"
#include "tesk/game_slots.h"

namespace hudview {

namespace {

namespace game = tesk::game;

// The player as the bars read it: experience in specialty order.
constexpr char kPlayerSource[] = R"(Thing is nothing;

attributes
{
  expSpecific is list;
}

method constructor()
{
}

method Fill(self is Thing)
{
  expSpecific = [1250, 20, 499, 40, 250, 320];
}

state Switchboard
{
}
)";

// Six entries a specialty, in the same order as the six experience values of the player source.
// Index 1 is the hovered cell of the numbers picture, and index 4 of the bars picture.
constexpr int32_t kNumbers[] = {10, -2, 5, 7, 0, 3};
constexpr int32_t kStyles[] = {16, 15, 10, 16, 10, 15};
constexpr uint32_t kToxicology = 1;
constexpr uint32_t kPediatrics = 4;
// The meter's frames: enough for the sector to settle from any size.
constexpr int kMeterFrames = 120;

// For example, folder "out" and name "grid-bars" give "out/grid-bars.png".
bool Shot(HudGame& game, const std::string& folder, const std::string& name, const std::function<void()>& draw,
          std::string* error) {
  return game.Picture((std::filesystem::path(folder) / (name + ".png")).string(), draw, error);
}

// The grid over the HUD panel in the mode, the one cell hovered; the stamp keeps the mode.
bool GridShot(HudGame& game, const std::string& folder, const char* name, uint32_t mode, uint32_t hovered,
              std::string* error) {
  game::GamePrivateData& record = game.record();
  record.SkillGridExpMode = mode;
  record.SkillGridStamp = 1.0e12f;
  // All hover flags are cleared first so only the given cell is drawn hovered; hovered has to
  // index within SkillHover.
  std::fill(std::begin(record.SkillHover), std::end(record.SkillHover), 0u);
  record.SkillHover[hovered] = 1;
  const bool drawn = Shot(game, folder, name,
                          [&] {
                            game.DrawHudPanel();
                            record.hudHooks.DrawSkillGrid(game.instance());
                          },
                          error);
  // The mode printed is read back from the record after the draw.
  if (drawn) std::printf("%s mode %u\n", name, record.SkillGridExpMode);
  return drawn;
}

}  // namespace

void PrintExpBars() {
  // Two heights of 500 values each give 1000 lines, such as "25 100 4 19".
  for (int32_t height : {25, 30})
    for (int32_t r = 0; r < 500; ++r) {
      const game::ExpBarRows rows = game::SpecialtyExpBarRows(r, height);
      std::printf("%d %d %d %d\n", height, r, rows.filled, rows.empty);
    }
}

bool DrawSkillGridPictures(HudGame& game, const std::string& folder, std::string* error) {
  if (!MakePictureFolder(folder, error)) return false;
  ScriptStage stage(game);
  if (!stage.Start(kPlayerSource, error)) return false;
  game::GamePrivateData& record = game.record();
  const game::ScriptObject player = record.playerObject;
  record.playerObject = stage.New();
  // Fill's one object argument is the player itself.
  stage.Run(record.playerObject, u"Fill", record.playerObject);
  std::copy(std::begin(kNumbers), std::end(kNumbers), record.skills.numbers);
  std::copy(std::begin(kStyles), std::end(kStyles), record.skills.styles);
  // The second shot is taken only when the first was written, so error keeps the first reason.
  const bool drawn = GridShot(game, folder, "grid-numbers", 0, kToxicology, error) &&
                     GridShot(game, folder, "grid-bars", 1, kPediatrics, error);
  record.playerObject = player;
  return drawn;
}

bool DrawMeterPicture(HudGame& game, const std::string& folder, int32_t disposition, std::string* error) {
  if (!MakePictureFolder(folder, error)) return false;
  game::GamePrivateData& record = game.record();
  ScriptStage::Cell value{};
  value.type = varno::kTypeNumber;
  value.value.number = disposition;
  ScriptStage stage(game);
  stage.Call(game::kSetInitialDisposition, {value});
  // 120 frames of 0.02 advance the clock by 2.4 in all, calling the wedge hook each frame so the
  // shown disposition moves toward the set one; 190 shows 95.
  for (int frame = 0; frame < kMeterFrames; ++frame) {
    record.gameClock += 0.02;
    record.hudHooks.DrawPortalWedges(game.instance());
  }
  const std::string name = "meter-" + std::to_string(disposition);
  const bool drawn = Shot(game, folder, name,
                          [&] {
                            game::gui::TeskForm* form = record.forms.conversationHud;
                            // Without a conversation HUD form only the wedges are drawn; the form
                            // is placed at the bottom before it is drawn, and the wedges go over
                            // it.
                            if (form) {
                              game::PlaceBottomForm(record, form);
                              form->Draw(0, 0, record.rasterizer);
                            }
                            record.hudHooks.DrawPortalWedges(game.instance());
                          },
                          error);
  if (drawn)
    std::printf("%s shown %d level %d\n", name.c_str(), record.DispositionShown, record.ConversationPortal.PortalNumber);
  return drawn;
}

}  // namespace hudview
