/*
 * Fills the game's patient bar from script objects and draws it once for each entry of kShots,
 * recording the calls each draw makes and printing the plain squares found in them, with their
 * colours. Ward holds the script stage and the actors registered with the game. FillBar creates a
 * player doctor, a newbie and four patients and hands them to the game through script calls.
 * Before each draw, SetUpShot sets every bar entry's animation flags, frame stamp and hover. Ward
 * must be started before FillBar and stays alive until all shots are drawn, since its destructor
 * unregisters the actors.
 */
#include "patient_bar_view.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <vector>

#include "kivo/actor/actor_calls.h"
#include "kivo/support/list.h"
#include "patient_entry.h"
#include "script_stage.h"
#include "tesk/game_slots.h"
#include "varno/scripting_calls.h"

namespace hudview {

namespace {

namespace game = tesk::game;
namespace scripting = varno::scripting;
using Cell = varno::RTVarnoConstantValue;

// The members the bar reads of patients, doctors and beds, in one class: the root class of a type
// table of hudview's own.
constexpr char kWardSource[] = R"(Thing is nothing;

attributes
{
  name is string;
  attendingDoc is Thing;
  currentPatient is Thing;
  seekedBed is Thing;
  bDiagnosed is bool;
  problem is number;
  problem_severity is number;
  numKnownProblems is number;
  bIsInTesting is bool;
  bHasNurse is bool;
  bPlayerMO is bool;
}

method constructor()
{
}

method RemoveFromPatList(p is Thing)
{
}

method AddToPatList(p is Thing)
{
}
)";

// Which animation every bar entry plays in a shot; kNone gives the steady look.
enum class Animation { kNone, kArrival, kLeaving, kShake };

struct Shot {
  const char* file;
  Animation animation;
  // How many frames of 50 clock ticks into the animation the shot is taken; SetUpShot stamps the
  // entries that far back.
  uint32_t frame;
  bool hovered;  // slot 1 under the pointer
};
// Five animated shots and one steady, hovered shot; the shake is taken three frames in.
constexpr Shot kShots[] = {{"arrival-10.png", Animation::kArrival, 10, false},
                           {"arrival-27.png", Animation::kArrival, 27, false},
                           {"arrival-40.png", Animation::kArrival, 40, false},
                           {"leaving-20.png", Animation::kLeaving, 20, false},
                           {"shake.png", Animation::kShake, 3, false},
                           {"hovered.png", Animation::kNone, 0, true}};

// The script side: the stage's objects, the characters among them registered with the game.
class Ward {
 public:
  explicit Ward(HudGame& hud) : hud_(hud), stage_(hud) {}
  // Unregisters every actor before wrappers_ is destroyed. The deque keeps each wrapper at the
  // address the game was given, even as more are appended.
  ~Ward() {
    for (RTTeskActorWrapper& wrapper : wrappers_)
      kivo::CallMethod(hud_.instance(), game::kLevel, game::kRemoveActor, &wrapper);
  }

  bool Start(std::string* error) { return stage_.Start(kWardSource, error); }
  ScriptStage& stage() { return stage_; }

  // A registered actor of a new object.
  scripting::Symbol Actor(const char16_t* name) {
    const scripting::Symbol object = stage_.New();
    stage_.Write(object, u"name", varno::kTypeString, const_cast<char16_t*>(name));
    RTTeskActorWrapper& wrapper = wrappers_.emplace_back();
    wrapper.ScriptObject = object;
    game::call::AddActor(hud_.instance(), &wrapper);
    return object;
  }
  // Beds are plain objects with only bHasNurse set; they are never registered as actors.
  scripting::Symbol Bed(bool nurse) {
    const scripting::Symbol bed = stage_.New();
    stage_.Flag(bed, u"bHasNurse", nurse);
    return bed;
  }
  // A severity below zero leaves bDiagnosed false. Every patient gets one known problem and the
  // given bed as seekedBed.
  scripting::Symbol Patient(const char16_t* name, scripting::Symbol doctor, int32_t code, int32_t severity,
                            scripting::Symbol bed) {
    const scripting::Symbol patient = Actor(name);
    stage_.Write(patient, u"attendingDoc", varno::kFirstClassType, doctor);
    stage_.Write(patient, u"seekedBed", varno::kFirstClassType, bed);
    stage_.Flag(patient, u"bDiagnosed", severity >= 0);
    stage_.Number(patient, u"problem", code);
    stage_.Number(patient, u"problem_severity", severity);
    stage_.Number(patient, u"numKnownProblems", 1);
    return patient;
  }

 private:
  HudGame& hud_;
  ScriptStage stage_;
  std::deque<RTTeskActorWrapper> wrappers_;
};

// The sample's kinds: the player's patient at severity 10 (flashing), one at 7 with a nurse on the
// way to its bed (current), one not diagnosed in testing, and a newbie's at 3.
void FillBar(Ward& ward, game::GamePrivateData& record) {
  // The doctor becomes the record's player object before any script call runs.
  const scripting::Symbol player = ward.Actor(u"doctor");
  record.playerObject = player;
  const scripting::Symbol newbie = ward.Actor(u"newbie");
  ScriptStage& stage = ward.stage();
  stage.Call(game::kAddNewbie, {ScriptStage::ObjectCell(newbie)});
  // The nursed patient is made first, so it can be the array's second element, the player's
  // currentPatient and the subject of the ETA call. The braced list then creates the rest left to
  // right.
  const scripting::Symbol nursed = ward.Patient(u"second patient", player, 3, 7, ward.Bed(true));
  const scripting::Symbol patients[] = {ward.Patient(u"first patient", player, 0, 10, ward.Bed(false)), nursed,
                                        ward.Patient(u"third patient", player, 2, -1, ward.Bed(false)),
                                        ward.Patient(u"fourth patient", newbie, 5, 3, ward.Bed(false))};
  stage.Flag(patients[2], u"bIsInTesting", true);
  stage.Write(player, u"currentPatient", varno::kFirstClassType, nursed);
  // Patients are added in array order: first, second, third, fourth.
  for (scripting::Symbol patient : patients) stage.Call(game::kAddPatient, {ScriptStage::ObjectCell(patient)});
  Cell eta{};
  eta.type = varno::kTypeReal;
  eta.value.real = 0.6f;
  Cell zero{};
  zero.type = varno::kTypeNumber;
  // zero's value is zeroed by its {} initialiser, so both number arguments are 0.
  stage.Call(game::kUpdateNurseETA, {ScriptStage::ObjectCell(nursed), eta, zero, zero});
}

// Gives every bar entry the same flags, so all slots animate together. The hover is cleared, and
// only row 1 is set, and only for the hovered shot.
void SetUpShot(game::GamePrivateData& record, const Shot& shot) {
  uint32_t now = 0;
  kivo::ModuleCore()->GetTime(nullptr, &now);
  for (auto* entry : kivo::ListItems<game::PatientListEntry>(record.lists.patientList)) {
    entry->isNew = shot.animation == Animation::kArrival;
    entry->isRemoved = shot.animation == Animation::kLeaving;
    entry->isBackFromTesting = shot.animation == Animation::kShake;
    // Half a frame in, so that the frame holds while the picture is drawn.
    entry->animFrame = shot.animation == Animation::kNone ? -1 : 1;
    // For frame 10 the stamp is now - 525, that is, 10.5 frames of 50 back.
    entry->animStamp = now - shot.frame * 50 - 25;
  }
  record.patientBarHover = {};
  record.patientBarHover.row[1] = shot.hovered ? 1 : 0;
}

// Every number among a recorded call's arguments (an array's count among them).
std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  // Parsing starts at the first '(' so the call's name is skipped; with no '(' the pointer lands
  // on the terminator and the result is empty. Characters strtod cannot read are stepped over one
  // at a time, so "Vertex3(12.5, 40, 0)" gives 12.5, 40 and 0.
  const char* p = line.c_str() + std::min(line.find('('), line.size());
  while (*p) {
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    if (end != p) {
      numbers.push_back(value);
      p = end;
    } else {
      ++p;
    }
  }
  return numbers;
}

// The untextured quads the bar drew, its squares, with their colours: a steady look's square by its
// slot's X, an animated one by its corner.
void PrintSquares(const char* picture, const std::vector<std::string>& calls) {
  // State carries from line to line. The texturing flag and the colour stay as last set, and
  // vertices are gathered from each BeginPrimitive. The colour starts as count 4 with opaque
  // white.
  bool textured = false;
  std::vector<double> colour = {4, 1, 1, 1, 1};  // the count, then red, green, blue and alpha
  std::vector<double> xs, ys;
  for (const std::string& line : calls) {
    const auto starts = [&line](const char* name) { return line.rfind(name, 0) == 0; };
    if (starts("EnableTexturing(")) textured = Numbers(line).at(0) != 0;
    if (starts("SetColorRGBAArray(")) colour = Numbers(line);
    if (starts("BeginPrimitive(")) xs.clear(), ys.clear();
    if (starts("Vertex3(")) {
      const std::vector<double> vertex = Numbers(line);
      xs.push_back(vertex.at(0));
      ys.push_back(vertex.at(1));
    }
    // Only a primitive closed with exactly four vertices, with texturing off and a colour of at
    // least four numbers, is printed.
    if (!starts("EndPrimitive(") || xs.size() != 4 || textured || colour.size() < 4) continue;
    // side is the third vertex's x less the first's, which treats the third vertex as the opposite
    // corner. Side 33 prints as a compact slot and 42 as a large one, with the slot X 8 or 4 left
    // of the square: a 33-wide square at x=108 prints slot X=100 compact.
    const int side = static_cast<int>(xs[2] - xs[0]);
    const int x = static_cast<int>(xs[0]), y = static_cast<int>(ys[0]);
    if (side == 33 || side == 42)
      std::printf("%s slot X=%d %s y=%d", picture, x - (side == 33 ? 8 : 4), side == 33 ? "compact" : "large", y);
    else
      std::printf("%s square x=%d y=%d side %d", picture, x, y, side);
    // colour[0] is the array's count, so entries 1 to 3 are red, green and blue; alpha is not
    // printed.
    std::printf(" colour %.3f %.3f %.3f\n", colour[1], colour[2], colour[3]);
  }
}

}  // namespace

// Fails before making anything when the game has no DrawPatientIcons hook. SetUpShot runs inside
// the recorded draw, so the time stamps are taken at drawing time. A shot stops the run only when
// its picture cannot be written.
bool DrawPatientBar(HudGame& hud, const std::string& folder, std::string* error) {
  game::GamePrivateData& record = hud.record();
  if (!record.hudHooks.DrawPatientIcons) {
    *error = "the game has no patient bar";
    return false;
  }
  Ward ward(hud);
  if (!ward.Start(error)) return false;
  FillBar(ward, record);
  if (!MakePictureFolder(folder, error)) return false;
  for (const Shot& shot : kShots) {
    std::vector<std::string> calls;
    const std::string png = (std::filesystem::path(folder) / shot.file).string();
    const auto draw = [&] {
      SetUpShot(record, shot);
      record.hudHooks.DrawPatientIcons(hud.instance());
    };
    if (!hud.Picture(png, [&] { calls = hud.Calls(draw); }, error)) return false;
    PrintSquares(shot.file, calls);
  }
  return true;
}

}  // namespace hudview
