/*
 * Judges each answer of a planner under test against two floor references built on the same plan:
 * one at the body's own clearance and one kJudgeMargin wider. For a vehicle it also uses the reach
 * of its shape on each. Expect turns a pair of points into what must, may and must not happen. It
 * works from free places and shortest ways that Place and Way cache in mutable maps, keyed by
 * reference and by the points' exact values; PrepareWays fills the way cache ahead with one search
 * per start. JudgePlan and JudgeMove compare an answer with that, add to a Tally and push
 * Findings, and JudgeCounts then checks a part's tallies as a whole.
 */
#include "sweep_judge.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace tesk::testing {

namespace {

// Formats a point to two decimals for the findings' text, e.g. "(1.25, -3.00)".
std::string At(const RTFVector2D& p) {
  char text[48];
  std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
  return text;
}

// Sums the legs between consecutive points; a path of fewer than two points is 0 long.
float PathLength(const std::vector<RTFVector2D>& path) {
  float length = 0.0f;
  for (size_t i = 1; i < path.size(); ++i) length += actor::Apart(path[i - 1], path[i]);
  return length;
}

// Cache keys take the coordinates exactly as they are, so two points that differ in the last bit
// are looked up and cached apart.
std::pair<float, float> KeyOf(const RTFVector2D& p) { return {p.x, p.y}; }

// How far apart a point's free places for the body and for the wider body may lie and still be
// the same place moved off the walls: the margin, diagonally.
constexpr float kSamePlace = 1.5f * kJudgeMargin;

}  // namespace

const char* NameOf(Fault fault) {
  switch (fault) {
    case Fault::kRefusedThoughReachable: return "refused though a way leads there";
    case Fault::kWrongReason: return "refused for another reason than the reference's";
    case Fault::kPlannedThoughUnreachable: return "planned though no way leads there";
    case Fault::kLegTooNear: return "a leg passes too near a wall or a prop";
    case Fault::kEndsAway: return "ends away from its point";
    case Fault::kTooLong: return "longer than its bound";
    case Fault::kNotArrived: return "marked as arriving, it did not";
    case Fault::kCaught: return "a click elsewhere left him where he stood";
    case Fault::kShook: return "it shook back and forth";
    case Fault::kCounts: return "counts differ from the reference's";
  }
  // Reached only for a value outside the enum's named ones.
  return "unknown";
}

std::string Text(const Findings& findings) {
  std::string text;
  // Puts a newline between findings and none after the last, so no findings give an empty string.
  for (const Finding& f : findings) text += (text.empty() ? "" : "\n") + std::string(NameOf(f.fault)) + ": " + f.what;
  return text;
}

bool Has(const Findings& findings, Fault fault) {
  for (const Finding& f : findings)
    if (f.fault == fault) return true;
  return false;
}

void Tally::Add(const Tally& other) {
  tried += other.tried;
  planned += other.planned;
  toGoalRoom += other.toGoalRoom;
  arrived += other.arrived;
  mustPlan += other.mustPlan;
  mayPlan += other.mayPlan;
  for (const auto& [reason, count] : other.refused) refused[reason] += count;
  for (const auto& [reason, count] : other.mustRefuse) mustRefuse[reason] += count;
  for (const auto& [reason, count] : other.mayRefuse) mayRefuse[reason] += count;
  // Only a strictly worse ratio replaces this tally's, so on a tie this tally's case stays named
  // as the worst.
  if (other.worstRatio > worstRatio) {
    worstRatio = other.worstRatio;
    worst = other.worst;
  }
}

void Tally::Print(const std::string& part) const {
  std::ostringstream out;
  out << part << ": " << tried << " tried, " << planned << " planned (the reference: " << mustPlan << " to "
      << mayPlan << "), " << toGoalRoom << " to the goal room's nearest floor, " << arrived << " arrived";
  for (const auto& [reason, count] : refused) out << "\n  " << count << " refused: " << NameOf(reason);
  // Each reason the reference may refuse for is printed with its range: the least from mustRefuse,
  // 0 where it has no count, and the most from mayRefuse. JudgePlan counts every must-refusal in
  // mayRefuse too, so no reason is left out.
  for (const auto& [reason, count] : mayRefuse) {
    const auto least = mustRefuse.find(reason);
    out << "\n  the reference refuses " << (least == mustRefuse.end() ? 0 : least->second) << " to " << count << ": "
        << NameOf(reason);
  }
  out << "\n  worst length ratio " << worstRatio << (worst.empty() ? "" : " (" + worst + ")");
  std::printf("%s\n", out.str().c_str());
}

SweepJudge::SweepJudge(const actor::FloorPlan& plan, const JudgedBody& body)
    : own_(std::make_unique<FloorReference>(plan, body.clearance)),
      wider_(std::make_unique<FloorReference>(plan, body.clearance + kJudgeMargin)),
      body_(body) {
  // The wider shape is widened by the same margin as the wider reference, so whatever the wider
  // body is held to, the wider shape is held to as well.
  if (body.vehicle) {
    ownReach_ = std::make_unique<VehicleReach>(own_->plan(), *body.vehicle);
    widerReach_ = std::make_unique<VehicleReach>(wider_->plan(), body.vehicle->Wider(kJudgeMargin));
  }
  // A doorway's opening is an edge of a room with no wall on it and a room beyond; an open edge
  // with nothing beyond is not one.
  for (size_t r = 0; r < plan.rooms.size(); ++r)
    for (size_t e = 0; e < plan.rooms[r].outline.size(); ++e)
      if (!plan.rooms[r].walls[e] && plan.RoomBeyond(r, e)) openings_.push_back(plan.rooms[r].EdgeFrom(e));
}

// The most by which the place lies nearer any opening than standOff: with standOff 0.5 and the
// place 0.2 from an opening, 0.3. With no opening that near, or none at all, it is 0.
float SweepJudge::StandingOff(const RTFVector2D& place) const {
  float off = 0.0f;
  for (const actor::FloorSegment& opening : openings_)
    off = std::max(off, body_.standOff - actor::FloorBox::Segment(opening.a, opening.b).DistanceTo(place));
  return off;
}

const FreePlace* SweepJudge::Place(const FloorReference& reference, const RTFVector2D& p, bool goal) const {
  const auto key = std::make_tuple(&reference, KeyOf(p), goal);
  auto found = places_.find(key);
  // Misses are cached too, as an empty optional, so a point with no free place is not searched for
  // again.
  if (found == places_.end()) found = places_.emplace(key, goal ? reference.GoalNear(p) : reference.FreeNear(p)).first;
  // The pointer is into the map's own node, which std::map keeps in place as later entries are
  // added, so it stays good while the judge lives.
  return found->second ? &*found->second : nullptr;
}

std::optional<float> SweepJudge::Way(const FloorReference& reference, const RTFVector2D& from,
                                     const RTFVector2D& to) const {
  const auto key = std::make_pair(&reference, std::make_pair(KeyOf(from), KeyOf(to)));
  auto found = ways_.find(key);
  // As with places, a pair with no way is cached as none so it is not searched again.
  if (found == ways_.end()) found = ways_.emplace(key, reference.ShortestWay(from, to)).first;
  return found->second;
}

void SweepJudge::PrepareWays(const std::vector<RTFVector2D>& points) {
  // Done for both references, since Expect measures on either one depending on how near the wider
  // places lie.
  for (const FloorReference* reference : {own_.get(), wider_.get()}) {
    std::vector<FreePlace> goals;
    std::vector<size_t> free;
    // Only points with a goal place become goals; free maps each goal back to its point's index,
    // so results are keyed by the raw point just as Way looks them up.
    for (size_t j = 0; j < points.size(); ++j)
      if (const FreePlace* goal = Place(*reference, points[j], true)) {
        goals.push_back(*goal);
        free.push_back(j);
      }
    for (const RTFVector2D& from : points) {
      const FreePlace* start = Place(*reference, from, false);
      // A point with no start place gets no entries; Way then asks the reference itself, as it
      // does for any pair not prepared here.
      if (!start) continue;
      const std::vector<std::optional<float>> lengths = reference->ShortestWays(*start, goals);
      for (size_t k = 0; k < goals.size(); ++k)
        ways_[std::make_pair(reference, std::make_pair(KeyOf(from), KeyOf(points[free[k]])))] = lengths[k];
    }
  }
}

Expected SweepJudge::Expect(const RTFVector2D& from, const RTFVector2D& to,
                             const std::optional<RTFVector2D>& facing) const {
  Expected expected;
  // The body's own places come first: where the body gets nowhere, the wider body need not be
  // asked.
  const FreePlace* start = Place(*own_, from, false);
  const FreePlace* goal = Place(*own_, to, true);
  const auto whyNot = [&](const FloorReference& reference, const FreePlace* s, const FreePlace* g) {
    return reference.WhyNot(from, s ? std::optional<FreePlace>(*s) : std::nullopt, to,
                            g ? std::optional<FreePlace>(*g) : std::nullopt);
  };
  // Whether a vehicle of the reach's shape, standing at `from` facing its way, drives to where the
  // body stands nearest the point; none where it stands nowhere free or is no vehicle.
  const auto turns = [&](const VehicleReach* reach, const RTFVector2D& place) -> std::optional<bool> {
    // None where there is no vehicle, no facing given, or no pose of the reach near the start
    // facing that way.
    const std::optional<uint32_t> pose = reach && facing ? reach->PoseNear(VehiclePose{from, *facing}) : std::nullopt;
    if (!pose) return std::nullopt;
    return reach->NearestReached(*pose, place, kShapeNear).has_value();
  };
  expected.reason = whyNot(*own_, start, goal);
  expected.may = expected.reason == Refusal::kNone;
  // The end is set even for a refusal, so EndsAsNear can still check a plan that ends somewhere
  // though the reference refuses it.
  if (goal) expected.end = goal->at;
  // Refused at its own reach: must stays false and shortest stays none, so no length is judged.
  if (!expected.may) return expected;
  const std::optional<bool> ownTurns = turns(ownReach_.get(), goal->at);
  if (ownTurns == false) {
    expected.may = false;
    expected.reason = Refusal::kNoRoomToTurn;
    return expected;
  }
  const FreePlace* widerStart = Place(*wider_, from, false);
  const FreePlace* widerGoal = Place(*wider_, to, true);
  // Here ownTurns is either none or true, so the wider shape is asked only where the own shape was
  // asked and drove there.
  const std::optional<bool> widerTurns = ownTurns ? turns(widerReach_.get(), goal->at) : std::nullopt;
  // From here the reason is the wider body's, and kNone where it gets there too.
  expected.reason = whyNot(*wider_, widerStart, widerGoal);
  // A vehicle whose wider shape drives and turns to the point gets there, whatever the wider circle
  // round its placement finds: that circle, with the swing allowed for its trailing end, is no
  // measure of its width.
  if (expected.reason == Refusal::kNoWayWideEnough && widerTurns == true) expected.reason = Refusal::kNone;
  expected.must = expected.reason == Refusal::kNone;
  // A vehicle must turn into its way, the wider one too: where it stands nowhere free, it need not.
  if (ownTurns && widerTurns != true) {
    (expected.must ? expected.reason : expected.alsoRight) = Refusal::kNoRoomToTurn;
    expected.must = false;
  }
  // The wider body's way where it gets there from and to places next to the body's own; else (a
  // point in a strip only the body itself fits, its wider place beyond a prop) the body's own.
  const bool wider = expected.must && widerStart && widerGoal &&
                     actor::Apart(widerStart->at, start->at) <= kSamePlace &&
                     actor::Apart(widerGoal->at, goal->at) <= kSamePlace;
  // With kJudgeMargin 0.1, kSamePlace is 0.15: a wider start 0.12 from the own start is measured
  // on the wider reference, one 0.3 away on the body's own.
  const FloorReference& measure = wider ? *wider_ : *own_;
  const FreePlace* s = wider ? widerStart : start;
  const FreePlace* g = wider ? widerGoal : goal;
  if (const std::optional<float> way = Way(measure, from, to))
    expected.shortest = actor::Apart(from, s->at) + *way + actor::Apart(g->at, goal->at);
  return expected;
}

std::optional<float> SweepJudge::ShapeDrive(const RTFVector2D& from, const std::optional<RTFVector2D>& facing,
                                            const RTFVector2D& end, const std::optional<RTFVector2D>& endFacing,
                                            float measured) const {
  // None where there is no vehicle, no facing given, or no pose near the start facing that way.
  const std::optional<uint32_t> pose = ownReach_ && facing ? ownReach_->PoseNear(VehiclePose{from, *facing}) : std::nullopt;
  if (!pose) return std::nullopt;
  return ownReach_->ShortestDrive(*pose, end, kReachCell, measured, endFacing);
}

void SweepJudge::JudgeLength(const std::string& what, float length, const RTFVector2D& end,
                             const Expected& expected, Tally* tally, Findings* findings, float least) const {
  // Where the reference finds no way there is no shortest, so no length is judged and the worst
  // ratio is left alone.
  if (!expected.shortest) return;
  // The shortest way to where he stands nearest the point, and on to where he ended.
  const float shortest =
      std::max(*expected.shortest + (expected.end ? actor::Apart(*expected.end, end) : 0.0f), least);
  // A zero shortest way gives a ratio of 1 instead of a division by zero.
  const float ratio = shortest > 0.0f ? length / shortest : 1.0f;
  if (ratio > tally->worstRatio) {
    tally->worstRatio = ratio;
    tally->worst = what;
  }
  char text[128];
  std::snprintf(text, sizeof text, ": %.2f long to %s, where the shortest way there is %.2f", length, At(end).c_str(),
                shortest);
  if (length > Allowed(shortest)) findings->push_back({Fault::kTooLong, what + text});
}

bool SweepJudge::EndsAsNear(const RTFVector2D& end, const RTFVector2D& to, const Expected& expected) const {
  // With no end place nothing ends as near. For example, with the place 1.0 from the point, a
  // stand-off of 0.3 and near 0.2, an end within 1.5 of the point passes.
  return expected.end &&
         actor::Apart(end, to) <= actor::Apart(*expected.end, to) + StandingOff(*expected.end) + body_.near;
}

void SweepJudge::JudgePlan(const RTFVector2D& from, const RTFVector2D& to, const Answer& answer, Tally* tally,
                           Findings* findings, const std::optional<RTFVector2D>& facing) const {
  const std::string what = "from " + At(from) + " to " + At(to) + (answer.said.empty() ? "" : " (" + answer.said + ")");
  Expected expected = Expect(from, to, facing);
  const std::vector<RTFVector2D>& path = answer.path;
  // A planned answer that still gives a reason is one sent to the goal room's nearest floor
  // instead of the point.
  const bool toGoalRoom = answer.planned && answer.reason != Refusal::kNone;
  // A point in a prop may have floor as near it on two sides, on two islands: a plan to the other
  // side (reached from the start) is right too.
  const bool otherSide = answer.planned && !toGoalRoom && !expected.may && path.size() >= 2 &&
                         EndsAsNear(path.back(), to, expected) && Expect(from, path.back(), facing).may;
  // Only may is widened: such a plan is right but need not be made, so must and the must-plan
  // count stay as the reference gave them.
  expected.may = expected.may || otherSide;
  ++tally->tried;
  tally->mustPlan += expected.must;
  tally->mayPlan += expected.may;
  // Each case the wider body does not reach may be refused, for its reason and for the alternative
  // turning reason where one is set. Only cases the body itself reaches nowhere must be refused.
  if (!expected.must) ++tally->mayRefuse[expected.reason];
  if (!expected.must && expected.alsoRight != Refusal::kNone) ++tally->mayRefuse[expected.alsoRight];
  if (!expected.may) ++tally->mustRefuse[expected.reason];
  if (!answer.planned || toGoalRoom) {
    // A goal-room answer is counted apart from refusals; JudgeCounts later adds it to those
    // refused for kNoWayWideEnough.
    ++(toGoalRoom ? tally->toGoalRoom : tally->refused[answer.reason]);
    if (expected.must)
      findings->push_back({Fault::kRefusedThoughReachable, what});
    else if (answer.reason != expected.reason &&
             (expected.alsoRight == Refusal::kNone || answer.reason != expected.alsoRight))
      findings->push_back(
          {Fault::kWrongReason, what + ": " + NameOf(answer.reason) + " where the reference gives " + NameOf(expected.reason)});
    // A goal-room answer goes on to have its path judged; a plain refusal is done here.
    if (!toGoalRoom) return;
  } else {
    ++tally->planned;
    if (!expected.may) findings->push_back({Fault::kPlannedThoughUnreachable, what + ": " + NameOf(expected.reason)});
  }
  // A planned path needs at least a start and an end to be checked leg by leg.
  if (path.size() < 2) {
    findings->push_back({Fault::kEndsAway, what + ": a path of " + std::to_string(path.size()) + " points"});
    return;
  }
  const FloorShapes& shapes = own_->shapes();
  // From a start off the free floor (in a prop's reach, by a wall) his first step takes him onto it.
  const bool offTheFloor = !shapes.Free(path[0], body_.radius - kLegTouch);
  // The first leg is skipped only where the path's first point is itself off the free floor. Every
  // other leg must keep radius less kLegTouch off walls and props.
  for (size_t i = offTheFloor ? 1 : 0; i + 1 < path.size(); ++i)
    if (!shapes.Clear(path[i], path[i + 1], body_.radius - kLegTouch))
      findings->push_back({Fault::kLegTooNear, what + ": its leg " + At(path[i]) + " - " + At(path[i + 1])});
  // Sent to the goal room's nearest floor or to the other side of a prop, it is judged as a plan to
  // there.
  const bool elsewhere = toGoalRoom || otherSide;
  const RTFVector2D target = elsewhere ? path.back() : to;
  // Where he was sent elsewhere, his path is judged by the expectation for that end, so its length
  // is measured to where he went rather than to the clicked point.
  Expected reached = elsewhere ? Expect(from, target, facing) : expected;
  if (toGoalRoom && !reached.may)
    findings->push_back({Fault::kPlannedThoughUnreachable, what + ": to " + At(path.back()) + " in the goal's room"});
  // A goal-room answer is not held to end near the clicked point; its end was checked as reachable
  // just above.
  if (!toGoalRoom && !EndsAsNear(path.back(), to, expected))
    findings->push_back({Fault::kEndsAway, what + ": its path ends at " + At(path.back()) + ", where he stands nearest at " +
                                               (expected.end ? At(*expected.end) : std::string("none"))});
  // From a start in a prop his first step may take him onto floor as near it on another side than
  // the reference's place: his way is measured from there.
  const FreePlace* start = Place(*own_, from, false);
  // Say the reference's start place is 1.0 from `from` and near is 0.2. A first step to a place up
  // to 1.2 away is then taken as his way onto the floor, and the lesser of the two measures is
  // kept. This is tried only when the path is over its bound.
  if (offTheFloor && path.size() > 2 && reached.shortest && PathLength(path) > Allowed(*reached.shortest) && start &&
      actor::Apart(path[1], from) <= actor::Apart(start->at, from) + body_.near)
    if (const std::optional<float> stepped = Expect(path[1], target).shortest)
      reached.shortest = std::min(*reached.shortest, actor::Apart(from, path[1]) + *stepped);
  // A plan has no end facing and no measured point of its own, so none and 0 are passed.
  JudgeLength(what + ", its path", PathLength(path), path.back(), reached, tally, findings,
              LeastDrive(from, facing, path.back(), std::nullopt, PathLength(path), reached, 0.0f));
}

float SweepJudge::LeastDrive(const RTFVector2D& from, const std::optional<RTFVector2D>& facing, const RTFVector2D& end,
                             const std::optional<RTFVector2D>& endFacing, float length, const Expected& expected,
                             float measured) const {
  // The shape's drive is searched for only where the length would otherwise fail its bound;
  // JudgeLength uses it only when it is larger than the shortest way.
  if (!ownReach_ || !expected.shortest || length <= Allowed(*expected.shortest)) return 0.0f;
  return ShapeDrive(from, facing, end, endFacing, measured).value_or(0.0f);
}

void SweepJudge::JudgeMove(const RTFVector2D& from, const RTFVector2D& to, const Answer& answer,
                           const RTFVector2D& end, float travelled, Tally* tally, Findings* findings,
                           const std::optional<RTFVector2D>& facing,
                           const std::optional<RTFVector2D>& endFacing) const {
  // The plan is judged and counted first, so each move adds to tried once; refused answers end
  // there.
  JudgePlan(from, to, answer, tally, findings, facing);
  if (!answer.planned || answer.path.empty()) return;
  const std::string what = "from " + At(from) + " to " + At(to);
  const float off = actor::Apart(end, answer.path.back());
  // Arrivals are counted for goal-room answers too, matching JudgeCounts, which expects planned
  // plus toGoalRoom of them.
  if (off <= body_.near) {
    ++tally->arrived;
  } else {
    char text[64];
    std::snprintf(text, sizeof text, ", %.2f from its path's end ", off);
    findings->push_back({Fault::kEndsAway, what + ": ends at " + At(end) + text + At(answer.path.back())});
  }
  const bool toGoalRoom = answer.reason != Refusal::kNone;
  // A goal-room move is measured to its path's end, as JudgePlan judges its path.
  const Expected expected = toGoalRoom ? Expect(from, answer.path.back(), facing) : Expect(from, to, facing);
  // The way he went is judged to where he actually ended, using the vehicle's measured point and
  // end facing, unlike the plan's path.
  JudgeLength(what + ", the way he went", travelled, end, expected, tally, findings,
              LeastDrive(from, facing, end, endFacing, travelled, expected, body_.measured));
}

void SweepJudge::JudgeCounts(const Tally& tally, bool moves, Findings* findings) {
  const auto count = [&](const std::string& what, int actual, int least, int most) {
    if (actual < least || actual > most)
      findings->push_back({Fault::kCounts, what + ": " + std::to_string(actual) + " where the reference gives " +
                                               std::to_string(least) + " to " + std::to_string(most)});
  };
  count("planned", tally.planned, tally.mustPlan, tally.mayPlan);
  std::map<Refusal, int> refused = tally.refused;
  // A goal-room answer says no way wide enough leads there, so it counts as that refusal.
  refused[Refusal::kNoWayWideEnough] += tally.toGoalRoom;
  // Each reason the reference may refuse for must be given between its must-refuse count (0 where
  // there is none) and its may-refuse count; e.g. 2 and 5 allow 2 to 5 refusals.
  for (const auto& [reason, most] : tally.mayRefuse) {
    const auto least = tally.mustRefuse.find(reason);
    count(std::string("refused: ") + NameOf(reason), refused[reason], least == tally.mustRefuse.end() ? 0 : least->second,
          most);
  }
  // A reason the reference never gives for these cases must not be given at all.
  for (const auto& [reason, actual] : refused)
    if (!tally.mayRefuse.count(reason)) count(std::string("refused: ") + NameOf(reason), actual, 0, 0);
  // Every planned move, goal-room ones included, must arrive, so arrived must equal their sum
  // exactly.
  if (moves) count("arrived", tally.arrived, tally.planned + tally.toGoalRoom, tally.planned + tally.toGoalRoom);
}

void JudgeMarkedArrival(const std::string& what, const Answer& answer, float off, float near, Findings* findings) {
  // A goal-room answer fails here too: a marked case must plan to its own point.
  if (!answer.planned || answer.reason != Refusal::kNone)
    findings->push_back({Fault::kNotArrived, what + ": refused" + (answer.said.empty() ? "" : ": " + answer.said)});
  else if (off > near)
    findings->push_back({Fault::kNotArrived, what + ": ends " + std::to_string(off) + " from its end"});
}

}  // namespace tesk::testing
