/*
 * Builds a lattice of a vehicle's poses on a floor plan and answers where the vehicle can get and
 * how far it drives. The constructor samples each distinct disc radius's free floor once and marks
 * a pose (a cell and one of kHeadings headings) free where every disc of the shape lands on a free
 * sample. It then joins the poses linked by a step or a one-heading turn in a union-find, and
 * writes each free pose's root into parent_. PoseNear snaps a real pose onto a free lattice pose.
 * NearestReached and ShortestDrive take that pose as their start: the first compares roots, and
 * the second runs A* over the same Moves.
 */
#include "vehicle_reach.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <queue>
#include <tuple>
#include <utility>

namespace tesk::testing {

namespace {

constexpr float kPi = 3.14159265358979f;
// The spacing of the discs' free floor.
constexpr float kDiscSample = 0.05f;
// The straight steps a pose is joined by: a cell, and a longer one that keeps a heading off the
// lattice's own directions from sliding sideways with the cells' rounding.
constexpr float kSteps[] = {kReachCell, 2.5f * kReachCell};
// How far from a pose given, in cells and headings, its nearest free pose is looked for.
constexpr int kNearCells = 3;
constexpr int kNearHeadings = 3;
// Marks a pose in parent_ that is not free, so it belongs to no group.
constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

}  // namespace

VehicleShape GurneyShape() {
  // Discs run from along 0 back by 0.2 while along stays above -2.3, giving 0, -0.2, …, -2.2:
  // twelve discs of radius 0.45. The half-step bound keeps float drift in the repeated subtraction
  // from adding or dropping the last one. The front disc, of radius 0.45, is what reaches 0.45 m
  // ahead.
  constexpr float kHandles = -2.4f, kMattress = 0.35f, kPushBar = 0.45f, kDiscStep = 0.2f;
  VehicleShape gurney;
  // Discs as wide as the mattress from the placement back, kDiscStep apart, their front one reaching
  // as far ahead as the mattress; one as wide as the push bar at the handles.
  for (float along = 0.0f; along > kHandles + kDiscStep * 0.5f; along -= kDiscStep)
    gurney.discs.push_back({along, kMattress + kShapeMargin});
  gurney.discs.push_back({kHandles, kPushBar + kShapeMargin});
  // The pivots are -1.2 (the middle), -2.4 (the handles) and 0 (the placement).
  gurney.pivots = {kHandles * 0.5f, kHandles, 0.0f};
  return gurney;
}

VehicleShape WheelchairShape() {
  constexpr float kReach = 0.7f, kHalfWidth = 0.35f;
  VehicleShape chair;
  // Five discs at 0, 0.175, 0.35, 0.525 and 0.7, each of radius 0.45.
  for (int k = 0; k <= 4; ++k) chair.discs.push_back({kReach * static_cast<float>(k) / 4.0f, kHalfWidth + kShapeMargin});
  chair.pivots = {kReach * 0.5f, kReach, 0.0f};
  return chair;
}

// Only the radii grow; the discs' positions and the pivots stay as they are.
VehicleShape VehicleShape::Wider(float by) const {
  VehicleShape wider = *this;
  for (Disc& disc : wider.discs) disc.radius += by;
  return wider;
}

// The rooms' joint bounds are taken first. With no rooms, columns_ and rows_ stay 0, so CellOf
// finds no cell and every query answers none.
VehicleReach::VehicleReach(const actor::FloorPlan& plan, const VehicleShape& shape)
    : plan_(plan), shape_(shape), shapes_(plan) {
  float x1 = std::numeric_limits<float>::lowest(), z1 = x1;
  x0_ = z0_ = std::numeric_limits<float>::max();
  for (const actor::RoomFloor& room : plan.rooms) {
    const actor::FloorRect b = actor::BoundsOf(room);
    x0_ = std::min(x0_, b.x0);
    z0_ = std::min(z0_, b.z0);
    x1 = std::max(x1, b.x1);
    z1 = std::max(z1, b.z1);
  }
  if (plan.rooms.empty()) return;
  // The origin is snapped down to the lattice and the extent is rounded up. For example, x from
  // 0.03 to 15 gives x0_ = 0 and 150 columns.
  x0_ = std::floor(x0_ / kReachCell) * kReachCell;
  z0_ = std::floor(z0_ / kReachCell) * kReachCell;
  columns_ = static_cast<int>(std::ceil((x1 - x0_) / kReachCell));
  rows_ = static_cast<int>(std::ceil((z1 - z0_) / kReachCell));

  // Each disc's free floor, sampled once for each radius.
  std::map<float, FreeFloor> byRadius;
  for (const VehicleShape::Disc& disc : shape.discs)
    byRadius.try_emplace(disc.radius, plan, shapes_, disc.radius, kDiscSample);
  // At 0.05 m a sample, two samples cover each 0.1 m cell, plus two more beyond the far edge. A
  // disc that falls outside this grid, as the gurney's rear discs do near the low edges, counts as
  // not free.
  const int sampleColumns = columns_ * 2 + 2, sampleRows = rows_ * 2 + 2;
  std::map<float, std::vector<uint8_t>> sampled;
  for (const auto& [radius, floor] : byRadius) {
    std::vector<uint8_t>& bits = sampled[radius];
    bits.resize(static_cast<size_t>(sampleColumns) * sampleRows);
    for (int j = 0; j < sampleRows; ++j)
      for (int i = 0; i < sampleColumns; ++i)
        bits[static_cast<size_t>(j) * sampleColumns + i] = floor.FreeAt(
            RTFVector2D{x0_ + (static_cast<float>(i) + 0.5f) * kDiscSample, z0_ + (static_cast<float>(j) + 0.5f) * kDiscSample});
  }
  const auto discFree = [&](const std::vector<uint8_t>& bits, const RTFVector2D& p) {
    const int i = static_cast<int>(std::floor((p.x - x0_) / kDiscSample));
    const int j = static_cast<int>(std::floor((p.y - z0_) / kDiscSample));
    return i >= 0 && j >= 0 && i < sampleColumns && j < sampleRows && bits[static_cast<size_t>(j) * sampleColumns + i];
  };
  std::vector<const std::vector<uint8_t>*> discBits;
  for (const VehicleShape::Disc& disc : shape.discs) discBits.push_back(&sampled[disc.radius]);

  // A 15 x 5 m plan gives 150 x 50 cells and 480000 poses.
  const uint32_t cells = static_cast<uint32_t>(columns_ * rows_);
  free_.assign(static_cast<size_t>(cells) * kHeadings, 0);
  for (uint32_t cell = 0; cell < cells; ++cell) {
    const RTFVector2D at = Centre(cell);
    for (int h = 0; h < kHeadings; ++h) {
      const RTFVector2D d = Direction(h);
      bool free = true;
      for (size_t k = 0; k < shape.discs.size() && free; ++k)
        free = discFree(*discBits[k], RTFVector2D{at.x + d.x * shape.discs[k].along, at.y + d.y * shape.discs[k].along});
      free_[Pose(cell, h)] = free;
    }
  }

  // Each free pose starts as its own root. A pose that is not free keeps kNone and is never
  // joined.
  parent_.assign(free_.size(), kNone);
  for (uint32_t pose = 0; pose < free_.size(); ++pose)
    if (free_[pose]) parent_[pose] = pose;
  std::vector<Move> moves;
  for (uint32_t pose = 0; pose < free_.size(); ++pose) {
    if (!free_[pose]) continue;
    // Moves are taken with backing allowed, so every step also counts in reverse, and the groups
    // are what any mix of forward and reverse driving can reach.
    Moves(pose, 0.0f, true, &moves);
    for (const Move& move : moves) {
      const uint32_t a = Root(pose), b = Root(move.to);
      // The larger root is always pointed at the smaller one, so a root is the least pose of its
      // group.
      if (a != b) parent_[std::max(a, b)] = std::min(a, b);
    }
  }
  // This flattens every free pose onto its root. NearestReached compares parent_ entries directly
  // without calling Root, which relies on this flattening.
  for (uint32_t pose = 0; pose < free_.size(); ++pose)
    if (free_[pose]) parent_[pose] = Root(pose);
}

VehicleReach::~VehicleReach() = default;

// Cells are numbered row by row: cell = row * columns_ + column.
RTFVector2D VehicleReach::Centre(uint32_t cell) const {
  const int column = static_cast<int>(cell % static_cast<uint32_t>(columns_));
  const int row = static_cast<int>(cell / static_cast<uint32_t>(columns_));
  return RTFVector2D{x0_ + (static_cast<float>(column) + 0.5f) * kReachCell,
                     z0_ + (static_cast<float>(row) + 0.5f) * kReachCell};
}

// The heading is first reduced into 0 to kHeadings - 1, so -1 and 63 give the same direction.
RTFVector2D VehicleReach::Direction(int heading) const {
  const float angle = 2.0f * kPi * static_cast<float>((heading % kHeadings + kHeadings) % kHeadings) / kHeadings;
  return RTFVector2D{std::cos(angle), std::sin(angle)};
}

std::optional<uint32_t> VehicleReach::CellOf(const RTFVector2D& p) const {
  const int column = static_cast<int>(std::floor((p.x - x0_) / kReachCell));
  const int row = static_cast<int>(std::floor((p.y - z0_) / kReachCell));
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return std::nullopt;
  return static_cast<uint32_t>(row * columns_ + column);
}

// Path halving: each visited pose is pointed at its grandparent. This is why parent_ is mutable,
// since it changes inside const calls.
uint32_t VehicleReach::Root(uint32_t pose) const {
  while (parent_[pose] != pose) pose = parent_[pose] = parent_[parent_[pose]];
  return pose;
}

// The drive runs from the measured point at the pose's own placement. Each target is rounded to a
// cell centre, and its length is how far the measured point moves to the target's measured point.
void VehicleReach::Moves(uint32_t pose, float measured, bool backing, std::vector<Move>* moves) const {
  moves->clear();
  const uint32_t cell = pose / kHeadings;
  const int heading = static_cast<int>(pose % kHeadings);
  const RTFVector2D at = Centre(cell), d = Direction(heading);
  const RTFVector2D from{at.x + d.x * measured, at.y + d.y * measured};
  const auto take = [&](const RTFVector2D& to, int toHeading, const RTFVector2D* through) {
    const std::optional<uint32_t> toCell = CellOf(to);
    const int h = (toHeading % kHeadings + kHeadings) % kHeadings;
    // A move must land in the grid on a free pose that differs from the starting one. A short step
    // can round back into its own cell.
    if (!toCell || (*toCell == cell && h == heading) || !free_[Pose(*toCell, h)]) return;
    if (through) {
      const std::optional<uint32_t> midCell = CellOf(*through);
      // A 0.25 m step would pass over the cell between the two ends, so that middle cell must also
      // be free at the current heading.
      if (!midCell || !free_[Pose(*midCell, heading)]) return;
    }
    const RTFVector2D c = Centre(*toCell), e = Direction(h);
    moves->push_back(Move{Pose(*toCell, h), actor::Apart(from, RTFVector2D{c.x + e.x * measured, c.y + e.y * measured})});
  };
  for (const float step : kSteps)
    for (const float way : {1.0f, -1.0f}) {
      if (way < 0.0f && !backing) continue;
      const RTFVector2D to{at.x + d.x * step * way, at.y + d.y * step * way};
      const RTFVector2D half{at.x + d.x * step * way * 0.5f, at.y + d.y * step * way * 0.5f};
      take(to, heading, step > kReachCell ? &half : nullptr);
    }
  // A turn of one heading (2π/64, about 5.6°) keeps the pivot point fixed. The new placement is
  // the pivot less the new direction times the pivot distance. Turning about the gurney's handles
  // (-2.4) moves the placement about 2.4 × 0.098 ≈ 0.24 m, some two cells.
  for (const float pivot : shape_.pivots)
    for (const int turn : {1, -1}) {
      const RTFVector2D about{at.x + d.x * pivot, at.y + d.y * pivot}, e = Direction(heading + turn);
      take(RTFVector2D{about.x - e.x * pivot, about.y - e.y * pivot}, heading + turn, nullptr);
    }
}

// The result can be negative: (0, -1) gives -16. Callers reduce it with the same double modulo,
// which turns -16 into 48.
int VehicleReach::HeadingOf(const RTFVector2D& direction) {
  return static_cast<int>(std::lround(std::atan2(direction.y, direction.x) / (2.0f * kPi) * kHeadings));
}

// Each candidate is scored by the distance from its cell centre to the pose, plus 0.1 m for every
// heading it is off. The search covers a 7 x 7 block of cells and seven headings.
std::optional<uint32_t> VehicleReach::PoseNear(const VehiclePose& pose) const {
  const std::optional<uint32_t> cell = CellOf(pose.at);
  if (!cell) return std::nullopt;
  const int heading = HeadingOf(pose.heading);
  const int column = static_cast<int>(*cell % static_cast<uint32_t>(columns_));
  const int row = static_cast<int>(*cell / static_cast<uint32_t>(columns_));
  std::optional<uint32_t> nearest;
  float best = std::numeric_limits<float>::max();
  for (int j = row - kNearCells; j <= row + kNearCells; ++j)
    for (int i = column - kNearCells; i <= column + kNearCells; ++i) {
      if (i < 0 || j < 0 || i >= columns_ || j >= rows_) continue;
      const uint32_t c = static_cast<uint32_t>(j * columns_ + i);
      for (int h = -kNearHeadings; h <= kNearHeadings; ++h) {
        const uint32_t p = Pose(c, ((heading + h) % kHeadings + kHeadings) % kHeadings);
        // A heading off by one counts as a cell away.
        const float apart = actor::Apart(Centre(c), pose.at) + static_cast<float>(std::abs(h)) * kReachCell;
        if (free_[p] && apart < best) {
          best = apart;
          nearest = p;
        }
      }
    }
  return nearest;
}

std::optional<RTFVector2D> VehicleReach::NearestReached(uint32_t start, const RTFVector2D& goal, float reach) const {
  // This reads the start's root straight from the flattened parent_, so start must be a free pose,
  // such as one from PoseNear.
  const uint32_t root = parent_[start];
  std::optional<RTFVector2D> nearest;
  float best = reach;
  const int cells = static_cast<int>(std::ceil(reach / kReachCell));
  const std::optional<uint32_t> goalCell = CellOf(goal);
  if (!goalCell) return std::nullopt;
  const int column = static_cast<int>(*goalCell % static_cast<uint32_t>(columns_));
  const int row = static_cast<int>(*goalCell / static_cast<uint32_t>(columns_));
  for (int j = row - cells; j <= row + cells; ++j)
    for (int i = column - cells; i <= column + cells; ++i) {
      if (i < 0 || j < 0 || i >= columns_ || j >= rows_) continue;
      const uint32_t c = static_cast<uint32_t>(j * columns_ + i);
      const RTFVector2D at = Centre(c);
      const float apart = actor::Apart(at, goal);
      // Only cell centres no farther than the best so far are tested, starting from `reach`. Any
      // heading at that cell in the start's group, with no wall between, makes it the new nearest.
      if (apart > best) continue;
      for (int h = 0; h < kHeadings; ++h)
        if (free_[Pose(c, h)] && parent_[Pose(c, h)] == root && !plan_.WallBetween(at, goal)) {
          best = apart;
          nearest = at;
          break;
        }
    }
  return nearest;
}

std::optional<float> VehicleReach::ShortestDrive(uint32_t start, const RTFVector2D& goal, float within,
                                                float measured, const std::optional<RTFVector2D>& heading) const {
  const std::optional<int> end = heading ? std::optional<int>(HeadingOf(*heading)) : std::nullopt;
  // Backing is tried only when no forward drive exists, so a forward drive is returned even when
  // backing would be shorter.
  if (const std::optional<float> forward = Shortest(start, goal, within, measured, end, false)) return forward;
  return Shortest(start, goal, within, measured, end, true);
}

std::optional<float> VehicleReach::Shortest(uint32_t start, const RTFVector2D& goal, float within, float measured,
                                           std::optional<int> heading, bool backing) const {
  const auto headed = [&](uint32_t pose) {
    if (!heading) return true;
    // The difference is taken round the circle. For example, pose heading 62 against a wanted
    // heading of 1 gives 61, then min(61, 3) = 3, which is within kNearHeadings.
    const int apart = ((static_cast<int>(pose % kHeadings) - *heading) % kHeadings + kHeadings) % kHeadings;
    return std::min(apart, kHeadings - apart) <= kNearHeadings;
  };
  // A* over the joined poses; the measured point goes at least as far as the placement's straight
  // line to the goal less the two ends' reach from the placement.
  const float reachOff = 2.0f * std::fabs(measured) + within;
  const auto estimate = [&](uint32_t pose) {
    return std::max(0.0f, actor::Apart(Centre(pose / kHeadings), goal) - reachOff);
  };
  std::vector<float> reached(free_.size(), std::numeric_limits<float>::infinity());
  using Entry = std::tuple<float, float, uint32_t>;
  // Entries are ordered by estimate first and by length on ties, with the least first.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  reached[start] = 0.0f;
  open.emplace(estimate(start), 0.0f, start);
  std::vector<Move> moves;
  while (!open.empty()) {
    const auto [guess, length, pose] = open.top();
    open.pop();
    // A pose can be queued again with a shorter length. The older, longer entries are skipped when
    // they come up.
    if (length > reached[pose]) continue;
    // The goal test is made when a pose is taken from the queue, not when it is queued, so the
    // first pose that meets it has the least length.
    if (actor::Apart(Centre(pose / kHeadings), goal) <= within && headed(pose)) return length;
    Moves(pose, measured, backing, &moves);
    for (const Move& move : moves) {
      const float further = length + move.length;
      if (further >= reached[move.to]) continue;
      reached[move.to] = further;
      open.emplace(further + estimate(move.to), further, move.to);
    }
  }
  return std::nullopt;
}

}  // namespace tesk::testing
