// The sweep's judge: what each plan, walk or drive of a body over a floor plan should come to, by
// floor references made apart from the walkable meshes under test (floor_reference.h), and the
// faults where it came to something else. A path ends where the body stands nearest its point (as
// near as the reference's free place, or off the doorway the place lies in); a way the body must find is one the reference finds for a
// body kJudgeMargin wider in reach, so that the mesh's rounding of a gap that just fits is no fault;
// a way it must not find is one the reference finds none for at its own reach; between the two
// either answer is right. Lengths are measured against the wider body's shortest way (the body's own
// where only it gets there), from the point where the body stood.
#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "floor_reference.h"
#include "vehicle_reach.h"

namespace tesk::testing {

inline constexpr float kJudgeMargin = 0.1f;

// A plan refuses a goal within a metre of the level's origin in x and z, which it takes for a
// mistake, saying so.
inline constexpr char kGoalNearOrigin[] = "The goal position doesn't seem right?";
inline bool NearOrigin(const RTFVector2D& p) { return std::fabs(p.x) < 1.0f && std::fabs(p.y) < 1.0f; }
// How much nearer than his radius a leg of a path may pass a wall or a prop: the rounding of the
// mesh's edge.
inline constexpr float kLegTouch = 0.01f;

// What went wrong with a plan, a walk or a drive.
enum class Fault {
  kRefusedThoughReachable,    // refused (or sent to the goal room's nearest floor) though a way leads there
  kWrongReason,               // refused for another reason than the reference's
  kPlannedThoughUnreachable,  // a path where no way leads
  kLegTooNear,                // a leg of its path passes nearer a wall or a prop than his radius
  kEndsAway,                  // the path or the move ends away from where he stands nearest the point
  kTooLong,                   // its path or the way it took is longer than the bound in shortest ways
  kNotArrived,                // a case marked as arriving did not
  kCaught,                    // a click to where a way leads then left him where he stood
  kShook,                     // a drive shook back and forth on the spot
  kCounts,                    // the counts of a part differ from what the reference gives
};
const char* NameOf(Fault fault);

struct Finding {
  Fault fault;
  std::string what;
};
using Findings = std::vector<Finding>;
// The findings, one a line; empty for none.
std::string Text(const Findings& findings);
bool Has(const Findings& findings, Fault fault);

// What the planner under test made of a click.
struct Answer {
  bool planned = false;
  // Refused: the reason it gave, as the reference names reasons (kNone for words that name none).
  // Planned: kNoWayWideEnough where it goes instead to the nearest floor of the goal's room it
  // reaches, saying no way wide enough leads to the goal; else kNone.
  Refusal reason = Refusal::kNone;
  std::string said;               // its words, for the findings
  std::vector<RTFVector2D> path;  // planned: from where he stood to its end
};

// What the reference gives for going from one point to another.
struct Expected {
  bool must = false;               // the wider body gets there
  bool may = false;                // the body itself gets there
  Refusal reason = Refusal::kNone;  // why it cannot: the body's own where it gets nowhere, else the wider body's
  Refusal alsoRight = Refusal::kNone;  // where the body gets there but the wider does not: its other reason
  std::optional<RTFVector2D> end;  // where the body stands nearest the point
  std::optional<float> shortest;   // from the point where he stood, where he gets there
};

// The counts of a part of the sweep, and the reference's for the same cases.
struct Tally {
  int tried = 0, planned = 0, toGoalRoom = 0, arrived = 0;
  std::map<Refusal, int> refused;  // by the reason given
  int mustPlan = 0, mayPlan = 0;
  std::map<Refusal, int> mustRefuse, mayRefuse;  // by the reference's reason
  float worstRatio = 0.0f;                        // of a length to the shortest way
  std::string worst;

  // The other's counts added to these, its worst ratio kept where it is the worse.
  void Add(const Tally& other);
  void Print(const std::string& part) const;
};

// The body judged and what it is held to.
struct JudgedBody {
  float clearance = 0.0f;  // its mesh's
  float radius = 0.0f;     // its paths' legs keep this off walls and props
  float longest = 0.0f;    // its ways at most this many shortest ways long
  float near = 0.0f;       // a path or a move ends within this of where it stands nearest its point
  float standOff = 0.0f;   // it stops no nearer a doorway's opening than this
  // A vehicle: its shape, which must turn where its way turns (vehicle_reach.h), and the point of
  // its axis whose drive is measured.
  std::optional<VehicleShape> vehicle;
  float measured = 0.0f;
};

// How near the place where the body stands nearest a point a vehicle of its shape must get, to get
// there.
inline constexpr float kShapeNear = 0.5f;

class SweepJudge {
 public:
  SweepJudge(const actor::FloorPlan& plan, const JudgedBody& body);

  const FloorReference& reference() const { return *own_; }
  // What going from one point to another comes to; for a vehicle facing `facing` (a unit vector)
  // by its shape too.
  Expected Expect(const RTFVector2D& from, const RTFVector2D& to,
                  const std::optional<RTFVector2D>& facing = std::nullopt) const;
  // Finds the shortest ways between every pair of the points at once, for the judgements to come.
  void PrepareWays(const std::vector<RTFVector2D>& points);

  // Judges a plan from `from` to `to` and counts it: refused for the reference's reason where he
  // must not get there, planned where he must, its legs clear of walls and props (but for a first
  // step onto the free floor), ending where he stands nearest the point, not too long.
  void JudgePlan(const RTFVector2D& from, const RTFVector2D& to, const Answer& answer, Tally* tally,
                 Findings* findings, const std::optional<RTFVector2D>& facing = std::nullopt) const;
  // Judges a walk or drive the answer set off, that ended at `end` having gone `travelled`: its
  // plan, then that it ended within `near` of its path's end, and its way's length. A vehicle's way
  // is held to its shortest drive by its shape from `facing` to where it ended, facing `endFacing`:
  // the way its measured point goes to where that point came to.
  void JudgeMove(const RTFVector2D& from, const RTFVector2D& to, const Answer& answer, const RTFVector2D& end,
                 float travelled, Tally* tally, Findings* findings,
                 const std::optional<RTFVector2D>& facing = std::nullopt,
                 const std::optional<RTFVector2D>& endFacing = std::nullopt) const;
  // Judges the counts of a part: as many planned and refused for each reason as the reference
  // gives, every move planned arrived.
  static void JudgeCounts(const Tally& tally, bool moves, Findings* findings);

  // A click from `at` to `elsewhere` that a way leads to must move him: true where it leads there.
  bool MustMove(const RTFVector2D& at, const RTFVector2D& elsewhere,
                const std::optional<RTFVector2D>& facing = std::nullopt) const {
    return Expect(at, elsewhere, facing).must;
  }

 private:
  // The free place a start (`goal` false) or a goal at the point is moved to (FreeNear, GoalNear).
  const FreePlace* Place(const FloorReference& reference, const RTFVector2D& p, bool goal) const;
  std::optional<float> Way(const FloorReference& reference, const RTFVector2D& from, const RTFVector2D& to) const;
  float Allowed(float shortest) const { return body_.longest * shortest; }
  // How much farther than its place nearest the point a body may stop where that place lies nearer
  // a doorway's opening than it stands off.
  float StandingOff(const RTFVector2D& place) const;
  // Whether a plan or a move ending at `end` ends as near the point as the body stands to it.
  bool EndsAsNear(const RTFVector2D& end, const RTFVector2D& to, const Expected& expected) const;
  // Judges the length against the shortest way, or `least` where that is longer.
  void JudgeLength(const std::string& what, float length, const RTFVector2D& end, const Expected& expected,
                   Tally* tally, Findings* findings, float least = 0.0f) const;
  // A vehicle's shortest drive by its shape from `from` facing `facing` to `end` (facing `endFacing`
  // where given), its point `measured` along its axis measured; none where it has no shape or stands
  // nowhere free.
  std::optional<float> ShapeDrive(const RTFVector2D& from, const std::optional<RTFVector2D>& facing,
                                  const RTFVector2D& end, const std::optional<RTFVector2D>& endFacing,
                                  float measured) const;
  // The least a vehicle's way of `length` to `end` may be held to: its shortest drive by its shape
  // where the length is over its bound by the shortest way; else 0.
  float LeastDrive(const RTFVector2D& from, const std::optional<RTFVector2D>& facing, const RTFVector2D& end,
                   const std::optional<RTFVector2D>& endFacing, float length, const Expected& expected,
                   float measured) const;

  using Key = std::pair<float, float>;
  std::unique_ptr<FloorReference> own_, wider_;
  std::unique_ptr<VehicleReach> ownReach_, widerReach_;  // for a vehicle
  JudgedBody body_;
  std::vector<actor::FloorSegment> openings_;  // the doorways' openings
  mutable std::map<std::tuple<const FloorReference*, Key, bool>, std::optional<FreePlace>> places_;
  mutable std::map<std::pair<const FloorReference*, std::pair<Key, Key>>, std::optional<float>> ways_;
};

// A case of the sweep that is marked as arriving (SweepCases) must: planned, ending within `near`
// of its end (`off` from it).
void JudgeMarkedArrival(const std::string& what, const Answer& answer, float off, float near, Findings* findings);

}  // namespace tesk::testing
