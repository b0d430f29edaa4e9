// The search for a manoeuvre of a wheelchair or gurney: the way its frame goes, by steps straight on
// or back and turns on the spot about a point of its segment, from where it stands to a pose that
// meets a goal, each step clear by the check it is given. The steps are those its driver makes
// where he has no room: straight (kManoeuvreMove) and turns of a sixteenth of a half turn about
// its middle, its far end or its placement; and, where asked, arcs: turns as far about a point
// 1.5 m to either side of its middle, on or back, as it steers round. Poses are told apart by their
// placement to a cell's size (kPoseCell, or finer) and their heading to the step's turn; the search
// (A*, by the way left to the goal of whichever end of the segment has farther to go) gives up after
// a bound of poses gone on from, some five microseconds each.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// How far a straight step of a manoeuvre goes.
inline constexpr float kManoeuvreMove = 0.2f;
// The size of the cells poses are told apart by: a tenth of a metre; half that where a search by
// those finds none, as in a 1.5-m strip, where a pose kept out another a few centimetres off it that
// the way on needed (a gurney's turn out of the strip through a doorway was found from one pose and
// not from another 6 cm off it). Finer cells make a search go on from more poses in open floor.
inline constexpr float kPoseCell = 0.1f;
inline constexpr float kFinePoseCell = 0.05f;
struct PoseGoal {
  RTFVector2D at;                      // where the placement is to come ...
  float within;                        // ... this near
  std::optional<RTFVector2D> heading;  // the way it is to face there (none: any) ...
  float headingWithin = 0.0f;          // ... this near, in radians
};

// The steps a search makes: straight and turns on the spot, or arcs too.
enum class ManoeuvreSteps { kOnTheSpot, kWithArcs };

// Whether the moves of the frame from `from` through each of `through` in turn (the short pieces of a
// step) are clear.
using MoveCheck = std::function<bool(const RTFMatrix4x4& from, std::span<const RTFMatrix4x4> through)>;

// A search for a manoeuvre from `from` to a pose that meets one of the goals, gone on with a few poses at a
// time (across frames): its frames (`from` not among them) each at most `piece` from the one before
// by its placement or its far end (the segment's `length` along its heading), at most `most` of
// them; it finds none once it has gone on from `expansions` poses in all. Poses are told apart by
// cells of `cell`. Set off from several poses at once, it goes on from whichever of them leads on
// best, within the one bound.
class ManoeuvreSearch {
 public:
  enum class State { kSearching, kFound, kNone };

  ManoeuvreSearch(const RTFMatrix4x4& from, float length, std::vector<PoseGoal> goals, MoveCheck clear,
                  float piece, size_t most, size_t expansions, float cell = kPoseCell,
                  ManoeuvreSteps steps = ManoeuvreSteps::kOnTheSpot);
  ManoeuvreSearch(std::span<const RTFMatrix4x4> from, float length, std::vector<PoseGoal> goals, MoveCheck clear,
                  float piece, size_t most, size_t expansions, float cell = kPoseCell,
                  ManoeuvreSteps steps = ManoeuvreSteps::kOnTheSpot);
  ~ManoeuvreSearch();
  ManoeuvreSearch(const ManoeuvreSearch&) = delete;
  ManoeuvreSearch& operator=(const ManoeuvreSearch&) = delete;

  // Goes on from at most `poses` more poses, until it finds one that meets a goal or gives up.
  State GoOn(size_t poses);
  State state() const { return state_; }
  // How many poses it has reached so far, those it set off from among them.
  size_t reached() const;
  // The frames of the manoeuvre found (kFound), in order.
  const std::vector<RTFMatrix4x4>& frames() const { return frames_; }

 private:
  struct Node;
  struct Motion;
  void Found(int32_t index);

  float length_;
  std::vector<Motion> motions_;
  std::vector<PoseGoal> goals_;
  MoveCheck clear_;
  float cell_;
  size_t most_, expansionsLeft_;
  State state_ = State::kSearching;
  std::vector<Node> nodes_;
  std::unordered_map<uint64_t, float> cheapest_;  // the least cost each pose's key was reached at
  std::priority_queue<std::pair<float, int32_t>, std::vector<std::pair<float, int32_t>>, std::greater<>> open_;
  std::vector<RTFMatrix4x4> frames_;
};

// The same search gone on to its end at once: the frames found, or none.
std::optional<std::vector<RTFMatrix4x4>> SearchManoeuvre(const RTFMatrix4x4& from, float length,
                                                         std::vector<PoseGoal> goals, const MoveCheck& clear,
                                                         float piece, size_t most, size_t expansions);

}  // namespace tesk::actor
