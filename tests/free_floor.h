// Free floor sampled on a square lattice: the samples where a body of a clearance stands free (on a
// room's floor, at least its clearance from every wall and obstacle box, measured exactly at the
// sample), and the islands they make, each sample joined to its eight neighbours; an island of fewer
// than four samples, where the body could not take a step, is none. A gap wider than
// the body by the spacing or more always lets it through; one narrower than the body by more than a
// few millimetres never does (between, it depends on where the samples fall). Each row keeps
// only its runs of free samples, so that a level 400 m across at 0.05 m takes a few megabytes (and
// a bit a sample while it is made).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "floor_shapes.h"

namespace tesk::testing {

class FreeFloor {
 public:
  struct Sample {
    int column = 0, row = 0;
  };

  // `spacing` no more than the clearance, so that no wall lies between two free neighbours.
  FreeFloor(const actor::FloorPlan& plan, const FloorShapes& shapes, float clearance, float spacing);

  RTFVector2D Centre(const Sample& s) const;
  // The island of a free sample; -1 for one that is not free.
  int IslandOf(const Sample& s) const;
  int IslandCount() const { return islands_; }
  // Whether the sample the point lies in is free.
  bool FreeAt(const RTFVector2D& p) const;
  // The free sample nearest the point within `reach` of it that `takes` (asked only of samples
  // nearer than any taken so far); none where there is no such sample.
  std::optional<Sample> NearestFree(const RTFVector2D& p, float reach,
                                    const std::function<bool(const RTFVector2D&)>& takes) const;
  // The islands of the free samples on the room's floor, in order.
  std::vector<int> IslandsIn(const actor::RoomFloor& room) const;

 private:
  struct Run {
    int begin = 0, end = 0;  // columns [begin, end)
    int island = -1;
  };

  // The runs of a row; none for a row off the lattice.
  const Run* RowBegin(int row) const;
  const Run* RowEnd(int row) const;
  void JoinIslands();

  float x0_ = 0.0f, z0_ = 0.0f, spacing_ = 0.0f;
  int columns_ = 0, rows_ = 0;
  std::vector<Run> runs_;          // row by row, each row's in column order
  std::vector<size_t> rowStarts_;  // the first run of each row, and the end of the last
  int islands_ = 0;
};

}  // namespace tesk::testing
