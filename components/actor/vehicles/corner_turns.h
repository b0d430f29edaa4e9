// Whether a gurney's body turns round a sharp corner of its way among the walls and props there: a
// manoeuvre of its own moves (manoeuvre_search.h, each piece held to the boxes as its driving steps'
// searches are) from where its front comes to the corner to a pose on the way on about its length
// past the corner, facing along it. Its driving steps turn it round such a
// corner no better: a turn no such manoeuvre makes within a bound (out of the 2-m aisle between the
// sample's Main Exam beds into the 1.5-m strip behind them) leaves it stuck at the corner. True where
// it sets off along the way in from nowhere: it comes to the corner otherwise, and is not judged.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "kivo/actor/actor_calls.h"

namespace tesk::actor {

// The turn to be judged: the corner and the way in to it; the poses the vehicle's placement (its
// front) may set off from, a little before the corner, facing along the way in or a little off it,
// or with its body trailing back along the way (the turn is made where it is found from any); and the
// poses on the way on it may come to, the nearest first (the way's end, where that lies nearer than
// the vehicle's length, facing as it can).
struct CornerTurn {
  struct Pose {
    RTFVector2D at, heading;
  };
  RTFVector2D corner, in;
  std::vector<Pose> from;
  std::vector<Pose> onward;
  bool toEnd = false;
};

bool TurnsRoundCorner(RTInstance tree, const RTTeskActorWrapper& w, const CornerTurn& turn);

// The turns judged on the floor as it stands, kept until it changes (Forget): two turns are one where
// their corners lie within 0.75 m, their first poses on within 0.3 m and their ways in within some 20
// degrees (the same turn into the same strip, come to by ways a little apart); at most 256 are kept.
class JudgedTurns {
 public:
  // Whether a vehicle of the mode turns round the corner: as judged for the same turn before, else as
  // `judge` judges it now.
  bool Turns(uint32_t vehicleMode, const CornerTurn& turn, const std::function<bool()>& judge);
  void Forget() { judged_.clear(); }

 private:
  struct Judged {
    uint32_t vehicleMode;
    CornerTurn turn;
    bool turns;
  };
  std::vector<Judged> judged_;
};

}  // namespace tesk::actor
