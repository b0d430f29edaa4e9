/*
 * Draws the HUD's bed map into two pictures using props that stand in for a ward: one scene node
 * and one script object per bed-map row, each set to a case such as dying, dead or hovered.
 * BedProps swaps a fresh bed list into the game record for as long as it lives and puts the saved
 * list back when it ends. DrawBedMapPictures makes the props, sets the game clock and mini-map
 * mode, stamps the flickering beds, and draws the HUD panel and bed-map rooms once per stamp. It
 * then prints the rooms widget's origin and each row's bed name and case.
 */
#include "bed_map_view.h"

#include <cstdio>
#include <deque>
#include <filesystem>

#include "bed_map_table.h"
#include "form_drawing.h"
#include "kivo/core_table.h"
#include "kivo/scene/scene_node_calls.h"
#include "kivo/support/instance_ref.h"
#include "kivo/support/list.h"
#include "kivo/support/module_core.h"
#include "platform/utf.h"
#include "script_stage.h"
#include "widget.h"

namespace hudview {

namespace {

namespace game = tesk::game;
namespace scripting = varno::scripting;

// The members the bed map reads of beds and their patients, in one class.
constexpr char kWardSource[] = R"(Thing is nothing;

attributes
{
  name is string;
  user is Thing;
  disabled is bool;
  bDying is bool;
  bVisuallyDying is bool;
  inUse is bool;
  bFlicker is bool;
  lastFlashTime is real;
  bUserAbandoned is bool;
  bPlayerMO is bool;
  bDiagnosed is bool;
  bIsDead is bool;
  problem is number;
  problem_severity is number;
}

method constructor()
{
}
)";

// The game minute of the pictures: the flickering beds' stamps are the minute itself (steady) or
// 0.3 game minutes before it (the flash fill, the stamp not yet due).
constexpr double kMinute = 100.0;
constexpr float kFlashStamp = 99.7f;

// One entry for each look a bed can have on the map; SetCase turns each into the flags and patient
// that produce it.
enum class Case { kFree, kInUse, kDisabled, kDying, kDead, kSeverity7, kSeverity10, kHovered, kAbandoned };
struct Row {
  Case kind;
  const char* name;
};
// One bed in each case by row of the table; the rest are free.
constexpr Row kRows[game::kBedMapRows] = {
    {Case::kDying, "dying"},         {Case::kDead, "dead"},          {Case::kSeverity7, "severity-7"},
    {Case::kSeverity10, "severity-10"}, {Case::kHovered, "hovered"}, {Case::kDisabled, "disabled"},
    {Case::kInUse, "in-use"},        {Case::kAbandoned, "abandoned"}, {Case::kFree, "free"},
    {Case::kFree, "free"},           {Case::kFree, "free"},          {Case::kFree, "free"},
    {Case::kFree, "free"}};

// Make must succeed before Stamp is called, because Stamp indexes beds_ by row and Make fills it
// one entry per row in kRows order.
class BedProps {
 public:
  explicit BedProps(HudGame& hud) : hud_(hud), stage_(hud) {}
  // Destroys the list that Make created and puts the one it replaced back into the game record.
  ~BedProps() {
    kivo::List*& beds = hud_.record().environment.lists.beds;
    kivo::ListDestroy(beds);
    beds = saved_;
  }

  // For each row, makes a scene node named kBedMapBeds[row] and attaches a new script object to
  // it. Nodes are appended in row order, so the list order matches kRows.
  bool Make(std::string* error) {
    if (!stage_.Start(kWardSource, error)) return false;
    kivo::List*& beds = hud_.record().environment.lists.beds;
    saved_ = beds;
    // The field is nulled so that ListCreate makes a new list without touching the saved one.
    beds = nullptr;
    kivo::ListCreate(&beds);
    CoreTable& core = *kivo::ModuleCore();
    for (uint32_t row = 0; row < game::kBedMapRows; ++row) {
      // A deque is used so that earlier InstanceRefs keep their addresses as more are added; each
      // one keeps its node alive for as long as the props exist.
      kivo::InstanceRef& node = nodes_.emplace_back();
      const scripting::Symbol bed = stage_.New();
      if (!core.CreateInstanceByString(nullptr, kivo::tesk_scene_node::kClassName, node.out(), 0, 0) ||
          !core.SetInstanceName(nullptr, node.get(), game::kBedMapBeds[row]) || !bed ||
          !kivo::tesk_scene_node::SetScriptObject(node.get(), bed)) {
        *error = "the bed props cannot be made";
        return false;
      }
      kivo::ListAppend(beds, node.get());
      beds_.push_back(bed);
      SetCase(bed, kRows[row].kind);
    }
    return true;
  }
  // The flickering beds' stamps.
  void Stamp(float minute) {
    ScriptStage::Cell cell{};
    cell.type = varno::kTypeReal;
    cell.value.real = minute;
    // Only the dying and abandoned rows are stamped, because those are the cases SetCase gives
    // bFlicker.
    for (uint32_t row = 0; row < game::kBedMapRows; ++row)
      if (kRows[row].kind == Case::kDying || kRows[row].kind == Case::kAbandoned)
        scripting::SymbolWriteAttribute(hud_.record().varno, hud_.record().vm, beds_[row], u"lastFlashTime",
                                        scripting::kWholeAttribute, &cell);
  }

 private:
  // A negative severity gives an undiagnosed patient, since bDiagnosed is set to severity >= 0;
  // the dying row uses -1.
  scripting::Symbol Patient(int32_t severity) {
    const scripting::Symbol patient = stage_.New();
    stage_.Flag(patient, u"bDiagnosed", severity >= 0);
    stage_.Number(patient, u"problem", 0);
    stage_.Number(patient, u"problem_severity", severity);
    return patient;
  }
  void SetCase(scripting::Symbol bed, Case kind) {
    // Free and disabled beds are not in use and get no patient. For example, kDead is in use, gets
    // a patient of severity 7 and then sets the patient's bIsDead; kDisabled sets only inUse false
    // and disabled true.
    const bool taken = kind != Case::kFree && kind != Case::kDisabled;
    stage_.Flag(bed, u"inUse", taken);
    if (kind == Case::kDisabled) stage_.Flag(bed, u"disabled", true);
    if (kind == Case::kInUse || kind == Case::kFree || kind == Case::kDisabled) return;
    const int32_t severity = kind == Case::kSeverity10 ? 10 : kind == Case::kDying ? -1 : 7;
    const scripting::Symbol patient = Patient(severity);
    stage_.Write(bed, u"user", varno::kFirstClassType, patient);
    if (kind == Case::kDead) stage_.Flag(patient, u"bIsDead", true);
    if (kind == Case::kHovered) stage_.Flag(bed, u"bPlayerMO", true);
    if (kind == Case::kAbandoned) {
      stage_.Flag(bed, u"bUserAbandoned", true);
      stage_.Flag(bed, u"bFlicker", true);
    }
    if (kind == Case::kDying)
      for (const char16_t* flag : {u"bDying", u"bVisuallyDying", u"bFlicker"}) stage_.Flag(bed, flag, true);
  }

  HudGame& hud_;
  ScriptStage stage_;
  kivo::List* saved_ = nullptr;
  std::deque<kivo::InstanceRef> nodes_;
  std::vector<scripting::Symbol> beds_;
};

}  // namespace

bool DrawBedMapPictures(HudGame& game, const std::string& folder, std::string* error) {
  if (!MakePictureFolder(folder, error)) return false;
  BedProps props(game);
  if (!props.Make(error)) return false;
  game::GamePrivateData& record = game.record();
  // The clock is set to 200, so both stamps (100 and 99.7) lie before it.
  record.gameClock = kMinute * 2.0;
  record.miniMapMode = 0;
  const auto draw = [&] {
    game.DrawHudPanel();
    record.hudHooks.DrawBedMapRooms(game.instance());
  };
  // Two pictures are drawn from the same props, differing only in the flickering beds'
  // lastFlashTime: the steady stamp and the flash stamp.
  for (const auto& [file, stamp] : {std::pair{"bed-map.png", static_cast<float>(kMinute)}, {"bed-map-flash.png", kFlashStamp}}) {
    props.Stamp(stamp);
    if (!game.Picture((std::filesystem::path(folder) / file).string(), draw, error)) return false;
  }
  // The origin is printed only when the HUD form has a BEDMAP_ROOMS widget; the rows are printed
  // either way.
  const game::gui::TeskIWidget* rooms = game::FormWidget(record.forms.hud, u"BEDMAP_ROOMS");
  if (rooms)
    std::printf("bed-map origin %d %d\n", rooms->AbsoluteX(), rooms->AbsoluteY());
  for (uint32_t row = 0; row < game::kBedMapRows; ++row)
    std::printf("bed-map %u %s %s\n", row, platform::ToUtf8(game::kBedMapBeds[row]).c_str(), kRows[row].name);
  return true;
}

}  // namespace hudview
