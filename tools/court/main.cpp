// court: the sample's basketball court as the real game sets it up. The core runs on a Kivo root of
// its own with the staged store and components, the real game component and the software
// rasterizer; the game is started, loads the sample's hospital (scenario 0) and sets up the court,
// and the flights run on its ball with the flight's code.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core_session.h"
#include "court_flight.h"
#include "hud_game.h"
#include "kivo/scene/scene_node_calls.h"
#include "raised_messages.h"
#include "tesk/game_slots.h"
#include "tool_frame.h"

namespace {

namespace game = tesk::game;

constexpr tesk::ToolText kText = {
    "usage: court [--verbose] [--path] [--drop N H | --shot L OUTCOME K | --shots]\n",
    "Sets up the sample hospital's basketball court as the game does and prints \"court hoop <x, y, z>\n"
    "floor F radius R triangles T of the hoop H of the walls W\". Then:\n"
    "  --drop N H         drops the ball from H metres above shot position N (0 to 63)\n"
    "  --shot L OUTCOME K launches recorded shot K (from 0) of OUTCOME (bad, miss, made or great) at\n"
    "                     location L\n"
    "  --shots            lists the recorded shots: \"shot L OUTCOME K P X Y from X Y Z\"\n"
    "A flight prints \"bounce K floor|wall|hoop at X Y Z vy IN OUT\" for each bounce, \"through the\n"
    "rim\" when the ball's centre passes down through the rim, and \"parked at X Y Z after S steps\";\n"
    "with --path also \"at X Y Z\" after each step of the flight.\n"};

// Indexed by outcome number: the printers use it forward, and ParseOutcome maps a word back to its
// index.
constexpr const char* kOutcomes[game::kShotOutcomeCount] = {"bad", "miss", "made", "great"};

enum class Action { kNone, kDrop, kShot, kShots };

// `location` is the shot position for both --drop and --shot; `height` serves only --drop, and
// `outcome` and `shot` only --shot.
struct CommandLine {
  Action action = Action::kNone;
  bool path = false;
  uint32_t location = 0;
  float height = 0.0f;
  uint32_t outcome = 0;
  uint32_t shot = 0;
};

// Accepts only a whole decimal number in [0, limit). With limit 64, "63" passes while "64", "-1"
// and "3x" fail.
bool ParseNumber(const char* text, uint32_t limit, uint32_t* number) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end || value < 0 || value >= static_cast<long>(limit)) return false;
  *number = static_cast<uint32_t>(value);
  return true;
}

// No match leaves *outcome at its earlier index, so the final comparison fails. For example,
// "made" sets 2 and returns true, while "hit" keeps 0 and compares against "bad", returning false.
bool ParseOutcome(const std::string& word, uint32_t* outcome) {
  for (uint32_t i = 0; i < game::kShotOutcomeCount; ++i)
    if (word == kOutcomes[i]) *outcome = i;
  return word == kOutcomes[*outcome];
}

bool Parse(int argc, char** argv, CommandLine* line) {
  // --path counts only as the first argument left after StartTool; anywhere else the command line
  // is refused.
  if (argc > 1 && std::string(argv[1]) == "--path") {
    line->path = true;
    --argc;
    ++argv;
  }
  if (argc == 1) return true;
  const std::string action = argv[1];
  if (action == "--shots" && argc == 2) {
    line->action = Action::kShots;
    return true;
  }
  if (action == "--drop" && argc == 4) {
    char* end = nullptr;
    // The end check rejects trailing text after the height. The action is set even when parsing
    // fails, because a false return refuses the whole command line.
    line->height = std::strtof(argv[3], &end);
    line->action = Action::kDrop;
    return !*end && ParseNumber(argv[2], game::kShotPositionCount, &line->location);
  }
  if (action == "--shot" && argc == 5) {
    line->action = Action::kShot;
    return ParseNumber(argv[2], game::kShotPositionCount, &line->location) && ParseOutcome(argv[3], &line->outcome) &&
           ParseNumber(argv[4], UINT32_MAX, &line->shot);
  }
  return false;
}

// The sample's hospital, loaded as the script's SetEnvironment(0) does with scenario 0.
bool LoadHospital(hudview::HudGame& hud, std::string* error) {
  // The record's scenario is set to 0 before the level's SetEnvironment is called with the number
  // 0. Only the call's success is checked; its result value is not read.
  hud.record().scenarioIndex = 0;
  varno::RTVarnoConstantValue argument{};
  argument.type = varno::kTypeNumber;
  argument.value.number = 0;
  varno::RTVarnoConstantValue result{};
  if (!kivo::CallMethod(hud.instance(), game::kLevel, game::kSetEnvironment, nullptr, 1u, &argument, &result,
                        nullptr)) {
    *error = "the sample's hospital does not load";
    return false;
  }
  // main dereferences this basketball pointer, so a load that leaves it null is refused here.
  if (!hud.record().basketball) {
    *error = "the hospital has no court (\"bball_hoop\" and \"bball_ball\")";
    return false;
  }
  return true;
}

void PrintCourt(const game::BasketballCourt& ball) {
  const RTFMatrix4x4* hoop = nullptr;
  kivo::scene_node::GetWorldMatrix(ball.hoopNode, &hoop);
  // Row 3 of the hoop's world matrix gives its translation; without a matrix the position prints
  // as zeros. The wall count is the total triangles minus the hoop's.
  const float* at = hoop ? hoop->m[3] : nullptr;
  std::printf("court hoop <%.3f, %.3f, %.3f> floor %.3f radius %.3f triangles %u of the hoop %u of the walls %u\n",
              at ? at[0] : 0.0f, at ? at[1] : 0.0f, at ? at[2] : 0.0f, ball.floor.offset, ball.radius,
              ball.triangleCount, ball.hoopTriangleCount, ball.triangleCount - ball.hoopTriangleCount);
}

void PrintShots(const game::RTTeskBBallShot& ball) {
  for (uint32_t location = 0; location < game::kShotPositionCount; ++location) {
    const game::ShotLocation* shots = game::ShotLocationAt(ball.locations, location);
    // Locations with no ShotLocation are skipped. K restarts at 0 for each location and outcome,
    // matching the K that --shot takes.
    for (uint32_t outcome = 0; shots && outcome < game::kShotOutcomeCount; ++outcome) {
      uint32_t k = 0;
      for (const game::RecordedShot* shot : kivo::ListItems<game::RecordedShot>(shots->shots[outcome]))
        std::printf("shot %u %s %u %.4f %.4f %.4f from %.4f %.4f %.4f\n", location, kOutcomes[outcome], k++, shot->p,
                    shot->x, shot->y, shot->position.x, shot->position.y, shot->position.z);
    }
  }
}

// The recorded shot K of the outcome at the location, or null.
const game::RecordedShot* RecordedShotAt(const game::RTTeskBBallShot& ball, const CommandLine& line) {
  const game::ShotLocation* location = game::ShotLocationAt(ball.locations, line.location);
  kivo::ListLink* link = nullptr;
  kivo::List* list = location ? location->shots[line.outcome] : nullptr;
  // A failed lookup or a null link yields null, which main reports as "has no ... shot".
  if (!list || !kivo::ListElementAt(list, line.shot, &link) || !link) return nullptr;
  return static_cast<const game::RecordedShot*>(link->data);
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto done = tesk::StartTool(argc, argv, kText)) return *done;
  CommandLine line;
  if (!Parse(argc, argv, &line)) return tesk::RefuseCommandLine(kText);
  // The last argument 0 keeps any ALSOFT_DRIVERS the user already set; otherwise OpenAL Soft uses
  // its null output.
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::string error;
  // A root of its own, carrying the registry root's store, gives the game its stored instances
  // while leaving the registry root alone.
  auto session = tesk::CoreSession::Start(&error, tesk::StoredInstances::kRootsOwnRoot);
  if (!session) {
    tesk::PrintError("court: %s\n", error.c_str());
    return 1;
  }
  tesk::RaisedMessages raised(session->core());
  hudview::HudGame hud;
  if (!hud.Start(session->core(), 1024, &error) || !LoadHospital(hud, &error)) {
    tesk::PrintError("court: %s\n", error.c_str());
    return 1;
  }
  // Printing starts only after the game has started and loaded the hospital, so anything raised
  // during setup is not printed.
  raised.Print(true);
  game::BasketballCourt& ball = *hud.record().basketball;
  PrintCourt(ball);
  switch (line.action) {
    case Action::kNone:
      break;
    case Action::kShots:
      PrintShots(ball);
      break;
    case Action::kDrop:
      court::DropBall(ball, line.location, line.height);
      court::FlyAndPrint(ball, line.path);
      break;
    case Action::kShot: {
      const game::RecordedShot* shot = RecordedShotAt(ball, line);
      if (!shot) {
        tesk::PrintError("court: location %u has no %s shot %u\n", line.location, kOutcomes[line.outcome], line.shot);
        return 1;
      }
      // Replays the recorded shot from its stored position with its p, x and y values.
      game::LaunchBBallShot(ball, shot->position, shot->p, shot->x, shot->y, 0.0);
      court::FlyAndPrint(ball, line.path);
      break;
    }
  }
  return 0;
}
