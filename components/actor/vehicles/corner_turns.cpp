#include "corner_turns.h"

#include "actor_frame.h"
#include "floor_boxes.h"
#include "kivo/support/matrix.h"
#include "vehicle_frame.h"
#include "vehicle_manoeuvre.h"

namespace tesk::actor {

namespace {

// How near the pose on the way on, in place and in heading (radians), the turn brings it.
constexpr float kOnwardWithin = 0.3f;
constexpr float kOnwardHeading = 0.7f;
// The poses the search goes on from at most, from all the poses it sets off from together (some 5
// microseconds each: some 2 ms for a turn it does not make): the sample's turns made are found
// within some 270 of them.
constexpr size_t kPosesInAll = 400;

constexpr float kSameCorner = 0.75f;
constexpr float kSameOnward = 0.3f;
constexpr float kSameHeading = 0.94f;  // a cosine
constexpr size_t kMostJudged = 256;

bool SameTurn(const CornerTurn& a, const CornerTurn& b) {
  return Apart(a.corner, b.corner) < kSameCorner && Apart(a.onward[0].at, b.onward[0].at) < kSameOnward &&
         Dot(a.in, b.in) > kSameHeading && a.toEnd == b.toEnd;
}

RTFMatrix4x4 FrameAt(const RTFVector2D& at, const RTFVector2D& heading) {
  RTFMatrix4x4 frame;
  kivo::Mat4Identity(&frame);
  SetHeading(&frame, RTFVector3D{heading.x, 0.0f, heading.y, 0.0f});
  SetRow(&frame, kPositionRow, RTFVector3D{at.x, 0.0f, at.y, 1.0f});
  return frame;
}

}  // namespace

bool TurnsRoundCorner(RTInstance tree, const RTTeskActorWrapper& w, const CornerTurn& turn) {
  const float length = VehicleSegmentLength(w.VehicleMode);
  const ObstaclesNearVehicle obstacles(tree, w, RTFVector3D{turn.corner.x, 0.0f, turn.corner.y, 1.0f},
                                       kManoeuvreReach);
  std::vector<PoseGoal> goals;
  for (const CornerTurn::Pose& pose : turn.onward)
    goals.push_back(turn.toEnd ? PoseGoal{pose.at, kOnwardWithin, std::nullopt}
                               : PoseGoal{pose.at, kOnwardWithin, pose.heading, kOnwardHeading});
  // From all the poses it may set off from at once: a search led by its ends stalls from one pose
  // where from a pose a few centimetres or degrees off it finds the turn within a hundred or two.
  std::vector<RTFMatrix4x4> from;
  for (const CornerTurn::Pose& pose : turn.from) from.push_back(FrameAt(pose.at, pose.heading));
  ManoeuvreSearch search(from, length, goals, ClearOfBoxes(obstacles), kManoeuvrePiece, kivo::actor::kManoeuvrePoses,
                         kPosesInAll);
  if (search.GoOn(kPosesInAll) == ManoeuvreSearch::State::kFound) return true;
  // Where it sets off from none (a body that stands in a wall or a prop goes nowhere without going
  // deeper), it comes to the corner otherwise than along the way, and the turn is its driving
  // steps' to find.
  return search.reached() == from.size();
}

bool JudgedTurns::Turns(uint32_t vehicleMode, const CornerTurn& turn, const std::function<bool()>& judge) {
  for (const Judged& judged : judged_)
    if (judged.vehicleMode == vehicleMode && SameTurn(judged.turn, turn)) return judged.turns;
  if (judged_.size() == kMostJudged) judged_.clear();
  judged_.push_back({vehicleMode, turn, judge()});
  return judged_.back().turns;
}

}  // namespace tesk::actor
