/*
 * Adds script classes to the staged game's source files so that a run can drive the game. The new
 * class gets its own file, becomes an attribute of TeskGame, gets a start method placed before
 * OnPause, and is started from the doctor's GenericConfirmationInput. AimBesideDoctor composes its
 * class from a head, the shared native declarations and a body.
 */
#include "host/aim_beside_doctor.h"

#include <algorithm>
#include <cctype>

#include "host/run_checks.h"
#include "host/temp_dir.h"

namespace tesk::testing {

namespace {

constexpr char kAimHead[] = R"(AimBesideDoctor is Thing;

attributes
{
  target is Actor;
  label is string;
  gurney is number;
  passes is number;
}

)";

// Begin stores its arguments and sets the time dilation to 0.1. Each Switchboard pass adds one to
// passes, and only the 30th pass calls Aim, which puts the target 1.5 along x from the gurney's
// local point (0, 0, -2.4).
constexpr char kAimBody[] = R"(method Begin(actor is Actor, printed is string, g is number)
{
  target = actor;
  label = printed;
  gurney = g;
  SetTimeDilation(0.1);
}

method Aim()
{
  seat is vector3;
  seat = VehicleLocalToWorld(gurney, <0.0, 0.0, -2.4>);
  seat.x = seat.x + 1.5;
  target.SetPosition(seat);
  CameraDetachFromUser();
  CameraSetPitch(-89.0);
  CameraSetZoom(8.0);
  CameraAttachToActor(target);
  print("aim " + label);
}

state Switchboard
{
  passes = passes + 1;
  if (passes == 30) Aim();
}
)";

}  // namespace

// Binds each script method to its native implementation. It sits between the head and the body in
// the composed source.
const char kCameraAimMethods[] = R"(method CameraAttachToActor(actor is Actor) implemented "RTTeskGame.CameraAttachToActor";
method CameraDetachFromUser() implemented "RTTeskGame.CameraDetachFromUser";
method CameraSetPosition(point is vector3) implemented "RTTeskGame.CameraSetPosition";
method CameraSetPitch(degrees is real) implemented "RTTeskGame.CameraSetPitch";
method CameraSetZoom(zoom is real) implemented "RTTeskGame.CameraSetZoom";
method vector3 VehicleLocalToWorld(vehicle is number, local is vector3) implemented "RTTeskGame.VehicleLocalToWorld";
method SetTimeDilation(dilation is real) implemented "RTTeskGame.SetTimeDilation";

)";

void StartsWhenTheNoticeIsAnswered(const StagedGame& staged, const std::string& className, const std::string& source,
                                   const std::string& beginArguments) {
  const std::filesystem::path tesk = staged.game() / "classes/tesk";
  std::string file = className;
  // The file name is the class name in lower case: "AimBesideDoctor" becomes
  // "aimbesidedoctor.varno".
  std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
  WriteFile(tesk / (file + ".varno"), source);
  std::string member = className;
  // Only the first letter is lowered, so the attribute is "aimBesideDoctor".
  member[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(member[0])));
  std::string game = ReadFile(tesk / "teskgame.varno");
  // The new attribute goes in at the line that declares examBed.
  game = Added(game, "  examBed is Bed;\n", "  " + member + " is " + className + ";\n");
  game = Added(game, "event OnPause()",
               "method Start" + className + "()\n{\n  " + member + ".Begin(" + beginArguments + ");\n  start(" +
                   member + ");\n}\n\n",
               true);
  WriteFile(tesk / "teskgame.varno", game);
  std::string doctor = ReadFile(tesk / "doctor.varno");
  // The doctor's GenericConfirmationInput makes a TeskGame and calls the new start method on it.
  doctor = Added(doctor, "event GenericConfirmationInput()\n{\n",
                 "  game is TeskGame;\n  game = new TeskGame;\n  game.Start" + className + "();\n");
  WriteFile(tesk / "doctor.varno", doctor);
}

void AimBesideDoctor(const StagedGame& staged, const std::string& character, const std::string& name) {
  // For character "visitor" and name "Vi", the begin arguments are visitor, "Vi", gurney.fVehicle.
  StartsWhenTheNoticeIsAnswered(staged, "AimBesideDoctor", std::string(kAimHead) + kCameraAimMethods + kAimBody,
                                character + ", \"" + name + "\", gurney.fVehicle");
}

}  // namespace tesk::testing
