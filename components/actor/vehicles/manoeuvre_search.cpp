#include "manoeuvre_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <unordered_map>
#include <utility>

#include "actor_frame.h"
#include "kivo/support/matrix.h"
#include "vehicle_frame.h"

namespace tesk::actor {

namespace {

constexpr int kHeadings = 32;
constexpr float kTurnStep = 6.2831853f / kHeadings;
// Each piece is checked in these many moves: a part that clears a box's corner at both ends of a
// piece may cut into it between them, where the vehicle's own small steps would be stopped (the
// manoeuvre found is checked again by those steps' own check before it begins).
constexpr int kChecksAPiece = 2;
constexpr float kHeadingWeight = 0.5f;   // the way left counted for each radian off the goal's heading
constexpr float kBackingCost = 1.5f;     // a metre backed costs this many driven on
constexpr float kReversalCost = 0.6f;    // a change between driving on and backing
constexpr float kTurnCost = 0.1f;        // a turn on the spot, besides how far it moves the vehicle
constexpr float kGreed = 1.5f;           // the weight of the way left: fewer poses gone on from
constexpr float kArcRadius = 1.5f;       // how far beside its middle the point lies an arc turns about

// A step of a manoeuvre: `by` along the heading, or a turn by `angle` about the point `pivot` of the
// segment, or about the point `side` beside it (an arc).
struct Step {
  float by;
  float pivot;
  float angle;
  float side = 0.0f;
};

RTFVector2D PlacementOf(const RTFMatrix4x4& frame) {
  const RTFVector3D at = Row(frame, kPositionRow);
  return RTFVector2D{at.x, at.z};
}

uint64_t KeyOf(const RTFMatrix4x4& frame, float cellSize) {
  const RTFVector2D at = PlacementOf(frame);
  const RTFVector3D forward = Row(frame, kForwardRow);
  const auto cell = [cellSize](float v) { return static_cast<uint64_t>(std::lround(v / cellSize)) & 0xffffffu; };
  const long heading = std::lround(std::atan2(forward.x, forward.z) / kTurnStep);
  const auto bin = static_cast<uint64_t>((heading % kHeadings + kHeadings) % kHeadings);
  return cell(at.x) << 32 | cell(at.y) << 8 | bin;
}

float WayLeft(const PoseGoal& goal, const RTFMatrix4x4& frame) {
  const RTFVector2D at = PlacementOf(frame);
  return std::hypot(at.x - goal.at.x, at.y - goal.at.y);
}

// How far the frame's heading lies off the goal's (0 for a goal without one).
float OffHeading(const PoseGoal& goal, const RTFMatrix4x4& frame) {
  if (!goal.heading) return 0.0f;
  return std::fabs(TurnToward(frame, RTFVector3D{goal.heading->x, 0.0f, goal.heading->y, 0.0f}));
}

bool Meets(const std::vector<PoseGoal>& goals, const RTFMatrix4x4& frame) {
  return std::any_of(goals.begin(), goals.end(), [&](const PoseGoal& goal) {
    return WayLeft(goal, frame) <= goal.within && OffHeading(goal, frame) <= goal.headingWithin;
  });
}

// How far the far end of the segment (`length` along the heading) lies from where it stands at the
// goal; 0 for a goal without a heading, where it may stand anywhere.
float FarEndLeft(const PoseGoal& goal, const RTFMatrix4x4& frame, float length) {
  if (!goal.heading) return 0.0f;
  const RTFVector2D at = PlacementOf(frame);
  const RTFVector3D forward = Row(frame, kForwardRow);
  return std::hypot(at.x + forward.x * length - (goal.at.x + goal.heading->x * length),
                    at.y + forward.z * length - (goal.at.y + goal.heading->y * length));
}

// The estimate of the way left to the nearest goal that orders the search, by the end of the
// segment farther from where it stands at the goal: led by its placement alone, a gurney turning
// through a gap into a strip drives its placement in again and again while its far end cannot
// follow. Greedy, to go on from fewer poses.
float Estimate(const std::vector<PoseGoal>& goals, const RTFMatrix4x4& frame, float length) {
  float least = std::numeric_limits<float>::max();
  for (const PoseGoal& goal : goals)
    least = std::min(least, std::max(WayLeft(goal, frame), FarEndLeft(goal, frame, length)) +
                                kHeadingWeight * OffHeading(goal, frame));
  return kGreed * least;
}

// How far the step moves the vehicle, by the farther of its ends: the measure of its pieces.
float Movement(const Step& step, float length) {
  if (step.by != 0.0f) return std::fabs(step.by);
  if (step.side != 0.0f)
    return std::fabs(step.angle) *
           std::max(std::hypot(step.side, step.pivot), std::hypot(step.side, length - step.pivot));
  return std::fabs(step.angle) * std::max(std::fabs(step.pivot), std::fabs(length - step.pivot));
}

// What the step costs: how far it takes the vehicle's middle, which is what is seen to travel, the
// way back dearer than on (an arc takes it on where it turns toward the side it turns about), and a
// turn on the spot a little besides.
float CostOf(const Step& step, float length) {
  if (step.side != 0.0f)
    return std::fabs(step.angle * step.side) * (step.angle * step.side > 0.0f ? 1.0f : kBackingCost);
  if (step.by > 0.0f) return step.by;
  if (step.by < 0.0f) return -step.by * kBackingCost;
  return std::fabs(step.angle) * std::fabs(step.pivot - length * 0.5f) + kTurnCost;
}

RTFMatrix4x4 Apply(const RTFMatrix4x4& frame, const Step& step, float share) {
  return step.by != 0.0f ? MovedAlongHeading(frame, step.by * share)
                         : FrameTurnedAbout(frame, step.pivot, step.angle * share, step.side);
}

int PiecesOf(const Step& step, float length, float piece) {
  return std::max(1, static_cast<int>(std::ceil(Movement(step, length) / piece - 1e-4f)));
}

std::vector<Step> StepsOf(float length, ManoeuvreSteps kinds) {
  std::vector<Step> steps{{kManoeuvreMove, 0.0f, 0.0f}, {-kManoeuvreMove, 0.0f, 0.0f}};
  for (const float pivot : {length * 0.5f, length, 0.0f})
    for (const float angle : {kTurnStep, -kTurnStep}) steps.push_back(Step{0.0f, pivot, angle});
  if (kinds == ManoeuvreSteps::kWithArcs)
    for (const float side : {kArcRadius, -kArcRadius})
      for (const float angle : {kTurnStep, -kTurnStep}) steps.push_back(Step{0.0f, length * 0.5f, angle, side});
  return steps;
}

// The frame moved by a motion given in the frame itself (where the motion takes the identity).
// Frames stand upright, so only their side, forward and placement rows change, each a sum of the
// side and forward rows: far cheaper than turning the frame again for every check of every step.
RTFMatrix4x4 Moved(const RTFMatrix4x4& frame, const RTFMatrix4x4& motion) {
  RTFMatrix4x4 moved = frame;
  for (const int row : {kSideRow, kForwardRow, kPositionRow})
    for (int c = 0; c < 3; ++c)
      moved.m[row][c] = motion.m[row][0] * frame.m[kSideRow][c] + motion.m[row][2] * frame.m[kForwardRow][c] +
                        (row == kPositionRow ? frame.m[kPositionRow][c] : 0.0f);
  return moved;
}

}  // namespace

// A step of a manoeuvre with the shares of it it is checked at, each as the motion it makes from
// where it starts: `shares[k - 1]` the step's k / shares.size(), the whole step last.
struct ManoeuvreSearch::Motion {
  Step step;
  int pieces;
  std::vector<RTFMatrix4x4> shares;
};

struct ManoeuvreSearch::Node {
  RTFMatrix4x4 frame;
  uint64_t key;  // KeyOf(frame, cell_)
  float cost;
  int32_t parent;  // -1 at the start
  int32_t step;
  int32_t way;     // the last move along the heading: 1 on, -1 back, 0 none yet
  size_t frames;   // from the start
};

ManoeuvreSearch::ManoeuvreSearch(const RTFMatrix4x4& from, float length, std::vector<PoseGoal> goals,
                                 MoveCheck clear, float piece, size_t most, size_t expansions, float cell,
                                 ManoeuvreSteps steps)
    : ManoeuvreSearch(std::span<const RTFMatrix4x4>(&from, 1), length, std::move(goals), std::move(clear), piece, most,
                      expansions, cell, steps) {}

ManoeuvreSearch::ManoeuvreSearch(std::span<const RTFMatrix4x4> from, float length, std::vector<PoseGoal> goals,
                                 MoveCheck clear, float piece, size_t most, size_t expansions, float cell,
                                 ManoeuvreSteps steps)
    : length_(length), goals_(std::move(goals)), clear_(std::move(clear)), cell_(cell), most_(most),
      expansionsLeft_(expansions) {
  RTFMatrix4x4 identity;
  kivo::Mat4Identity(&identity);
  for (const Step& step : StepsOf(length, steps)) {
    Motion motion{step, PiecesOf(step, length, piece), {}};
    const int checks = motion.pieces * kChecksAPiece;
    for (int k = 1; k <= checks; ++k)
      motion.shares.push_back(Apply(identity, step, static_cast<float>(k) / static_cast<float>(checks)));
    motions_.push_back(std::move(motion));
  }
  // Every pose it sets off from is gone on from, even one that shares another's key.
  for (const RTFMatrix4x4& frame : from) {
    nodes_.push_back(Node{frame, KeyOf(frame, cell_), 0.0f, -1, -1, 0, 0});
    cheapest_[nodes_.back().key] = 0.0f;
    open_.push({Estimate(goals_, frame, length), static_cast<int32_t>(nodes_.size() - 1)});
  }
}

ManoeuvreSearch::~ManoeuvreSearch() = default;

size_t ManoeuvreSearch::reached() const { return nodes_.size(); }

void ManoeuvreSearch::Found(int32_t index) {
  for (int32_t i = index; nodes_[static_cast<size_t>(i)].parent >= 0; i = nodes_[static_cast<size_t>(i)].parent) {
    const Node& reached = nodes_[static_cast<size_t>(i)];
    const Node& before = nodes_[static_cast<size_t>(reached.parent)];
    const Motion& motion = motions_[static_cast<size_t>(reached.step)];
    // The ends of its pieces: every kChecksAPiece-th share checked.
    for (int k = motion.pieces; k >= 1; --k)
      frames_.push_back(Moved(before.frame, motion.shares[static_cast<size_t>(k * kChecksAPiece - 1)]));
  }
  std::reverse(frames_.begin(), frames_.end());
  state_ = State::kFound;
}

ManoeuvreSearch::State ManoeuvreSearch::GoOn(size_t poses) {
  std::vector<RTFMatrix4x4> through;  // the frames a step is checked at
  while (state_ == State::kSearching && poses > 0) {
    if (open_.empty() || expansionsLeft_ == 0) {
      state_ = State::kNone;
      break;
    }
    const int32_t index = open_.top().second;
    open_.pop();
    const Node node = nodes_[static_cast<size_t>(index)];
    if (cheapest_[node.key] < node.cost) continue;
    if (Meets(goals_, node.frame)) {
      Found(index);
      break;
    }
    --poses;
    --expansionsLeft_;
    for (size_t s = 0; s < motions_.size(); ++s) {
      const Motion& motion = motions_[s];
      const Step& step = motion.step;
      if (node.frames + static_cast<size_t>(motion.pieces) > most_) continue;
      const int way = step.by > 0.0f ? 1 : step.by < 0.0f ? -1 : node.way;
      const float cost = node.cost + CostOf(step, length_) + (node.way != 0 && way != node.way ? kReversalCost : 0.0f);
      const RTFMatrix4x4 reached = Moved(node.frame, motion.shares.back());
      const uint64_t key = KeyOf(reached, cell_);
      const auto known = cheapest_.find(key);
      if (known != cheapest_.end() && known->second <= cost) continue;
      through.clear();
      for (size_t k = 0; k + 1 < motion.shares.size(); ++k) through.push_back(Moved(node.frame, motion.shares[k]));
      through.push_back(reached);
      if (!clear_(node.frame, through)) continue;
      cheapest_[key] = cost;
      nodes_.push_back(
          Node{reached, key, cost, index, static_cast<int32_t>(s), way, node.frames + static_cast<size_t>(motion.pieces)});
      open_.push({cost + Estimate(goals_, reached, length_), static_cast<int32_t>(nodes_.size() - 1)});
    }
  }
  return state_;
}

std::optional<std::vector<RTFMatrix4x4>> SearchManoeuvre(const RTFMatrix4x4& from, float length,
                                                         std::vector<PoseGoal> goals, const MoveCheck& clear,
                                                         float piece, size_t most, size_t expansions) {
  ManoeuvreSearch search(from, length, std::move(goals), clear, piece, most, expansions);
  if (search.GoOn(expansions) != ManoeuvreSearch::State::kFound) return std::nullopt;
  return search.frames();
}

}  // namespace tesk::actor
