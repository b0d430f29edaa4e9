/*
 * Samples a plan's free floor on a square lattice snapped to multiples of the spacing and covering
 * every room's bounds: a sample is free when its centre lies in a room and at least the clearance
 * from every shape. Free samples are kept row by row as runs, then JoinIslands unites touching
 * runs into islands, drops those of fewer than kLeastIsland samples and numbers the rest.
 * IslandOf, FreeAt, NearestFree and IslandsIn all read those numbered runs.
 */
#include "free_floor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace tesk::testing {

namespace {

using actor::FloorRect;

// The lattice's indices whose sample centres lie within [from, to] along one axis (one more each way
// is harmless: each sample is measured).
void Span(float from, float to, float origin, float spacing, int count, int* first, int* end) {
  *first = std::clamp(static_cast<int>(std::floor((from - origin) / spacing)), 0, count);
  *end = std::clamp(static_cast<int>(std::ceil((to - origin) / spacing)) + 1, 0, count);
}

// Islands of fewer samples than this are no free floor: a body fits there within a hair but cannot
// take a step (a sliver in a corner that a prop closes, which a floor of 0.1-m cells rounds away).
constexpr int kLeastIsland = 4;

}  // namespace

FreeFloor::FreeFloor(const actor::FloorPlan& plan, const FloorShapes& shapes, float clearance, float spacing)
    : spacing_(spacing) {
  // Each row pushes one more entry, so row j's runs are [rowStarts_[j], rowStarts_[j + 1]); this
  // first entry keeps that form even for a plan with no rooms.
  rowStarts_.push_back(0);
  if (plan.rooms.empty()) return;
  FloorRect all{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const actor::RoomFloor& room : plan.rooms) {
    const FloorRect b = actor::BoundsOf(room);
    all = FloorRect{std::min(all.x0, b.x0), std::min(all.z0, b.z0), std::max(all.x1, b.x1), std::max(all.z1, b.z1)};
  }
  // Snapped down: a least x of -5.02 with spacing 0.05 gives x0_ = -5.05.
  x0_ = std::floor(all.x0 / spacing) * spacing;
  z0_ = std::floor(all.z0 / spacing) * spacing;
  // One column past the extent: rooms spanning x 0 to 10 at spacing 0.05 give 201 columns.
  columns_ = static_cast<int>(std::ceil((all.x1 - x0_) / spacing)) + 1;
  rows_ = static_cast<int>(std::ceil((all.z1 - z0_) / spacing)) + 1;

  std::vector<bool> free(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
  const auto eachSample = [&](const FloorRect& r, auto visit) {
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    Span(r.x0, r.x1, x0_, spacing_, columns_, &i0, &i1);
    Span(r.z0, r.z1, z0_, spacing_, rows_, &j0, &j1);
    for (int j = j0; j < j1; ++j)
      for (int i = i0; i < i1; ++i) visit(free[static_cast<size_t>(j) * columns_ + i], Centre(Sample{i, j}));
  };
  // Rooms set samples before the shapes clear them; in the other order a room's pass would free
  // again samples near a wall.
  for (const actor::RoomFloor& room : plan.rooms)
    eachSample(actor::BoundsOf(room), [&](std::vector<bool>::reference bit, const RTFVector2D& at) {
      if (room.Holds(at)) bit = true;
    });
  for (const actor::FloorBox& shape : shapes.shapes())
    eachSample(actor::ReachOf(shape, clearance), [&](std::vector<bool>::reference bit, const RTFVector2D& at) {
      if (shape.DistanceTo(at) < clearance) bit = false;
    });

  for (int j = 0; j < rows_; ++j) {
    const size_t row = static_cast<size_t>(j) * columns_;
    for (int i = 0; i < columns_;) {
      if (!free[row + i]) {
        ++i;
        continue;
      }
      const int begin = i;
      while (i < columns_ && free[row + i]) ++i;
      runs_.push_back(Run{begin, i});
    }
    rowStarts_.push_back(runs_.size());
  }
  JoinIslands();
}

// Runs of neighbouring rows that touch, side by side or corner to corner, are one island.
void FreeFloor::JoinIslands() {
  std::vector<size_t> parent(runs_.size());
  std::iota(parent.begin(), parent.end(), size_t{0});
  const auto root = [&](size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  for (int j = 0; j + 1 < rows_; ++j) {
    const Run *a = RowBegin(j), *b = RowBegin(j + 1);
    while (a != RowEnd(j) && b != RowEnd(j + 1)) {
      // Ends are exclusive, so b->begin == a->end still joins: the runs then meet only corner to
      // corner.
      if (b->begin <= a->end && a->begin <= b->end) parent[root(a - runs_.data())] = root(b - runs_.data());
      // Both rows' runs are sorted by column, so advancing the one that ends first pairs every
      // overlapping run in one pass.
      if (a->end < b->end)
        ++a;
      else
        ++b;
    }
  }
  std::vector<int> samples(runs_.size(), 0);
  for (size_t i = 0; i < runs_.size(); ++i) samples[root(i)] += runs_[i].end - runs_[i].begin;
  // The runs of islands too small to step in are dropped, row by row.
  std::vector<Run> kept;
  std::vector<size_t> keptStarts{0};
  std::vector<int> island(runs_.size(), -1);
  for (int j = 0; j < rows_; ++j) {
    for (size_t i = rowStarts_[j]; i < rowStarts_[j + 1]; ++i) {
      if (samples[root(i)] < kLeastIsland) continue;
      int& id = island[root(i)];
      // Ids are dealt from 0 in the order islands first appear, lowest row first.
      if (id < 0) id = islands_++;
      kept.push_back(Run{runs_[i].begin, runs_[i].end, id});
    }
    keptStarts.push_back(kept.size());
  }
  runs_ = std::move(kept);
  rowStarts_ = std::move(keptStarts);
}

const FreeFloor::Run* FreeFloor::RowBegin(int row) const { return runs_.data() + rowStarts_[row]; }
const FreeFloor::Run* FreeFloor::RowEnd(int row) const { return runs_.data() + rowStarts_[row + 1]; }

RTFVector2D FreeFloor::Centre(const Sample& s) const {
  return RTFVector2D{x0_ + (static_cast<float>(s.column) + 0.5f) * spacing_,
                     z0_ + (static_cast<float>(s.row) + 0.5f) * spacing_};
}

int FreeFloor::IslandOf(const Sample& s) const {
  if (s.row < 0 || s.row >= rows_ || s.column < 0 || s.column >= columns_) return -1;
  // The first run beginning after the column; the run before it holds the column only if the
  // column lies before its end.
  const Run* after =
      std::upper_bound(RowBegin(s.row), RowEnd(s.row), s.column, [](int column, const Run& r) { return column < r.begin; });
  return after != RowBegin(s.row) && s.column < (after - 1)->end ? (after - 1)->island : -1;
}

bool FreeFloor::FreeAt(const RTFVector2D& p) const {
  return IslandOf(Sample{static_cast<int>(std::floor((p.x - x0_) / spacing_)),
                         static_cast<int>(std::floor((p.y - z0_) / spacing_))}) >= 0;
}

std::optional<FreeFloor::Sample> FreeFloor::NearestFree(const RTFVector2D& p, float reach,
                                                        const std::function<bool(const RTFVector2D&)>& takes) const {
  // Square rings of samples about the one the point lies in, outward, until a ring lies wholly
  // farther than the nearest sample taken: a sample of ring d lies at least (d - 1) spacings off.
  const int column = static_cast<int>(std::floor((p.x - x0_) / spacing_));
  const int row = static_cast<int>(std::floor((p.y - z0_) / spacing_));
  const int rings = static_cast<int>(std::ceil(reach / spacing_)) + 1;
  std::optional<Sample> nearest;
  float within = reach;
  const auto consider = [&](const Sample& s) {
    if (IslandOf(s) < 0) return;
    const RTFVector2D at = Centre(s);
    const float apart = actor::Apart(p, at);
    // A sample at exactly the reach is accepted; after that only strictly nearer ones replace the
    // best, so ties keep the first found and takes is asked only of samples that would win.
    if (apart <= within && (!nearest || apart < within) && takes(at)) {
      nearest = s;
      within = apart;
    }
  };
  for (int d = 0; d <= rings && static_cast<float>(d - 1) * spacing_ <= within; ++d) {
    if (d == 0) consider(Sample{column, row});
    // Each side walks 2d samples, 8d in all, covering the ring once with each corner taken by
    // exactly one side.
    for (int k = -d; k < d; ++k) {
      consider(Sample{column + k, row - d});
      consider(Sample{column + d, row + k});
      consider(Sample{column - k, row + d});
      consider(Sample{column - d, row - k});
    }
  }
  return nearest;
}

std::vector<int> FreeFloor::IslandsIn(const actor::RoomFloor& room) const {
  const FloorRect bounds = actor::BoundsOf(room);
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  Span(bounds.x0, bounds.x1, x0_, spacing_, columns_, &i0, &i1);
  Span(bounds.z0, bounds.z1, z0_, spacing_, rows_, &j0, &j1);
  std::vector<int> islands;
  for (int j = j0; j < j1; ++j)
    for (const Run* run = RowBegin(j); run != RowEnd(j); ++run)
      for (int i = std::max(run->begin, i0); i < std::min(run->end, i1); ++i)
        if (room.Holds(Centre(Sample{i, j}))) {
          islands.push_back(run->island);
          break;
        }
  std::sort(islands.begin(), islands.end());
  // Ascending distinct ids; empty where no free sample's centre lies in the room.
  islands.erase(std::unique(islands.begin(), islands.end()), islands.end());
  return islands;
}

}  // namespace tesk::testing
