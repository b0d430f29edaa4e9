#include "sweep_log.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace tesk::testing {

namespace {

constexpr char kLogVariable[] = "TESK_DEBUG_LOG";
// The reports that give a reason: a plan refused, a move stopped short.
constexpr const char* kReasonHeads[] = {"RTTeskActor::PlanPath(): ", "RTTeskActor: the actor at "};

// The report with its numbers and points left out.
std::string WithoutNumbers(const std::string& report) {
  std::string text;
  bool inPoint = false;
  for (const char c : report) {
    if (c == '<') inPoint = true;
    if (!inPoint && !std::isdigit(static_cast<unsigned char>(c)) && c != '.') text += c;
    if (c == '>') inPoint = false;
  }
  return text;
}

// Each log a file of its own: the debug output keeps its file open while its name stays the same.
std::filesystem::path NewFile() {
  static int made = 0;
  return std::filesystem::temp_directory_path() /
         ("tesk-sweep-" + std::to_string(getpid()) + "-" + std::to_string(++made) + ".log");
}

// The words of each reason the reference names, as the plan's refusal gives them.
const struct {
  const char* words;
  Refusal reason;
} kRefusals[] = {
    {"of the goal position", Refusal::kNoFloorAtGoal},
    {"No floor the actor can stand on lies within  of his position", Refusal::kNoFloorAtStart},
    {"step onto the floor at", Refusal::kNoFloorAtStart},
    {"No doorway leads", Refusal::kNoDoorway},
    {"No way wide enough for the actor leads to", Refusal::kNoWayWideEnough},
    {"The vehicle would have no room to turn", Refusal::kNoRoomToTurn},
};
// A plan to the nearest floor of the goal's room where no way wide enough leads to the goal.
constexpr char kToGoalRoom[] = "the actor goes to the nearest floor of its room he reaches";

}  // namespace

Answer AnswerOf(bool planned, const std::string& reasons, std::vector<RTFVector2D> path) {
  Answer answer;
  answer.planned = planned;
  answer.said = reasons;
  answer.path = std::move(path);
  if (planned) {
    if (reasons.find(kToGoalRoom) != std::string::npos) answer.reason = Refusal::kNoWayWideEnough;
    return answer;
  }
  for (const auto& refusal : kRefusals)
    if (reasons.find(refusal.words) != std::string::npos) answer.reason = refusal.reason;
  return answer;
}

SweepLog::SweepLog() : file_(NewFile()) {
  if (const char* before = std::getenv(kLogVariable)) {
    before_ = before;
    hadBefore_ = true;
  }
  std::ofstream(file_).flush();
  setenv(kLogVariable, file_.c_str(), 1);
}

SweepLog::~SweepLog() {
  if (hadBefore_)
    setenv(kLogVariable, before_.c_str(), 1);
  else
    unsetenv(kLogVariable);
  std::error_code error;
  std::filesystem::remove(file_, error);
}

void SweepLog::Skip() {
  std::error_code error;
  read_ = std::filesystem::file_size(file_, error);
}

std::string SweepLog::Reasons() {
  std::ifstream in(file_);
  in.seekg(static_cast<std::streamoff>(read_));
  std::string line, reasons;
  while (std::getline(in, line))
    for (const char* head : kReasonHeads)
      if (const size_t at = line.find(head); at != std::string::npos)
        reasons += (reasons.empty() ? "" : "\n") + WithoutNumbers(line.substr(at));
  Skip();
  return reasons;
}

}  // namespace tesk::testing
